/*
 * Turns a failure into ExceptionFacts and writes the text of its report. FactsOf rethrows the
 * exception_ptr to learn its type and message, while FactsOfCrashReport builds facts from a report
 * an earlier run left behind. ReportHeader and ReportBody then lay out the report text from those
 * facts. Every message passes through NormaliseFailureMessage, so each path yields LF breaks and a
 * final full stop.
 */
#include "gui/tools/exceptionreport.h"

#include "core/base/apptables.h"
#include "core/base/crashreport.h"
#include "core/base/helpers.h"
#include "gui/tools/systemfacts.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace sq {
namespace {

std::string typeName(const std::type_info* type)
{
    if (type == nullptr)
        return "(unknown)";
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer that the unique_ptr frees with std::free; on
    // failure status is nonzero and the raw mangled name is returned instead.
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type->name());
}

std::string pointerText(const void* address)
{
    // 32 bytes hold the "%p" text of any 64-bit pointer, "0x" and sixteen digits, with room to
    // spare.
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%p", address);
    return text.data();
}

} // namespace

std::string NormaliseFailureMessage(std::string_view message)
{
    std::string text;
    for (std::size_t i = 0; i < message.size(); ++i) {
        // CR LF and a lone CR both become one LF: "a\r\nb\rc" gives "a\nb\nc.".
        if (message[i] == '\r') {
            text += '\n';
            if (i + 1 < message.size() && message[i + 1] == '\n')
                ++i;
        } else {
            text += message[i];
        }
    }
    // An empty message becomes "." and "Done." is left as it is, so a full stop is never doubled.
    if (text.empty() || text.back() != '.')
        text += '.';
    return text;
}

ExceptionFacts FactsOf(const std::exception_ptr& failure, ThrowStack stack)
{
    ExceptionFacts facts;
    facts.stack = std::move(stack);
    try {
        // Rethrowing inside try lets the catch read the exception's dynamic type and, through the
        // inner bare throw, tell a std::exception with its what() from any other thrown type.
        std::rethrow_exception(failure);
    } catch (...) {
        // This is the type of the exception being handled at this point, so a thrown int is named
        // "int".
        facts.className = typeName(abi::__cxa_current_exception_type());
        try {
            throw;
        } catch (const std::exception& error) {
            facts.message = NormaliseFailureMessage(error.what());
        } catch (...) {
            facts.message = NormaliseFailureMessage("Unknown failure");
        }
    }
    return facts;
}

ExceptionFacts FactsOfCrashReport(std::string report, std::string file)
{
    ExceptionFacts facts;
    facts.className = CrashReportSignal(report);
    // When the report names no signal the message reads "The program ended unexpectedly at its
    // last run (fatal signal). Its crash report is in the details.".
    facts.message =
        NormaliseFailureMessage("The program ended unexpectedly at its last run (" +
                                (facts.className.empty() ? std::string("fatal signal") : facts.className) +
                                "). Its crash report is in the details");
    facts.storedReport = std::move(report);
    facts.storedReportFile = std::move(file);
    return facts;
}

std::string ReportSeparator()
{
    return std::string(80, '-');
}

std::string ReportHeader(const ExceptionFacts& facts, std::string_view dateTime)
{
    std::string header = "Description:  " + facts.message + "\n";
    header += "Exception class  : " + facts.className + "\n";
    if (facts.fromThread)
        header += "Thread: " + facts.threadDescription + "\n";
    else
        header += "Exception address: " +
                  pointerText(facts.stack.frames.empty() ? nullptr : facts.stack.frames.front()) + "\n";
    header += "Date and Time    : " + std::string(dateTime) + "\n";
    header += ReportSeparator() + "\n";
    return header;
}

std::string ReportBody(const ExceptionFacts& facts, const std::vector<std::string>& activeControls)
{
    const AppNameEntry& names = AppNames[1];
    std::string body =
        "Version  : " + names.title + " v" + ReadVersionNumbers(ExecutableFilePath(), 3) + "\n";
    body += "Path     : " + ExecutableFilePath() + "\n";
    body += SystemLine(ReadSystemFacts()) + "\n";
    body += ProcessorLine(ReadProcessorFacts()) + "\n";
    body += ReportSeparator() + "\n";
    // The active-controls section and its separator appear only when there is at least one control
    // line.
    if (!activeControls.empty()) {
        body += "Active Controls hierarchy:\n";
        for (const std::string& control : activeControls)
            body += control + "\n";
        body += ReportSeparator() + "\n";
    }
    body += "Stack list:\n";
    for (const std::string& frame : FormatStackFrames(facts.stack))
        body += frame + "\n";
    body += ReportSeparator() + "\n";
    return body;
}

} // namespace sq
