/*
 * Tests GridTable's sorting, column moves, filters, renumbering and check marks. Display column 0
 * holds row numbers and data columns count from 1, while sort keys keep zero-based stored columns.
 * The second part builds columns of numbers, dates, texts, NUL bytes and mixed values. Each is
 * sorted both ways and checked against a stable sort that uses CompareCellTexts, with blanks last.
 */
#include "core/grid/cellcompare.h"
#include "core/grid/gridfixture.h"
#include "core/grid/gridtable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace sq {
namespace {

using test::makeGrid;
using test::shownColumn;
using Texts = std::vector<std::string>;

TEST(GridTableSort, BlankCellsStayLastInBothDirections)
{
    GridTable grid = makeGrid({"Value"}, {{"10"}, {""}, {"9"}, {"abc"}, {""}, {"100"}});
    grid.addSortKey(1, true);
    grid.sort();
    // Numbers come before texts ascending. Descending, "abc" therefore leads, yet blanks stay at
    // the end both times.
    EXPECT_EQ(shownColumn(grid, 1), (Texts{"9", "10", "100", "abc", "", ""}));
    grid.clearSortKeys();
    grid.addSortKey(1, false);
    grid.sort();
    EXPECT_EQ(shownColumn(grid, 1), (Texts{"abc", "100", "10", "9", "", ""}));
}

TEST(GridTableSort, SecondKeyOrdersTiesOfTheFirstAndSortIsStable)
{
    GridTable grid = makeGrid({"Query", "Expect", "Score", "Id"}, {{"q2", "1e-5", "50", "1"},
                                                                   {"q1", "1e-5", "60", "2"},
                                                                   {"q1", "2e-10", "40", "3"},
                                                                   {"q1", "1e-5", "60", "4"},
                                                                   {"q2", "", "70", "5"}});
    grid.addSortKey(1, true);
    grid.addSortKey(2, true);
    grid.addSortKey(3, false);
    grid.sort();
    // Keys are Query ascending, Expect ascending and Score descending. Within q1, 2e-10 (Id 3)
    // comes first. Ids 2 and 4 tie on every key and keep load order. Within q2 the blank Expect of
    // Id 5 sorts last.
    EXPECT_EQ(shownColumn(grid, 4), (Texts{"3", "2", "4", "1", "5"}));
}

TEST(GridTableSort, ReportSpellingIsRewrittenBeforeComparing)
{
    // A comma-decimal program format over texts as the report wrote them ("0.5", "e-105").
    GridFormats formats = test::testFormats();
    formats.program.decimalSeparator = ',';
    formats.swapped.decimalSeparator = '.';
    formats.reportSpelling = true;
    GridTable grid({"Expect"}, formats);
    for (std::string_view text : {"0.5", "e-105", "0.25", "1,000"})
        grid.appendRow(std::span<const std::string_view>(&text, 1));
    grid.addSortKey(1, true);
    grid.sort();
    // "e-105" sorts before "0.25", so it is read as a number, not as text that would follow the
    // numbers.
    EXPECT_EQ(shownColumn(grid, 1), (Texts{"e-105", "0.25", "0.5", "1,000"}));
}

TEST(GridTableSort, CurrentRowFollowsItsDataAndHiddenRowsKeepTheirPlaces)
{
    GridTable grid = makeGrid({"Name"}, {{"d"}, {"c"}, {"x"}, {"b"}, {"a"}});
    grid.setCurrentCell({2, 1}); // "c"
    grid.applyFilter(1, "!x");
    grid.addSortKey(1, true);
    grid.sort();
    EXPECT_EQ(shownColumn(grid, 1), (Texts{"a", "b", "c", "d"}));
    // "c" was at display row 2. With "x" hidden and the rows sorted it is the third shown row, and
    // the current cell moved with it.
    EXPECT_EQ(grid.currentCell(), (GridCell{3, 1}));
    grid.removeFilter();
    // The hidden "x" comes back in the third display place, where it stood before the sort.
    EXPECT_EQ(shownColumn(grid, 1), (Texts{"a", "b", "x", "c", "d"}));
}

TEST(GridTableSort, CaptionClicksReverseOrAppendKeys)
{
    GridTable grid = makeGrid({"A", "B"}, {{"1", "x"}, {"2", "y"}});
    // Clicking a column makes it the only key, ascending. A second click reverses it. With the
    // second argument true, a new column is appended and then reversed in turn. A plain click
    // while two keys exist resets to the clicked column alone. The row-number column is refused,
    // as is the only column of the one-row grid.
    ASSERT_TRUE(grid.captionClickSort(1, false));
    EXPECT_EQ(grid.sortKeys(), (std::vector<SortKey>{{0, true}}));
    grid.captionClickSort(1, false);
    EXPECT_EQ(grid.sortKeys(), (std::vector<SortKey>{{0, false}}));
    grid.captionClickSort(2, true);
    EXPECT_EQ(grid.sortKeys(), (std::vector<SortKey>{{0, false}, {1, true}}));
    grid.captionClickSort(2, true);
    EXPECT_EQ(grid.sortKeys(), (std::vector<SortKey>{{0, false}, {1, false}}));
    grid.captionClickSort(2, false); // two keys: the clicked column alone, ascending
    EXPECT_EQ(grid.sortKeys(), (std::vector<SortKey>{{1, true}}));
    EXPECT_FALSE(grid.captionClickSort(0, false));
    GridTable single = makeGrid({"A"}, {{"1"}});
    EXPECT_FALSE(single.captionClickSort(1, false));
}

TEST(GridTableSort, SortingByEveryColumnInTurnKeepsOrdersRight)
{
    // More columns than the table keeps read keys for: released keys are read again.
    GridTable grid = makeGrid(
        {"A", "B", "C", "D", "E", "F"},
        {{"3", "c", "1", "z", "2", "b"}, {"1", "a", "3", "y", "2", "a"}, {"2", "b", "2", "x", "1", "c"}});
    for (int column = 1; column <= 6; ++column) {
        grid.clearSortKeys();
        grid.addSortKey(column, true);
        grid.sort();
    }
    // The last sort was by F ascending.
    EXPECT_EQ(shownColumn(grid, 6), (Texts{"a", "b", "c"}));
    grid.clearSortKeys();
    grid.addSortKey(5, true);
    grid.addSortKey(1, false);
    grid.sort();
    // E ascending puts the row with E=1 (A=2) first. The two rows with E=2 then order by A
    // descending: 3, then 1.
    EXPECT_EQ(shownColumn(grid, 1), (Texts{"2", "3", "1"}));
}

TEST(GridTableColumns, MovedColumnKeepsItsCellsCaptionAndSortKey)
{
    GridTable grid = makeGrid({"A", "B", "C"}, {{"a1", "b1", "c1"}});
    grid.addSortKey(1, true);
    // The display order becomes C, A, B. cellText and caption follow display columns, and the sort
    // key stays on A, now at display column 2.
    ASSERT_TRUE(grid.moveColumn(3, 1));
    EXPECT_EQ(grid.caption(1), "C");
    EXPECT_EQ(grid.caption(2), "A");
    EXPECT_EQ(grid.cellText(0, 1), "c1");
    EXPECT_EQ(grid.cellText(0, 3), "b1");
    EXPECT_EQ(grid.displayColumn(grid.sortKeys()[0].storedColumn), 2);
    EXPECT_FALSE(grid.moveColumn(0, 1));
    // Display column 0 and column 4 of a three-column grid are rejected.
    EXPECT_FALSE(grid.moveColumn(1, 4));
    EXPECT_EQ(grid.findColumn("B"), 3);
}

TEST(GridTableColumns, CellsAcrossArenaBlocks)
{
    GridTable grid({"N", "Text"}, test::testFormats());
    const std::size_t rows = ColumnStore::RowsPerBlock * 2 + 5;
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string number = std::to_string(i);
        const std::string text(i % 7, 'x');
        const std::array<std::string_view, 2> cells{number, text};
        grid.appendRow(std::span<const std::string_view>(cells));
    }
    for (RowId row : {RowId{0}, RowId{4095}, RowId{4096}, RowId{8191}, RowId{8192}, RowId(rows - 1)}) {
        EXPECT_EQ(grid.cellText(row, 1), std::to_string(row));
        EXPECT_EQ(grid.cellText(row, 2).size(), row % 7);
    }
    grid.addSortKey(1, false);
    grid.sort();
    // The numbers compare as numbers, so the last row's number leads a descending sort. As texts,
    // "9" would beat it.
    EXPECT_EQ(grid.cellText(grid.shownRow(0), 1), std::to_string(rows - 1));
}

