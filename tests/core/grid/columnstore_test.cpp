#include "core/grid/columnstore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sq {
namespace {

// Texts of every length class of the stored length (1, 2 and 3 bytes), empty ones, and runs of
// equal texts, some of them crossing a block boundary, and neighbours that look alike, read
// back as they went in.
TEST(ColumnStore, TextsComeBackWhateverTheirLengthAndRepeats)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < ColumnStore::RowsPerBlock * 2 + 10; ++i) {
        const std::size_t kind = i % 7;
        if (kind == 0)
            texts.emplace_back();
        else if (kind == 1)
            texts.push_back(std::string(127 + i % 3, 'a'));
        else if (kind == 2)
            texts.push_back(std::string(16384 + i % 2, 'b'));
        else
            texts.push_back("query " + std::to_string(i / 5)); // runs of equal neighbours
    }
    texts[ColumnStore::RowsPerBlock] = texts[ColumnStore::RowsPerBlock - 1];
    // Neighbours of equal length that differ, and a text that is the end of the one before.
    texts[30] = "abcdef";
    texts[31] = "abcdeg";
    texts[32] = "Abcdeg";
    texts[33] = "bcdeg";
    ColumnStore column;
    for (const std::string& text : texts)
        column.append(text);
    ASSERT_EQ(column.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(column.text(i), texts[i]) << "row " << i;
}

TEST(ColumnStore, RepeatedNeighboursShareTheirText)
{
    ColumnStore repeated;
    ColumnStore distinct;
    const std::string name(200, 'n');
    for (int i = 0; i < 1000; ++i) {
        repeated.append(name);
        distinct.append(name + std::to_string(i));
    }
    EXPECT_LT(repeated.memoryBytes() * 20, distinct.memoryBytes());
}

// Derived rows between stored ones, across blocks: each reads back as its deriver makes it, the
// stored text after a derived row is not taken for a repeat, the longest length counts the
// derived ones, and a view stays valid while rows are added and others made.
TEST(ColumnStore, DerivedRowsReadBackAndTheirViewsStayValid)
{
    const auto derivedText = [](std::size_t row) { return "derived " + std::to_string(row); };
    ColumnStore column;
    column.setDeriver([&](std::size_t row, std::string& text) { text = derivedText(row); });
    std::vector<std::string> expected;
    const auto add = [&](std::size_t count) {
        for (std::size_t n = 0; n < count; ++n) {
            const std::size_t row = expected.size();
            if (row % 3 == 1) {
                expected.push_back(derivedText(row));
                column.appendDerived(expected.back().size());
            } else {
                expected.emplace_back(row % 3 == 0 ? "same" : "derived 9999999");
                column.append(expected.back());
            }
        }
    };
    add(ColumnStore::RowsPerBlock + 5);
    const std::string_view early = column.text(ColumnStore::RowsPerBlock + 1);
    add(ColumnStore::RowsPerBlock);
    EXPECT_EQ(early, expected[ColumnStore::RowsPerBlock + 1]);
    for (std::size_t row = 0; row < expected.size(); ++row)
        ASSERT_EQ(column.text(row), expected[row]) << "row " << row;
    EXPECT_EQ(early, expected[ColumnStore::RowsPerBlock + 1]);
    EXPECT_EQ(column.longest(), std::string("derived 9999999").size());
}

} // namespace
} // namespace sq
