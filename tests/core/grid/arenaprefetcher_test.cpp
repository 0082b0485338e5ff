#include "core/grid/arenaprefetcher.h"
#include "core/grid/columnstore.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace sq {
namespace {

// A row text long enough that each block's arena is several pages, different on every row.
std::string rowText(std::size_t row)
{
    std::string text = "subject " + std::to_string(row) + " ";
    text.append(40 + row % 61, static_cast<char>('A' + row % 26));
    return text;
}

// Many blocks' arenas handed to the worker in order while rows go in: every text reads back as
// written, the same as a column filled without the worker.
TEST(ArenaPrefetcher, ColumnFilledWithTheWorkerHoldsTheSameTexts)
{
    constexpr std::size_t Rows = ColumnStore::RowsPerBlock * 12 + 17;
    ArenaPrefetcher prefetcher;
    ColumnStore prefetched;
    prefetched.setArenaPrefetcher(&prefetcher);
    ColumnStore plain;
    for (std::size_t row = 0; row < Rows; ++row) {
        const std::string text = rowText(row);
        prefetched.append(text);
        plain.append(text);
        if (row % 3 == 0) { // runs of equal neighbours, as the names of one hit
            prefetched.append(text);
            plain.append(text);
        }
    }
    prefetched.setArenaPrefetcher(nullptr);
    prefetcher.drain();
    ASSERT_EQ(prefetched.size(), plain.size());
    for (std::size_t row = 0; row < plain.size(); ++row)
        ASSERT_EQ(prefetched.text(row), plain.text(row)) << "row " << row;
    EXPECT_EQ(prefetched.longest(), plain.longest());
}

// Pages already written keep their bytes when the worker maps the range again; ranges still
// queued when the prefetcher goes are dropped, and the worker is joined, not left running.
TEST(ArenaPrefetcher, ContentsStayAndAStopMidwayLeavesTheRest)
{
    std::vector<char> written(1 << 20);
    for (std::size_t i = 0; i < written.size(); ++i)
        written[i] = static_cast<char>(i * 7 % 251);
    const std::vector<char> expected = written;
    {
        ArenaPrefetcher prefetcher;
        prefetcher.prefetch(written.data(), written.size());
        prefetcher.drain();
    }
    EXPECT_EQ(written, expected);

    std::vector<std::vector<char>> arenas(64, std::vector<char>(256 * 1024, 'x'));
    {
        ArenaPrefetcher prefetcher;
        for (const std::vector<char>& arena : arenas)
            prefetcher.prefetch(arena.data(), arena.size());
    } // destroyed with ranges still queued
    for (const std::vector<char>& arena : arenas)
        ASSERT_EQ(std::string(arena.begin(), arena.end()), std::string(arena.size(), 'x'));

    // Ranges too small to pay, empty or null are not queued: drain returns at once.
    ArenaPrefetcher prefetcher;
    prefetcher.prefetch(nullptr, 1 << 20);
    prefetcher.prefetch(written.data(), 100);
    prefetcher.drain();
}

} // namespace
} // namespace sq