TEST(GridTableFilter, RenumbersShownRowsAndKeepsCheckMarks)
{
    GridTable grid = makeGrid({"Name"}, {{"a1"}, {"b1"}, {"a2"}, {"b2"}, {"a3"}});
    grid.setChecked(2, true);
    grid.applyFilter(1, "a*");
    grid.renumberShownRows();
    // Stored row 2 is "a2", the second shown row. Its number gets parentheses, and the column's
    // longest text grows to the three characters of "(2)".
    EXPECT_EQ(shownColumn(grid, 0), (Texts{"1", "(2)", "3"}));
    EXPECT_EQ(grid.longestText(0), 3U); // "(2)"
    EXPECT_EQ(grid.checkedShownCount(), 1U);
    EXPECT_TRUE(grid.filterActive());
    grid.removeFilter();
    grid.renumberShownRows();
    // With every row shown, the check mark stays on stored row 2, now numbered 3.
    EXPECT_EQ(shownColumn(grid, 0), (Texts{"1", "2", "(3)", "4", "5"}));
    EXPECT_FALSE(grid.filterActive());
}

TEST(GridTableFilter, UnderscoreIsOneCharacterAndCheckedFilterKeepsCheckedRows)
{
    GridTable grid = makeGrid({"Name"}, {{"ABCD"}, {"abd"}, {"abxd"}});
    grid.applyFilter(1, "ab_d");
    // '_' takes one character, like '?', and case is ignored, so "abd" alone is left out.
    EXPECT_EQ(shownColumn(grid, 1), (Texts{"ABCD", "abxd"}));
    grid.setChecked(1, true);
    grid.applyCheckedFilter(); // replaces the filter on Name
    EXPECT_EQ(shownColumn(grid, 1), (Texts{"abd"}));
    EXPECT_EQ(grid.filterColumn(), 0);
    EXPECT_EQ(grid.shownIndexOf(0), std::nullopt);
    // Stored row 0 ("ABCD") is not checked, so it has no shown index.
    EXPECT_TRUE(grid.isHidden(0));
}

