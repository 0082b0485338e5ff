/*
 * Builds every message from a fixed catalogue of codes and hands it to the installed sink, or to a
 * standard-error sink when none is installed. BuildErrorMessage fills in the caller's text, adds
 * system error text for code 4, and sets the caption and buttons. ShowErrorMessage logs error
 * messages before showing them and limits the result to 1, 2 or the default. ShowFailure and
 * ReportLaunchFailure turn a failure or a launch result into such a call.
 */
#include "core/base/messages.h"

#include "core/base/errorlog.h"
#include "core/base/textutil.h"
#include "core/platform/process.h"

#include <charconv>
#include <iostream>

namespace sq {
namespace {

// The sink set by SetMessageSink; nullptr selects the standard-error fallback in ShowErrorMessage.
MessageSink* g_sink = nullptr;

struct CatalogueEntry
{
    int code;
    MessageKind kind;
    // When after is nullptr the caller's text is dropped altogether, as for question 11; an empty
    // after still appends it, as message 8 does.
    const char* before; // text before the caller's text
    const char* after;  // text after it
    const char* firstButton;
    // The answer used when the sink returns something other than 1 or 2: 1 for errors, 2 for
    // questions.
    int defaultResult;
};

constexpr CatalogueEntry Catalogue[] = {
    {3, MessageKind::Error, "Not a valid filename.  (Error: #", ")", "OK", 1},
    {4, MessageKind::Error, "An error occurred during the file procedure.  (Error: #", ")", "OK", 1},
    {7, MessageKind::Error, "An error occurred during the PARSING procedure.  (Error: #", ")", "OK", 1},
    {8, MessageKind::Error, "Unable to locate ", "", "OK", 1},
    {10, MessageKind::Error, "An error occurred during the Export procedure.  (Error: #", ")", "OK", 1},
    {11, MessageKind::Question, "The filename already exist. Do you want to overwrite the file?", nullptr,
     "Overwrite", 2},
    {27, MessageKind::Error, "An error occurred during the Thread creation.", nullptr, "OK", 1},
    {37, MessageKind::Question,
     "The Parsing is finished and no Grid window has been generated. Do you want to open the destination "
     "directory?",
     nullptr, "Open", 2},
    // The export may add a note after the question (cell texts cut to fit a format).
    {38, MessageKind::Question,
     "Do you want to open the exported file?\r\nThe default associated program will be used to open it.", "",
     "Open", 2},
    // Asked once before a multi-CSV parse writes where CSV files of the same report lie.
    {39, MessageKind::Question, "The destination directory already holds CSV files of this report (",
     "). Do you want to replace them?", "Replace", 2},
    // Asked after "The Output file seems to be truncated" when the report's whole HSPs can be read.
    {40, MessageKind::Question, "The report seems to be cut off. Parse the HSPs that are complete?", nullptr,
     "Parse", 2},
};

// What the window shows for a code outside the catalogue.
constexpr const char* PlaceholderText = "Message text not available.";

// A linear search over the catalogue; codes outside it give nullptr and the placeholder text.
const CatalogueEntry* findEntry(int code)
{
    for (const CatalogueEntry& entry : Catalogue) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

// A whole number other than the -123 marker of "not a number".
bool readErrorNumber(std::string_view text, int& number)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be the number: "12" gives 12, while "12 bytes" and "-123" are refused.
    return ec == std::errc() && end == text.data() + text.size() && number != -123;
}

std::string toCrLf(const std::string& text)
{
    // Existing CR LF pairs are reduced to LF first so they are not doubled: "a\r\nb\nc" becomes
    // "a\nb\nc" and then "a\r\nb\r\nc".
    return ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\n", "\r\n");
}

const char* captionOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Question:
        return "Question message";
    case MessageKind::Information:
        return "Information message";
    case MessageKind::Error:
        break;
    }
    // Error, and any value outside the listed kinds, gives "Error message".
    return "Error message";
}

