#include "stderrsink.h"

#include "terminalprogress.h"

#include <cstdio>

namespace sq {

namespace {

// A detail longer than this (a query name of a megabyte) is cut.
constexpr std::size_t MaxLineLength = 300;

std::string cut(std::string_view line)
{
    if (line.size() <= MaxLineLength)
        return std::string(line);
    return std::string(line.substr(0, MaxLineLength)) + "...";
}

// Each line of a text, cut and indented; carriage returns are left out.
std::string indentedLines(std::string_view text)
{
    std::string out;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!line.empty())
            out += "  " + cut(line) + "\n";
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return out;
}

} // namespace

std::string StderrSink::Format(const ErrorMessage& message)
{
    std::string block = "sequora-parse: " + cut(message.text) + "\n";
    block += indentedLines(message.plainDetails.empty() ? message.details : message.plainDetails);
    block += "  [" + message.origin + "]\n";
    return block;
}

int StderrSink::show(const ErrorMessage& message)
{
    TerminalProgress::EndLine();
    std::string block = Format(message);
    if (!m_memoryAdvice.empty() && message.text.find("Out of Memory") != std::string::npos)
        block.insert(block.rfind("  ["), "  " + m_memoryAdvice + "\n");
    std::fputs(block.c_str(), stderr);
    std::fflush(stderr);
    return message.defaultResult;
}

} // namespace sq
