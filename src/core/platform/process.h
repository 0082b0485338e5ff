#pragma once
// Starting outside programs, always with an argument list and never through a shell, and how a
// launch ended: started, or the reason it failed.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace sq {

struct ProcessOutput
{
    int exitCode = -1; // -1 when the program could not be started
    std::string output;
};

// Runs a program to its end and collects its standard output.
[[nodiscard]] ProcessOutput RunProgram(const std::string& program, const std::vector<std::string>& args);

// The full path of a program found in PATH, or empty.
[[nodiscard]] std::string FindProgramInPath(const std::string& program);

// How a launch ended.
enum class LaunchResult
{
    Started,
    OutOfResources,
    FileNotFound,
    PathNotFound,
    AccessDenied,
    NoAssociation,
};

// Opens a document, folder or address with the desktop's default program (xdg-open). The
// helper is watched until it ends: a non-zero exit or a crash is a failed launch (a missing
// browser, mail program or file handler). A helper still running after the watch time has
// found its program, which runs on in the foreground, and counts as launched.
[[nodiscard]] LaunchResult OpenDocument(const std::string& target);

// Starts a program with its arguments in a session of its own, watched as above.
[[nodiscard]] LaunchResult StartProgram(const std::string& program, const std::vector<std::string>& args);

// Called again and again while a launch is watched; the desktop program processes its pending
// events here, so that its windows stay painted (the caller is in the busy state meanwhile).
void SetLaunchWaitStep(std::function<void()> step);
// How long a launch is watched (3 s unless changed; tests shorten it).
void SetLaunchWatchTime(std::chrono::milliseconds time);

// The error number a failed launch is reported with, as the desktop's users know them: 0 out of
// resources, 2 file not found, 3 path not found, 5 access denied, 31 no associated program.
[[nodiscard]] int LaunchErrorNumber(LaunchResult result) noexcept;
// The system's text for a failed launch (empty for a started one).
[[nodiscard]] std::string LaunchErrorText(LaunchResult result);

// The system's text for an I/O error number (errno).
[[nodiscard]] std::string SystemErrorText(int code);

} // namespace sq
