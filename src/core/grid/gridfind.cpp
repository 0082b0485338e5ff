#include "core/grid/gridfind.h"

#include "core/grid/asciitext.h"
#include "core/grid/filtercondition.h"
#include "core/grid/gridtable.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace sq {
namespace {

bool isWordChar(char c) noexcept
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) != 0 || c == '_' || u >= 0x80;
}

// The search of one find text under the options, prepared once for every cell it visits.
class TextFinder
{
public:
    TextFinder(std::string_view find, const GridFindOptions& options)
        : m_find(find), m_options(options),
          m_searcher(m_find.begin(), m_find.end(), FoldedHash{}, FoldedEqual{})
    {
    }
    TextFinder(const TextFinder&) = delete; // the searcher points into m_find
    TextFinder& operator=(const TextFinder&) = delete;

    [[nodiscard]] bool matches(std::string_view text) const
    {
        if (m_options.wildcards)
            return MatchWildcards(m_find, text, !m_options.caseSensitive);
        if (m_find.empty())
            return false;
        for (std::size_t from = 0; from + m_find.size() <= text.size(); ++from) {
            from = next(text, from);
            if (from == std::string_view::npos || (m_options.matchFromStart && from != 0))
                return false;
            const std::size_t end = from + m_find.size();
            const bool bounded =
                (from == 0 || !isWordChar(text[from - 1])) && (end == text.size() || !isWordChar(text[end]));
            if (!m_options.wholeWords || bounded)
                return true;
        }
        return false;
    }

private:
    struct FoldedHash
    {
        std::size_t operator()(char c) const noexcept { return static_cast<unsigned char>(UpperAscii(c)); }
    };
    struct FoldedEqual
    {
        bool operator()(char a, char b) const noexcept { return UpperAscii(a) == UpperAscii(b); }
    };

    // Position of the next occurrence at or after `from`, or npos.
    [[nodiscard]] std::size_t next(std::string_view text, std::size_t from) const
    {
        if (m_options.caseSensitive)
            return text.find(m_find, from);
        const auto found = m_searcher(text.begin() + static_cast<std::ptrdiff_t>(from), text.end()).first;
        return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
    }

    std::string m_find;
    GridFindOptions m_options;
    std::boyer_moore_horspool_searcher<std::string::const_iterator, FoldedHash, FoldedEqual> m_searcher;
};

// Tests one data cell of a stored row (the row-number column included).
bool cellMatches(const GridTable& grid, RowId row, int column, const TextFinder& finder,
                 const GridFindOptions& options)
{
    std::string owned;
    std::string_view text;
    if (column == 0) {
        owned = grid.rowNumberText(row);
        text = owned;
    } else {
        text = grid.cellText(row, column);
    }
    if (options.ignoreHtmlTags) {
        owned = RemoveMarkupTags(text);
        text = owned;
    }
    return finder.matches(text);
}

// The order in which the search visits cells, and which found cell it takes: the first one
// after the last match in that order (the last one before it when searching backward).
class SearchOrder
{
public:
    SearchOrder(const GridFindOptions& options, std::optional<GridCell> after)
        : m_byRows(options.direction == FindDirection::ForwardLeftToRight ||
                   options.direction == FindDirection::BackwardRightToLeft),
          m_backward(options.direction == FindDirection::BackwardBottomToTop ||
                     options.direction == FindDirection::BackwardRightToLeft),
          m_after(after)
    {
    }

    [[nodiscard]] bool byRows() const noexcept { return m_byRows; }
    [[nodiscard]] bool backward() const noexcept { return m_backward; }

    // Offers a matching cell; keeps it when it lies after the last match and before the best.
    void offer(GridCell cell) noexcept
    {
        const Key key = keyOf(cell);
        if (m_after && (m_backward ? key >= keyOf(*m_after) : key <= keyOf(*m_after)))
            return;
        if (!m_best || (m_backward ? key > keyOf(*m_best) : key < keyOf(*m_best)))
            m_best = cell;
    }

    [[nodiscard]] std::optional<GridCell> best() const noexcept { return m_best; }

private:
    using Key = std::pair<std::size_t, std::size_t>;
    [[nodiscard]] Key keyOf(GridCell cell) const noexcept
    {
        const auto column = static_cast<std::size_t>(cell.column);
        return m_byRows ? Key{cell.row, column} : Key{column, cell.row};
    }

    bool m_byRows;
    bool m_backward;
    std::optional<GridCell> m_after;
    std::optional<GridCell> m_best;
};

// Offers every matching cell of one column within the row scope. Data cells are read in
// storage order, so a search through a large table streams through the texts.
void searchColumn(const GridTable& grid, int column, const TextFinder& finder, const GridFindOptions& options,
                  GridCell current, SearchOrder& order)
{
    const bool oneRow = options.scope == FindScope::CurrentRow;
    if (options.fixedCells && (!oneRow || current.row == 0) && finder.matches(grid.caption(column)))
        order.offer({0, column});
    if (oneRow) {
        if (current.row >= 1 && current.row <= grid.shownRowCount() &&
            cellMatches(grid, grid.shownRow(current.row - 1), column, finder, options))
            order.offer({current.row, column});
        return;
    }
    for (RowId row = 0; row < grid.rowCount(); ++row) {
        const std::optional<std::size_t> shown = grid.shownIndexOf(row);
        if (shown && cellMatches(grid, row, column, finder, options))
            order.offer({*shown + 1, column});
    }
}

} // namespace

std::optional<GridCell> FindInGrid(const GridTable& grid, std::string_view findText,
                                   const GridFindOptions& options, std::optional<GridCell> after)
{
    const TextFinder finder(findText, options);
    const GridCell current = grid.currentCell();
    SearchOrder order(options, after);
    std::vector<int> columns;
    if (options.scope == FindScope::CurrentColumn) {
        if (current.column >= (options.fixedCells ? 0 : 1) && current.column < grid.columnCount())
            columns.push_back(current.column);
    } else {
        for (int c = options.fixedCells ? 0 : 1; c < grid.columnCount(); ++c)
            columns.push_back(c);
    }
    if (order.backward())
        std::reverse(columns.begin(), columns.end());
    for (int column : columns) {
        searchColumn(grid, column, finder, options, current, order);
        // Column after column: the first column with a match after the last one holds the answer.
        if (!order.byRows() && order.best())
            break;
    }
    return order.best();
}

} // namespace sq
