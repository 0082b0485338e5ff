// The compound file around the workbook stream, read back by xlrd's own compound file reader:
// padded small streams, and streams large enough to need more allocation sectors than the
// header lists (one and two extra DIFAT sectors).

#include "core/export/compoundfile.h"
#include "xlsreaders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace sq::xlstest {
namespace {

TEST(CompoundFile, StreamsOfEverySizeReadBack)
{
    if (!HaveXlrd())
        GTEST_SKIP() << "python3-xlrd missing (scripts/deps.sh installs it)";
    const std::string folder = TestFolder("compound");
    for (const std::size_t size : {std::size_t{1}, std::size_t{4095}, std::size_t{4096}, std::size_t{4097},
                                   std::size_t{7'500'000}, std::size_t{16'000'000}}) {
        const std::string path = folder + "/stream" + std::to_string(size) + ".bin";
        CompoundFileWriter out;
        ASSERT_TRUE(out.open(path).has_value());
        // Odd-sized pieces, with a stretch written wrong first and mended by a patch later
        // (in the file for large streams, still in the buffer for small ones).
        std::vector<unsigned char> piece;
        for (std::size_t done = 0; done < size; done += piece.size()) {
            piece.resize(std::min<std::size_t>(1000, size - done));
            for (std::size_t i = 0; i < piece.size(); ++i)
                piece[i] = static_cast<unsigned char>((done + i) % 251);
            if (done == 0)
                std::fill(piece.begin(),
                          piece.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(10, size)), 0xEE);
            out.write(piece.data(), piece.size());
        }
        const unsigned char fix[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        out.patch(0, fix, std::min<std::size_t>(10, size));
        EXPECT_EQ(out.position(), size);
        ASSERT_TRUE(out.finish().has_value());
        EXPECT_EQ(CheckStreamWithXlrd(path, size), "") << size;
        std::filesystem::remove(path);
    }
}

} // namespace
} // namespace sq::xlstest
