#include "core/grid/gridfind.h"

#include "core/grid/asciitext.h"
#include "core/grid/filtercondition.h"
#include "core/grid/gridtable.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace sq {
namespace {

bool isWordChar(char c) noexcept
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) != 0 || c == '_' || u >= 0x80;
}

std::string cellString(const GridTable& grid, std::size_t gridRow, int column)
{
    if (gridRow == 0)
        return grid.caption(column);
    return grid.displayText(grid.shownRow(gridRow - 1), column);
}

bool textMatches(std::string text, std::string_view find, const GridFindOptions& options)
{
    if (options.ignoreHtmlTags)
        text = RemoveMarkupTags(text);
    if (options.wildcards)
        return MatchWildcards(find, text, !options.caseSensitive);
    std::string needle(find);
    if (!options.caseSensitive) {
        text = UpperAsciiCopy(text);
        needle = UpperAsciiCopy(needle);
    }
    if (needle.empty())
        return false;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        if (options.matchFromStart && at != 0)
            return false;
        const std::size_t end = at + needle.size();
        const bool bounded =
            (at == 0 || !isWordChar(text[at - 1])) && (end == text.size() || !isWordChar(text[end]));
        if (!options.wholeWords || bounded)
            return true;
    }
    return false;
}

// The rows or columns of the search, ascending, within the scope.
std::vector<std::size_t> scopeRows(const GridTable& grid, const GridFindOptions& options, GridCell current)
{
    const std::size_t first = options.fixedCells ? 0 : 1;
    if (options.scope == FindScope::CurrentRow)
        return current.row >= first && current.row <= grid.shownRowCount()
                   ? std::vector<std::size_t>{current.row}
                   : std::vector<std::size_t>{};
    std::vector<std::size_t> rows;
    for (std::size_t r = first; r <= grid.shownRowCount(); ++r)
        rows.push_back(r);
    return rows;
}

std::vector<int> scopeColumns(const GridTable& grid, const GridFindOptions& options, GridCell current)
{
    const int first = options.fixedCells ? 0 : 1;
    if (options.scope == FindScope::CurrentColumn)
        return current.column >= first && current.column < grid.columnCount()
                   ? std::vector<int>{current.column}
                   : std::vector<int>{};
    std::vector<int> columns;
    for (int c = first; c < grid.columnCount(); ++c)
        columns.push_back(c);
    return columns;
}

} // namespace

std::optional<GridCell> FindInGrid(const GridTable& grid, std::string_view findText,
                                   const GridFindOptions& options, std::optional<GridCell> after)
{
    const GridCell current = grid.currentCell();
    const std::vector<std::size_t> rows = scopeRows(grid, options, current);
    const std::vector<int> columns = scopeColumns(grid, options, current);
    const bool byRows = options.direction == FindDirection::ForwardLeftToRight ||
                        options.direction == FindDirection::BackwardRightToLeft;
    const bool backward = options.direction == FindDirection::BackwardBottomToTop ||
                          options.direction == FindDirection::BackwardRightToLeft;
    // Cells are visited in the order of (major, minor): rows then columns, or columns then rows.
    const auto orderOf = [byRows](std::size_t row, int column) {
        return byRows ? std::pair<long long, long long>{static_cast<long long>(row), column}
                      : std::pair<long long, long long>{column, static_cast<long long>(row)};
    };
    const std::size_t count = rows.size() * columns.size();
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t index = backward ? count - 1 - step : step;
        const std::size_t major = index / (byRows ? columns.size() : rows.size());
        const std::size_t minor = index % (byRows ? columns.size() : rows.size());
        const std::size_t row = byRows ? rows[major] : rows[minor];
        const int column = byRows ? columns[minor] : columns[major];
        if (after) {
            const auto here = orderOf(row, column);
            const auto last = orderOf(after->row, after->column);
            if (backward ? here >= last : here <= last)
                continue;
        }
        if (textMatches(cellString(grid, row, column), findText, options))
            return GridCell{row, column};
    }
    return std::nullopt;
}

} // namespace sq
