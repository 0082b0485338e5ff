/*
 * Fills the program's global path, name and account tables. InitPaths must run first, because the
 * name table and the temp and error folder paths are built from the folders it sets.
 */
#include "core/shell/apptables.h"

#include "core/shell/makerinfo.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace sq {

AppPathsRecord AppPaths;
std::array<AppNameEntry, 2> Nomi_App0;
std::array<AccountEntry, 11> Account0;

namespace {

std::string withSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// The user's own data folder for the program, used when the program folder is read-only.
std::string userDataFolder()
{
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        base = std::string(home) + "/.local/share";
    else
        base = "/tmp";
    return withSeparator(base) + "Sequora/";
}

} // namespace

void InitPaths(const std::string& programFolder)
{
    AppPaths = AppPathsRecord{};
    AppPaths.Dir0.programFiles = "/opt/";
    AppPaths.Win0.programFolder = withSeparator(programFolder);
    const std::string& folder = AppPaths.Win0.programFolder;
    // If the user cannot write to the program folder, or there is none, data goes to a per-user
    // folder: $XDG_DATA_HOME, else $HOME/.local/share, else /tmp, with "Sequora/" appended.
    const bool writable = !folder.empty() && access(folder.c_str(), W_OK) == 0;
    AppPaths.Win0.dataFolder = writable ? folder : userDataFolder();
    std::error_code ignored;
    // The error code is ignored, so a folder that cannot be made throws nothing and does not stop
    // start-up.
    std::filesystem::create_directories(TempFolderPath(), ignored);
}

void InitAppNames()
{
    AppNameEntry& entry = Nomi_App0[1];
    entry.title = "Sequora";
    entry.defaultExecutableName = "Sequora.exe";
    entry.executableName = entry.defaultExecutableName;
    // Copies the folder at call time, so a later InitPaths leaves this entry unchanged.
    entry.folder = AppPaths.Win0.programFolder;
}

void InitAccounts()
{
    // Resets all eleven entries, so afterwards only entry 1 holds an account.
    Account0.fill(AccountEntry{});
    Account0[1] = AccountEntry{MaintainerLogin, Maker().supportAddress, MaintainerName, 1, 1};
}

std::string TempFolderPath()
{
    return AppPaths.Win0.dataFolder + AppPaths.Win0.tempFolderNameSep;
}

std::string ErrorFolderPath()
{
    return AppPaths.Win0.dataFolder + AppPaths.Win0.errorFolderNameSep;
}

std::string ExecutableFilePath()
{
    return Nomi_App0[1].folder + Nomi_App0[1].executableName;
}

} // namespace sq
