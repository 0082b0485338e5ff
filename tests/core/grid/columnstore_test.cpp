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

} // namespace
} // namespace sq
