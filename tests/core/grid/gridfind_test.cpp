/*
 * Tests FindInGrid, which returns the next cell after a start cell whose text contains the search
 * text, or nullopt when none is left. Cells are {row, column} in display terms. Row 0 is the
 * caption row and column 0 the row numbers, and both are searched only with fixedCells. Cases
 * cover the four directions, the option flags, and the row and column scopes. A final test walks a
 * sorted, reordered and filtered grid and compares against a brute-force reference.
 */
#include "core/grid/gridfind.h"
#include "core/grid/gridfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace sq {
namespace {

using test::makeGrid;

GridTable findGrid()
{
    // Rows 1 to 3 hold alpha | beta gamma, Beta | x, and gamma | <b>alpha</b>.
    return makeGrid({"Name", "Note"}, {{"alpha", "beta gamma"}, {"Beta", "x"}, {"gamma", "<b>alpha</b>"}});
}

TEST(FindInGrid, DirectionsVisitColumnsOrRowsFirst)
{
    const GridTable grid = findGrid();
    GridFindOptions options;
    options.direction = FindDirection::ForwardTopToBottom;
    // Down the columns first, case ignored: column 1 reaches "Beta" at row 2 before column 2 is
    // tried.
    EXPECT_EQ(FindInGrid(grid, "beta", options, std::nullopt), (GridCell{2, 1}));
    options.direction = FindDirection::ForwardLeftToRight;
    EXPECT_EQ(FindInGrid(grid, "beta", options, std::nullopt), (GridCell{1, 2}));
    EXPECT_EQ(FindInGrid(grid, "beta", options, GridCell{1, 2}), (GridCell{2, 1}));
    // After {2,1} nothing matches, and the search stops instead of starting over.
    EXPECT_EQ(FindInGrid(grid, "beta", options, GridCell{2, 1}), std::nullopt);
    options.direction = FindDirection::BackwardBottomToTop;
    // Backward from the bottom of the last column, "<b>alpha</b>" at {3,2} comes first. From there
    // the search climbs column 2, then column 1, up to "alpha" at {1,1}.
    EXPECT_EQ(FindInGrid(grid, "alpha", options, std::nullopt), (GridCell{3, 2}));
    EXPECT_EQ(FindInGrid(grid, "alpha", options, GridCell{3, 2}), (GridCell{1, 1}));
    options.direction = FindDirection::BackwardRightToLeft;
    // Stepping back from {3,1} goes to {2,2} ("x"), then to {2,1}, whose "Beta" contains 'a'.
    EXPECT_EQ(FindInGrid(grid, "a", options, GridCell{3, 1}), (GridCell{2, 1}));
}

// One option combination and the cell it must find when searching left to right from the start, or
// nullopt.
struct FindOptionCase
{
    std::string_view text;
    bool caseSensitive;
    bool wholeWords;
    bool fromStart;
    bool wildcards;
    bool ignoreTags;
    std::optional<GridCell> found;
};

void PrintTo(const FindOptionCase& c, std::ostream* out)
{
    *out << test::plainName({c.text, c.caseSensitive ? "case" : "", c.wholeWords ? "words" : "",
                             c.fromStart ? "start" : "", c.wildcards ? "wild" : "",
                             c.ignoreTags ? "tags" : ""});
}

class FindInGridOptions : public ::testing::TestWithParam<FindOptionCase>
{
};

TEST_P(FindInGridOptions, Match)
{
    const FindOptionCase& c = GetParam();
    GridFindOptions options;
    options.direction = FindDirection::ForwardLeftToRight;
    options.caseSensitive = c.caseSensitive;
    options.wholeWords = c.wholeWords;
    options.matchFromStart = c.fromStart;
    options.wildcards = c.wildcards;
    options.ignoreHtmlTags = c.ignoreTags;
    EXPECT_EQ(FindInGrid(findGrid(), c.text, options, std::nullopt), c.found) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Options, FindInGridOptions,
    ::testing::Values(FindOptionCase{"Beta", true, false, false, false, false, GridCell{2, 1}},
                      FindOptionCase{"gam", false, true, false, false, false, std::nullopt},
                      FindOptionCase{"gamma", false, true, false, false, false, GridCell{1, 2}},
                      FindOptionCase{"gamma", false, false, true, false, false, GridCell{3, 1}},
                      FindOptionCase{"b*a", false, false, false, true, false, GridCell{1, 2}},
                      FindOptionCase{"b*t", false, false, false, true, false, std::nullopt},
                      FindOptionCase{"b>al", false, false, false, false, false, GridCell{3, 2}},
                      FindOptionCase{"b>al", false, false, false, false, true, std::nullopt}));

TEST(FindInGrid, ScopesAndFixedCells)
{
    GridTable grid = findGrid();
    // The current cell {3,2} picks the row and column that the scopes limit the search to.
    grid.setCurrentCell({3, 2});
    GridFindOptions options;
    options.scope = FindScope::CurrentRow;
    EXPECT_EQ(FindInGrid(grid, "gamma", options, std::nullopt), (GridCell{3, 1}));
    options.scope = FindScope::CurrentColumn;
    EXPECT_EQ(FindInGrid(grid, "gamma", options, std::nullopt), (GridCell{1, 2}));
    options.scope = FindScope::AllCells;
    // Captions and row numbers are skipped until fixedCells is set. After that, "Note" is found as
    // the caption at {0,2} and "3" as the row number at {3,0}.
    EXPECT_EQ(FindInGrid(grid, "Note", options, std::nullopt), std::nullopt);
    options.fixedCells = true;
    EXPECT_EQ(FindInGrid(grid, "Note", options, std::nullopt), (GridCell{0, 2}));
    EXPECT_EQ(FindInGrid(grid, "3", options, std::nullopt), (GridCell{3, 0}));
}

} // namespace
} // namespace sq

