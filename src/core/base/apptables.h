#pragma once
// The process-wide tables filled once at start-up: folders and file names (AppPaths), the
// program's identity (AppNames) and the maintainer accounts (Accounts).

#include <array>
#include <cstdint>
#include <string>

namespace sq {

struct ProgramFolders
{
    std::string programFolder; // the executable's folder, with a trailing "/" (or empty)
    std::string dataFolder;    // where "TMP" and "Exception Errors" live, trailing "/"
    std::string tempFolderName = "TMP";
    std::string tempFolderNameSep = "TMP/";
    std::string errorFolderName = "Exception Errors";
    std::string errorFolderNameSep = "Exception Errors/";
};

struct ErrorFileNames
{
    std::string standardErrorLog = "Standard_Errors.txt";
    std::string exceptionErrorLog = "Exception_Errors.txt";
    std::string messageSuffix = ".Message.txt";
    std::string snapshotSuffix = ".SnapShot.jpg";
};

struct AppPathsRecord
{
    ProgramFolders program;
    ErrorFileNames files;
};

struct AppNameEntry
{
    std::string title;
    std::string defaultExecutableName;
    std::string executableName;
    std::string folder;
};

struct AccountEntry
{
    std::string loginName;
    std::string emailAddress;
    std::string fullName;
    std::uint8_t supportMailRole = 0; // 1 recipient, 2 copy recipient, 0 none
    std::uint8_t donationMailRole = 0;
};

extern AppPathsRecord AppPaths;
// Index 1 is the one entry (index 0 unused).
extern std::array<AppNameEntry, 2> AppNames;
// Indices 1 to 10 (index 0 unused).
extern std::array<AccountEntry, 11> Accounts;

// The maintainer of account 1; the address is the maker's support address (makerinfo.h).
inline constexpr const char* MaintainerLogin = "sequora";
inline constexpr const char* MaintainerName = "Sequora maintainers";

// Fills AppPaths for a program folder and creates its temporary folder (failures ignored).
// The data folder is the program folder when it is writable, else the user's data folder, else
// the user's runtime folder or a private folder of our own. Returns false when there is no
// data folder at all; the temporary and error folders are then empty paths.
bool InitPaths(const std::string& programFolder);
void InitAppNames();
void InitAccounts();

// The temporary folder and the error folder, full paths with a trailing "/" (empty without a
// data folder).
[[nodiscard]] std::string TempFolderPath();
[[nodiscard]] std::string ErrorFolderPath();
// Folder + executable name of AppNames: the file whose version block the program shows.
[[nodiscard]] std::string ExecutableFilePath();

} // namespace sq
