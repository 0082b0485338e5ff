// The best hit of each query: highest bit score, ties to the lower expect, then to the earlier
// row of the report; only shown rows count; rows without a query name belong to the query
// named last before them.

#include "core/grid/besthits.h"

#include "gridfixture.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

const std::vector<std::string> Captions{"Query", "Subject", "Score Text", "Expect"};

std::vector<RowId> sorted(std::vector<RowId> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST(BestHits, HighestBitScoreThenLowerExpectThenReportOrder)
{
    GridTable grid = test::makeGrid(Captions, {
                                                  {"q1", "sA", "50.1 bits (60)", "1e-5"},
                                                  {"q1", "sB", "80.0 bits (90)", "1e-9"},
                                                  {"q1", "sA", "20.0 bits (22)", "3.1"},
                                                  {"q1", "sB", "30.0 bits (35)", "0.5"},
                                                  {"q2", "sC", "99.5 bits (100)", "2e-20"},
                                                  {"q2", "sD", "99.5 bits (100)", "1e-20"},
                                                  {"q3", "sE", "40 bits (41)", "1e-3"},
                                                  {"q3", "sF", "40 bits (41)", "1e-3"},
                                              });
    // q1: sB (80 bits), both of its rows; q2: tie on bits, sD has the lower expect; q3: a
    // full tie, sE comes first in the report.
    EXPECT_EQ(sorted(BestHitRows(grid)), (std::vector<RowId>{1, 3, 5, 6}));
    EXPECT_EQ(CheckBestHits(grid), 4U);
    EXPECT_TRUE(grid.isChecked(1));
    EXPECT_FALSE(grid.isChecked(0));
}

TEST(BestHits, OnlyShownRowsCompete)
{
    GridTable grid = test::makeGrid(Captions, {
                                                  {"q1", "sA", "50 bits (60)", "1e-5"},
                                                  {"q1", "sB", "80 bits (90)", "1e-9"},
                                              });
    grid.applyFilter(2, "sA");
    EXPECT_EQ(BestHitRows(grid), (std::vector<RowId>{0}));
}

TEST(BestHits, RowsWithoutQueryNameBelongToThePreviousQuery)
{
    GridTable grid = test::makeGrid(Captions, {
                                                  {"q1", "sA", "50 bits (60)", "1e-5"},
                                                  {"", "sB", "80,5 bits (90)", "1e-9"},
                                                  {"q2", "sA", "10 bits (11)", "5"},
                                                  {"", "sC", "9 bits (10)", "6"},
                                              });
    EXPECT_EQ(QueryOwnerRows(grid, 1), (std::vector<RowId>{0, 0, 2, 2}));
    EXPECT_EQ(BestHitRows(grid), (std::vector<RowId>{1, 2}));
    EXPECT_FALSE(HasBestHitColumns(test::makeGrid({"Query", "Lambda"}, {{"q1", "0.3"}})));
}

} // namespace
} // namespace sq
