/*
 * Tests how the default mail command is found through desktop entries. SetUp points PATH,
 * XDG_DATA_HOME and XDG_DATA_DIRS at folders under a temporary folder named for this process, and
 * each test writes a fake xdg-mime and .desktop files there. TearDown sets the three variables
 * back to their saved values and removes the folder, so later tests see the earlier environment,
 * except that a variable that was unset comes back as empty.
 */
#include "core/platform/desktopentries.h"
#include "core/platform/installedprograms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace sq {
namespace {

namespace fs = std::filesystem;

// A desktop of our own: PATH, the user's and the system's application folders below a test
// folder, and an xdg-mime that names the mailto handler the test writes into it.
class Desktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id in the name keeps test binaries running as separate processes from
        // sharing one folder.
        m_folder = fs::temp_directory_path() / ("sq-desktop-" + std::to_string(::getpid()));
        fs::create_directories(m_folder / "bin");
        // Saved before any setenv below; a variable that was unset is saved as the empty string.
        for (const char* name : {"PATH", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value != nullptr ? value : "");
        }
        // The test's bin folder comes first, so its xdg-mime is found before any installed one.
        setenv("PATH", ((m_folder / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_folder / "home").c_str(), 1);
        // System folders are searched in this order, which is why the entry under "system" wins
        // over the one under "other".
        setenv("XDG_DATA_DIRS",
               ((m_folder / "system").string() + ":" + (m_folder / "other").string()).c_str(), 1);
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved)
            setenv(name.c_str(), value.c_str(), 1);
        fs::remove_all(m_folder);
    }
    void write(const fs::path& relative, const std::string& text, bool executable = false)
    {
        fs::create_directories((m_folder / relative).parent_path());
        std::ofstream(m_folder / relative) << text;
        // owner_all replaces the file's permissions with read, write and execute for the owner
        // only.
        if (executable)
            fs::permissions(m_folder / relative, fs::perms::owner_all);
    }
    fs::path m_folder;
    std::vector<std::pair<std::string, std::string>> m_saved;
};

TEST_F(Desktop, TheMailHandlerIsTheFirstEntryOfItsId)
{
    EXPECT_EQ(DefaultMailCommand(), ""); // no xdg-mime at all
    write("bin/xdg-mime", "#!/bin/sh\necho 'kde-mailer.desktop'\n", true);
    // xdg-mime now names an id, but no entry file for it exists yet, so the result stays empty.
    EXPECT_EQ(DefaultMailCommand(), "");
    // The id "kde-mailer.desktop" is matched by kde/mailer.desktop, and the \s escape in Exec
    // becomes a space in the result.
    write("system/applications/kde/mailer.desktop",
          "[Desktop Entry]\nType=Application\nName=Mailer\nExec=mailer\\s--compose %u\n");
    write("other/applications/kde-mailer.desktop", "[Desktop Entry]\nType=Application\nExec=other %u\n");
    EXPECT_EQ(DefaultMailCommand(), "mailer --compose %u");
    // The user's own entry comes first; one marked Hidden takes the id away.
    write("home/applications/kde-mailer.desktop", "[Desktop Entry]\nType=Application\nExec=mine %u\n");
    EXPECT_EQ(DefaultMailCommand(), "mine %u");
    write("home/applications/kde-mailer.desktop",
          "[Desktop Entry]\nType=Application\nHidden=true\nExec=mine\n");
    EXPECT_EQ(DefaultMailCommand(), "");
    // Home comes first, then each XDG_DATA_DIRS entry in order, each with "applications/" and a
    // trailing slash.
    EXPECT_EQ(ApplicationFolders(), (std::vector<std::string>{(m_folder / "home/applications/").string(),
                                                              (m_folder / "system/applications/").string(),
                                                              (m_folder / "other/applications/").string()}));
}

} // namespace
} // namespace sq
