/*
 * Implements the ASCII-only text helpers; they treat the text as bytes, so UTF-8 and Latin-1 bytes
 * pass unchanged.
 */
#include "core/base/textutil.h"

#include <algorithm>

namespace sq {

std::string UpperAsciiCopy(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), UpperAscii);
    return upper;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept
{
    // The four-iterator form of equal returns false for texts of different lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

std::string_view TrimBlanks(std::string_view text) noexcept
{
    // Only the blank character is trimmed; tabs and line ends stay.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    if (from.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    // The search resumes after each replaced match, so matches never overlap: ReplaceAll("aaa",
    // "aa", "b") gives "ba".
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        result.append(text.substr(start, at - start));
        result.append(to);
        start = at + from.size();
    }
    result.append(text.substr(start));
    return result;
}

} // namespace sq
