#include "stderrsink.h"

#include <cstdio>
#include <string>

namespace sq {

namespace {

// The details come with CR LF line ends; the terminal wants LF.
std::string withLineFeeds(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r')
            out.push_back(c);
    return out;
}

} // namespace

int StderrSink::show(const ErrorMessage& message)
{
    std::string block = message.caption + " (code " + std::to_string(message.code) + ")\n";
    block += "  message: " + withLineFeeds(message.text) + "\n";
    block += "  origin:  " + message.origin + "\n";
    if (!message.details.empty())
        block += "  details: " + withLineFeeds(message.details) + "\n";
    std::fputs(block.c_str(), stderr);
    std::fflush(stderr);
    return message.defaultResult;
}

} // namespace sq
