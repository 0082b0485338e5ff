#include "gui/parse_setup/tableloader.h"

#include "core/grid/gridtable.h"
#include "core/grid/sortandgroup.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/numberformat.h"
#include "core/parser/records.h"
#include "core/shell/formats.h"
#include "core/shell/helpers.h"
#include "core/shell/hooks.h"
#include "core/shell/textutil.h"
#include "gui/viewer/gridpage.h"
#include "gui/viewer/gridview.h"
#include "gui/viewer/resultswindow.h"
#include "gui/viewer/resultswindows.h"
#include "gui/viewer/textcodec.h"

#include <QComboBox>
#include <QCoreApplication>

#include <algorithm>
#include <malloc.h>
#include <memory>

namespace sq {
namespace {

constexpr std::size_t MaxColumns = 100;
// Columns whose longest text is longer than this keep the width of their caption.
constexpr std::size_t MaxFittedLength = 50;

GridFormats gridFormats(std::uint8_t regionalConversion)
{
    GridFormats formats;
    formats.program = Formato0.ProgramFormat;
    formats.swapped = Formato0.SwappedFormat;
    formats.locale = Formato0.LocaleFormat;
    formats.reportSpelling = regionalConversion == 0;
    return formats;
}

std::vector<std::string> shownCaptions(const std::vector<std::string>& captions)
{
    std::vector<std::string> shown;
    shown.reserve(captions.size());
    for (const std::string& caption : captions)
        shown.push_back(CapitalizeWords(caption));
    return shown;
}

void normalizeInPlace(std::string& value)
{
    value = NormalizeNumberOrDate(NormalizeMode::DateOrNumber, value, Formato0.ProgramFormat,
                                  Formato0.SwappedFormat);
}

// Selects the sort-and-group item (from item 1 on) whose text equals the key in upper case.
void selectSortItem(QComboBox* list, const QString& key)
{
    for (int item = 1; item < list->count(); ++item) {
        if (list->itemText(item).toUpper() == key.toUpper()) {
            list->setCurrentIndex(item);
            return;
        }
    }
}

// The common end of both loads: empty-state controls, counter, column sizes, initial sort and
// grouping with the extra keys of the sort mode, and the first cell scrolled into view.
void finishPage(GridPage* page, const QString& sortKey, std::int32_t sortMode)
{
    if (page->table()->rowCount() == 0)
        page->setEmptyState();
    page->UpdateSelectedLabel();
    page->grid()->sizeColumns(MaxFittedLength);
    selectSortItem(page->sortGroupList(), sortKey);
    LoadSortMode = sortMode;
    page->ComboBox3Change();
    LoadSortMode = 0;
    GridTable* table = page->table();
    if (table->shownRowCount() > 0 && table->columnCount() > 1)
        page->grid()->scrollTo(page->grid()->model()->index(0, 0));
}

// Whether a column's values are rewritten into the program's number and date format. Warnings
// and Blast_ID stand as they are; alignments and aligned sequences are made of residue letters,
// gaps and match marks, never a number or a date, so reading them as one is skipped.
bool isNormalized(RowField field)
{
    switch (field) {
    case RowField::Warnings:
    case RowField::BlastId:
    case RowField::Alignment:
    case RowField::QuerySequence:
    case RowField::ConsensusSequence:
    case RowField::SubjectSequence:
        return false;
    default:
        return true;
    }
}

std::unique_ptr<GridTable> parsedTable(Blast_RecX& record, std::uint8_t extractAccessions,
                                       std::uint8_t regionalConversion)
{
    std::vector<Blast_Rec0>& rows = record.Rows;
    const std::size_t n = rows.empty() ? 0 : rows.size() - 1;
    ParsedTableBuilder builder(extractAccessions, regionalConversion);
    builder.reserveRows(n);
    for (std::size_t i = 1; i <= n; ++i) {
        builder.add(rows[i]);
        // Element 1 stays: the column rule reads the first row again for exports.
        if (i >= 2)
            rows[i] = Blast_Rec0{};
    }
    return builder.finish();
}

// Element 1 stays: the column rule reads the first row again for exports.
void keepFirstRowOnly(Blast_RecX& record)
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
    Blast_RecX* record = CurrentParse >= 0 && static_cast<std::size_t>(CurrentParse) < ParseRecords.size()
                             ? &ParseRecords[static_cast<std::size_t>(CurrentParse)]
                             : nullptr;
    if (!prepared && record != nullptr)
        prepared = parsedTable(*record, extractAccessions, regionalConversion);
    if (prepared)
        page->setTable(std::move(prepared));
    if (record != nullptr)
        keepFirstRowOnly(*record);
}

std::string statisticValue(const Statis1& entry, const std::string& column)
{
    if (column == "Query")
        return entry.queryName;
    if (column == "Iteration")
        return std::to_string(entry.iteration);
    if (column == "Lambda")
        return entry.lambda;
    if (column == "Kappa")
        return entry.kappa;
    if (column == "Entropy")
        return entry.entropy;
    if (column == "Stat_ID")
        return std::to_string(entry.statId);
    for (const Statis0& pair : entry.pairs) {
        std::string_view name = pair.name;
        if (!name.empty() && name.back() == ':')
            name.remove_suffix(1);
        if (name == column)
            return pair.value;
    }
    return {};
}

} // namespace

