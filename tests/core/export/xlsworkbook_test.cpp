// Workbooks written by the Excel writer, read back by xlrd and by LibreOffice.

#include "core/export/xlsworkbook.h"
#include "workbookfixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace sq::xlstest {
namespace {

// An .xls sheet holds 65536 rows; the caption takes one of them on every sheet, which leaves 65535
// for data.
constexpr std::size_t DataRowsPerSheet = 65535;

// Every sheet shows the caption row on top, then its run of data rows: the source rows after
// this one.
std::size_t FirstRow(std::size_t sheet)
{
    // Sheet 0 gives 0, so its data is source rows 1 to 65535; sheet 1 gives 65535, so its data
    // starts at source row 65536, under a repeated caption.
    return sheet * DataRowsPerSheet;
}

std::size_t SheetsFor(const TestSource& source)
{
    // The caption row is not data; an empty source counts as 0 data rows rather than underflowing.
    const std::size_t data = source.rowCount() > 0 ? source.rowCount() - 1 : 0;
    // Rounds up and never goes below one sheet, so even an empty table gets a sheet: 65535 data
    // rows give (65535+65534)/65535 = 1, and 65536 give 2.
    return std::max<std::size_t>(1, (data + DataRowsPerSheet - 1) / DataRowsPerSheet);
}

std::size_t SheetRows(const TestSource& source, std::size_t sheet)
{
    // An empty source writes no caption either, so its one sheet has no rows.
    if (source.rowCount() == 0)
        return 0;
    const std::size_t data = source.rowCount() - 1;
    // Caption plus the data left for this sheet, at most 65535: with 65536 data rows, sheet 0 has
    // 65536 rows and sheet 1 has 1 + min(65535, 1) = 2. The sheet must be below SheetsFor, or the
    // subtraction wraps.
    return 1 + std::min(DataRowsPerSheet, data - sheet * DataRowsPerSheet);
}

// Every cell xlrd read is the source's cell, with its type; no cell is missing or extra.
void ExpectXlrdReadsSource(const TestSource& source, const XlrdBook& book, std::size_t sheets)
{
    // Checked first, so a failed read stops here before any sheet is indexed.
    ASSERT_EQ(book.error, "");
    ASSERT_EQ(book.sheetNames.size(), sheets);
    CellTally tally;
    for (std::size_t sheet = 0; sheet < sheets; ++sheet) {
        // Sheet names are numbered from one.
        EXPECT_EQ(book.sheetNames[sheet], "Sheet" + std::to_string(sheet + 1));
        // The row count is checked per sheet before tallying, so a row missing from a sheet is
        // reported against that sheet.
        ASSERT_EQ(book.sheetRows[sheet], SheetRows(source, sheet)) << "sheet " << sheet;
        TallySheet(source, book, sheet, FirstRow(sheet), tally);
    }
    // The tally runs over all sheets, so this one check catches cells xlrd read that no sheet's
    // source accounted for.
    ExpectTallyMatches(book, tally);
}

// LibreOffice's CSV of each sheet holds the source's values.
void ExpectLibreOfficeReadsSource(const TestSource& source, const std::string& csvBase, std::size_t sheets)
{
    // Follows the <name>-<sheet>.csv naming that the LibreOffice conversion uses, one file per
    // sheet.
    for (std::size_t sheet = 0; sheet < sheets; ++sheet)
        ExpectCsvHoldsSheet(source, csvBase + "-Sheet" + std::to_string(sheet + 1) + ".csv",
                            SheetRows(source, sheet), FirstRow(sheet));
}

Written WriteOrFail(const TestSource& source, const std::string& folder, const std::string& name,
                    bool withLooks)
{
    // Adds the .xls extension and hands the job to the shared writer helper with this format's
    // writer.
    return xlstest::WriteOrFail(WriteXlsWorkbook, source, folder, name + ".xls", withLooks);
}

void ExpectBothReadersRead(const NamedSources& sources, const std::string& folder)
{
    // Both readers are needed for every check below, so the whole test is skipped when either one
    // is absent.
    if (!HaveXlrd() || !HaveLibreOffice())
        GTEST_SKIP() << "python3-xlrd or LibreOffice missing (scripts/deps.sh installs them)";
    // Built by position: the writer, the sheet count, the xlrd check and the LibreOffice check, in
    // that order.
    const WorkbookCheck xls{
        WriteOrFail,
        SheetsFor,
        [](const TestSource& source, const std::string& path) {
            ExpectXlrdReadsSource(source, ReadWithXlrd(path, false), SheetsFor(source));
            // The xlrd check reads values only, without looks, then checks that the workbook's
            // lookup positions point where they should.
            EXPECT_EQ(CheckIndexesWithXlrd(path), "");
        },
        [](const TestSource& source, const std::string& csvBase) {
            ExpectLibreOfficeReadsSource(source, csvBase, SheetsFor(source));
        },
    };
    xlstest::ExpectBothReadersRead(xls, sources, folder);
}

TestSource SmallTable()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Column 0 carries numbers from the first data row on. The Latin-1 cell gives its UTF-8 form
    // as the expected text, and "=1+1" is a text with no number, so it must come back as text.
    return TestSource::FromRows({
        {{""}, {"Query"}, {"Score"}, {"Expect"}, {"Note"}},
        {{"1", 1},
         {"M\xC3\xBCller \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC"},
         {"98.5", 98.5},
         {"2e-45", 2e-45},
         {"He said \"hi\", then left"}},
        {{"2", 2}, {"\xE9t\xE9 \xB0", {}, "\xC3\xA9t\xC3\xA9 \xC2\xB0"}, {""}, {"-3", -3.0}, {"two\nlines"}},
        {{"3", 3}, {"tab\there"}, {"1e300", 1e300}, {"NaN", nan}, {""}},
        {{"4", 4}, {"\xF0\x9F\x98\x80 smile"}, {"0", 0.0}, {"12345", 12345.0}, {"=1+1"}},
    });
}

