#pragma once
// The error log: cleaning of logged texts, the exception report files and the log line of
// exceptions, and the submission text that names them.

#include <string>
#include <string_view>

namespace sq {

// Takes a still picture of the main window and saves it as a JPEG file; the desktop program
// installs one. Returns false when nothing was saved.
class ScreenCapture
{
public:
    virtual ~ScreenCapture() = default;
    virtual bool saveMainWindowJpeg(const std::string& path) = 0;
};

void SetScreenCapture(ScreenCapture* capture);

// Double quotes become single quotes, commas semicolons, CR LF line ends LF.
[[nodiscard]] std::string CleanLogText(std::string_view text);

// The time stamp of report files: "yyyymmdd.hh.nn.ss.zzz" of the local time.
[[nodiscard]] std::string MakeLogStamp();

// kind 1: a standard error (nothing is written); kind 2: an exception, whose report text is
// written to <stamp>.Message.txt in the error folder and, when details are given, a log line to
// "Exception_Errors.txt" and a picture <stamp>.SnapShot.jpg. Returns the submission text
// "Exception report submission for:  <title> v<version>;<message file>;<picture file>".
std::string WriteErrorLog(int kind, std::string_view message, std::string_view details,
                          std::string_view origin, std::string_view line, std::string_view method,
                          std::string_view sender, std::string_view report, int slot);

// Appends a note to the standard error log ("Standard_Errors.txt" in the error folder) for a
// fault the program mended by itself without a message, such as a settings file it could not
// read. Nothing is written without an error folder.
void WriteErrorLogNote(std::string_view origin, std::string_view note);

} // namespace sq
