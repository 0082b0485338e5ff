#pragma once
// The one message service of the program. Every error, question and piece of information shown
// to the user is built here from the catalogue and handed to the installed MessageSink: the
// message window in the desktop program, standard error in the batch tool, a recorder in tests.

#include "core/platform/expected.h"
#include "core/platform/process.h"

#include <string>
#include <string_view>

namespace sq {

enum class MessageKind
{
    Error = 0,
    Question = 1,
    Information = 2
};

// A finished message, ready to be shown.
struct ErrorMessage
{
    int code = 0;
    MessageKind kind = MessageKind::Error;
    std::string caption; // "Error message", "Question message", "Information message"
    std::string text;    // the catalogue text with the caller's text filled in
    std::string firstButton = "OK";
    bool hasCancel = false; // questions show "Cancel" beside the first button
    int defaultResult = 1;  // returned when the window is closed without a button
    std::string origin;
    std::string details;           // as the details area shows them (CR LF line ends)
    std::string plainDetails;      // the same before the error log's cleaning (names as they are)
    bool hasDetailsButton = false; // errors with details only
    int slot = -1;                 // index in ErrorWindows
};

// Shows a finished message and returns 1 (first button), 2 (Cancel) or the default result.
class MessageSink
{
public:
    virtual ~MessageSink() = default;
    virtual int show(const ErrorMessage& message) = 0;
};

// Installs the sink (nullptr: messages go to standard error and answer their default).
void SetMessageSink(MessageSink* sink);
[[nodiscard]] MessageSink* messageSink();

// Builds the message of a catalogue code and shows it; returns the button pressed.
int ShowErrorMessage(int code, std::string_view text, std::string_view origin, std::string_view details);

// Shows the message of a failure: its catalogue code, its text (the system error number when it
// has none) and its details; returns the button pressed.
int ShowFailure(const Failure& failure, std::string_view origin);

// Builds the message of a catalogue code without showing it (used by ShowErrorMessage and tests).
[[nodiscard]] ErrorMessage BuildErrorMessage(int code, std::string_view text, std::string_view origin,
                                             std::string_view details);

// Reports the result of a request to open a document, address or program: returns 1 when it
// was started, otherwise shows message 8 with the failure's error number and text and returns 0.
int ReportLaunchFailure(LaunchResult result, std::string_view opened, std::string_view origin,
                        std::string_view command);

} // namespace sq
