/*
 * Reads physical memory figures from the text of /proc/meminfo. ParseMemInfo picks the fields out
 * with memInfoField. ProcMemoryStatus is the object systemMemoryStatus hands out, and it rereads
 * and parses the file on every query.
 */
#include "core/platform/memorystatus.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace sq {
namespace {

// The value of one "Name:   12345 kB" line, in bytes.
std::optional<std::uint64_t> memInfoField(std::string_view text, std::string_view name)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // The name must be followed directly by a colon, so "MemTotal" does not match a longer
        // name that starts with it.
        if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':')
            continue;
        std::size_t digits = line.find_first_of("0123456789", name.size());
        // A matching line without a valid number ends the search with no value; later lines are
        // not tried.
        if (digits == std::string_view::npos)
            return std::nullopt;
        std::uint64_t kibibytes = 0;
        // from_chars stops at the space before "kB": "MemTotal:  16384000 kB" gives 16384000,
        // which is returned as 16777216000 bytes. A number too large for 64 bits fails.
        const auto [ptr, ec] = std::from_chars(line.data() + digits, line.data() + line.size(), kibibytes);
        if (ec != std::errc{})
            return std::nullopt;
        (void)ptr;
        return kibibytes * 1024U;
    }
    return std::nullopt;
}

class ProcMemoryStatus final : public MemoryStatus
{
public:
    [[nodiscard]] std::uint64_t totalPhysical() const override { return read().total; }
    [[nodiscard]] std::uint64_t availablePhysical() const override { return read().available; }

private:
    static MemoryFigures read()
    {
        // Each query reads the file anew, so total and available come from two separate reads. An
        // unreadable file gives empty text and both figures 0.
        std::ifstream in("/proc/meminfo");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return ParseMemInfo(text).value_or(MemoryFigures{});
    }
};

} // namespace

std::optional<MemoryFigures> ParseMemInfo(std::string_view text)
{
    const auto total = memInfoField(text, "MemTotal");
    if (!total || *total == 0)
        return std::nullopt;
    auto available = memInfoField(text, "MemAvailable");
    if (!available)
        available = memInfoField(text, "MemFree");
    // Available is capped at the total, and it is 0 when neither field is present.
    return MemoryFigures{*total, std::min(available.value_or(0), *total)};
}

MemoryStatus& systemMemoryStatus()
{
    static ProcMemoryStatus status;
    return status;
}

} // namespace sq
