#include "core/base/apptables.h"

#include "core/base/makerinfo.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace sq {

AppPathsRecord AppPaths;
std::array<AppNameEntry, 2> AppNames;
std::array<AccountEntry, 11> Accounts;

namespace {

std::string withSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

const char* environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// The user's own data folder for the program, used when the program folder is read-only.
// Without a home, the user's runtime folder (private to the user), else a new folder of our
// own with mode 0700: never a fixed name in a shared folder, which another local user could
// create first. Empty when none can be had.
std::string userDataFolder()
{
    if (const char* xdg = environment("XDG_DATA_HOME"))
        return withSeparator(xdg) + "Sequora/";
    if (const char* home = environment("HOME"))
        return withSeparator(home) + ".local/share/Sequora/";
    if (const char* runtime = environment("XDG_RUNTIME_DIR"))
        return withSeparator(runtime) + "Sequora/";
    std::error_code error;
    std::string pattern =
        withSeparator(std::filesystem::temp_directory_path(error).string()) + "Sequora-XXXXXX";
    if (error || mkdtemp(pattern.data()) == nullptr)
        return {};
    return withSeparator(pattern);
}

} // namespace

bool InitPaths(const std::string& programFolder)
{
    AppPaths = AppPathsRecord{};
    AppPaths.program.programFolder = withSeparator(programFolder);
    const std::string& folder = AppPaths.program.programFolder;
    const bool writable = !folder.empty() && access(folder.c_str(), W_OK) == 0;
    AppPaths.program.dataFolder = writable ? folder : userDataFolder();
    if (AppPaths.program.dataFolder.empty())
        return false;
    // A "TMP" that is a link would have us empty and fill whatever folder it points to.
    const std::filesystem::path temp = AppPaths.program.dataFolder + AppPaths.program.tempFolderName;
    std::error_code ignored;
    if (std::filesystem::is_symlink(temp, ignored))
        std::filesystem::remove(temp, ignored);
    std::filesystem::create_directories(temp, ignored);
    return true;
}

void InitAppNames()
{
    AppNameEntry& entry = AppNames[1];
    entry.title = "Sequora";
    entry.defaultExecutableName = "Sequora";
    entry.executableName = entry.defaultExecutableName;
    entry.folder = AppPaths.program.programFolder;
}

void InitAccounts()
{
    Accounts.fill(AccountEntry{});
    Accounts[1] = AccountEntry{MaintainerLogin, Maker().supportAddress, MaintainerName, 1, 1};
}

std::string TempFolderPath()
{
    if (AppPaths.program.dataFolder.empty())
        return {};
    return AppPaths.program.dataFolder + AppPaths.program.tempFolderNameSep;
}

std::string ErrorFolderPath()
{
    if (AppPaths.program.dataFolder.empty())
        return {};
    return AppPaths.program.dataFolder + AppPaths.program.errorFolderNameSep;
}

std::string ExecutableFilePath()
{
    return AppNames[1].folder + AppNames[1].executableName;
}

} // namespace sq
