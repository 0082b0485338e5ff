#include "core/parser/textsearch.h"

#include <cstring>

namespace sq {

namespace {

char lowerAscii(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalNoCase(const char* a, std::string_view b) noexcept
{
    for (std::size_t i = 0; i < b.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// Clips a search range to the text; false when the needle cannot fit.
bool clipRange(std::string_view text, std::string_view needle, std::size_t from, std::size_t& end) noexcept
{
    if (end > text.size())
        end = text.size();
    return !needle.empty() && from <= end && end - from >= needle.size();
}

} // namespace

std::size_t findText(std::string_view text, std::string_view needle, std::size_t from,
                     std::size_t end) noexcept
{
    if (!clipRange(text, needle, from, end))
        return NotFound;
    const void* hit = memmem(text.data() + from, end - from, needle.data(), needle.size());
    return hit == nullptr ? NotFound : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
}

std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from,
                       std::size_t end) noexcept
{
    if (!clipRange(text, needle, from, end))
        return NotFound;
    const char first = needle.front();
    const char lower = lowerAscii(first);
    const char upper = (lower >= 'a' && lower <= 'z') ? static_cast<char>(lower - 'a' + 'A') : lower;
    const std::size_t last = end - needle.size();
    for (std::size_t at = from; at <= last; ++at) {
        if (lower == upper) {
            const void* hit = std::memchr(text.data() + at, first, last - at + 1);
            if (hit == nullptr)
                return NotFound;
            at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        } else if (text[at] != lower && text[at] != upper) {
            continue;
        }
        if (equalNoCase(text.data() + at, needle))
            return at;
    }
    return NotFound;
}

std::size_t findLastNoCase(std::string_view text, std::string_view needle, std::size_t from,
                           std::size_t end) noexcept
{
    if (!clipRange(text, needle, from, end))
        return NotFound;
    const char first = needle.front();
    const bool letter = lowerAscii(first) != first || (first >= 'a' && first <= 'z');
    std::size_t limit = end - needle.size() + 1; // candidates lie in [from, limit)
    while (limit > from) {
        std::size_t at = limit - 1;
        if (!letter) {
            const void* hit = memrchr(text.data() + from, first, limit - from);
            if (hit == nullptr)
                return NotFound;
            at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        }
        if (equalNoCase(text.data() + at, needle))
            return at;
        limit = at;
    }
    return NotFound;
}

std::string_view trimLeadingSpaces(std::string_view text) noexcept
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

} // namespace sq
