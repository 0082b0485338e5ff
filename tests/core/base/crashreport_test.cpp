// Crash reports: each fatal signal ends a child process with a report in the folder and the
// same signal; the report waits until it has been shown, then moves aside.

#include "core/base/crashreport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace sq {
namespace {

namespace fs = std::filesystem;

// One fatal signal and the name the report must carry for it.
struct SignalCase
{
    int number;
    const char* name;
};

class CrashReports : public ::testing::TestWithParam<SignalCase>
{
protected:
    void SetUp() override
    {
        // The folder name includes the process id, so concurrent test runs use different folders;
        // leftovers from an earlier run are removed first.
        m_folder = fs::temp_directory_path() / ("sq-crash-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Runs a child that installs the handlers and receives the signal; answers how it ended.
    int crashChild(int number) const
    {
        // The child installs the handlers with the folder (with a trailing slash), a version text
        // and a program path, then raises the signal. _exit(0) is reached only if the signal did
        // not end it, and that case fails WIFSIGNALED.
        const pid_t child = ::fork();
        if (child == 0) {
            InstallCrashHandlers({m_folder.string() + "/", "Sequora v9.8.7.6", "/opt/sequora/Sequora"});
            ::raise(number);
            ::_exit(0);
        }
        // waitpid fills status with how the child ended; the WIFSIGNALED and WTERMSIG checks read
        // it.
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    static std::string read(const std::string& path)
    {
        // Binary mode keeps the report's bytes as written, so the later comparison after the move
        // is exact.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_folder;
};

TEST_P(CrashReports, SignalEndsTheProgramWithAReport)
{
    const SignalCase& c = GetParam();
    const int status = crashChild(c.number);
    // The handler must end the child on the same signal, not exit normally, or the status shows no
    // signal.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the program must end on the signal itself";
    EXPECT_EQ(WTERMSIG(status), c.number);

    // Exactly one report per crash, found by the same listing the program uses.
    const std::vector<std::string> pending = PendingCrashReports(m_folder.string() + "/");
    ASSERT_EQ(pending.size(), 1u);
    // The report was renamed into place: no temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
    const std::string report = read(pending[0]);
    EXPECT_EQ(CrashReportSignal(report), c.name);
    EXPECT_NE(report.find("Description:  The program ended on the fatal signal " + std::string(c.name)),
              std::string::npos);
    EXPECT_NE(report.find("\nException address: 0x"), std::string::npos);
    // The time in the report is stated in UTC.
    EXPECT_NE(report.find(" UTC\n"), std::string::npos);
    EXPECT_NE(report.find("Version  : Sequora v9.8.7.6\nPath     : /opt/sequora/Sequora\n"),
              std::string::npos);
    const std::size_t stack = report.find("Stack list:\n");
    ASSERT_NE(stack, std::string::npos);
    // The search starts at the stack heading, so an address seen earlier does not count as a
    // frame.
    EXPECT_NE(report.find("[0x", stack), std::string::npos) << report; // at least one frame
    // Only owner read and write may be set; every group and other bit must be clear.
    EXPECT_EQ(fs::status(pending[0]).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Setting aside renames the report to a ".Crash.Shown.txt" name with unchanged content, after
    // which it is no longer pending.
    const std::string shown = SetCrashReportAside(pending[0]);
    EXPECT_TRUE(shown.ends_with(".Crash.Shown.txt"));
    EXPECT_EQ(read(shown), report);
    EXPECT_TRUE(PendingCrashReports(m_folder.string() + "/").empty());
}

// The name function makes the signal name each case's suffix, for example
// SignalEndsTheProgramWithAReport/SIGSEGV.
INSTANTIATE_TEST_SUITE_P(Fatal, CrashReports,
                         ::testing::Values(SignalCase{SIGSEGV, "SIGSEGV"}, SignalCase{SIGABRT, "SIGABRT"},
                                           SignalCase{SIGBUS, "SIGBUS"}, SignalCase{SIGFPE, "SIGFPE"},
                                           SignalCase{SIGILL, "SIGILL"}),
                         [](const ::testing::TestParamInfo<SignalCase>& param) {
                             return std::string(param.param.name);
                         });

// Of four files only the two ".Crash.txt" names count, listed as 10 before 20; shown reports and
// message files are left out.
TEST(CrashReportNames, OnlyWaitingReportsArePending)
{
    const fs::path folder = fs::temp_directory_path() / ("sq-crash-names-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* name : {"20.1.Crash.txt", "10.1.Crash.txt", "5.1.Crash.Shown.txt", "x.Message.txt"})
        std::ofstream(folder / name) << "x";
    const std::vector<std::string> pending = PendingCrashReports(folder.string() + "/");
    EXPECT_EQ(pending, (std::vector<std::string>{(folder / "10.1.Crash.txt").string(),
                                                 (folder / "20.1.Crash.txt").string()}));
    // An empty folder text yields no reports.
    EXPECT_TRUE(PendingCrashReports("").empty());
    // A file that is not a pending crash report is not moved and gives an empty name.
    EXPECT_EQ(SetCrashReportAside((folder / "x.Message.txt").string()), "");
    fs::remove_all(folder);
}

} // namespace
} // namespace sq