TEST(XlsWorkbook, SmallTableReadsBackInBothReaders)
{
    const TestSource table = SmallTable();
    const TestSource tiny = TestSource::FromRows({{{"only"}}});
    // An empty source still makes one sheet, with zero rows.
    const TestSource empty = TestSource::FromRows({});
    ExpectBothReadersRead({{"small", &table}, {"tiny", &tiny}, {"empty", &empty}}, "small");
}

TEST(XlsWorkbook, SmallWorkbookStreamIsPaddedToTheMiniStreamCutoff)
{
    const TestSource tiny = TestSource::FromRows({{{"only"}}});
    // The sizes count 512-byte sectors, so the file is 5632 bytes in all.
    const Written written = WriteOrFail(tiny, "tiny", "tiny", false);
    // Header, eight stream sectors (4,096 bytes), one allocation sector, one directory sector.
    EXPECT_EQ(std::filesystem::file_size(written.path), 512u + 4096u + 512u + 512u);
}

TEST(XlsWorkbook, RowsBeyondOneSheetContinueOnTheNextWithTheCaption)
{
    // The table passes 65535 data rows, so it runs onto a second sheet.
    const TestSource table = LongTable(70000, true);
    ExpectBothReadersRead({{"long", &table}}, "long");
}

TEST(XlsWorkbook, SheetCountAtTheRowLimit)
{
    struct Case
    {
        std::size_t dataRows;
        std::size_t sheets;
    };
    for (const Case c :
         {Case{0, 1}, Case{1, 1}, Case{65535, 1}, Case{65536, 2}, Case{131070, 2}, Case{131071, 3}}) {
        // One row more than the data rows, for the caption; every cell's text is its row index.
        const TestSource table(c.dataRows + 1, 1,
                               [](std::size_t row, int) { return TestCell{std::to_string(row)}; });
        const Written written = WriteOrFail(table, "limit", "rows" + std::to_string(c.dataRows), false);
        EXPECT_EQ(written.report.sheets, c.sheets) << c.dataRows;
        EXPECT_EQ(written.report.dataRows, c.dataRows);
        // Only the two cases on either side of the first sheet's end are read back with xlrd.
        if (HaveXlrd() && (c.dataRows == 65535 || c.dataRows == 65536))
            ExpectXlrdReadsSource(table, ReadWithXlrd(written.path, false), c.sheets);
    }
}

