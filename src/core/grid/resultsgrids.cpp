/*
 * Builds the grid side of loading a parse: the formats, the shown captions, the Statistics table
 * and the first sort. BuildStatisticsGrid takes its columns from StatisticsGridColumns and fills
 * one row per entry through PairColumns. When regional conversion is 1, it rewrites numbers and
 * dates with a per-column cache before appending each row. ApplyInitialOrder finds the group
 * column through InitialGroupColumn and hands that column's caption, or NoGroupItem, to
 * SortAndGroup.
 */
#include "core/grid/resultsgrids.h"

#include "core/base/formats.h"
#include "core/base/helpers.h"
#include "core/base/textutil.h"
#include "core/grid/sortandgroup.h"
#include "core/parser/numberformat.h"
#include "core/parser/records.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_map>

namespace sq {
namespace {

// Pair names stop being taken at 99 columns, so that Stat_ID brings the total to at most 100.
constexpr std::size_t MaxStatisticsColumns = 100;

// The value of a column every entry has; nothing for a column read from the entry's pairs.
std::optional<std::string> fixedStatisticValue(const QueryStatistics& entry, std::string_view column)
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
    return std::nullopt;
}

// The columns read from the entries' pairs, by name: a pair fills the column named like it
// (its trailing colon left out), the first such pair of an entry winning.
class PairColumns
{
public:
    explicit PairColumns(const std::vector<std::string>& columns)
    {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // An empty entry is used only to test whether the name is one of the six fixed names;
            // the value is thrown away.
            m_fixed.push_back(fixedStatisticValue(QueryStatistics{}, columns[c]).has_value());
            if (!m_fixed.back())
                m_columns.emplace(columns[c], c);
        }
    }

    // Writes the entry's values into the cells of every column: fixed ones, pairs, blanks.
    void fill(const QueryStatistics& entry, const std::vector<std::string>& columns,
              std::vector<std::string>& cells) const
    {
        // The map's lookup is exact in case, while StatisticsGridColumns merges names ignoring
        // case. A pair spelt differently from the column's first spelling leaves its cell blank.
        std::vector<bool> filled(m_fixed);
        for (std::size_t c = 0; c < columns.size(); ++c)
            cells[c] = m_fixed[c] ? *fixedStatisticValue(entry, columns[c]) : std::string();
        for (const StatisticPair& pair : entry.pairs) {
            std::string_view name = pair.name;
            if (!name.empty() && name.back() == ':')
                name.remove_suffix(1);
            const auto column = m_columns.find(name);
            // Only the first matching pair of an entry counts: a second pair with the same name in
            // that entry is ignored.
            if (column != m_columns.end() && !filled[column->second]) {
                cells[column->second] = pair.value;
                filled[column->second] = true;
            }
        }
    }

private:
    std::vector<bool> m_fixed;
    std::unordered_map<std::string_view, std::size_t> m_columns;
};

} // namespace

GridFormats ResultsGridFormats(std::uint8_t regionalConversion)
{
    GridFormats formats;
    formats.program = RegionalFormats.ProgramFormat;
    formats.swapped = RegionalFormats.SwappedFormat;
    formats.locale = RegionalFormats.LocaleFormat;
    // Report spellings are read only when the parse did no regional conversion (value 0).
    formats.reportSpelling = regionalConversion == 0;
    return formats;
}

std::vector<std::string> ShownCaptions(const std::vector<std::string>& captions)
{
    std::vector<std::string> shown;
    shown.reserve(captions.size());
    for (const std::string& caption : captions)
        shown.push_back(CapitalizeWords(caption));
    return shown;
}

std::vector<std::string> StatisticsGridColumns(const std::vector<QueryStatistics>& statistics)
{
    std::vector<std::string> columns{"Query", "Iteration", "Lambda", "Kappa", "Entropy"};
    std::vector<std::string> upperNames;
    for (const std::string& column : columns)
        upperNames.push_back(UpperAsciiCopy(column));
    for (const QueryStatistics& entry : statistics) {
        for (const StatisticPair& pair : entry.pairs) {
            std::string name = pair.name;
            if (!name.empty() && name.back() == ':')
                name.pop_back();
            const std::string upper = UpperAsciiCopy(name);
            // A name is skipped when it is empty (a lone ":"), when the cap is reached, or when it
            // equals an earlier name ignoring ASCII case, which includes the five fixed names.
            if (name.empty() || columns.size() >= MaxStatisticsColumns - 1 ||
                std::find(upperNames.begin(), upperNames.end(), upper) != upperNames.end())
                continue;
            columns.push_back(name);
            upperNames.push_back(upper);
        }
    }
    columns.emplace_back("Stat_ID");
    return columns;
}

std::unique_ptr<GridTable> BuildStatisticsGrid(const std::vector<QueryStatistics>& statistics,
                                               std::uint8_t regionalConversion)
{
    const std::vector<std::string> columns = StatisticsGridColumns(statistics);
    auto table = std::make_unique<GridTable>(ShownCaptions(columns), ResultsGridFormats(regionalConversion));
    table->reserveRows(statistics.size());
    std::vector<std::string> cells(columns.size());
    const PairColumns pairColumns(columns);
    // Most columns repeat one value on every entry: each column keeps its last value as read
    // and as rewritten.
    std::vector<std::string> lastRead(columns.size());
    std::vector<std::string> lastWritten(columns.size());
    for (const QueryStatistics& entry : statistics) {
        pairColumns.fill(entry, columns, cells);
        // The rewrite runs only for regionalConversion 1; any other value leaves the cells as
        // read.
        for (std::size_t c = 0; c < columns.size() && regionalConversion == 1; ++c) {
            // For example, a Kappa of "0.041" on every entry is rewritten once; later entries copy
            // lastWritten.
            if (cells[c] == lastRead[c] && !cells[c].empty()) {
                cells[c] = lastWritten[c];
                continue;
            }
            lastRead[c] = cells[c];
            // A text that is neither a number nor a date keeps its value. lastWritten records
            // whichever text results.
            if (auto rewritten =
                    RewriteNumberOrDate(NormalizeMode::DateOrNumber, cells[c], RegionalFormats.ProgramFormat,
                                        RegionalFormats.SwappedFormat))
                cells[c] = std::move(*rewritten);
            lastWritten[c] = cells[c];
        }
        // The same cells vector is refilled for every entry.
        table->appendRow(std::span<const std::string>(cells));
    }
    return table;
}

int InitialGroupColumn(const GridTable& grid, std::string_view key)
{
    // The search starts at 1, so column 0 is never a group column.
    for (int column = 1; column < grid.columnCount(); ++column)
        if (EqualIgnoringAsciiCase(grid.caption(column), key))
            return column;
    return 0;
}

std::size_t ApplyInitialOrder(GridTable& grid, std::string_view key, ExtraSortKeys extraKeys,
                              std::uint32_t seed)
{
    const int column = InitialGroupColumn(grid, key);
    // The matched column's own caption is passed as the item, so the exact comparison in
    // SortAndGroup finds it. With no match, rows are only whitened and renumbered.
    const std::string item(column > 0 ? std::string_view(grid.caption(column)) : NoGroupItem);
    // The seed makes the group colours repeat for the same seed.
    return SortAndGroup(grid, item, seed, extraKeys);
}

std::string_view ParsedInitialKey(bool showRepeatedQueries)
{
    return showRepeatedQueries ? "Query" : "Blast_ID";
}

ExtraSortKeys ParsedInitialSortKeys(bool showRepeatedQueries)
{
    return showRepeatedQueries ? ExtraSortKeys::ExpectThenScore : ExtraSortKeys::None;
}

} // namespace sq
