/*
 * Tests the table writers for text, both CSV forms, XML and HTML through GridTableSource, and the
 * FASTA writer. A conformance grid is compared with golden files and checked for CR LF line ends.
 * Other tests cover CSV guarding, checked-only export that leaves the grid's state unchanged, text
 * column widths, HTML styles, FASTA records, and error reporting for failed writes, including the
 * deletion of a partly written file. Setting SQ_UPDATE_GOLDEN rewrites the golden files before
 * they are compared.
 */
#include "core/export/exportfixture.h"
#include "core/export/fastawriter.h"
#include "core/grid/resultsgrids.h"
#include "support/csvguardcases.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>

namespace sq {
namespace {

using test::crlfLines;
using test::exportText;
using test::readFile;
using test::ScratchFolder;
using test::windowLooks;

// The table every text format is checked on: the caption row, an empty cell, quotes, ";" and
// "," inside a cell, a CR LF inside a cell, a text that looks like a formula, markup
// characters, and two groups (rows 1 and 2 share a colour).
GridTable conformanceGrid()
{
    // The first cell of the last row starts with "=" like a formula. Indices 0 and 1 share one
    // group colour, index 2 has another, and index 3 has none. Index 1 is checked.
    GridTable grid = test::makeGrid({"Query", "Identities %", "Note"}, {{"q1", "98", "plain"},
                                                                        {"q2", "", "say \"hi\"; a,b"},
                                                                        {"q3", "-5", "line1\r\nline2"},
                                                                        {"=2+3*7", "100", "R&D <b>"}});
    grid.setGroupColour(0, Rgb{200, 220, 240});
    grid.setGroupColour(1, Rgb{200, 220, 240});
    grid.setGroupColour(2, Rgb{250, 180, 160});
    grid.setChecked(1, true);
    return grid;
}

struct FormatCase
{
    TableFormat format;
    const char* golden; // file under tests/data/export
};

// Each parameter is named by its golden file, so the test output shows which format failed.
void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.golden;
}

class TextFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(TextFormat, MatchesGoldenFile)
{
    ScratchFolder folder;
    const GridTable grid = conformanceGrid();
    const std::string written = exportText(GetParam().format, grid, windowLooks(), folder.file("out"));
    const std::string goldenPath = std::string(SQ_TEST_DATA_DIR) + "/export/" + GetParam().golden;
    // The golden file is written before the comparison, so with the variable set the test always
    // passes. Check the diff of the rewritten file.
    if (std::getenv("SQ_UPDATE_GOLDEN") != nullptr)
        std::ofstream(goldenPath, std::ios::binary) << written;
    EXPECT_EQ(written, readFile(goldenPath))
        << "rewrite the golden files with SQ_UPDATE_GOLDEN=1 once checked";
}

TEST_P(TextFormat, EveryLineEndsWithCrLfAndCaptionsComeFirst)
{
    ScratchFolder folder;
    const GridTable grid = conformanceGrid();
    const std::string written = exportText(GetParam().format, grid, windowLooks(), folder.file("out"));
    ASSERT_TRUE(written.ends_with("\r\n"));
    // Every CR must be followed by LF. Because the text ends with CR LF, i + 1 stays in range.
    for (std::size_t i = written.find('\r'); i != std::string::npos; i = written.find('\r', i + 1))
        EXPECT_EQ(written[i + 1], '\n') << "a lone CR at byte " << i;
    // The caption row comes before the first data row, and rows keep their order.
    const std::size_t caption = written.find("Query");
    ASSERT_NE(caption, std::string::npos);
    EXPECT_LT(caption, written.find("q1"));
    EXPECT_LT(written.find("q1"), written.find("q2"));
}

INSTANTIATE_TEST_SUITE_P(Formats, TextFormat,
                         ::testing::Values(FormatCase{TableFormat::Text, "conformance.txt"},
                                           FormatCase{TableFormat::CsvComma, "conformance_comma.csv"},
                                           FormatCase{TableFormat::CsvSemicolon, "conformance_semicolon.csv"},
                                           FormatCase{TableFormat::Xml, "conformance.xml"},
                                           FormatCase{TableFormat::Html, "conformance.html"}));

// Only captions and free text are guarded: the frame, aligned sequences and consensus keep
// their leading "+" or "-" exactly as the report has them.
TEST(CsvExport, GuardsOnlyFreeText)
{
    ScratchFolder folder;
    std::vector<std::string> captions;
    std::vector<std::string_view> cells;
    // The first field is the quoted row number 1. Each case then adds its expected field from
    // csvFieldOf.
    std::string expected = R"("1")";
    for (const test::CsvGuardCase& c : test::CsvGuardCases) {
        captions.emplace_back(c.caption);
        cells.push_back(c.text);
        expected += "," + test::csvFieldOf(c);
    }
    GridTable grid = test::makeGrid(ShownCaptions(captions), {});
    grid.appendRow(cells);
    const std::string written =
        exportText(TableFormat::CsvComma, grid, windowLooks(), folder.file("guards.csv"));
    const std::vector<std::string> lines = crlfLines(written);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], expected);
}

