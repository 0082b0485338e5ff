/*
 * Tests path setup, emptying of folders, caption capitalisation, the date and number format
 * tables, the settings store, reading version data from executables, and the user name. InitPaths
 * fills the global AppPaths and the temp and error folder paths that later calls use. For that
 * reason the tests that change the paths call it again at the end with a usable folder. The
 * Environment helper saves and restores variables so that InitPaths can be run without a home
 * folder.
 */
#include "core/base/apptables.h"
#include "core/base/formats.h"
#include "core/base/helpers.h"
#include "core/platform/settingsstore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>
#include <vector>

namespace sq {
namespace {

namespace fs = std::filesystem;

TEST(InitPaths, ProgramFolderGetsOneTrailingSeparator)
{
    const std::string base = fs::temp_directory_path().string();
    // With or without a trailing slash, the stored program folder ends in exactly one separator,
    // and the temp folder below it exists afterwards.
    for (const std::string& folder : {base, base + "/"}) {
        InitPaths(folder);
        EXPECT_EQ(AppPaths.program.programFolder, base + "/");
        EXPECT_TRUE(fs::is_directory(TempFolderPath()));
    }
    // An empty argument gives an empty program folder. The call after it restores a usable setup
    // for the tests that follow.
    InitPaths("");
    EXPECT_EQ(AppPaths.program.programFolder, "");
    InitPaths(base);
}

TEST(EmptyFolder, RemovesFilesReadOnlyFilesAndNestedFolders)
{
    const fs::path folder = fs::temp_directory_path() / ("sq-empty-" + std::to_string(::getpid()));
    fs::create_directories(folder / "sub" / "deeper");
    std::ofstream(folder / "a.txt") << "a";
    std::ofstream(folder / ".hidden") << "h";
    std::ofstream(folder / "sub" / "deeper" / "b.txt") << "b";
    // a.txt is made read-only and the nested folder loses its write permission, so removal must
    // cope with both. The expected 3 counts the three files, the hidden one included; folders are
    // not counted.
    fs::permissions(folder / "a.txt", fs::perms::owner_read, fs::perm_options::replace);
    fs::permissions(folder / "sub" / "deeper", fs::perms::owner_read | fs::perms::owner_exec,
                    fs::perm_options::replace);
    EXPECT_EQ(EmptyFolder(folder.string() + "/"), 3);
    EXPECT_TRUE(fs::is_empty(folder));
    fs::remove_all(folder);
    // A folder that no longer exists gives 0.
    EXPECT_EQ(EmptyFolder(folder.string() + "/"), 0);
}

// A "TMP" that is a link: the link goes, what it points to stays as it was.
TEST(EmptyFolder, RemovesALinkInTheFolderPlaceButNotItsTarget)
{
    const fs::path base = fs::temp_directory_path() / ("sq-link-" + std::to_string(::getpid()));
    fs::create_directories(base / "precious");
    std::ofstream(base / "precious" / "keep.txt") << "k";
    fs::create_directory_symlink(base / "precious", base / "TMP");
    // Emptying through the link removes the link itself and counts 0 files. The file in the target
    // folder stays.
    EXPECT_EQ(EmptyFolder((base / "TMP").string() + "/"), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(base / "TMP")));
    EXPECT_TRUE(fs::exists(base / "precious" / "keep.txt"));

