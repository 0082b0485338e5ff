/*
 * Tests SafeFile, which writes to a temporary file beside its target and puts it in the target's
 * place only when committed. Errors come back as errno numbers. The tests call create, write and
 * commit in that order. After each step they check the target's content and count the entries in
 * the scratch folder, where the temporary copy appears as an extra entry. They also check
 * FormatTemporaryName, which builds the hidden temporary name.
 */
#include "core/platform/safefile.h"

#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

namespace sq {
namespace {

using test::ScratchFolder;

std::string readFile(const std::string& path)
{
    // Binary mode returns the bytes exactly as stored, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t entriesOf(const std::string& folder)
{
    // Counts only the folder's direct entries, which is enough to see whether the temporary copy
    // still exists beside the target.
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

// An earlier file of the name stays as it was until the new one is complete.
TEST(SafeFile, ReplacesTheTargetOnlyWhenCommitted)
{
    ScratchFolder folder;
    const std::string path = folder.write("out.csv", "old");
    SafeFile file(path);
    ASSERT_EQ(file.create(), 0);
    ASSERT_EQ(file.write("new"), 0);
    EXPECT_EQ(readFile(path), "old");
    // The old target and the unfinished temporary copy both exist at this point.
    EXPECT_EQ(entriesOf(folder.file("")), 2U);
    ASSERT_EQ(file.commit(), 0);
    EXPECT_EQ(readFile(path), "new");
    // The temporary copy has taken the target's place, so only one entry is left.
    EXPECT_EQ(entriesOf(folder.file("")), 1U);
}

TEST(SafeFile, AnAbandonedFileLeavesNothingBehind)
{
    ScratchFolder folder;
    {
        SafeFile file(folder.file("out.csv"));
        ASSERT_EQ(file.create(), 0);
        ASSERT_EQ(file.write("part"), 0);
    }
    // Leaving scope without commit removes the temporary copy, and with no earlier target nothing
    // remains.
    EXPECT_EQ(entriesOf(folder.file("")), 0U);
}

// A write that fails half-way (here the file-size limit) answers its error number from then on
// and removes the part already written.
TEST(SafeFile, AFailedWriteKeepsItsErrorNumberAndRemovesThePart)
{
    ScratchFolder folder;
    SafeFile file(folder.file("big.csv"));
    ASSERT_EQ(file.create(), 0);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // A 1000-byte soft limit makes the 5000-byte write below fail part-way.
    small.rlim_cur = 1000;
    // By default SIGXFSZ ends the process. Ignoring it makes the write fail with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int written = file.write(std::string(5000, 'q'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(written, EFBIG);
    EXPECT_EQ(file.write("more"), EFBIG);
    // Commit answers the stored error and does not publish the partial file; the empty folder
    // shows that the part is gone.
    EXPECT_EQ(file.commit(), EFBIG);
    EXPECT_EQ(entriesOf(folder.file("")), 0U);
}

TEST(SafeFile, CreateAnswersTheErrorNumber)
{
    ScratchFolder folder;
    SafeFile missing(folder.file("missing/out.csv"));
    // The parent folder does not exist.
    EXPECT_EQ(missing.create(), ENOENT);
    std::filesystem::create_directory(folder.file("dir"));
    SafeFile directory(folder.file("dir"));
    // The target names an existing directory.
    EXPECT_EQ(directory.create(), EISDIR);
}

TEST(SafeFile, TemporaryNameIsHiddenBesideTheTarget)
{
    char name[64];
    // The name is the target's folder, a dot, the file name, a dot and six letters for the index.
    // Index 0 gives six 'a's.
    ASSERT_TRUE(FormatTemporaryName("/a/b/r-parsed-1.csv", 0, name, sizeof name));
    EXPECT_EQ(std::string(name), "/a/b/.r-parsed-1.csv.aaaaaa");
    // The index is written with 36 values per letter, least significant letter first, with 'a' as
    // 0. So 38 = 2 + 1·36 gives "cb" followed by four 'a's.
    ASSERT_TRUE(FormatTemporaryName("x", 36 + 2, name, sizeof name));
    EXPECT_EQ(std::string(name), ".x.cbaaaa");
    // The full name is 27 characters plus the terminator, so a 20-byte buffer is refused.
    EXPECT_FALSE(FormatTemporaryName("/a/b/r-parsed-1.csv", 0, name, 20));
}

} // namespace
} // namespace sq
