/*
 * Checks the text a grid produces: the tab-separated copy of the selection, FASTA records from an
 * aligned-sequence column, a row's joined key, and the test for sequence-column captions.
 * Selections count display rows and columns, with row 0 as the captions and column 0 as the row
 * numbers.
 */
#include "core/grid/gridfixture.h"
#include "core/grid/gridtexts.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

using test::makeGrid;

GridTable alignmentGrid()
{
    return makeGrid(
        {"Query", "Subject", "Score", "Expect", "Query Aligned Sequence", "Subject Aligned Sequence"},
        {{"q1", "s1", "50", "1e-5", "AC-GT", "ACTGT"},
         {"q2", "s2", "40", "1e-3", "", "TT"},
         {"q3", "s3", "30", "0.5", "GG", "GA"},
         {"q4", "s4", "20", "2", "CC", "CA"}});
}

TEST(CopyBlockText, TwoByThreeBlockEndsEveryLine)
{
    GridTable grid = alignmentGrid();
    // Rows 2 to 3 and columns 1 to 3 form a two-row block, and every line ends with CRLF, the last
    // one included. The single-row block below gets no line break.
    grid.setSelection({CellRange{2, 3, 1, 3}});
    EXPECT_EQ(CopyBlockText(grid), "q2\ts2\t40\r\nq3\ts3\t30\r\n");
    grid.setSelection({CellRange{1, 1, 2, 3}});
    EXPECT_EQ(CopyBlockText(grid), "s1\t50");
}

TEST(CopyBlockText, LeavesOutCaptionsRowNumbersAndHiddenRows)
{
    GridTable grid = alignmentGrid();
    // With q2 hidden, display row 2 is q3. Of rows 0 to 2 and columns 0 to 1, only the data cells
    // are copied, so a caption-only selection copies nothing.
    grid.applyFilter(1, "!q2");
    grid.setSelection({CellRange{0, 2, 0, 1}});
    EXPECT_EQ(CopyBlockText(grid), "q1\r\nq3\r\n");
    grid.setSelection({CellRange{0, 0, 1, 3}});
    EXPECT_EQ(CopyBlockText(grid), "");
}

TEST(CopyBlockText, LineBreaksAreQuotedAndTagsRemoved)
{
    GridTable grid = makeGrid({"A", "B"}, {{"one\r\ntwo \"x\"", "<b>bold</b> text"}});
    grid.setSelection({CellRange{1, 1, 1, 2}});
    // The cell holding CRLF and quotes is wrapped in quotes, its CRLF becomes a bare LF and each
    // quote is doubled. The other cell loses its tags.
    EXPECT_EQ(CopyBlockText(grid), "\"one\ntwo \"\"x\"\"\"\tbold text");
}

TEST(FastaText, UsesTheLeftmostSequenceColumnWithSelectedCells)
{
    GridTable grid = alignmentGrid();
    // Each header joins the first three shown cells with "___".
    grid.setSelection({CellRange{1, 3, 6, 6}});
    EXPECT_EQ(FastaText(grid), ">q1___s1___50\r\nACTGT\r\n>q2___s2___40\r\nTT\r\n>q3___s3___30\r\nGA\r\n");
    // Covering the query sequences too: only they are copied, the empty one left out.
    grid.setSelection({CellRange{1, 3, 5, 6}});
    EXPECT_EQ(FastaText(grid), ">q1___s1___50\r\nAC-GT\r\n>q3___s3___30\r\nGG\r\n");
    EXPECT_TRUE(HasFastaSelection(grid));
    grid.setSelection({CellRange{1, 3, 1, 4}});
    EXPECT_EQ(FastaText(grid), "");
    EXPECT_FALSE(HasFastaSelection(grid));
}

TEST(FastaText, HeaderFollowsTheDisplayOrderOfColumns)
{
    GridTable grid = alignmentGrid();
    grid.moveColumn(4, 2); // Expect to display position 2
    grid.setSelection({CellRange{4, 4, 6, 6}});
    EXPECT_EQ(FastaText(grid), ">q4___2___s4\r\nCA\r\n");
}

TEST(RowKey, JoinsTheFirstHundredCharactersOfEveryCell)
{
    const std::string longText(150, 'z');
    GridTable grid = makeGrid({"A", "B", "C"}, {{"a", longText, "c"}});
    // Each cell is cut to 100 characters and the cells are joined with no separator, in display
    // order, as moving C to position 1 shows.
    EXPECT_EQ(RowKey(grid, 0), "a" + std::string(100, 'z') + "c");
    grid.moveColumn(3, 1);
    EXPECT_EQ(RowKey(grid, 0), "ca" + std::string(100, 'z'));
}

TEST(IsSequenceColumn, AnyLetterCase)
{
    EXPECT_TRUE(IsSequenceColumn("Query Aligned Sequence"));
    EXPECT_TRUE(IsSequenceColumn("CONSENSUS aligned sequence"));
    EXPECT_FALSE(IsSequenceColumn("Alignment"));
}

} // namespace
} // namespace sq
