// Cell looks in workbooks: fonts, colours and alignment of a grouped grid as xlrd reads them.

#include "core/export/xlsworkbook.h"
#include "xlsreaders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace sq::xlstest {
namespace {

std::string Hex(Rgb colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

int Distance(Rgb a, const std::string& hex)
{
    const auto part = [&](int i) {
        return std::stoi(hex.substr(2 * static_cast<std::size_t>(i), 2), nullptr, 16);
    };
    const int red = a.red - part(0);
    const int green = a.green - part(1);
    const int blue = a.blue - part(2);
    return red * red + green * green + blue * blue;
}

constexpr Rgb CaptionColour{212, 208, 200};
constexpr Rgb RowNumberColour{236, 233, 216};
const std::vector<Rgb> GroupColours = {{200, 230, 255}, {255, 220, 180}, White, {210, 255, 210}};

// Three rows per group; column 3 is italic blue and top-aligned; a blank cell in row 5.
CellLook GroupedLook(std::size_t row, int column)
{
    CellLook look;
    if (row == 0) {
        look.bold = true;
        look.background = CaptionColour;
        look.horizontal = HorizontalAlign::Centre;
        return look;
    }
    look.background = column == 0 ? RowNumberColour : GroupColours[(row - 1) / 3];
    look.horizontal = column == 0 || column == 2 ? HorizontalAlign::Right : HorizontalAlign::Left;
    if (column == 3) {
        look.italic = true;
        look.text = Rgb{0, 0, 255};
        look.vertical = VerticalAlign::Top;
        look.points = 10;
        look.fontName = "Courier New";
    }
    return look;
}

TestSource GroupedGrid()
{
    return TestSource(
        1 + 3 * GroupColours.size(), 4,
        [](std::size_t row, int column) -> TestCell {
            if (row == 0)
                return {
                    std::vector<std::string>{"", "Query", "Score", "Note"}[static_cast<std::size_t>(column)]};
            if (column == 0)
                return {std::to_string(row)};
            if (column == 2)
                return {std::to_string(row * 10), static_cast<double>(row * 10)};
            if (row == 5 && column == 3)
                return {};
            return {column == 1 ? "query " + std::to_string((row - 1) / 3) : "note"};
        },
        GroupedLook);
}

TEST(XlsLooks, GroupedGridKeepsFontsColoursAndAlignment)
{
    if (!HaveXlrd())
        GTEST_SKIP() << "python3-xlrd missing (scripts/deps.sh installs it)";
    const TestSource grid = GroupedGrid();
    const std::string path = TestFolder("looks") + "/grouped.xls";
    ASSERT_TRUE(WriteXlsWorkbook(grid, path, true).has_value());
    const XlrdBook book = ReadWithXlrd(path, true);
    ASSERT_EQ(book.error, "");
    for (std::size_t row = 0; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
            const CellLook want = grid.look(row, column);
            const auto found = book.looks.find({0, row, column});
            ASSERT_NE(found, book.looks.end()); // blank cells keep their look too
            const XlrdLook& got = found->second;
            EXPECT_EQ(got.font, want.fontName);
            EXPECT_EQ(got.twips, want.points * 20);
            EXPECT_EQ(got.bold, want.bold);
            EXPECT_EQ(got.italic, want.italic);
            EXPECT_EQ(got.fontColour, Hex(want.text));
            // White is left unfilled, so the cell keeps its grid lines.
            EXPECT_EQ(got.pattern, want.background == White ? 0 : 1);
            if (want.background != White) {
                EXPECT_EQ(got.fillColour, Hex(want.background));
            }
            EXPECT_EQ(got.horizontal, want.horizontal == HorizontalAlign::Left     ? 1
                                      : want.horizontal == HorizontalAlign::Centre ? 2
                                                                                   : 3);
            EXPECT_EQ(got.vertical, want.vertical == VerticalAlign::Top      ? 0
                                    : want.vertical == VerticalAlign::Middle ? 1
                                                                             : 2);
        }
    }
}

TEST(XlsLooks, PlainWorkbookUsesTheDefaultFormat)
{
    if (!HaveXlrd())
        GTEST_SKIP() << "python3-xlrd missing (scripts/deps.sh installs it)";
    const TestSource grid = GroupedGrid();
    const std::string path = TestFolder("looks") + "/plain.xls";
    ASSERT_TRUE(WriteXlsWorkbook(grid, path, false).has_value());
    const XlrdBook book = ReadWithXlrd(path, true);
    ASSERT_EQ(book.error, "");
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
        EXPECT_LE(Distance(colours[row - 1], fill), 80 * 80) << "row " << row << " " << fill;
        EXPECT_NE(fill, previous) << "row " << row;
        previous = fill;
    }
}

} // namespace
} // namespace sq::xlstest
