#pragma once
// Crash reports: a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) never reaches the
// exception dialog, so its handler writes a report into the error folder, using calls that
// are safe inside a signal handler only, and ends the program with the same signal. The next
// start offers the waiting reports in the exception dialog and moves each aside once shown.

#include <string>
#include <string_view>
#include <vector>

namespace sq {

struct CrashReportFacts
{
    std::string folder;      // where reports go, ending with "/" (created when missing)
    std::string programLine; // "Sequora v1.0.0.1"
    std::string path;        // the executable
};

// A report waiting to be shown ends so; once shown it ends with CrashReportShownSuffix.
inline constexpr std::string_view CrashReportSuffix = ".Crash.txt";
inline constexpr std::string_view CrashReportShownSuffix = ".Crash.Shown.txt";

// Installs the handlers of the fatal signals; false when the facts do not fit the handler's
// fixed buffers (then nothing is installed).
bool InstallCrashHandlers(const CrashReportFacts& facts);
// Restores the default action of the fatal signals.
void RemoveCrashHandlers();

// The reports in the folder that wait to be shown, oldest first.
[[nodiscard]] std::vector<std::string> PendingCrashReports(const std::string& folder);
// Renames a report to its shown name and answers that name (empty when it cannot be renamed).
[[nodiscard]] std::string SetCrashReportAside(const std::string& report);
// The signal name of a report's "Exception class" line, or empty.
[[nodiscard]] std::string CrashReportSignal(std::string_view report);

} // namespace sq