    // InitPaths makes a real folder of its own in place of the link.
    fs::create_directory_symlink(base / "precious", base / "TMP");
    // InitPaths on base replaces the TMP link with a real folder. Emptying that folder then counts
    // nothing and leaves the target untouched.
    InitPaths(base.string());
    EXPECT_FALSE(fs::is_symlink(base / "TMP"));
    EXPECT_TRUE(fs::is_directory(base / "TMP"));
    EXPECT_EQ(EmptyFolder(TempFolderPath()), 0);
    EXPECT_TRUE(fs::exists(base / "precious" / "keep.txt"));
    fs::remove_all(base);
}

// Sets environment variables for one test and restores them afterwards.
class Environment
{
public:
    // The earlier value, or nullopt when the variable was unset, is recorded before the change. A
    // null value unsets the variable.
    void set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Environment()
    {
        // Restoring runs in reverse order, so a variable set twice gets back the value it had
        // before the first set.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    // Each pair is a variable's name and its value before set, or nullopt if it had none.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// No program folder to write to and no home: the runtime folder, else a private folder of our
// own; never the shared "/tmp/Sequora" that any local user could have made first.
TEST(InitPaths, WithoutHomeTheDataFolderIsPrivate)
{
    const fs::path runtime = fs::temp_directory_path() / ("sq-runtime-" + std::to_string(::getpid()));
    fs::create_directories(runtime);
    {
        Environment environment;
        environment.set("XDG_DATA_HOME", nullptr);
        environment.set("HOME", nullptr);
        // With no data home and no HOME, the data folder is a subfolder of the runtime folder, and
        // the temp folder is made below it.
        environment.set("XDG_RUNTIME_DIR", runtime.c_str());
        EXPECT_TRUE(InitPaths(""));
        EXPECT_EQ(AppPaths.program.dataFolder, runtime.string() + "/Sequora/");
        EXPECT_TRUE(fs::is_directory(TempFolderPath()));

        // Without a runtime folder, InitPaths makes a folder of its own whose permissions are
        // exactly owner read, write and execute. The test removes that folder afterwards.
        environment.set("XDG_RUNTIME_DIR", nullptr);
        EXPECT_TRUE(InitPaths(""));
        const std::string own = AppPaths.program.dataFolder;
        EXPECT_NE(own, "/tmp/Sequora/");
        EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_TRUE(fs::is_directory(TempFolderPath()));
        fs::remove_all(own);

        // A TMPDIR that does not exist makes InitPaths return false and leaves the temp and error
        // folder paths empty.
        environment.set("TMPDIR", "/no/such/folder/for/sequora");
        EXPECT_FALSE(InitPaths(""));
        EXPECT_EQ(TempFolderPath(), "");
        EXPECT_EQ(ErrorFolderPath(), "");
    }
    fs::remove_all(runtime);
    // The restore happens after the Environment scope has put the variables back, so paths are
    // rebuilt from the real environment.
    InitPaths(fs::temp_directory_path().string());
}

TEST(CapitalizeWords, Captions)
{
    // Words split at blanks and at "-", "_", ".", ",", "/" and "(" get an upper-case first letter
    // and a lower-case rest, so "QUERY ACCNUM" becomes "Query Accnum". "id" after an underscore
    // becomes "ID". A word starting with "%" keeps its lower-case letter.
    const std::pair<const char*, const char*> cases[] = {
        {"query name", "Query Name"},
        {"e-value", "E-Value"},
        {"blast_id", "Blast_ID"},
        {"%identities (aligned)", "%identities (Aligned)"},
        {"", ""},
        {"query_id", "Query_ID"},
        {"sbjct.start", "Sbjct.Start"},
        {"QUERY ACCNUM", "Query Accnum"},
        {"a,b/c", "A,B/C"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CapitalizeWords(text), expected) << text;
}

TEST(MakeFormats, DayFirstCommaDecimal)
{
    // A day-first regional pattern with a comma decimal gives the program patterns dd/mm/yyyy and
    // a day-first long date, with no thousands separator. The swapped table exchanges the two
    // separators and the day and month order. LocaleFormat keeps the regional pattern as given.
    FormatSettings regional;
    regional.decimalSeparator = ',';
    regional.thousandSeparator = '.';
    regional.shortDatePattern = "d/M/yyyy";
    const FormatTable f = MakeFormats(regional);
    EXPECT_EQ(f.ProgramFormat.shortDatePattern, "dd/mm/yyyy");
    EXPECT_EQ(f.ProgramFormat.longDatePattern, "dddd dd MMMM yyyy");
    EXPECT_EQ(f.ProgramFormat.decimalSeparator, ',');
    EXPECT_EQ(f.ProgramFormat.thousandSeparator, '\0');
    EXPECT_EQ(f.ProgramFormat.dateSeparator, '/');
    EXPECT_EQ(f.ProgramFormat.timeSeparator, ':');
    EXPECT_EQ(f.SwappedFormat.decimalSeparator, '.');
    EXPECT_EQ(f.SwappedFormat.thousandSeparator, ',');
    EXPECT_EQ(f.SwappedFormat.shortDatePattern, "mm/dd/yyyy");
    EXPECT_EQ(f.LocaleFormat.shortDatePattern, "d/M/yyyy");
}

TEST(MakeFormats, MonthFirstPointDecimal)
{
    // Only the pattern is set here. The swapped table then has a comma decimal, a point thousands
    // separator and the day-first pattern.
    FormatSettings regional;
    regional.shortDatePattern = "M/d/yyyy";
    const FormatTable f = MakeFormats(regional);
    EXPECT_EQ(f.ProgramFormat.shortDatePattern, "mm/dd/yyyy");
    EXPECT_EQ(f.ProgramFormat.longDatePattern, "dddd MMMM dd yyyy");
    EXPECT_EQ(f.SwappedFormat.decimalSeparator, ',');
    EXPECT_EQ(f.SwappedFormat.thousandSeparator, '.');
    EXPECT_EQ(f.SwappedFormat.shortDatePattern, "dd/mm/yyyy");
}

TEST(SettingsStore, StoredValuesMissingKeysAndTheInstalledStore)
{
    // A second setValue on the same key replaces the value. A missing key and the empty key both
    // give nullopt.
    MemorySettingsStore store;
    store.setValue("tools/app", "/usr/bin/app");
    store.setValue("tools/count", "7");
    store.setValue("tools/count", "8");
    EXPECT_EQ(store.value("tools/app"), "/usr/bin/app");
    EXPECT_EQ(store.value("tools/count"), "8");
    EXPECT_EQ(store.value("tools/missing"), std::nullopt);
    EXPECT_EQ(store.value(""), std::nullopt);
    SetSettingsStore(&store);
    EXPECT_EQ(settings().value("tools/app"), "/usr/bin/app");
    // After the store is removed, settings() still answers, but has no values.
    SetSettingsStore(nullptr);
    EXPECT_EQ(settings().value("tools/app"), std::nullopt);
}

TEST(ReadVersionNumbers, TheBuildsOwnVersionBlock)
{
    char self[4096];
    // readlink does not add a terminating zero, so the path is built from the n bytes returned.
    // One byte of the buffer is kept back.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    const std::string exe(self, static_cast<std::size_t>(n));
    std::array<std::uint16_t, 4> numbers{9, 9, 9, 9};
    EXPECT_EQ(ReadVersionNumbers(exe, 3, &numbers), "1.0.0.1");
    EXPECT_EQ(numbers, (std::array<std::uint16_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ(ReadVersionNumbers(exe, 1), "1.0");
    EXPECT_EQ(ReadVersionNumbers(exe, 2), "1");
    EXPECT_EQ(ReadVersionNumbers(exe, 4), "0");
    EXPECT_EQ(ReadVersionNumbers(exe, 5), "???");
    EXPECT_NE(ReadVersionString(exe, "FileDescription").find("Sequora"), std::string::npos);
    EXPECT_EQ(ReadVersionString(exe, "Comments"), "Undefined");

    std::array<std::uint16_t, 4> untouched{9, 9, 9, 9};
    EXPECT_EQ(ReadVersionNumbers("/no/such/file", 1, &untouched), "???");
    EXPECT_EQ(untouched[0], 9);
    EXPECT_EQ(ReadVersionString("/no/such/file", "FileDescription"), "Error");
    EXPECT_EQ(ReadVersionNumbers("/bin/sh", 3), "???"); // a file without a version block
    EXPECT_EQ(ReadVersionString("/bin/sh", "FileDescription"), "Undefined");
}

TEST(GetWindowsUserName, NeverEmpty)
{
    EXPECT_FALSE(GetWindowsUserName().empty());
}

} // namespace
} // namespace sq
