#pragma once
// Starting outside programs, always with an argument list and never through a shell, and the
// result codes the program reports for a launch (above 32 means success).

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

// Launch result codes: success is any code above 32.
enum LaunchCode : int
{
    LaunchOutOfResources = 0,
    LaunchFileNotFound = 2,
    LaunchPathNotFound = 3,
    LaunchAccessDenied = 5,
    LaunchNoAssociation = 31,
    LaunchSucceeded = 42,
};

// Opens a document, folder or address with the desktop's default program (xdg-open). The
// helper is watched until it ends: a non-zero exit or a crash is a failed launch (a missing
// browser, mail program or file handler). A helper still running after the watch time has
// found its program, which runs on in the foreground, and counts as launched.
[[nodiscard]] int OpenDocument(const std::string& target);

// Starts a program with its arguments in a session of its own, watched as above.
[[nodiscard]] int StartProgram(const std::string& program, const std::vector<std::string>& args);

// Called again and again while a launch is watched; the desktop program processes its pending
// events here, so that its windows stay painted (the caller is in the busy state meanwhile).
void SetLaunchWaitStep(std::function<void()> step);
// How long a launch is watched (3 s unless changed; tests shorten it).
void SetLaunchWatchTime(std::chrono::milliseconds time);

// The system's text for a launch result code.
[[nodiscard]] std::string LaunchErrorText(int code);

// The system's text for an I/O error number (errno).
[[nodiscard]] std::string SystemErrorText(int code);

} // namespace sq
