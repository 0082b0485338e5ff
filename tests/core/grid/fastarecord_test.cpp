/*
 * Tests the header line that AppendFastaRecord writes before the sequence. A record is '>', the
 * header, CRLF, the sequence and CRLF. With OneLineThreeFields the header is three fields joined
 * by "___", with the line break inside a cell dropped ("q\r\n1" becomes "q1"). AsTheyStand copies
 * the cells unchanged. A grid with only the aligned-sequence column still gets three fields under
 * OneLineThreeFields, two of them empty: "AC-GT" + "___" + "" + "___" + "" gives "AC-GT______".
 */
#include "core/grid/fastarecord.h"
#include "core/grid/gridfixture.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

// The export's header is one line of three fields; the copy takes the cells as they stand.
struct HeaderCase
{
    std::vector<std::string> captions;
    std::vector<std::string> row;
    FastaHeaderCells headerCells;
    std::string_view expected;
};

class FastaRecord : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(FastaRecord, HeaderTakesItsCellsAsAsked)
{
    const HeaderCase& c = GetParam();
    GridTable grid(c.captions, test::testFormats());
    // The grid holds one row, so row 0 below is that row.
    grid.appendRow(std::span<const std::string>(c.row));
    std::string record;
    // The record is appended to an empty string, so record holds exactly one record to compare.
    AppendFastaRecord(record, grid, 0, "AC-GT", c.headerCells);
    EXPECT_EQ(record, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Headers, FastaRecord,
                         ::testing::Values(HeaderCase{{"Query", "Subject", "Score", "Query Aligned Sequence"},
                                                      {"q\r\n1", "s1", "50", "AC-GT"},
                                                      FastaHeaderCells::OneLineThreeFields,
                                                      ">q1___s1___50\r\nAC-GT\r\n"},
                                           HeaderCase{{"Query", "Subject", "Score", "Query Aligned Sequence"},
                                                      {"q\r\n1", "s1", "50", "AC-GT"},
                                                      FastaHeaderCells::AsTheyStand,
                                                      ">q\r\n1___s1___50\r\nAC-GT\r\n"},
                                           HeaderCase{{"Query Aligned Sequence"},
                                                      {"AC-GT"},
                                                      FastaHeaderCells::OneLineThreeFields,
                                                      ">AC-GT______\r\nAC-GT\r\n"},
                                           HeaderCase{{"Query Aligned Sequence"},
                                                      {"AC-GT"},
                                                      FastaHeaderCells::AsTheyStand,
                                                      ">AC-GT\r\nAC-GT\r\n"}));

} // namespace
} // namespace sq
