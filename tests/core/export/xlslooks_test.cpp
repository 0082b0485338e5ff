// Cell looks in workbooks: fonts, colours and alignment of a grouped grid as xlrd reads them.

#include "core/export/xlsworkbook.h"
#include "workbookfixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace sq::xlstest {
namespace {

// Squared distance between a colour and an "rrggbb" text, e.g. {3, 4, 0} against "000000" gives 9
// + 16 = 25.
int Distance(Rgb a, const std::string& hex)
{
    const auto part = [&](int i) {
        // Pair i of hex digits is one component: 0 red, 1 green, 2 blue.
        return std::stoi(hex.substr(2 * static_cast<std::size_t>(i), 2), nullptr, 16);
    };
    const int red = a.red - part(0);
    const int green = a.green - part(1);
    const int blue = a.blue - part(2);
    return red * red + green * green + blue * blue;
}

// Writes the grouped grid with looks, reads it with xlrd's formatting info, and checks every cell,
// blank ones too.
TEST(XlsLooks, GroupedGridKeepsFontsColoursAndAlignment)
{
    if (!HaveXlrd())
        GTEST_SKIP() << "python3-xlrd missing (scripts/deps.sh installs it)";
    const TestSource grid = GroupedGrid();
    const std::string path = TestFolder("looks") + "/grouped.xls";
    ASSERT_TRUE(WriteXlsWorkbook(grid, path, true).has_value());
    const XlrdBook book = ReadWithXlrd(path, true);
    ASSERT_EQ(book.error, "");
    ExpectLooksRead(grid, book);
}

// Without looks, every non-blank cell must read with the default font, not bold and unfilled.
TEST(XlsLooks, PlainWorkbookUsesTheDefaultFormat)
{
    if (!HaveXlrd())
        GTEST_SKIP() << "python3-xlrd missing (scripts/deps.sh installs it)";
    const TestSource grid = GroupedGrid();
    const std::string path = TestFolder("looks") + "/plain.xls";
    ASSERT_TRUE(WriteXlsWorkbook(grid, path, false).has_value());
    const XlrdBook book = ReadWithXlrd(path, true);
    ASSERT_EQ(book.error, "");
    // The blank cell of row 5 must leave no look behind, unlike the workbook written with looks.
    EXPECT_EQ(book.looks.count({0, 5, 3}), 0u); // blank cells are left out
    for (const auto& [key, look] : book.looks) {
        EXPECT_EQ(look.font, "Arial");
        EXPECT_FALSE(look.bold);
        EXPECT_EQ(look.pattern, 0);
    }
}

// More colours than palette entries: every row is drawn close to its colour, and rows of
// neighbouring groups never share a fill, even where the palette had to merge them.
TEST(XlsLooks, ManyGroupColoursShareThePaletteAndStayApart)
{
    if (!HaveXlrd())
        GTEST_SKIP() << "python3-xlrd missing (scripts/deps.sh installs it)";
    // A fixed seed keeps the 300 colours the same on every run. Components from 150 to 255 keep
    // them pale.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> component(150, 255);
    std::vector<Rgb> colours;
    colours.reserve(300);
    for (int i = 0; i < 300; ++i)
        colours.push_back({static_cast<std::uint8_t>(component(random)),
                           static_cast<std::uint8_t>(component(random)),
                           static_cast<std::uint8_t>(component(random))});
    const TestSource grid(
        colours.size() + 1, 2,
        [](std::size_t row, int column) {
            // Each cell gets its own text, row * 2 + column, so no two cells hold the same value.
            return TestCell{std::to_string(row * 2 + static_cast<std::size_t>(column))};
        },
        [&colours](std::size_t row, int column) {
            CellLook look;
            look.background = row == 0 ? CaptionColour : column == 0 ? RowNumberColour : colours[row - 1];
            return look;
        });
    const std::string path = TestFolder("looks") + "/colours.xls";
    ASSERT_TRUE(WriteXlsWorkbook(grid, path, true).has_value());
    const XlrdBook book = ReadWithXlrd(path, true);
    ASSERT_EQ(book.error, "");
    EXPECT_EQ(book.looks.at({0, 0, 1}).fillColour, Hex(CaptionColour));
    std::string previous;
    for (std::size_t row = 1; row < grid.rowCount(); ++row) {
        EXPECT_EQ(book.looks.at({0, row, 0}).fillColour, Hex(RowNumberColour));
        const std::string fill = book.looks.at({0, row, 1}).fillColour;
        // Within 80 steps of straight-line distance, the 80 * 80 bound on the squared distance.
        EXPECT_LE(Distance(colours[row - 1], fill), 80 * 80) << "row " << row << " " << fill;
        // Neighbouring rows hold colours from different groups, so they must never read the same
        // fill.
        EXPECT_NE(fill, previous) << "row " << row;
        previous = fill;
    }
}

} // namespace
} // namespace sq::xlstest