TEST(GridTableChecks, SelectionChecksTheRowsOfItsLeftmostColumn)
{
    GridTable grid = makeGrid({"A", "B", "C", "D", "E"}, {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}});
    grid.setSelection({CellRange{3, 6, 2, 5}});
    // The range covers display rows 3 to 6, which are stored rows 2 to 5 because display row 1 is
    // stored row 0. Four rows are checked, and the call returns 4.
    EXPECT_EQ(grid.checkSelection(true), 4U);
    EXPECT_EQ(grid.checkedRows(), (std::vector<RowId>{2, 3, 4, 5}));
    // Two ranges: only the rows of the leftmost selected column count.
    grid.setSelection({CellRange{1, 1, 3, 3}, CellRange{7, 7, 1, 1}, CellRange{2, 2, 1, 2}});
    grid.checkSelection(false);
    EXPECT_EQ(grid.checkedRows(), (std::vector<RowId>{2, 3, 4, 5}));
    EXPECT_FALSE(grid.isChecked(6));
    grid.setSelection({});
    grid.setCurrentCell({7, 1}); // no range: the current cell is the selection
    grid.checkSelection(true);
    EXPECT_TRUE(grid.isChecked(6));
}

TEST(GridTableChecks, CheckAllTouchesOnlyShownRows)
{
    GridTable grid = makeGrid({"A"}, {{"x"}, {"y"}, {"x"}});
    grid.applyFilter(1, "x");
    // Only stored rows 0 and 2 are shown, so only they are checked. Removing the filter keeps
    // their marks.
    grid.checkAllShown(true);
    grid.removeFilter();
    EXPECT_EQ(grid.checkedRows(), (std::vector<RowId>{0, 2}));
    // toggleChecked returns the row's new state.
    EXPECT_TRUE(grid.toggleChecked(1));
    EXPECT_FALSE(grid.toggleChecked(1));
}

} // namespace
} // namespace sq

