// Excel 2007+ workbooks read back by openpyxl and by LibreOffice.

#include "core/export/exportfixture.h"
#include "core/export/xlsxworkbook.h"
#include "workbookfixtures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace sq::test {
namespace {

using namespace sq::xlstest;

std::size_t SheetRows(const TestSource& source)
{
    // Caption plus up to XlsxDataRowsPerSheet data rows; an empty source gives 0.
    return std::min(source.rowCount(), XlsxDataRowsPerSheet + 1);
}

// Every cell openpyxl read on the first sheet is the source's cell, with its type; none is
// missing or extra.
void ExpectOpenpyxlReadsSource(const TestSource& source, const XlrdBook& book)
{
    // Checked first, so a failed read stops here before any sheet is indexed.
    ASSERT_EQ(book.error, "");
    ASSERT_EQ(book.sheetNames.size(), 1u);
    EXPECT_EQ(book.sheetNames[0], "Sheet1");
    ASSERT_EQ(book.sheetRows[0], SheetRows(source));
    CellTally tally;
    // A sheet index of 0 and a first row of 0 map the first sheet onto the source from its caption
    // down.
    TallySheet(source, book, 0, 0, tally);
    ExpectTallyMatches(book, tally);
}

Written WriteOrFail(const TestSource& source, const std::string& folder, const std::string& name,
                    bool withLooks)
{
    // Adds the .xlsx extension and hands the job to the shared writer helper with this format's
    // writer.
    return xlstest::WriteOrFail(WriteXlsxWorkbook, source, folder, name + ".xlsx", withLooks);
}

void ExpectBothReadersRead(const NamedSources& sources, const std::string& folder)
{
    // Both readers are needed for every check below, so the whole test is skipped when either one
    // is absent.
    if (!HaveOpenpyxl() || !HaveLibreOffice())
        GTEST_SKIP() << "python3-openpyxl or LibreOffice missing (scripts/deps.sh installs them)";
    // The sheet count is fixed at one, so the sources given here must fit one sheet; the split
    // across sheets is tested apart, below.
    const WorkbookCheck xlsx{
        WriteOrFail,
        [](const TestSource&) { return std::size_t{1}; },
        [](const TestSource& source, const std::string& path) {
            // Values only, without looks.
            ExpectOpenpyxlReadsSource(source, ReadWithOpenpyxl(path, false));
        },
        [](const TestSource& source, const std::string& csvBase) {
            // A first row of 0 compares the CSV against the source from its caption row down.
            ExpectCsvHoldsSheet(source, csvBase + "-Sheet1.csv", SheetRows(source), 0);
        },
    };
    xlstest::ExpectBothReadersRead(xlsx, sources, folder);
}

TEST(XlsxWorkbook, SmallTableReadsBackInBothReaders)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Unlike the .xls table, column 0 here has no numbers, so those cells must come back as text.
    // "007" keeps its zeros as text, and "_x0041_" is a literal text that must survive as written
    // rather than be read as an escape.
    const TestSource table = TestSource::FromRows({
        {{""}, {"Query"}, {"Score"}, {"Expect"}, {"Note"}},
        {{"1"},
         {"M\xC3\xBCller \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC"},
         {"98.5", 98.5},
         {"2e-45", 2e-45},
         {"He said \"hi\", then <b>&amp;</b>"}},
        {{"2"}, {"\xE9t\xE9 \xB0", {}, "\xC3\xA9t\xC3\xA9 \xC2\xB0"}, {""}, {"-3", -3.0}, {"two\nlines"}},
        {{"3"}, {"tab\there"}, {"1e300", 1e300}, {"NaN", nan}, {""}},
        {{"4"}, {"\xF0\x9F\x98\x80 smile"}, {"0", 0.0}, {"12345", 12345.0}, {"=1+1"}},
        {{"5"},
         {"  spaces around  "},
         {"0.1", 0.1},
         {"inf", std::numeric_limits<double>::infinity()},
         {"007"}},
        // Control characters go as "_x0007_" escapes; U+FFFF, no character of XML, is left out.
        {{"6"}, {"bell\x07 and \x1B"}, {"_x0041_"}, {"x\xEF\xBF\xBFy", {}, "xy"}, {"a\x7F"}},
    });
    const TestSource tiny = TestSource::FromRows({{{"only"}}});
    const TestSource empty = TestSource::FromRows({});
    ExpectBothReadersRead({{"small", &table}, {"tiny", &tiny}, {"empty", &empty}}, "small");
}