// Without a window: one readable block on standard error, answered with the default.
class StderrSink final : public MessageSink
{
public:
    int show(const ErrorMessage& message) override
    {
        // Continuation lines of the details are indented under the "details:" label by turning
        // each CR LF into a newline and two blanks.
        std::cerr << message.caption << " [" << message.code << "]: " << message.text
                  << "\n  origin: " << message.origin << "\n";
        if (!message.details.empty())
            std::cerr << "  details: " << ReplaceAll(message.details, "\r\n", "\n  ") << "\n";
        // Without anyone to answer, every message takes its default result.
        return message.defaultResult;
    }
};

} // namespace

void SetMessageSink(MessageSink* sink)
{
    g_sink = sink;
}

MessageSink* messageSink()
{
    return g_sink;
}

ErrorMessage BuildErrorMessage(int code, std::string_view text, std::string_view origin,
                               std::string_view details)
{
    ErrorMessage message;
    message.code = code;
    message.origin = std::string(origin);
    std::string fullDetails(details);
    if (const CatalogueEntry* entry = findEntry(code)) {
        message.kind = entry->kind;
        // For example code 3 with text "12" gives "Not a valid filename.  (Error: #12)".
        message.text = entry->before;
        if (entry->after != nullptr)
            message.text += std::string(text) + entry->after;
        message.firstButton = entry->firstButton;
        message.defaultResult = entry->defaultResult;
    } else {
        // An unknown code keeps the default kind Error, the "OK" button and result 1.
        message.text = PlaceholderText;
    }
    int number = 0;
    // For the file-procedure error, a numeric text is read as a system error number, and its text
    // is put in front of the caller's details.
    if (code == 4 && readErrorNumber(text, number))
        fullDetails = std::string(text) + ": " + SystemErrorText(number) + "\r\n\r\n" + fullDetails;
    message.details = toCrLf(fullDetails);
    // Kept before the cleaning below, which only error messages receive.
    message.plainDetails = message.details;
    message.caption = captionOf(message.kind);
    message.hasCancel = message.kind == MessageKind::Question;
    // Decided on the details before cleaning, so a message whose details clean to nothing still
    // has the button.
    message.hasDetailsButton = message.kind == MessageKind::Error && !message.details.empty();
    if (message.kind == MessageKind::Error) {
        // Errors show their details as the error log has cleaned them.
        message.details = toCrLf(CleanLogText(message.details));
    }
    return message;
}

int ShowErrorMessage(int code, std::string_view text, std::string_view origin, std::string_view details)
{
    const ErrorMessage message = BuildErrorMessage(code, text, origin, details);
    if (message.kind == MessageKind::Error)
        WriteErrorLog(1, message.text, message.details, message.origin, "", "", "", "", message.slot);
    // A function-local static, built on first use and used only while no sink is installed.
    static StderrSink fallback;
    MessageSink* sink = g_sink != nullptr ? g_sink : &fallback;
    const int result = sink->show(message);
    return result == 1 || result == 2 ? result : message.defaultResult;
}

int ShowFailure(const Failure& failure, std::string_view origin)
{
    // A failure without text shows its error code as the text, for example "13".
    const std::string text = failure.text.empty() ? std::to_string(failure.code) : failure.text;
    return ShowErrorMessage(failure.messageCode, text, origin, failure.message);
}

int ReportLaunchFailure(LaunchResult result, std::string_view opened, std::string_view origin,
                        std::string_view command)
{
    if (result == LaunchResult::Started)
        return 1;
    std::string systemText = LaunchErrorText(result);
    // The system text is cut to 512 bytes so the details stay short.
    if (systemText.size() > 512)
        systemText.resize(512);
    // Message 8 appends the caller's text, so the user sees "Unable to locate <opened>.  (Error:
    // #N)".
    ShowErrorMessage(8,
                     std::string(opened) + ".  (Error: #" + std::to_string(LaunchErrorNumber(result)) + ")",
                     origin, "Message=[" + systemText + "]   Command=[" + std::string(command) + "]");
    return 0;
}

} // namespace sq
