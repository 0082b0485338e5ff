/*
 * Gathers operating system and processor facts for a report and formats each as one line.
 * ReadSystemFacts takes the name, build text and release numbers from uname and the distribution
 * name from /etc/os-release. ReadProcessorFacts passes the text of /proc/cpuinfo to ParseCpuInfo.
 * Both go through fieldValue, which stops at the first matching line, so with several processors
 * only the first block is read. A missing file or field leaves that fact as an empty string or
 * zero.
 */
#include "gui/tools/systemfacts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/utsname.h>

namespace sq {
namespace {

// A file that cannot be opened gives an empty stream, so the result is an empty string rather than
// an error.
std::string readFile(const char* path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Carriage returns are stripped only at the end, where a file with CRLF line ends leaves them.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The value of the first "key<blanks><separator> value" line of a text such as /proc/cpuinfo
// (":") or /etc/os-release ("=").
std::string fieldValue(std::string_view text, std::string_view key, char separator = ':')
{
    // A value has no newline, so a key that never appears, or an empty text, yields an empty
    // string that callers must expect.
    std::size_t at = 0;
    while (at < text.size()) {
        // find returns npos on the last line when there is no final newline; min clamps it to the
        // text's size, and at = end + 1 then ends the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Only the first separator splits key from value, so "cpu MHz\t: 2200.000" gives the key
        // "cpu MHz" and the value "2200.000".
        const std::size_t colon = line.find(separator);
        if (colon != std::string_view::npos && trimmed(line.substr(0, colon)) == key)
            return std::string(trimmed(line.substr(colon + 1)));
    }
    return {};
}

// Matches whole space-separated words only: in "fpu mmx sse sse2", "sse2" is found, and "ss" is
// not.
bool hasFlag(const std::string& flags, std::string_view flag)
{
    std::size_t at = 0;
    while (at < flags.size()) {
        const std::size_t end = std::min(flags.find(' ', at), flags.size());
        if (std::string_view(flags).substr(at, end - at) == flag)
            return true;
        at = end + 1;
    }
    return false;
}

std::string unquoted(std::string text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

} // namespace

std::string SystemLine(const SystemFacts& facts)
{
    std::array<char, 32> build{};
    // The build number is printed in hex, so a release "6.1.76-amd64" gives "Build: 4c".
    std::snprintf(build.data(), build.size(), "%x", facts.build);
    return "System   : " + facts.name + " " + facts.productType +
           ", Version: " + std::to_string(facts.major) + "." + std::to_string(facts.minor) +
           ", Build: " + build.data() + ", \"" + facts.servicePack + "\"";
}

std::string ProcessorLine(const ProcessorFacts& facts)
{
    return "Processor: " + facts.vendor + ", " + facts.name + ", " + std::to_string(facts.megahertz) +
           " MHz " + (facts.mmx ? "MMX" : "") + (facts.sse2 ? " SSE2" : "");
}

SystemFacts ReadSystemFacts()
{
    SystemFacts facts;
    utsname names{};
    if (uname(&names) == 0) {
        facts.name = names.sysname;
        facts.servicePack = names.version;
        // sscanf fills as many numbers as match; a release with fewer than three numeric parts
        // leaves the rest at zero.
        std::sscanf(names.release, "%d.%d.%u", &facts.major, &facts.minor, &facts.build);
    }
    // PRETTY_NAME is usually quoted, so PRETTY_NAME="Debian GNU/Linux 12 (bookworm)" becomes the
    // bare distribution name.
    facts.productType = unquoted(fieldValue(readFile("/etc/os-release"), "PRETTY_NAME", '='));
    return facts;
}

ProcessorFacts ParseCpuInfo(std::string_view text)
{
    ProcessorFacts facts;
    facts.vendor = fieldValue(text, "vendor_id");
    facts.name = fieldValue(text, "model name");
    const std::string clock = fieldValue(text, "cpu MHz");
    if (!clock.empty())
        facts.megahertz = static_cast<int>(std::lround(std::strtod(clock.c_str(), nullptr)));
    const std::string flags = fieldValue(text, "flags");
    facts.mmx = hasFlag(flags, "mmx");
    facts.sse2 = hasFlag(flags, "sse2");
    return facts;
}

ProcessorFacts ReadProcessorFacts()
{
    return ParseCpuInfo(readFile("/proc/cpuinfo"));
}

} // namespace sq
