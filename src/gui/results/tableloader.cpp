#include "gui/results/tableloader.h"

#include "core/base/hooks.h"
#include "core/grid/gridtable.h"
#include "core/grid/resultsgrids.h"
#include "core/grid/sortandgroup.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/records.h"
#include "gui/common/textcodec.h"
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
void finishPage(GridPage* page, std::string_view sortKey, ExtraSortKeys extraKeys)
{
    if (page->table()->rowCount() == 0)
        page->setEmptyState();
    page->UpdateSelectedLabel();
    page->grid()->sizeColumns(MaxFittedLength);
    selectSortItem(page, sortKey);
    page->groupByCurrentItem(extraKeys);
    GridTable* table = page->table();
    if (table->shownRowCount() > 0 && table->columnCount() > 1)
        page->grid()->scrollTo(page->grid()->model()->index(0, 0));
}

std::unique_ptr<GridTable> parsedTable(ParseRecord& record)
{
    std::vector<HspRow>& rows = record.Rows;
    const std::size_t n = rows.empty() ? 0 : rows.size() - 1;
    const ParseOptions& options = record.File.Options;
    ParsedTableBuilder builder(options.extractAccessions, options.regionalConversion);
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

// The Parsed Blast grid: the prepared table, or the one built from the record's rows.
void fillParsedPage(GridPage* page, std::unique_ptr<GridTable> prepared, ParseRecord& record)
{
    if (!prepared)
        prepared = parsedTable(record);
    page->setTable(std::move(prepared));
    keepFirstRowOnly(record);
}

} // namespace

int LoadStatistics(int slot, const ParseRecord& record)
{
    CheckMemory(ColumnKeywords.statistics.memoryThreshold);
    ResultsWindow* window = ResultsWindowAt(slot);
    if (window == nullptr)
        return 1;
    GridPage* page = window->statisticsPage();
    window->showPage(page, ResultsWindow::StatisticsTabImage);
    page->setTable(BuildStatisticsGrid(record.Report.Statistics, record.File.Options.regionalConversion));
    finishPage(page, StatisticsInitialKey, StatisticsInitialSortKeys);
    return 1;
}

int LoadParsedTable(std::shared_ptr<ParseRecord> record, std::unique_ptr<GridTable> prepared,
                    const std::string& reportFile)
{
    CheckMemory(ColumnKeywords.statistics.memoryThreshold);
    const int slot =
        CreateResultsWindow(fromReportBytes(reportFile.empty() ? record->File.FileName : reportFile));
    ResultsWindow* window = ResultsWindowAt(slot);
    window->setParseRecord(record);
    LoadStatistics(slot, *record);
    GridPage* page = window->parsedPage();
    window->showPage(page, ResultsWindow::ParsedTabImage);
    fillParsedPage(page, std::move(prepared), *record);
    const bool repeats = record->File.Options.showRepeatedQueries;
    finishPage(page, ParsedInitialKey(repeats), ParsedInitialSortKeys(repeats));
    window->WriteSummary(record->File);
    UnfreezeWindow(window);
    return 1;
}

} // namespace sq