TEST(XlsWorkbook, TextsLongerThanACellHoldsAreCutAndCounted)
{
    // A character outside the Basic Multilingual Plane counts as two units against the 32767
    // limit, so 32766 'a' plus it would make 32768 and the pair is dropped, while 32765 'c' plus
    // it makes exactly 32767.
    const std::string smile = "\xF0\x9F\x98\x80";
    const std::string longAscii = Repeat("a", 40000);
    // Each cell with the text it is cut to.
    const TestSource table = TestSource::FromRows({
        {{"Text"}},
        {{longAscii, {}, Repeat("a", 32767)}},
        {{longAscii, {}, Repeat("a", 32767)}},
        {{Repeat("\xC3\xBC", 33000), {}, Repeat("\xC3\xBC", 32767)}},
        {{Repeat("\xE6\x97\xA5", 33000), {}, Repeat("\xE6\x97\xA5", 32767)}},
        {{Repeat("a", 32766) + smile, {}, Repeat("a", 32766)}}, // the pair would pass the limit
        {{Repeat("b", 32767)}},                                 // fits exactly
        {{Repeat("c", 32765) + smile}},                         // fits exactly with the pair
    });
    const Written written = WriteOrFail(table, "cut", "cut", false);
    // Rows 1 to 5 pass the limit and rows 6 and 7 fit, so five cells are counted as cut.
    EXPECT_EQ(written.report.cutCells, 5u);
    ExpectBothReadersRead({{"cut", &table}}, "cut");
}

// Shared strings run over several records: a first text of the given length leaves the
// given room for the second, whose header or characters then move to the next record.
TEST(XlsWorkbook, SharedStringsContinueAcrossRecords)
{
    std::vector<TestSource> tables;
    // Each of these characters is three bytes in UTF-8; wideLong mixes them with 'a' for 9000
    // characters.
    const std::string wide = Repeat("\xE6\x97\xA5", 20);
    const std::string wideLong = Repeat("\xE6\x97\xA5"
                                        "a",
                                        4500);
    // Seven first lengths, each with a narrow and a wide second text, make fourteen tables.
    for (const std::size_t first : {8207u, 8208u, 8209u, 8210u, 8211u, 8212u, 8213u}) {
        for (const bool wideSecond : {false, true}) {
            tables.push_back(TestSource::FromRows({
                {{"Text"}},
                {{Repeat("x", first)}},
                {{wideSecond ? wide : Repeat("y", 20)}},
                {{wideLong}},
                {{Repeat("z", 9000)}},
                {{wideLong + "!"}},
            }));
        }
    }
    // The pointers are taken only after tables has stopped growing, so no reallocation can move
    // what they point at.
    std::vector<std::pair<std::string, const TestSource*>> sources;
    for (std::size_t i = 0; i < tables.size(); ++i)
        sources.emplace_back("sst" + std::to_string(i), &tables[i]);
    ExpectBothReadersRead(sources, "sst");
}

TEST(XlsWorkbook, FailuresCarryTheErrorNumber)
{
    const std::string folder = TestFolder("failures");
    ExpectFailuresCarryTheErrorNumber(WriteXlsWorkbook, folder, "xls");
    // 257 columns is one more than an .xls sheet holds, so the write must fail, and its message
    // must name the 256 limit.
    const TestSource wide(1, 257, [](std::size_t, int) { return TestCell{"x"}; });
    const Expected<WriteReport> tooWide = WriteXlsWorkbook(wide, folder + "/wide.xls", false);
    ASSERT_FALSE(tooWide.has_value());
    EXPECT_NE(tooWide.error().message.find("256"), std::string::npos);
}

} // namespace
} // namespace sq::xlstest
