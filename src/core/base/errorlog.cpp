/*
 * Writes the program's error files into the error folder and builds the submission text that names
 * them. An exception gets a message file and, with details, a log line and a picture. A note gets
 * only a log line. WriteErrorLog and WriteErrorLogNote both append through appendLogLine, which
 * writes the column header when the log file is new. Texts pass through CleanLogText first because
 * csvField quotes fields without escaping them. MakeLogStamp gives the files of one exception a
 * shared name, and SetScreenCapture supplies the optional picture writer.
 */
#include "core/base/errorlog.h"

#include "core/base/apptables.h"
#include "core/base/helpers.h"
#include "core/base/textutil.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace sq {
namespace {

// Set by SetScreenCapture and not owned here; while it is null, no picture is saved.
ScreenCapture* g_capture = nullptr;

std::tm localNow(int& milliseconds)
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The milliseconds within the current second, from the same clock reading as the seconds.
    milliseconds = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::string formatTime(const char* format, const std::tm& time)
{
    char buffer[64];
    // strftime returns 0 when the result does not fit the 64 bytes, which gives an empty string.
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &time);
    return std::string(buffer, length);
}

std::string csvField(std::string_view field)
{
    // The field is wrapped in quotes without escaping, so callers pass text already cleaned by
    // CleanLogText.
    return ",\"" + std::string(field) + "\"";
}

// One line of "Exception_Errors.txt", with its header when the file is new.
void appendLogLine(const std::string& logName, const std::string& version, std::string_view origin,
                   std::string_view line, std::string_view method, std::string_view sender,
                   const std::string& stamp, std::string_view message)
{
    const std::string path = ErrorFolderPath() + logName;
    std::error_code error;
    // Checked before opening, since opening for append creates the file and it would then always
    // exist.
    const bool exists = std::filesystem::exists(path, error);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out)
        return;
    if (!exists) {
        // The empty first field matches the leading "\"\"" of every data line.
        out << "\"\"";
        for (const char* name : {"Application", "Version", "Date", "Time", "Owner", "Unit", "Line", "Method",
                                 "Sender", "Reference File", "Error message"})
            out << csvField(name);
        out << "\r\n";
    }
    int milliseconds = 0;
    const std::tm now = localNow(milliseconds);
    std::string owner = GetWindowsUserName();
    // The owner name is lowercased, ASCII letters only.
    for (char& c : owner)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    out << "\"\"" << csvField(ExecutableFilePath()) << csvField(version)
        << csvField(formatTime("%d/%m/%Y", now)) << csvField(formatTime("%H:%M:%S", now)) << csvField(owner)
        << csvField(origin) << csvField(line) << csvField(method) << csvField(sender) << csvField(stamp)
        << csvField(message) << "\r\n";
}

} // namespace

void SetScreenCapture(ScreenCapture* capture)
{
    g_capture = capture;
}

std::string CleanLogText(std::string_view text)
{
    // Example: say "a,b" followed by CR LF becomes say 'a;b' followed by LF.
    std::string cleaned = ReplaceAll(text, "\"", "'");
    cleaned = ReplaceAll(cleaned, ",", ";");
    return ReplaceAll(cleaned, "\r\n", "\n");
}

std::string MakeLogStamp()
{
    int milliseconds = 0;
    const std::tm now = localNow(milliseconds);
    char zzz[8];
    // Pads the milliseconds to three digits, so 7 gives ".007".
    std::snprintf(zzz, sizeof zzz, ".%03d", milliseconds);
    return formatTime("%Y%m%d.%H.%M.%S", now) + zzz;
}

std::string WriteErrorLog(int kind, std::string_view message, std::string_view details,
                          std::string_view origin, std::string_view line, std::string_view method,
                          std::string_view sender, std::string_view report,
                          int /*slot: the window that shows the message*/)
{
    const std::string cleanMessage = CleanLogText(message);
    const std::string cleanDetails = CleanLogText(details);
    // Any kind other than 1 uses the exception log.
    const std::string logName =
        kind == 1 ? AppPaths.files.standardErrorLog : AppPaths.files.exceptionErrorLog;
    const std::string stamp = MakeLogStamp();
    const std::string version = ReadVersionNumbers(ExecutableFilePath(), 3);
    const std::string messageFile = ErrorFolderPath() + stamp + AppPaths.files.messageSuffix;
    const std::string pictureFile = ErrorFolderPath() + stamp + AppPaths.files.snapshotSuffix;
    const std::string submission = "Exception report submission for:  " + AppNames[1].title + " v" + version +
                                   ";" + messageFile + ";" + pictureFile;
    // For kind 1, or without a folder, the submission still names a message file and a picture
    // file that are never written.
    if (kind != 2 || ErrorFolderPath().empty())
        return submission; // without a data folder nothing is stored

    std::error_code ignored;
    std::filesystem::create_directories(ErrorFolderPath(), ignored);
    // The log line is written only when details are given, while the message file is written for
    // every stored exception.
    if (!cleanDetails.empty())
        appendLogLine(logName, version, CleanLogText(origin), CleanLogText(line), CleanLogText(method),
                      CleanLogText(sender), stamp, cleanMessage);
    {
        // Truncates: a second report with the same stamp replaces the first.
        std::ofstream out(messageFile, std::ios::binary | std::ios::trunc);
        out << report << "\r\n";
    }
    // The capture's result is ignored, so the picture that the submission names may be missing.
    if (!cleanDetails.empty() && g_capture != nullptr)
        g_capture->saveMainWindowJpeg(pictureFile);
    return submission;
}

void WriteErrorLogNote(std::string_view origin, std::string_view note)
{
    if (ErrorFolderPath().empty())
        return;
    std::error_code ignored;
    std::filesystem::create_directories(ErrorFolderPath(), ignored);
    appendLogLine(AppPaths.files.standardErrorLog, ReadVersionNumbers(ExecutableFilePath(), 3),
                  CleanLogText(origin), "", "", "", MakeLogStamp(), CleanLogText(note));
}

} // namespace sq