// The grid as the user sees it: its shown rows, every row's number text and check state, the
// filter.
struct GridState
{
    // The shown rows in order, then the number text and check state of every row, shown or not.
    std::vector<RowId> shown;
    std::vector<std::string> numbers;
    std::vector<bool> checked;
    bool filterActive = false;
    std::string filterCondition;
    // The defaulted equality compares every field, so any change the export makes to the grid
    // fails the test.
    friend bool operator==(const GridState&, const GridState&) = default;
};

GridState stateOf(const GridTable& grid)
{
    GridState state;
    state.shown.assign(grid.shownRows().begin(), grid.shownRows().end());
    for (RowId row = 0; row < grid.rowCount(); ++row) {
        state.numbers.push_back(grid.rowNumberText(row));
        state.checked.push_back(grid.isChecked(row));
    }
    state.filterActive = grid.filterActive();
    state.filterCondition = grid.filterCondition();
    return state;
}

GridTable sixRows()
{
    return test::makeGrid({"Query", "Score"},
                          {{"a", "1"}, {"b", "2"}, {"a", "3"}, {"b", "4"}, {"a", "5"}, {"b", "6"}});
}

TEST(CheckedOnly, WritesTheCheckedRowsTheFilterShowsAndLeavesTheGridAsItWas)
{
    ScratchFolder folder;
    GridTable grid = sixRows();
    // Rows 0, 1 and 4 are checked, and the filter for "a" in column 1 shows rows 0, 2 and 4,
    // renumbered 1 to 3. Only rows 0 and 4 are both checked and shown, so they are written as
    // "(1)" and "(3)" below a caption row whose first cell is empty.
    for (RowId row : {0U, 1U, 4U})
        grid.setChecked(row, true);
    grid.applyFilter(1, "a");
    grid.renumberShownRows();
    const GridState before = stateOf(grid);

    const std::string written =
        exportText(TableFormat::CsvSemicolon, grid, windowLooks(true), folder.file("checked.csv"));
    EXPECT_EQ(crlfLines(written), (std::vector<std::string>{R"x("";"Query";"Score")x", R"x("(1)";"a";"1")x",
                                                            R"x("(3)";"a";"5")x"}));
    EXPECT_EQ(stateOf(grid), before);
}

TEST(CheckedOnly, RowUncheckedUnderTheCheckedFilterIsLeftOutAndStaysShown)
{
    ScratchFolder folder;
    GridTable grid = sixRows();
    grid.setChecked(1, true);
    grid.setChecked(3, true);
    // The checked filter shows rows 1 and 3, numbered 1 and 2. Unchecking row 3 keeps it shown
    // with number "2", but the checked-only export writes row 1 alone.
    grid.applyCheckedFilter();
    grid.renumberShownRows();
    grid.toggleChecked(3);
    const GridState before = stateOf(grid);

    const std::string written =
        exportText(TableFormat::CsvComma, grid, windowLooks(true), folder.file("c.csv"));
    EXPECT_EQ(crlfLines(written),
              (std::vector<std::string>{R"x("","Query","Score")x", R"x("(1)","b","2")x"}));
    EXPECT_EQ(stateOf(grid), before);
    EXPECT_EQ(grid.rowNumberText(3), "2");
    EXPECT_TRUE(grid.shownIndexOf(3).has_value());
}

TEST(TextTable, ColumnIsAsWideAsItsLongestTextPlusOneBlank)
{
    ScratchFolder folder;
    // 300 characters plus one blank make a column 301 wide. Every line, including the caption row,
    // is padded to that width after the two-character row-number column.
    const std::string longText(300, 'x');
    const GridTable grid = test::makeGrid({"Hit"}, {{"short"}, {longText}});
    const auto lines = crlfLines(exportText(TableFormat::Text, grid, windowLooks(), folder.file("t.txt")));
    ASSERT_EQ(lines.size(), 3U);
    // The row-number column is one character wide, then one blank.
    for (const std::string& line : lines)
        EXPECT_EQ(line.size(), 2U + 301U);
    EXPECT_EQ(lines[1].substr(2, 6), "short ");
}