ParsedTableBuilder::ParsedTableBuilder(std::uint8_t extractAccessions, std::uint8_t regionalConversion)
    : m_extractAccessions(extractAccessions), m_regionalConversion(regionalConversion)
{
}

ParsedTableBuilder::~ParsedTableBuilder() = default;

void ParsedTableBuilder::reserveRows(std::size_t rows)
{
    m_reserved = rows;
    if (m_table)
        m_table->reserveRows(rows);
}

// The column list follows the first row; with no row at all it is the list of no row.
void ParsedTableBuilder::start(const Blast_Rec0* firstRow)
{
    const std::vector<std::string> captions = MakeColumnList(m_extractAccessions, firstRow);
    m_fields.clear();
    for (const std::string& caption : captions)
        m_fields.push_back(RowFieldOfCaption(caption));
    m_cells.assign(m_fields.size(), std::string());
    m_table = std::make_unique<GridTable>(shownCaptions(captions), gridFormats(m_regionalConversion));
    m_table->reserveRows(m_reserved);
}

void ParsedTableBuilder::add(const Blast_Rec0& row)
{
    if (!m_table)
        start(&row);
    if (row.InUse != 1)
        return;
    for (std::size_t c = 0; c < m_fields.size(); ++c) {
        m_cells[c].clear();
        AppendColumnValue(m_cells[c], row, m_fields[c]);
        if (m_regionalConversion == 1 && isNormalized(m_fields[c]))
            normalizeInPlace(m_cells[c]);
    }
    m_table->appendRow(std::span<const std::string>(m_cells));
}

std::unique_ptr<GridTable> ParsedTableBuilder::finish()
{
    if (!m_table)
        start(nullptr);
    return std::move(m_table);
}

std::vector<std::string> StatisticsColumns(const std::vector<Statis1>& statistics)
{
    std::vector<std::string> columns{"Query", "Iteration", "Lambda", "Kappa", "Entropy"};
    std::vector<std::string> upperNames;
    for (const std::string& column : columns)
        upperNames.push_back(UpperAsciiCopy(column));
    for (const Statis1& entry : statistics) {
        for (const Statis0& pair : entry.pairs) {
            std::string name = pair.name;
            if (!name.empty() && name.back() == ':')
                name.pop_back();
            const std::string upper = UpperAsciiCopy(name);
            if (name.empty() || columns.size() >= MaxColumns - 1 ||
                std::find(upperNames.begin(), upperNames.end(), upper) != upperNames.end())
                continue;
            columns.push_back(name);
            upperNames.push_back(upper);
        }
    }
    columns.emplace_back("Stat_ID");
    return columns;
}

int LoadStatistics(int slot, int parseIndex, std::uint8_t RegionalConversion)
{
    CheckMemory(ColumnKeywords.BlastStats0.memoryThreshold);
    TForm3P* window = ResultsWindowAt(slot);
    if (window == nullptr || parseIndex < 0 || static_cast<std::size_t>(parseIndex) >= ParseRecords.size())
        return 1;
    GridPage* page = window->statisticsPage();
    window->showPage(page, TForm3P::StatisticsTabImage);
    const std::vector<Statis1>& statistics =
        ParseRecords[static_cast<std::size_t>(parseIndex)].Report.Statistics;
    const std::vector<std::string> columns = StatisticsColumns(statistics);
    auto table = std::make_unique<GridTable>(shownCaptions(columns), gridFormats(RegionalConversion));
    table->reserveRows(statistics.size());
    std::vector<std::string> cells(columns.size());
    for (const Statis1& entry : statistics) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            cells[c] = statisticValue(entry, columns[c]);
            if (RegionalConversion == 1)
                normalizeInPlace(cells[c]);
        }
        table->appendRow(std::span<const std::string>(cells));
    }
    page->setTable(std::move(table));
    finishPage(page, QStringLiteral("Query"), 2);
    return 1;
}

int LoadParsedTable(const std::string& fileName, const std::string& conditions, std::uint8_t CutoffIdentities,
                    std::uint8_t RegionalConversion, std::uint8_t ExtractAccessions,
                    std::uint8_t ShowRepeatedQueries, std::uint8_t MultiCsvMode, std::uint8_t CutoffPositives,
                    std::unique_ptr<GridTable> prepared)
{
    CheckMemory(ColumnKeywords.BlastStats0.memoryThreshold);
    const int slot = CreateResultsWindow();
    TForm3P* window = ResultsWindowAt(slot);
    window->setParseIndex(CurrentParse);
    LoadStatistics(slot, CurrentParse, RegionalConversion);
    GridPage* page = window->parsedPage();
    window->showPage(page, TForm3P::ParsedTabImage);
    fillParsedPage(page, std::move(prepared), ExtractAccessions, RegionalConversion);
    finishPage(page, ShowRepeatedQueries == 1 ? QStringLiteral("Query") : QStringLiteral("Blast_ID"),
               ShowRepeatedQueries == 1 ? 1 : 0);
    Blast_Rec1 options;
    options.FileName = fileName;
    options.Conditions = conditions;
    options.CutoffIdentities = CutoffIdentities;
    options.CutoffPositives = CutoffPositives;
    options.MultiCsvMode = MultiCsvMode;
    options.ShowRepeatedQueries = ShowRepeatedQueries;
    options.ExtractAccessions = ExtractAccessions;
    options.RegionalConversion = RegionalConversion;
    window->WriteSummary(options);
    UnfreezeForm(window);
    return 1;
}

} // namespace sq
