// Cell looks in Excel 2007+ workbooks as openpyxl reads them, and the values of a grid's
// workbook as LibreOffice reads them beside the grid's CSV export.

#include "core/base/csvguard.h"
#include "core/export/exportfixture.h"
#include "core/export/xlsxformats.h"
#include "core/export/xlsxworkbook.h"
#include "workbookfixtures.h"

#include <gtest/gtest.h>

#include <xlsxwriter.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sq::test {
namespace {

using namespace sq::xlstest;

// The grouped grid with column 2 bottom-aligned as well.
CellLook GroupedLookWithBottom(std::size_t row, int column)
{
    CellLook look = GroupedLook(row, column);
    if (row > 0 && column == 2)
        look.vertical = VerticalAlign::Bottom;
    return look;
}

TEST(XlsxLooks, GroupedGridKeepsFontsColoursAndAlignment)
{
    if (!HaveOpenpyxl())
        GTEST_SKIP() << "python3-openpyxl missing (scripts/deps.sh installs it)";
    const TestSource grid = GroupedGrid(GroupedLookWithBottom);
    const std::string path = TestFolder("xlsx-looks") + "/grouped.xlsx";
    ASSERT_TRUE(WriteXlsxWorkbook(grid, path, true).has_value());
    const XlrdBook book = ReadWithOpenpyxl(path, true);
    ASSERT_EQ(book.error, "");
    ExpectLooksRead(grid, book);
}

TEST(XlsxLooks, PlainWorkbookLeavesBlanksOutAndUsesTheDefaultFormat)
{
    if (!HaveOpenpyxl())
        GTEST_SKIP() << "python3-openpyxl missing (scripts/deps.sh installs it)";
    const TestSource grid = GroupedGrid(GroupedLookWithBottom);
    const std::string path = TestFolder("xlsx-looks") + "/plain.xlsx";
    ASSERT_TRUE(WriteXlsxWorkbook(grid, path, false).has_value());
    const XlrdBook book = ReadWithOpenpyxl(path, true);
    ASSERT_EQ(book.error, "");
    EXPECT_EQ(book.looks.count({0, 5, 3}), 0u);
    for (const auto& [key, look] : book.looks) {
        EXPECT_EQ(look.font, "Calibri");
        EXPECT_FALSE(look.bold);
        EXPECT_EQ(look.pattern, 0);
    }
}

// A grid of more group colours than a workbook holds formats: past the limit the colours are
// rounded, so the formats stay within what Excel opens and each cell keeps a near colour.
TEST(XlsxLooks, FormatsStayWithinTheLimitForManyGroupColours)
{
    lxw_workbook* workbook = workbook_new(nullptr);
    ASSERT_NE(workbook, nullptr);
    XlsxFormats formats(workbook, 1);
    CellLook look;
    std::vector<lxw_format*> made;
    for (std::uint32_t i = 0; i < 100000; ++i) {
        look.background = {static_cast<std::uint8_t>(150 + i % 100),
                           static_cast<std::uint8_t>(150 + i / 100 % 100),
                           static_cast<std::uint8_t>(150 + i / 10000)};
        made.push_back(formats.format(0, look));
        ASSERT_NE(made.back(), nullptr);
    }
    EXPECT_GT(formats.count(), XlsxFormats::MaxFormats - 1);
    EXPECT_LE(formats.count(), XlsxFormats::MaxFormats + 6 * 6 * 6);
    // The same look keeps its format, before and past the limit.
    look.background = {150, 150, 150};
    EXPECT_EQ(formats.format(0, look), made.front());
    look.background = {249, 249, 159};
    EXPECT_EQ(formats.format(0, look), made.back());
    lxw_workbook_free(workbook);
}

// The grid's workbooks hold, cell for cell, the values of its CSV export.
TEST(XlsxLooks, GridWorkbookValuesEqualTheCsvExport)
{
    if (!HaveLibreOffice())
        GTEST_SKIP() << "LibreOffice missing (scripts/deps.sh installs it)";
    GridTable grid =
        makeGrid({"Query", "Identities %", "Expect", "Note"}, {{"q1", "98", "2e-45", "plain"},
                                                               {"q2", "", "0.001", "say \"hi\"; a,b"},
                                                               {"q3", "-5", "1e-180", "line1\nline2"},
                                                               {"=2+3*7", "100", "0", "R&D <b>"}});
    grid.setGroupColour(0, Rgb{200, 220, 240});
    grid.setGroupColour(2, Rgb{250, 180, 160});
    const std::string folder = TestFolder("xlsx-grid");
    const GridTableSource source(grid, windowLooks());
    ASSERT_TRUE(WriteTable(TableFormat::CsvComma, source, folder + "/grid.csv").has_value());
    std::vector<std::string> workbooks;
    for (const TableFormat format : {TableFormat::Xlsx, TableFormat::XlsxEnhanced}) {
        workbooks.push_back(folder + (format == TableFormat::Xlsx ? "/plain.xlsx" : "/enhanced.xlsx"));
        const auto written = WriteTable(format, source, workbooks.back());
        ASSERT_TRUE(written.has_value()) << written.error().message;
    }
    const std::string csvFolder = TestFolder("xlsx-grid-csv");
    ASSERT_TRUE(ConvertWithLibreOffice(workbooks, csvFolder));
    const auto exported = ReadCsvFile(folder + "/grid.csv");
    ASSERT_EQ(exported.size(), 5u);
    for (const std::string stem : {"plain", "enhanced"}) {
        SCOPED_TRACE(stem);
        const auto read = ReadCsvFile(csvFolder + "/" + stem + "-Sheet1.csv");
        ASSERT_EQ(read.size(), exported.size());
        std::string scratch;
        for (std::size_t row = 0; row < read.size(); ++row) {
            for (std::size_t column = 0; column < exported[row].size(); ++column) {
                const int at = static_cast<int>(column);
                const std::string got = column < read[row].size() ? read[row][column] : "";
                std::string want = exported[row][column];
                if (source.number(row, at)) {
                    EXPECT_DOUBLE_EQ(std::strtod(got.c_str(), nullptr), std::strtod(want.c_str(), nullptr))
                        << row << "," << column;
                    continue;
                }
                // The CSV export guards free text that looks like a formula with a "'"; a
                // workbook keeps it a text without one.
                if (LooksLikeFormula(source.text(row, at, scratch)) && want.starts_with('\''))
                    want.erase(0, 1);
                EXPECT_EQ(got, want) << row << "," << column;
            }
        }
    }
}

} // namespace
} // namespace sq::test
