/*
 * Tests the initial order of a results grid, the lookup of its group column, and the statistics
 * grid built from per-query name and value pairs. Results are read back as shown cells, row
 * numbers, group colours and captions.
 */
#include "core/grid/gridfixture.h"
#include "core/grid/resultsgrids.h"
#include "core/parser/records.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(ApplyInitialOrder, GroupsByTheKeyIgnoringCaseWithTheExtraKeysOfTheMode)
{
    GridTable grid =
        test::makeGrid({"Query", "Expect", "Score"},
                       {{"b", "1e-5", "40"}, {"a", "1e-5", "30"}, {"a", "1e-9", "20"}, {"a", "1e-5", "50"}});
    // QUERY finds Query ignoring case. Under the keys of mode 1, the a rows order as 1e-9/20,
    // 1e-5/50, 1e-5/30, then the b row follows, giving 2 groups.
    EXPECT_EQ(ApplyInitialOrder(grid, "QUERY", ParsedInitialSortKeys(1), 3), 2U);
    // Query, then Expect ascending, then Score descending.
    EXPECT_EQ(test::shownColumn(grid, 3), (std::vector<std::string>{"20", "50", "30", "40"}));
    EXPECT_EQ(test::shownColumn(grid, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
    // GroupColour takes stored row ids: rows 1 and 2 hold a, and row 0 holds b.
    EXPECT_EQ(grid.GroupColour(1), grid.GroupColour(2));
    EXPECT_NE(grid.GroupColour(1), grid.GroupColour(0));
}

TEST(ApplyInitialOrder, WithoutTheKeyColumnKeepsTheOrderUngrouped)
{
    GridTable grid = test::makeGrid({"Query", "Score"}, {{"b", "1"}, {"a", "2"}});
    // Here the test expects no groups, the load order kept (b before a) and white rows.
    EXPECT_EQ(ApplyInitialOrder(grid, ParsedInitialKey(0), ParsedInitialSortKeys(0), 3), 0U);
    EXPECT_EQ(test::shownColumn(grid, 1), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(grid.GroupColour(0), White);
}

TEST(InitialGroupColumn, FirstColumnWhoseCaptionIsTheKeyIgnoringCase)
{
    const GridTable grid = test::makeGrid({"Blast_ID", "Query", "QUERY", "Expect"}, {});
    // Columns count from 1. Query gives 2, the first of its two matches, while a prefix, an absent
    // caption or an empty key gives 0.
    const std::vector<std::pair<std::string_view, int>> cases = {
        {"Query", 2}, {"qUeRy", 2}, {"BLAST_ID", 1}, {"Expect", 4}, {"Score", 0}, {"Quer", 0}, {"", 0}};
    for (const auto& [key, column] : cases)
        EXPECT_EQ(InitialGroupColumn(grid, key), column) << key;
}

TEST(StatisticsGrid, OneColumnPerDistinctNameWithStatIdLast)
{
    QueryStatistics first;
    first.queryName = "q1";
    first.statId = 1;
    first.pairs = {{"Matrix:", "BLOSUM62"}, {"Gap Penalties:", "11"}};
    QueryStatistics second;
    second.queryName = "q2";
    second.statId = 2;
    second.pairs = {{"MATRIX", "PAM30"}, {"Database:", "nr"}};
    const auto grid = BuildStatisticsGrid({first, second}, 0);
    std::vector<std::string> captions;
    for (int column = 1; column < grid->columnCount(); ++column)
        captions.push_back(grid->caption(column));
    // A trailing colon is dropped and case is ignored, so Matrix: and MATRIX share one Matrix
    // column. Pair names follow the five fixed columns in first-seen order, and Stat_ID comes
    // last.
    EXPECT_EQ(captions, (std::vector<std::string>{"Query", "Iteration", "Lambda", "Kappa", "Entropy",
                                                  "Matrix", "Gap Penalties", "Database", "Stat_ID"}));
    EXPECT_EQ(test::shownColumn(*grid, 8), (std::vector<std::string>{"", "nr"}));
    EXPECT_EQ(test::shownColumn(*grid, 9), (std::vector<std::string>{"1", "2"}));
}

TEST(StatisticsGrid, FirstPairOfANameFillsItsColumnAndFixedColumnsKeepTheirValues)
{
    QueryStatistics entry;
    entry.queryName = "q";
    entry.statId = 7;
    entry.lambda = "0.3";
    entry.pairs = {{"Lambda", "9"}, {"Matrix:", "BLOSUM62"}, {"Matrix", "PAM30"}, {"Stat_ID:", "x"}};
    const auto grid = BuildStatisticsGrid({entry}, 0);
    std::vector<std::string> captions;
    std::vector<std::string> cells;
    for (int column = 1; column < grid->columnCount(); ++column) {
        captions.push_back(grid->caption(column));
        cells.emplace_back(grid->cellText(0, column));
    }
    // The Lambda pair adds no column, so the fixed column keeps 0.3, and only the first Matrix
    // value is kept. The Stat_ID: pair gets a column of its own, yet both Stat_ID columns show
    // statId 7, not x.
    EXPECT_EQ(captions, (std::vector<std::string>{"Query", "Iteration", "Lambda", "Kappa", "Entropy",
                                                  "Matrix", "Stat_ID", "Stat_ID"}));
    EXPECT_EQ(cells, (std::vector<std::string>{"q", "0", "0.3", "", "", "BLOSUM62", "7", "7"}));
}

} // namespace
} // namespace sq
