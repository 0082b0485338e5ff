/*
 * Checks how BuildErrorMessage turns a code, a text, an origin and the caller's details into the
 * message that is shown. It also checks how ShowErrorMessage and ReportLaunchFailure pass that
 * message on and what result they return. Cases cover the file-error code with a system error
 * number, the catalogue entries with their first button, default result and kind, the cleaning of
 * error details, and the mapping of launch results to error numbers. A MessageRecorder in scope
 * catches each message and reports the button set in its answer field.
 */
#include "support/messagerecorder.h"

#include "core/base/messages.h"
#include "core/platform/process.h"

#include <cstring>
#include <gtest/gtest.h>

namespace sq {
namespace {

// With code 4 and a numeric text, the details start with that number and std::strerror of it, then
// an empty CR LF line, then the caller's details. The system text comes from the C library, so the
// test computes it rather than writing it out.
TEST(ShowErrorMessage, FileErrorNumberGetsTheSystemTextAboveTheDetails)
{
    const ErrorMessage m =
        BuildErrorMessage(4, "5", "exportTable (gui/output/exportrun.cpp)", "CloseFile: a.txt");
    EXPECT_EQ(m.text, "An error occurred during the file procedure.  (Error: #5)");
    EXPECT_EQ(m.details, "5: " + std::string(std::strerror(5)) + "\r\n\r\nCloseFile: a.txt");
    EXPECT_EQ(m.kind, MessageKind::Error);
    EXPECT_EQ(m.caption, "Error message");
    EXPECT_TRUE(m.hasDetailsButton);
}

TEST(ShowErrorMessage, FileErrorWithoutNumberKeepsTheCallersDetails)
{
    // A text that is not a number, a negative one and an empty one are all kept as they are. None
    // of them is read as a system error number, so no strerror line goes in front of the details.
    for (const char* text : {"abc", "-123", ""}) {
        const ErrorMessage m = BuildErrorMessage(4, text, "x (Y)", "Reset: b.txt");
        EXPECT_EQ(m.details, "Reset: b.txt") << text;
    }
}

TEST(ShowErrorMessage, CatalogueEntries)
{
    struct Case
    {
        int code;
        const char* text;
        const char* expected;
        const char* button;
        int defaultResult;
        MessageKind kind;
    };
    // Each row holds a code, the text passed in, the expected message text, the first button's
    // caption, the default result and the kind. Question entries default to result 2 and error
    // entries to result 1.
    const Case cases[] = {
        {3, "7", "Not a valid filename.  (Error: #7)", "OK", 1, MessageKind::Error},
        {7, "Parsing Score", "An error occurred during the PARSING procedure.  (Error: #Parsing Score)", "OK",
         1, MessageKind::Error},
        {8, "x.exe", "Unable to locate x.exe", "OK", 1, MessageKind::Error},
        {10, "3", "An error occurred during the Export procedure.  (Error: #3)", "OK", 1, MessageKind::Error},
        {11, "", "The filename already exist. Do you want to overwrite the file?", "Overwrite", 2,
         MessageKind::Question},
        {27, "", "An error occurred during the Thread creation.", "OK", 1, MessageKind::Error},
        {37, "",
         "The Parsing is finished and no Grid window has been generated. Do you want to open the "
         "destination directory?",
         "Open", 2, MessageKind::Question},
        {38, "",
         "Do you want to open the exported file?\r\nThe default associated program will be used to "
         "open it.",
         "Open", 2, MessageKind::Question},
        // An export's note follows the question.
        {38, "\r\n(2 cell texts were cut to fit the format.)",
         "Do you want to open the exported file?\r\nThe default associated program will be used to "
         "open it.\r\n(2 cell texts were cut to fit the format.)",
         "Open", 2, MessageKind::Question},
        {39, "a.txt-parsed-1.csv",
         "The destination directory already holds CSV files of this report (a.txt-parsed-1.csv). Do you want "
         "to replace them?",
         "Replace", 2, MessageKind::Question},
        {40, "", "The report seems to be cut off. Parse the HSPs that are complete?", "Parse", 2,
         MessageKind::Question},
    };
    // Every case passes empty details, so none of them gets a details button. hasCancel follows
    // the kind: only questions have a Cancel button.
    for (const Case& c : cases) {
        const ErrorMessage m = BuildErrorMessage(c.code, c.text, "o (M)", "");
        EXPECT_EQ(m.text, c.expected) << c.code;
        EXPECT_EQ(m.firstButton, c.button) << c.code;
        EXPECT_EQ(m.defaultResult, c.defaultResult) << c.code;
        EXPECT_EQ(m.kind, c.kind) << c.code;
        EXPECT_EQ(m.hasCancel, c.kind == MessageKind::Question) << c.code;
        EXPECT_FALSE(m.hasDetailsButton) << c.code;
    }
}

TEST(ShowErrorMessage, ErrorDetailsAreCleanedAndUseCrLf)
{
    // For an error, double quotes in the details become single quotes and commas become
    // semicolons. A lone LF becomes CR LF, while an existing CR LF is kept as one line end, not
    // doubled.
    const ErrorMessage m = BuildErrorMessage(7, "t", "o (M)", "say \"hi\", then\nline2\r\nline3");
    EXPECT_EQ(m.details, "say 'hi'; then\r\nline2\r\nline3");
}

TEST(ShowErrorMessage, QuestionDetailsAreNotCleaned)
{
    // Code 11 is a question, so its quotes and commas stay as given. Only the LF is turned into CR
    // LF, and there is no details button even though the details are not empty.
    const ErrorMessage m = BuildErrorMessage(11, "", "o (M)", "a \"b\", c\nd");
    EXPECT_EQ(m.details, "a \"b\", c\r\nd");
    EXPECT_FALSE(m.hasDetailsButton);
}

TEST(ShowErrorMessage, ResultIsTheButtonOrTheDefault)
{
    // While the recorder lives it stands in for the dialog. answer is the result it reports, and
    // messages collects every message shown.
    testing::MessageRecorder recorder;
    recorder.answer = 1;
    EXPECT_EQ(ShowErrorMessage(11, "", "o (M)", ""), 1);
    recorder.answer = 2;
    EXPECT_EQ(ShowErrorMessage(11, "", "o (M)", ""), 2);
    // An answer of 0 gives the entry's default result, which is 2 for code 11.
    recorder.answer = 0; // closed with the close box
    EXPECT_EQ(ShowErrorMessage(11, "", "o (M)", ""), 2);
    // The error entry with answer 0 returns its default of 1. Four calls leave four recorded
    // messages, each keeping the origin it was given.
    EXPECT_EQ(ShowErrorMessage(3, "1", "o (M)", ""), 1);
    ASSERT_EQ(recorder.messages.size(), 4u);
    EXPECT_EQ(recorder.messages[0].origin, "o (M)");
}

TEST(ReportLaunchFailure, SuccessShowsNothingFailureShowsCodeEight)
{
    testing::MessageRecorder recorder;
    const std::string origin = "launchProgram (gui/mainwindow/resourcemenus.cpp)";
    // Started returns 1 and records nothing. Each failure returns 0 and records exactly one
    // message with code 8.
    EXPECT_EQ(ReportLaunchFailure(LaunchResult::Started, "http://x", origin, "http://x"), 1);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(ReportLaunchFailure(LaunchResult::FileNotFound, "/usr/local/bin/b", origin, "/usr/local/bin/b"),
              0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    const ErrorMessage& m = recorder.messages[0];
    EXPECT_EQ(m.code, 8);
    // FileNotFound shows error number 2 after the target. The details put the system message and
    // the command in brackets, with three blanks between them.
    EXPECT_EQ(m.text, "Unable to locate /usr/local/bin/b.  (Error: #2)");
    EXPECT_EQ(m.origin, origin);
    EXPECT_EQ(m.details, "Message=[The system cannot find the file specified.]   Command=[/usr/local/bin/b]");
}

// Each failure keeps the error number its message has always shown.
TEST(ReportLaunchFailure, FailuresShowTheirErrorNumbers)
{
    testing::MessageRecorder recorder;
    // The numbers each failure must show: OutOfResources 0, PathNotFound 3, AccessDenied 5 and
    // NoAssociation 31.
    const std::pair<LaunchResult, const char*> cases[] = {{LaunchResult::OutOfResources, "x.  (Error: #0)"},
                                                          {LaunchResult::PathNotFound, "x.  (Error: #3)"},
                                                          {LaunchResult::AccessDenied, "x.  (Error: #5)"},
                                                          {LaunchResult::NoAssociation, "x.  (Error: #31)"}};
    for (const auto& [result, text] : cases) {
        // The list is cleared each round, so index 0 is always this case's message.
        recorder.messages.clear();
        EXPECT_EQ(ReportLaunchFailure(result, "x", "o (M)", "x"), 0);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, std::string("Unable to locate ") + text);
    }
}

} // namespace
} // namespace sq
