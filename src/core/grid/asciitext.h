#pragma once
// Text helpers of the grid: the letter-case folding its comparisons use (ASCII a to z only,
// other bytes unchanged, so UTF-8 and Latin-1 texts pass through intact) and markup removal.

#include <string>
#include <string_view>

namespace sq {

[[nodiscard]] constexpr char UpperAscii(char c) noexcept
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

[[nodiscard]] std::string UpperAsciiCopy(std::string_view text);

[[nodiscard]] bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

// The text without its "<...>" markup tags.
[[nodiscard]] std::string RemoveMarkupTags(std::string_view text);

} // namespace sq
