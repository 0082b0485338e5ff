/*
 * Tests launching documents and programs: the results for missing targets, passing arguments
 * without a shell, and the error texts. Through fake xdg-open and program scripts put first on
 * PATH, it checks how the way a started process ends maps to a LaunchResult. The WatchedLaunch
 * fixture shortens the launch watch time to 1500 ms. Its TearDown sets the watch time to 3000 ms,
 * clears the wait step and restores PATH, so these global settings do not carry into other tests.
 */
#include "core/platform/process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace sq {
namespace {

TEST(Launch, MissingTargetsGiveTheirFailures)
{
    // An empty target and a missing file in an existing folder both give FileNotFound; only a
    // missing folder gives PathNotFound.
    EXPECT_EQ(OpenDocument(""), LaunchResult::FileNotFound);
    EXPECT_EQ(OpenDocument("/tmp/no-such-file-for-sequora.txt"), LaunchResult::FileNotFound);
    EXPECT_EQ(OpenDocument("/no/such/folder/file.txt"), LaunchResult::PathNotFound);
    // An absolute path to nothing gives FileNotFound, while a bare name not found on PATH gives
    // NoAssociation.
    EXPECT_EQ(StartProgram("/no/such/program", {}), LaunchResult::FileNotFound);
    EXPECT_EQ(StartProgram("no-such-program-for-sequora", {}), LaunchResult::NoAssociation);
}

TEST(Launch, ArgumentsReachTheProgramUnchanged)
{
    // No shell sits in between: metacharacters arrive as they are.
    const ProcessOutput out = RunProgram("printf", {"%s|", "a b", "$(id)", "; rm -rf x"});
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_EQ(out.output, "a b|$(id)|; rm -rf x|");
    // A program that cannot be started reports an exit code of -1.
    EXPECT_EQ(RunProgram("no-such-program-for-sequora", {}).exitCode, -1);
}

TEST(Launch, ErrorTexts)
{
    EXPECT_EQ(LaunchErrorText(LaunchResult::FileNotFound), "The system cannot find the file specified.");
    EXPECT_EQ(LaunchErrorText(LaunchResult::Started), "");
    EXPECT_FALSE(SystemErrorText(2).empty());
}

// Helper programs of our own in a folder put in front of PATH: xdg-open stands for the
// desktop's opener, with the behaviour each test writes into it.
class WatchedLaunch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("sq-launch-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        const char* path = std::getenv("PATH");
        m_oldPath = path != nullptr ? path : "";
        // Prepended, so the fixture's xdg-open shadows any installed one.
        setenv("PATH", (m_folder.string() + ":" + m_oldPath).c_str(), 1);
        // A helper still running after 1500 ms counts as started, which is why "sleep 5" expects
        // Started.
        SetLaunchWatchTime(std::chrono::milliseconds(1500));
    }
    void TearDown() override
    {
        setenv("PATH", m_oldPath.c_str(), 1);
        SetLaunchWatchTime(std::chrono::milliseconds(3000));
        SetLaunchWaitStep({});
        std::filesystem::remove_all(m_folder);
    }
    std::string helper(const std::string& name, const std::string& body)
    {
        const std::filesystem::path file = m_folder / name;
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        return file.string();
    }
    std::filesystem::path m_folder;
    std::string m_oldPath;
};

struct EndCase
{
    const char* name;
    const char* body;
    LaunchResult result;
};

class LaunchEnds : public WatchedLaunch, public ::testing::WithParamInterface<EndCase>
{
};

// Started is not enough: how the helper ends decides.
TEST_P(LaunchEnds, DecideTheResult)
{
    helper("xdg-open", GetParam().body);
    EXPECT_EQ(OpenDocument("https://www.example.org/"), GetParam().result);
    // Exit codes 3 and 4 and a crash give NoAssociation, exit code 2 gives FileNotFound, and only
    // exit code 0 or a helper still running gives Started.
    EXPECT_EQ(StartProgram(helper("application", GetParam().body), {"x"}), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, LaunchEnds,
    ::testing::Values(EndCase{"ExitsZero", "exit 0", LaunchResult::Started},
                      EndCase{"NoHandler", "exit 3", LaunchResult::NoAssociation},
                      EndCase{"ActionFailed", "exit 4", LaunchResult::NoAssociation},
                      EndCase{"FileMissing", "exit 2", LaunchResult::FileNotFound},
                      EndCase{"Crashes", "kill -SEGV $$", LaunchResult::NoAssociation},
                      EndCase{"RunsOnInTheForeground", "sleep 5", LaunchResult::Started}),
    [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

TEST_F(WatchedLaunch, TargetReachesTheOpenerAndTheWaitStepRuns)
{
    const std::filesystem::path seen = m_folder / "seen.txt";
    // The helper sleeps 0.3 s so that the wait step runs at least once while it is watched. It
    // then writes its first argument to a file, so the test can check that the target arrived
    // unchanged, including the space and "$(id)".
    helper("xdg-open", "sleep 0.3; printf '%s' \"$1\" > '" + seen.string() + "'");
    int steps = 0;
    SetLaunchWaitStep([&steps] { ++steps; });
    const std::string target = "https://www.example.org/a b?x=$(id)&y=1";
    EXPECT_EQ(OpenDocument(target), LaunchResult::Started);
    EXPECT_GT(steps, 0);
    std::ifstream in(seen);
    std::string got;
    std::getline(in, got);
    EXPECT_EQ(got, target);
}

} // namespace
} // namespace sq