namespace sq {
namespace {

// Every match in visiting order, by walking the grid cell after cell.
std::vector<GridCell> referenceMatches(const GridTable& grid, std::string_view text, FindDirection direction)
{
    // The left-to-right directions walk each row across its columns. The others walk each column
    // down its rows.
    const bool byRows =
        direction == FindDirection::ForwardLeftToRight || direction == FindDirection::BackwardRightToLeft;
    std::vector<GridCell> cells;
    const std::size_t rows = grid.shownRowCount();
    const auto visit = [&](std::size_t row, int column) {
        // Display row r is shown row r-1, since shownRow counts from 0. The plain find is case
        // sensitive, which is why the test sets caseSensitive.
        if (grid.cellText(grid.shownRow(row - 1), column).find(text) != std::string_view::npos)
            cells.push_back({row, column});
    };
    if (byRows) {
        for (std::size_t r = 1; r <= rows; ++r)
            for (int c = 1; c < grid.columnCount(); ++c)
                visit(r, c);
    } else {
        for (int c = 1; c < grid.columnCount(); ++c)
            for (std::size_t r = 1; r <= rows; ++r)
                visit(r, c);
    }
    // Backward directions visit the same cells in the opposite order.
    if (direction == FindDirection::BackwardBottomToTop || direction == FindDirection::BackwardRightToLeft)
        std::reverse(cells.begin(), cells.end());
    return cells;
}

TEST(FindInGrid, FindNextWalksEveryMatchInDisplayOrder)
{
    GridTable grid =
        makeGrid({"A", "B", "C"},
                 {{"xa", "b", "x"}, {"c", "x", "d"}, {"x", "x", "e"}, {"f", "g", "hx"}, {"x", "i", "x"}});
    grid.addSortKey(3, false); // display order differs from load order
    grid.sort();
    grid.moveColumn(3, 1);
    // After the move, display column 2 holds A, so "!f" hides the row whose A cell is "f".
    grid.applyFilter(2, "!f"); // one row hidden
    for (FindDirection direction : {FindDirection::ForwardTopToBottom, FindDirection::ForwardLeftToRight,
                                    FindDirection::BackwardBottomToTop, FindDirection::BackwardRightToLeft}) {
        GridFindOptions options;
        options.direction = direction;
        options.caseSensitive = true;
        std::vector<GridCell> found;
        std::optional<GridCell> last;
        // The loop ends only because a search past the last match returns nullopt rather than
        // starting over.
        while ((last = FindInGrid(grid, "x", options, last)))
            found.push_back(*last);
        EXPECT_EQ(found, referenceMatches(grid, "x", direction)) << static_cast<int>(direction);
    }
}

} // namespace
} // namespace sq
