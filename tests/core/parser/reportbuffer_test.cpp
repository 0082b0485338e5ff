// The report's blocks as the scanner sees them: the same bytes, counts and end whether the
// report is read ahead on a second thread (large reports) or read block by block.

#include "core/parser/reportbuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace sq::testing {
namespace {

// Fills the file with letters that depend on both the position and the position divided by 251, so
// a block read at the wrong offset or read twice shows up as a byte mismatch. For example, i = 0
// gives 'A' and i = 1 gives 'A' + 7, which is 'H'.
std::string patternText(std::size_t size)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('A' + (i * 7 + i / 251) % 26);
    return text;
}

TEST(ReportBufferTest, BlocksAreTheFileInOrderReadAheadOrNot)
{
    struct Case
    {
        std::size_t fileSize;
        std::int64_t limit; // -1: none
    };
    // The first case is a small file. The second is just over 16 MiB. The third is a 17 MiB file
    // limited to 16 MiB plus 7 bytes, so reading must stop before the file's real end.
    const Case cases[] = {{50'000, -1}, {(16U << 20) + 12'345, -1}, {(17U << 20) + 3, (16 << 20) + 7}};
    // The process id in the name keeps test runs in parallel processes from writing the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sq_reportbuffer_" + std::to_string(::getpid()) + ".txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileSize);
        const std::string text = patternText(c.fileSize);
        std::ofstream(file, std::ios::binary) << text;
        const std::size_t expected = c.limit < 0 ? c.fileSize : static_cast<std::size_t>(c.limit);
        ReportBuffer report;
        ASSERT_EQ(report.open(file.string()), 0);
        if (c.limit >= 0)
            report.limitTo(c.limit);
        std::size_t read = 0;
        bool atEnd = false;
        while (!atEnd) {
            std::size_t count = 0;
            ASSERT_EQ(report.appendBlock(count, atEnd), 0);
            // Every block is a full BlockSize except the last, which must end exactly at the
            // expected byte count.
            ASSERT_TRUE(count == ReportBuffer::BlockSize || read + count == expected) << read;
            // The newest count bytes sit at the end of text(), and they must match the source at
            // the offset read so far.
            ASSERT_EQ(report.text().substr(report.end() - count), std::string_view(text).substr(read, count));
            read += count;
            // Dropping everything consumed after each block also checks that later blocks still
            // arrive in file order after a discard.
            report.discardBefore(report.end());
        }
        EXPECT_EQ(read, expected);
        // Starting count at 1 proves that a further appendBlock at the end sets it to 0 rather
        // than leaving it alone.
        std::size_t count = 1;
        EXPECT_EQ(report.appendBlock(count, atEnd), 0);
        EXPECT_EQ(count, 0U);
        EXPECT_TRUE(atEnd);
        EXPECT_EQ(report.close(), 0);
    }
    std::filesystem::remove(file);
}

} // namespace
} // namespace sq::testing
