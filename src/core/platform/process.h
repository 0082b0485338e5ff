#pragma once
// Starting outside programs, always with an argument list and never through a shell, and the
// result codes the program reports for a launch (above 32 means success).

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

// Opens a document, folder or address with the desktop's default program (xdg-open), detached.
[[nodiscard]] int OpenDocument(const std::string& target);

// Starts a program with its arguments, detached.
[[nodiscard]] int StartProgram(const std::string& program, const std::vector<std::string>& args);

// The system's text for a launch result code.
[[nodiscard]] std::string LaunchErrorText(int code);

// The system's text for an I/O error number (errno).
[[nodiscard]] std::string SystemErrorText(int code);

} // namespace sq