TEST(Html, RowsOfOneGroupShareOneStyle)
{
    ScratchFolder folder;
    const GridTable grid = conformanceGrid();
    const std::string written = exportText(TableFormat::Html, grid, windowLooks(), folder.file("g.html"));
    const auto lines = crlfLines(written);
    // Caption, row number, two group colours, the white of the ungrouped row, and the cell with
    // a line break, whose style keeps it as written.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with(".c"); }),
        6);
}

// Row q2 has an empty sequence and is skipped. The CR LF in q3's header is removed, giving "q3x",
// and the header fields are joined with "___". The 500-letter sequence stays on one line.
TEST(Fasta, WritesHeaderAndSequenceOfEveryRowWithASequence)
{
    ScratchFolder folder;
    GridTable grid = test::makeGrid({"Query", "Subject", "Score", "Query Aligned Sequence"},
                                    {{"q1", "s1", "50", "ACGT-A"},
                                     {"q2", "s2", "40", ""},
                                     {"q3\r\nx", "s3", "30", std::string(500, 'G')},
                                     {"q4", "s4", "20", "TT"}});
    grid.setChecked(0, true);
    grid.setChecked(2, true);
    const std::string path = folder.file("seq.txt");
    // The result counts the records written: 3 of the 4 rows.
    auto all = WriteFasta(grid, 4, false, path);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(*all, 3U);
    const std::string expected = ">q1___s1___50\r\nACGT-A\r\n>q3x___s3___30\r\n" + std::string(500, 'G') +
                                 "\r\n>q4___s4___20\r\nTT\r\n";
    EXPECT_EQ(readFile(path), expected);
    // Checked only: rows 0 and 2 give 2 records, which is 4 lines.
    auto checked = WriteFasta(grid, 4, true, path);
    ASSERT_TRUE(checked.has_value());
    EXPECT_EQ(*checked, 2U);
    EXPECT_EQ(crlfLines(readFile(path)).size(), 4U);
}

// Every writer reports the step that failed with its error number; a full disk is a failure.
struct FailureCase
{
    const char* path;
    int code;
    const char* step;
};

class WriteFailure : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(WriteFailure, IsReportedWithItsErrorNumberAndStep)
{
    const FailureCase& c = GetParam();
    const GridTable grid = conformanceGrid();
    const GridTableSource source(grid, windowLooks());
    for (const TableFormat format : {TableFormat::Text, TableFormat::CsvComma, TableFormat::CsvSemicolon,
                                     TableFormat::Xml, TableFormat::Html}) {
        const auto written = WriteTable(format, source, c.path);
        // Every table format must fail with the same error number. Its message starts with the
        // step and the path; the FASTA message is exactly the step and the path.
        ASSERT_FALSE(written.has_value()) << TableStepName(format);
        EXPECT_EQ(written.error().code, c.code);
        EXPECT_TRUE(written.error().message.starts_with(std::string(c.step) + c.path))
            << written.error().message;
    }
    const auto fasta = WriteFasta(grid, 3, false, c.path);
    ASSERT_FALSE(fasta.has_value());
    EXPECT_EQ(fasta.error().code, c.code);
    EXPECT_EQ(fasta.error().message, std::string(c.step) + c.path);
}

// A missing folder fails on opening, with ENOENT and "Rewrite: ". /dev/full fails on writing, with
// ENOSPC and "Writeln: ".
INSTANTIATE_TEST_SUITE_P(Steps, WriteFailure,
                         ::testing::Values(FailureCase{"/nonexistent-folder/out.txt", ENOENT, "Rewrite: "},
                                           FailureCase{"/dev/full", ENOSPC, "Writeln: "}));

// A write that fails half-way (here the file-size limit) deletes the part already written;
// a device that fails (/dev/full above) is never deleted.
TEST(WriteFailure, DeletesThePartFileButNeverADevice)
{
    ScratchFolder folder;
    const std::string path = folder.file("part.csv");
    GridTable grid = test::makeGrid({"Query"}, {});
    // 1000 rows of 200 characters come to more than the 100000-byte limit set below.
    const std::vector<std::string> row{std::string(200, 'q')};
    for (int i = 0; i < 1000; ++i)
        grid.appendRow(std::span<const std::string>(row));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 100000;
    // SIGXFSZ is ignored, so going past the limit makes the write fail with EFBIG instead of
    // ending the process. Both the limit and the handler are restored before any assertion, so a
    // failure cannot leave them changed.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto written = WriteTable(TableFormat::CsvComma, GridTableSource(grid, windowLooks()), path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error().code, EFBIG);
    EXPECT_FALSE(std::filesystem::exists(path));
    struct stat info
    {
    };
    // /dev/full must still be a character device after the failing writes above.
    if (::stat("/dev/full", &info) == 0) {
        EXPECT_TRUE(S_ISCHR(info.st_mode));
    }
}

} // namespace
} // namespace sq
