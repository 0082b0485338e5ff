#include "core/grid/resultsgrids.h"

#include "core/grid/sortandgroup.h"
#include "core/parser/records.h"
#include "core/parser/utility2.h"
#include "core/shell/formats.h"
#include "core/shell/helpers.h"
#include "core/shell/textutil.h"

#include <algorithm>
#include <span>

namespace sq {
namespace {

constexpr std::size_t MaxStatisticsColumns = 100;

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

GridFormats ResultsGridFormats(std::uint8_t regionalConversion)
{
    GridFormats formats;
    formats.program = Formato0.ProgramFormat;
    formats.swapped = Formato0.SwappedFormat;
    formats.locale = Formato0.LocaleFormat;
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

std::vector<std::string> StatisticsGridColumns(const std::vector<Statis1>& statistics)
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

std::unique_ptr<GridTable> BuildStatisticsGrid(const std::vector<Statis1>& statistics,
                                               std::uint8_t regionalConversion)
{
    const std::vector<std::string> columns = StatisticsGridColumns(statistics);
    auto table = std::make_unique<GridTable>(ShownCaptions(columns), ResultsGridFormats(regionalConversion));
    table->reserveRows(statistics.size());
    std::vector<std::string> cells(columns.size());
    for (const Statis1& entry : statistics) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            cells[c] = statisticValue(entry, columns[c]);
            if (regionalConversion == 1)
                cells[c] = NormalizeNumberOrDate(NormalizeMode::DateOrNumber, cells[c],
                                                 Formato0.ProgramFormat, Formato0.SwappedFormat);
        }
        table->appendRow(std::span<const std::string>(cells));
    }
    return table;
}

std::size_t ApplyInitialOrder(GridTable& grid, std::string_view key, std::int32_t sortMode,
                              std::uint32_t seed)
{
    std::string item(NoGroupItem);
    for (int column = 1; column < grid.columnCount(); ++column) {
        if (EqualIgnoringAsciiCase(grid.caption(column), key)) {
            item = grid.caption(column);
            break;
        }
    }
    LoadSortMode = sortMode;
    const std::size_t groups = SortAndGroup(grid, item, seed);
    LoadSortMode = 0;
    return groups;
}

std::string_view ParsedInitialKey(std::uint8_t showRepeatedQueries)
{
    return showRepeatedQueries == 1 ? "Query" : "Blast_ID";
}

std::int32_t ParsedInitialSortMode(std::uint8_t showRepeatedQueries)
{
    return showRepeatedQueries == 1 ? 1 : 0;
}

} // namespace sq
