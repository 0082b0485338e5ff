/*
 * Tests SortAndGroup, which sorts a grid by one column, optionally with extra keys, then colours
 * each run of equal keys and renumbers the rows. The tests check group counts, shown order,
 * colours, row numbers, the sort keys left behind, and how checking selected groups and filters
 * interact with groups.
 */
#include "core/grid/gridfixture.h"
#include "core/grid/sortandgroup.h"

#include <gtest/gtest.h>

#include <set>

namespace sq {
namespace {

using test::makeGrid;
using test::shownColumn;
using Texts = std::vector<std::string>;

// Group colours of the shown rows, in display order.
std::vector<Rgb> shownColours(const GridTable& grid)
{
    std::vector<Rgb> colours;
    for (RowId row : grid.shownRows())
        colours.push_back(grid.GroupColour(row));
    return colours;
}

TEST(SortAndGroup, LetterCaseMakesNoNewGroupButNumberSpellingDoes)
{
    GridTable grid = makeGrid({"Name", "Value"}, {{"ab", "1"}, {"AB", "1.0"}, {"Ab", "1"}, {"b", "2"}});
    // ab, AB and Ab fall into one group, and b forms a second.
    EXPECT_EQ(SortAndGroup(grid, "Name", 7), 2U);
    const std::vector<Rgb> byName = shownColours(grid);
    EXPECT_EQ(byName[0], byName[1]);
    EXPECT_EQ(byName[1], byName[2]);
    EXPECT_NE(byName[2], byName[3]);
    // 1 and 1.0 sort together as numbers (stable: load order kept), yet every change of
    // spelling starts a new run: 1 | 1.0 | 1 | 2.
    EXPECT_EQ(SortAndGroup(grid, "Value", 7), 4U);
    EXPECT_EQ(shownColumn(grid, 2), (Texts{"1", "1.0", "1", "2"}));
    EXPECT_EQ(grid.shownColourCount(), 4U);
}

TEST(SortAndGroup, ColoursAreLightDistinctAndRowsRenumbered)
{
    GridTable grid({"Key"}, test::testFormats());
    for (int i = 0; i < 3000; ++i) {
        const std::string key = std::to_string(i % 1500);
        const std::string_view cell = key;
        grid.appendRow(std::span<const std::string_view>(&cell, 1));
    }
    grid.setChecked(0, true);
    // 3000 rows hold keys 0 to 1499, each twice, so there are 1500 groups. Every colour component
    // must stay at or above 150.
    EXPECT_EQ(SortAndGroup(grid, "Key", 1), 1500U);
    EXPECT_EQ(grid.shownColourCount(), 1500U);
    for (RowId row : grid.shownRows()) {
        const Rgb colour = grid.GroupColour(row);
        for (std::uint8_t component : {colour.red, colour.green, colour.blue}) {
            EXPECT_GE(component, 150);
        }
    }
    // Row 0 was checked and reads "(1)", while the unchecked last row reads its plain number 3000.
    EXPECT_EQ(grid.rowNumberText(grid.shownRow(0)), "(1)"); // key "0" of row 0 sorts first
    EXPECT_EQ(grid.rowNumberText(grid.shownRow(2999)), "3000");
}

TEST(SortAndGroup, ExpectThenScoreKeysApplyToTheirCallOnly)
{
    GridTable grid =
        makeGrid({"Query", "Score", "Expect"},
                 {{"q", "10", "1e-3"}, {"q", "30", "1e-9"}, {"q", "20", "1e-9"}, {"p", "5", "1"}});
    EXPECT_EQ(SortAndGroup(grid, "Query", 3, ExtraSortKeys::ExpectThenScore), 2U);
    EXPECT_EQ(shownColumn(grid, 2), (Texts{"5", "30", "20", "10"}));
    // Sort keys use data column indices from 0 (Query 0, Score 1, Expect 2), whereas shownColumn
    // counts the row-number column as 0. The next call without extra keys keeps only the Query
    // key.
    EXPECT_EQ(grid.sortKeys(), (std::vector<SortKey>{{0, true}, {2, true}, {1, false}}));
    SortAndGroup(grid, "Query", 3);
    EXPECT_EQ(grid.sortKeys(), (std::vector<SortKey>{{0, true}}));
}

TEST(SortAndGroup, IterationKeysApplyToTheirCallOnly)
{
    GridTable grid = makeGrid({"Query", "Iteration"}, {{"q", "2"}, {"q", "1"}});
    // Within query q, rows order by Iteration, giving 1 then 2.
    SortAndGroup(grid, "Query", 3, ExtraSortKeys::Iteration);
    EXPECT_EQ(shownColumn(grid, 2), (Texts{"1", "2"}));
    SortAndGroup(grid, "Query", 3);
    EXPECT_EQ(grid.sortKeys(), (std::vector<SortKey>{{0, true}}));
}

TEST(SortAndGroup, NoneWhitensKeepsOrderAndRenumbers)
{
    GridTable grid = makeGrid({"Name"}, {{"b"}, {"a"}, {"c"}});
    SortAndGroup(grid, "Name", 5);
    grid.captionClickSort(1, false); // the only key reversed: c, b, a
    // With no group item, the reversed order c, b, a stays, rows are renumbered and every row
    // turns white.
    EXPECT_EQ(SortAndGroup(grid, NoGroupItem, 5), 0U);
    EXPECT_EQ(shownColumn(grid, 1), (Texts{"c", "b", "a"}));
    EXPECT_EQ(shownColumn(grid, 0), (Texts{"1", "2", "3"}));
    EXPECT_EQ(shownColours(grid), (std::vector<Rgb>{White, White, White}));
}

TEST(SortAndGroup, CheckSelectedGroupsReachesRowsOutsideTheSelection)
{
    GridTable grid =
        makeGrid({"Query", "N"}, {{"a", "1"}, {"b", "2"}, {"a", "3"}, {"c", "4"}, {"b", "5"}, {"a", "6"}});
    SortAndGroup(grid, "Query", 9);                                    // a a a b b c
    grid.setSelection({CellRange{2, 2, 2, 2}, CellRange{4, 4, 2, 2}}); // one "a" row, one "b" row
    // The selection touches one a row and one b row, yet all three a rows and both b rows get
    // checked.
    EXPECT_EQ(grid.checkSelectedGroups(true), 5U);
    std::vector<std::string> checked;
    for (RowId row : grid.checkedRows())
        checked.push_back(std::string(grid.cellText(row, 1)));
    EXPECT_EQ(checked, (Texts{"a", "a", "a", "b", "b"}));
    // After a filter, the group count counts only groups with a shown row.
    grid.applyFilter(2, "<5");
    EXPECT_EQ(grid.shownColourCount(), 3U);
    grid.applyFilter(2, ">3");
    EXPECT_EQ(grid.shownColourCount(), 3U);
    grid.applyFilter(2, ">5");
    EXPECT_EQ(grid.shownColourCount(), 1U);
}

} // namespace
} // namespace sq
