// Workbooks written by the Excel writer, read back by xlrd and by LibreOffice.

#include "core/export/xlsworkbook.h"
#include "xlsreaders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace sq::xlstest {
namespace {

constexpr std::size_t DataRowsPerSheet = 65535;

std::string Repeat(std::string_view text, std::size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// The source row a worksheet row shows: the caption row on top of every sheet, then the
// sheet's run of data rows.
std::size_t SourceRow(std::size_t sheet, std::size_t row)
{
    return row == 0 ? 0 : sheet * DataRowsPerSheet + row;
}

std::size_t SheetsFor(const TestSource& source)
{
    const std::size_t data = source.rowCount() > 0 ? source.rowCount() - 1 : 0;
    return std::max<std::size_t>(1, (data + DataRowsPerSheet - 1) / DataRowsPerSheet);
}

std::size_t SheetRows(const TestSource& source, std::size_t sheet)
{
    if (source.rowCount() == 0)
        return 0;
    const std::size_t data = source.rowCount() - 1;
    return 1 + std::min(DataRowsPerSheet, data - sheet * DataRowsPerSheet);
}

bool IsNumber(const TestCell& cell)
{
    return cell.number && std::isfinite(*cell.number);
}

// Every cell xlrd read is the source's cell, with its type; no cell is missing or extra.
void ExpectXlrdReadsSource(const TestSource& source, const XlrdBook& book, std::size_t sheets)
{
    ASSERT_EQ(book.error, "");
    ASSERT_EQ(book.sheetNames.size(), sheets);
    std::size_t mismatches = 0;
    std::size_t written = 0;
    for (std::size_t sheet = 0; sheet < sheets; ++sheet) {
        EXPECT_EQ(book.sheetNames[sheet], "Sheet" + std::to_string(sheet + 1));
        ASSERT_EQ(book.sheetRows[sheet], SheetRows(source, sheet)) << "sheet " << sheet;
        for (std::size_t row = 0; row < book.sheetRows[sheet]; ++row) {
            for (int column = 0; column < source.columnCount(); ++column) {
                const TestCell cell = source.cell(SourceRow(sheet, row), column);
                const auto found = book.cells.find({sheet, row, column});
                const bool blank = !IsNumber(cell) && cell.text.empty();
                written += blank ? 0 : 1;
                const bool same = blank ? found == book.cells.end() || found->second.type == 'b'
                                  : found == book.cells.end() ? false
                                  : IsNumber(cell)
                                      ? found->second.type == 'n' && found->second.number == *cell.number
                                      : found->second.type == 's' && found->second.text == cell.expected();
                if (!same && ++mismatches <= 5)
                    ADD_FAILURE() << "sheet " << sheet << " row " << row << " column " << column
                                  << ": expected \"" << cell.expected().substr(0, 80) << "\", read "
                                  << (found == book.cells.end() ? std::string("nothing")
                                                                : found->second.text.substr(0, 80));
            }
        }
    }
    std::size_t read = 0;
    for (const auto& [key, cell] : book.cells)
        read += cell.type == 'b' ? 0 : 1;
    EXPECT_EQ(mismatches, 0u);
    EXPECT_EQ(read, written);
}

// LibreOffice's CSV of each sheet holds the source's values: texts as they are, numbers as
// numbers.
void ExpectLibreOfficeReadsSource(const TestSource& source, const std::string& csvBase, std::size_t sheets)
{
    std::size_t mismatches = 0;
    for (std::size_t sheet = 0; sheet < sheets; ++sheet) {
        const std::string path = csvBase + "-Sheet" + std::to_string(sheet + 1) + ".csv";
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        auto rows = ReadCsvFile(path);
        if (rows.size() == 1 && rows.front().size() == 1 && rows.front().front().empty())
            rows.clear(); // an empty sheet converts to one empty line
        ASSERT_EQ(rows.size(), SheetRows(source, sheet)) << path;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < source.columnCount(); ++column) {
                const TestCell cell = source.cell(SourceRow(sheet, row), column);
                const auto index = static_cast<std::size_t>(column);
                const std::string field = index < rows[row].size() ? rows[row][index] : std::string();
                bool same = field == cell.expected();
                if (IsNumber(cell)) {
                    const double read = std::strtod(field.c_str(), nullptr);
                    same = std::abs(read - *cell.number) <= 1e-9 * std::max(1.0, std::abs(*cell.number));
                }
                if (!same && ++mismatches <= 5)
                    ADD_FAILURE() << path << " row " << row << " column " << column << ": expected \""
                                  << cell.expected().substr(0, 80) << "\", read \"" << field.substr(0, 80)
                                  << "\"";
            }
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

struct Written
{
    std::string path;
    WriteReport report;
};

Written WriteOrFail(const TestSource& source, const std::string& folder, const std::string& name,
                    bool withLooks)
{
    const std::string path = TestFolder(folder) + "/" + name + ".xls";
    const Expected<WriteReport> written = WriteXlsWorkbook(source, path, withLooks);
    EXPECT_TRUE(written.has_value()) << (written ? "" : written.error().message);
    return {path, written ? *written : WriteReport{}};
}

// Writes each source (plain, and with looks when it is small: the readers are slow on long
// tables), reads every workbook back with xlrd, then converts them all in one LibreOffice
// run and checks the CSV files.
void ExpectBothReadersRead(const std::vector<std::pair<std::string, const TestSource*>>& sources,
                           const std::string& folder)
{
    if (!HaveXlrd() || !HaveLibreOffice())
        GTEST_SKIP() << "python3-xlrd or LibreOffice missing (scripts/deps.sh installs them)";
    std::vector<std::string> paths;
    for (const auto& [name, source] : sources) {
        for (const bool looks : {false, true}) {
            if (looks && source->rowCount() > 1000)
                continue;
            const Written written = WriteOrFail(*source, folder, name + (looks ? "-looks" : ""), looks);
            EXPECT_EQ(written.report.sheets, SheetsFor(*source));
            EXPECT_EQ(written.report.dataRows, source->rowCount() > 0 ? source->rowCount() - 1 : 0);
            SCOPED_TRACE(written.path);
            ExpectXlrdReadsSource(*source, ReadWithXlrd(written.path, false), SheetsFor(*source));
            EXPECT_EQ(CheckIndexesWithXlrd(written.path), "");
            paths.push_back(written.path);
        }
    }
    const std::string csvFolder = TestFolder(folder + "-csv");
    ASSERT_TRUE(ConvertWithLibreOffice(paths, csvFolder));
    std::size_t next = 0;
    for (const auto& [name, source] : sources) {
        for (int looks = 0; looks < (source->rowCount() > 1000 ? 1 : 2); ++looks) {
            const std::string stem = std::filesystem::path(paths[next++]).stem().string();
            SCOPED_TRACE(stem);
            ExpectLibreOfficeReadsSource(*source, (std::filesystem::path(csvFolder) / stem).string(),
                                         SheetsFor(*source));
        }
    }
}

TestSource SmallTable()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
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
    const TestSource empty = TestSource::FromRows({});
    ExpectBothReadersRead({{"small", &table}, {"tiny", &tiny}, {"empty", &empty}}, "small");
}

TEST(XlsWorkbook, SmallWorkbookStreamIsPaddedToTheMiniStreamCutoff)
{
    const TestSource tiny = TestSource::FromRows({{{"only"}}});
    const Written written = WriteOrFail(tiny, "tiny", "tiny", false);
    // Header, eight stream sectors (4,096 bytes), one allocation sector, one directory sector.
    EXPECT_EQ(std::filesystem::file_size(written.path), 512u + 4096u + 512u + 512u);
}

TestSource LongTable(std::size_t dataRows)
{
    return TestSource(dataRows + 1, 4, [](std::size_t row, int column) -> TestCell {
        if (row == 0)
            return {std::vector<std::string>{"", "Query", "Hit", "Score"}[static_cast<std::size_t>(column)]};
        switch (column) {
        case 0:
            return {std::to_string(row), static_cast<double>(row)};
        case 1:
            return {"query " + std::to_string(row % 97)};
        case 2:
            return {"hit " + std::to_string(row)};
        default:
            return {std::to_string(row) + ".5", static_cast<double>(row) + 0.5};
        }
    });
}

TEST(XlsWorkbook, RowsBeyondOneSheetContinueOnTheNextWithTheCaption)
{
    const TestSource table = LongTable(70000);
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
        const TestSource table(c.dataRows + 1, 1,
                               [](std::size_t row, int) { return TestCell{std::to_string(row)}; });
        const Written written = WriteOrFail(table, "limit", "rows" + std::to_string(c.dataRows), false);
        EXPECT_EQ(written.report.sheets, c.sheets) << c.dataRows;
        EXPECT_EQ(written.report.dataRows, c.dataRows);
        if (HaveXlrd() && (c.dataRows == 65535 || c.dataRows == 65536))
            ExpectXlrdReadsSource(table, ReadWithXlrd(written.path, false), c.sheets);
    }
}

TEST(XlsWorkbook, TextsLongerThanACellHoldsAreCutAndCounted)
{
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
    EXPECT_EQ(written.report.cutCells, 5u);
    ExpectBothReadersRead({{"cut", &table}}, "cut");
}

// Shared strings run over several records: a first text of the given length leaves the
// given room for the second, whose header or characters then move to the next record.
TEST(XlsWorkbook, SharedStringsContinueAcrossRecords)
{
    std::vector<TestSource> tables;
    const std::string wide = Repeat("\xE6\x97\xA5", 20);
    const std::string wideLong = Repeat("\xE6\x97\xA5"
                                        "a",
                                        4500);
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
    std::vector<std::pair<std::string, const TestSource*>> sources;
    for (std::size_t i = 0; i < tables.size(); ++i)
        sources.emplace_back("sst" + std::to_string(i), &tables[i]);
    ExpectBothReadersRead(sources, "sst");
}

TEST(XlsWorkbook, FailuresCarryTheErrorNumber)
{
    const TestSource tiny = TestSource::FromRows({{{"only"}}});
    struct Case
    {
        std::string path;
        int code;
    };
    const std::string folder = TestFolder("failures");
    std::vector<Case> cases = {{folder + "/missing/out.xls", ENOENT}, {folder, EISDIR}};
    // A device that takes no byte: the failure comes from writing, not from creating.
    if (std::filesystem::is_character_file("/dev/full"))
        cases.push_back({"/dev/full", ENOSPC});
    for (const Case& c : cases) {
        const Expected<WriteReport> written = WriteXlsWorkbook(tiny, c.path, false);
        ASSERT_FALSE(written.has_value()) << c.path;
        EXPECT_EQ(written.error().code, c.code) << c.path;
        EXPECT_NE(written.error().message.find(c.path), std::string::npos) << written.error().message;
    }
    const TestSource wide(1, 257, [](std::size_t, int) { return TestCell{"x"}; });
    const Expected<WriteReport> tooWide = WriteXlsWorkbook(wide, folder + "/wide.xls", false);
    ASSERT_FALSE(tooWide.has_value());
    EXPECT_NE(tooWide.error().message.find("256"), std::string::npos);
}

} // namespace
} // namespace sq::xlstest
