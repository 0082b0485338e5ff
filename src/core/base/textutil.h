#pragma once
// Small text helpers shared by the core.

#include <string>
#include <string_view>

namespace sq {

// ASCII letter case (a to z only: other bytes, UTF-8 and Latin-1 ones included, pass unchanged).
[[nodiscard]] constexpr char UpperAscii(char c) noexcept
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

[[nodiscard]] constexpr char LowerAscii(char c) noexcept
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

[[nodiscard]] std::string UpperAsciiCopy(std::string_view text);
[[nodiscard]] bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

// The text without leading and trailing blanks.
[[nodiscard]] std::string_view TrimBlanks(std::string_view text) noexcept;

// Every occurrence of `from` (not empty) replaced by `to`, left to right, without rescanning
// replaced text.
[[nodiscard]] std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace sq