namespace sq {
namespace {

// The order the sort must give: a stable sort with CompareCellTexts, blanks last.
std::vector<std::string> referenceOrder(std::vector<std::string> texts, bool ascending)
{
    const FormatSettings format = test::testFormats().program;
    std::stable_sort(texts.begin(), texts.end(), [&](const std::string& a, const std::string& b) {
        // A non-blank text comes before a blank one. Two blanks are equal, so they keep load
        // order.
        if (a.empty() || b.empty())
            return !a.empty() && b.empty();
        const int order = CompareCellTexts(a, b, format);
        // Descending uses order > 0 instead of reversing the result, so ties keep load order in
        // both directions, as the grid's stable sort must.
        return ascending ? order < 0 : order > 0;
    });
    return texts;
}

struct ColumnShape
{
    std::string_view name;
    std::vector<std::string> texts;
};

void PrintTo(const ColumnShape& c, std::ostream* out)
{
    *out << test::plainName({c.name});
}

class GridTableSortShape : public ::testing::TestWithParam<ColumnShape>
{
};

TEST_P(GridTableSortShape, MatchesTheCellComparisonInBothDirections)
{
    const ColumnShape& shape = GetParam();
    for (bool ascending : {true, false}) {
        // A new grid for each direction makes the descending run start from load order, not from
        // the ascending result.
        GridTable grid({"Value", "Load order"}, test::testFormats());
        for (std::size_t i = 0; i < shape.texts.size(); ++i) {
            const std::string order = std::to_string(i);
            const std::array<std::string_view, 2> cells{shape.texts[i], order};
            grid.appendRow(std::span<const std::string_view>(cells));
        }
        grid.addSortKey(1, ascending);
        grid.sort();
        EXPECT_EQ(shownColumn(grid, 1), referenceOrder(shape.texts, ascending))
            << shape.name << (ascending ? " ascending" : " descending");
    }
}

// Texts sharing a long stem, case variants of one prefix, a prefix followed by "\x01", and two
// texts equal in their first 100 characters once case is ignored, plus one blank.
std::vector<std::string> longTexts()
{
    const std::string stem = "gi|123456|ref|NC_000913.3| Escherichia coli ";
    std::vector<std::string> texts;
    for (const char* tail : {"b", "A", "a", "", "c", "B"})
        texts.push_back(stem + tail);
    texts.push_back("GI|123456|REF|NC");
    texts.push_back("gi|123456|ref|nc");
    texts.push_back("gi|123456|ref|nc\x01");
    texts.push_back(std::string(99, 'q') + "a");
    texts.push_back(std::string(99, 'Q') + "b"); // equal to the one before in 100 characters
    texts.push_back(std::string(100, 'q') + "z");
    texts.push_back("");
    return texts;
}

// The last argument names each instantiation after its shape, so the names must be plain
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GridTableSortShape,
    ::testing::Values(
        ColumnShape{"numbers", {"10", "9", "", "-1.5", "1e-30", "0", "-0", "1.0", "1", "", "3e+10"}},
        ColumnShape{"dates", {"02/01/2008", "", "01/02/2008", "31/12/2007", "01/02/2008", "1/2/08"}},
        ColumnShape{"texts", longTexts()},
        // NUL bytes (a damaged report) after a short text: the sort keys alone cannot tell them.
        ColumnShape{"nulbytes",
                    {std::string("\0\0\0", 3), std::string("\0\0", 2), std::string("ab\0", 3), "ab",
                     std::string("AB\0\0", 4), std::string(17, '\0'), std::string(16, '\0')}},
        ColumnShape{"mixed", {"10a", "9", "10", "abc", "", "01/02/2008", "ABC", "1e3", "Plus"}}),
    [](const ::testing::TestParamInfo<ColumnShape>& shape) { return std::string(shape.param.name); });

} // namespace
} // namespace sq
