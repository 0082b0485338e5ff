#pragma once
// The report of a failure that no operation handled: its header (message, class, where and
// when) and the rest (program, system, processor, active controls, call stack).

#include "gui/tools/exceptionstack.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

struct ExceptionFacts
{
    std::string message;   // as the dialog shows it: ending with "." and LF line breaks
    std::string className; // the failure's type name
    bool fromThread = false;
    std::string threadDescription;
    ThrowStack stack;
    // A crash report of an earlier run, already stored: shown and sent as it is.
    std::string storedReport;
    std::string storedReportFile;
};

// The failure's message with LF line breaks and a final full stop.
[[nodiscard]] std::string NormaliseFailureMessage(std::string_view message);

// Message and type of a failure; the stack is the one recorded when it was thrown.
[[nodiscard]] ExceptionFacts FactsOf(const std::exception_ptr& failure, ThrowStack stack);

// The facts of a crash report that an earlier run left in the given file.
[[nodiscard]] ExceptionFacts FactsOfCrashReport(std::string report, std::string file);

// 80 "-" characters.
[[nodiscard]] std::string ReportSeparator();

// "Description:  ", "Exception class  : ", "Thread: " or "Exception address: ", "Date and
// Time    : ", then the separator; every line ends with a line break.
[[nodiscard]] std::string ReportHeader(const ExceptionFacts& facts, std::string_view dateTime);

// Version and path, system and processor, the active controls (one line each, focused control
// first; no section when empty) and the stack list, each followed by the separator.
[[nodiscard]] std::string ReportBody(const ExceptionFacts& facts,
                                     const std::vector<std::string>& activeControls);

} // namespace sq
