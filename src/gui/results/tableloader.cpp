#include "gui/results/tableloader.h"

#include "core/base/hooks.h"
#include "core/grid/gridtable.h"
#include "core/grid/resultsgrids.h"
#include "core/grid/sortandgroup.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/records.h"
#include "gui/results/gridpage.h"
#include "gui/results/gridview.h"
#include "gui/results/resultswindow.h"
#include "gui/results/resultswindows.h"

#include <QComboBox>

#include <algorithm>
#include <malloc.h>
#include <memory>
#include <string_view>

namespace sq {
namespace {

// Columns whose longest text is longer than this keep the width of their caption.
constexpr std::size_t MaxFittedLength = 50;

// Selects the sort-and-group item of the key's column. The list holds the loaded table's
// captions from item 1 on in column order, so the column is also the item; with no such column
// the list stays at "* None *".
void selectSortItem(GridPage* page, std::string_view key)
{
    const int column = InitialGroupColumn(*page->table(), key);
    QComboBox* list = page->sortGroupList();
    if (column > 0 && column < list->count())
        list->setCurrentIndex(column);
}

// The common end of both loads: empty-state controls, counter, column sizes, initial sort and
// grouping with the extra keys of the sort mode, and the first cell scrolled into view.
void finishPage(GridPage* page, std::string_view sortKey, std::int32_t sortMode)
{
    if (page->table()->rowCount() == 0)
        page->setEmptyState();
    page->UpdateSelectedLabel();
    page->grid()->sizeColumns(MaxFittedLength);
    selectSortItem(page, sortKey);
    LoadSortMode = sortMode;
    page->onSortGroupChanged();
    LoadSortMode = 0;
    GridTable* table = page->table();
    if (table->shownRowCount() > 0 && table->columnCount() > 1)
        page->grid()->scrollTo(page->grid()->model()->index(0, 0));
}

std::unique_ptr<GridTable> parsedTable(ParseRecord& record, std::uint8_t extractAccessions,
                                       std::uint8_t regionalConversion)
{
    std::vector<HspRow>& rows = record.Rows;
    const std::size_t n = rows.empty() ? 0 : rows.size() - 1;
    ParsedTableBuilder builder(extractAccessions, regionalConversion);
    builder.reserveRows(n);
    for (std::size_t i = 1; i <= n; ++i) {
        builder.add(rows[i]);
        // Element 1 stays: the column rule reads the first row again for exports.
        if (i >= 2)
            rows[i] = HspRow{};
    }
    return builder.finish();
}

// Element 1 stays: the column rule reads the first row again for exports.
void keepFirstRowOnly(ParseRecord& record)
{
    record.Rows.resize(std::min<std::size_t>(record.Rows.size(), 2));
    record.Rows.shrink_to_fit();
    // The rows' texts were many small blocks; their pages go back to the system at once
    // instead of staying with the allocator for allocations that may never come.
    malloc_trim(0);
}

// The Parsed Blast grid: the prepared table, or the one built from the current record's rows.
void fillParsedPage(GridPage* page, std::unique_ptr<GridTable> prepared, std::uint8_t extractAccessions,
                    std::uint8_t regionalConversion)
{
    ParseRecord* record = CurrentParse >= 0 && static_cast<std::size_t>(CurrentParse) < ParseRecords.size()
                              ? &ParseRecords[static_cast<std::size_t>(CurrentParse)]
                              : nullptr;
    if (!prepared && record != nullptr)
        prepared = parsedTable(*record, extractAccessions, regionalConversion);
    if (prepared)
        page->setTable(std::move(prepared));
    if (record != nullptr)
        keepFirstRowOnly(*record);
}

} // namespace

int LoadStatistics(int slot, int parseIndex, std::uint8_t RegionalConversion)
{
    CheckMemory(ColumnKeywords.statistics.memoryThreshold);
    ResultsWindow* window = ResultsWindowAt(slot);
    if (window == nullptr || parseIndex < 0 || static_cast<std::size_t>(parseIndex) >= ParseRecords.size())
        return 1;
    GridPage* page = window->statisticsPage();
    window->showPage(page, ResultsWindow::StatisticsTabImage);
    const ParseRecord& record = ParseRecords[static_cast<std::size_t>(parseIndex)];
    page->setTable(BuildStatisticsGrid(record.Report.Statistics, RegionalConversion));
    finishPage(page, StatisticsInitialKey, StatisticsInitialSortMode);
    return 1;
}

int LoadParsedTable(const std::string& fileName, const std::string& conditions, std::uint8_t CutoffIdentities,
                    std::uint8_t RegionalConversion, std::uint8_t ExtractAccessions,
                    std::uint8_t ShowRepeatedQueries, std::uint8_t MultiCsvMode, std::uint8_t CutoffPositives,
                    std::unique_ptr<GridTable> prepared)
{
    CheckMemory(ColumnKeywords.statistics.memoryThreshold);
    const int slot = CreateResultsWindow();
    ResultsWindow* window = ResultsWindowAt(slot);
    window->setParseIndex(CurrentParse);
    LoadStatistics(slot, CurrentParse, RegionalConversion);
    GridPage* page = window->parsedPage();
    window->showPage(page, ResultsWindow::ParsedTabImage);
    fillParsedPage(page, std::move(prepared), ExtractAccessions, RegionalConversion);
    finishPage(page, ParsedInitialKey(ShowRepeatedQueries), ParsedInitialSortMode(ShowRepeatedQueries));
    ReportFile options;
    options.FileName = fileName;
    options.Conditions = conditions;
    options.CutoffIdentities = CutoffIdentities;
    options.CutoffPositives = CutoffPositives;
    options.MultiCsvMode = MultiCsvMode;
    options.ShowRepeatedQueries = ShowRepeatedQueries;
    options.ExtractAccessions = ExtractAccessions;
    options.RegionalConversion = RegionalConversion;
    if (CurrentParse >= 0 && static_cast<std::size_t>(CurrentParse) < ParseRecords.size())
        options.CutOff = ParseRecords[static_cast<std::size_t>(CurrentParse)].File.CutOff;
    window->WriteSummary(options);
    UnfreezeForm(window);
    return 1;
}

} // namespace sq