// More rows than an .xls sheet holds stay on one sheet.
TEST(XlsxWorkbook, SeventyThousandRowsStayOnOneSheet)
{
    // 70000 rows would need two .xls sheets but fit within one .xlsx sheet.
    const TestSource table = LongTable(70000, false);
    ExpectBothReadersRead({{"long", &table}}, "long");
}

TEST(XlsxWorkbook, RowsBeyondOneSheetContinueOnTheNextWithTheCaption)
{
    // No data rows, and exactly XlsxDataRowsPerSheet data rows, both stay on a single sheet.
    for (const std::size_t dataRows : {std::size_t{0}, XlsxDataRowsPerSheet}) {
        const TestSource table(dataRows + 1, 1,
                               [](std::size_t row, int) { return TestCell{std::to_string(row)}; });
        const Written written = WriteOrFail(table, "limit", "rows" + std::to_string(dataRows), false);
        EXPECT_EQ(written.report.sheets, 1u) << dataRows;
        EXPECT_EQ(written.report.dataRows, dataRows);
    }
    // Two rows past the limit: the second sheet holds the caption plus 2 rows, which is the 3
    // expected below.
    const std::size_t dataRows = XlsxDataRowsPerSheet + 2;
    // Column 1 carries its row index as a number, so both text and number cells cross the split.
    const TestSource table(dataRows + 1, 2, [](std::size_t row, int column) {
        return row == 0
                   ? TestCell{column == 0 ? "N." : "Value"}
                   : TestCell{std::to_string(row), column == 1 ? std::optional<double>(row) : std::nullopt};
    });
    const Written written = WriteOrFail(table, "limit", "split", false);
    EXPECT_EQ(written.report.sheets, 2u);
    EXPECT_EQ(written.report.dataRows, dataRows);
    // The report checks above run without openpyxl; only the read-back is skipped.
    if (!HaveOpenpyxl())
        GTEST_SKIP() << "python3-openpyxl missing (scripts/deps.sh installs it)";
    const XlrdBook rows = ReadWithOpenpyxl(written.path, false, true);
    ASSERT_EQ(rows.error, "");
    EXPECT_EQ(rows.sheetRows, (std::vector<std::size_t>{XlsxDataRowsPerSheet + 1, 3}));
    EXPECT_EQ(rows.sheetNames, (std::vector<std::string>{"Sheet1", "Sheet2"}));
}

TEST(XlsxWorkbook, TextsLongerThanACellHoldsAreCutAndCounted)
{
    const std::string smile = "\xF0\x9F\x98\x80";
    // 40000 characters, well past the 32767 a cell holds.
    const std::string longAscii = Repeat("a", 40000);
    // Each cell with the text it is cut to.
    const TestSource table = TestSource::FromRows({
        {{"Text"}},
        {{longAscii, {}, Repeat("a", 32767)}},
        {{Repeat("\xC3\xBC", 33000), {}, Repeat("\xC3\xBC", 32767)}},
        {{Repeat("\xFC", 33000), {}, Repeat("\xC3\xBC", 32767)}}, // Latin-1
        {{Repeat("\xE6\x97\xA5", 33000), {}, Repeat("\xE6\x97\xA5", 32767)}},
        {{Repeat("a", 32766) + smile, {}, Repeat("a", 32766)}}, // the pair would pass the limit
        {{Repeat("b", 32767)}},                                 // fits exactly
        {{Repeat("c", 32765) + smile}},                         // fits exactly with the pair
    });
    const Written written = WriteOrFail(table, "cut", "cut", false);
    // Rows 1 to 5 are cut, including the Latin-1 row, which is counted by characters; rows 6 and 7
    // fit exactly.
    EXPECT_EQ(written.report.cutCells, 5u);
    ExpectBothReadersRead({{"cut", &table}}, "cut");
}

TEST(XlsxWorkbook, FailuresCarryTheErrorNumberAndLeaveNoFile)
{
    const std::string folder = TestFolder("failures");
    ExpectFailuresCarryTheErrorNumber(WriteXlsxWorkbook, folder, "xlsx");
    // 16385 columns is one more than the 16384 limit, so the write must fail, name that limit and
    // leave no file behind.
    const TestSource wide(1, 16385, [](std::size_t, int) { return TestCell{"x"}; });
    const std::string widePath = folder + "/wide.xlsx";
    const Expected<WriteReport> tooWide = WriteXlsxWorkbook(wide, widePath, false);
    ASSERT_FALSE(tooWide.has_value());
    EXPECT_NE(tooWide.error().message.find("16384"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(widePath));
}

} // namespace
} // namespace sq::test
