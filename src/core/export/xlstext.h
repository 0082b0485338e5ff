#pragma once
// Cell texts as a workbook stores them. A text is read as UTF-8 when it is valid UTF-8 and as
// Latin-1 otherwise (as the grid shows it); it is stored 8-bit when every character is below
// 256, else as UTF-16.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sq {

// The most characters (UTF-16 units) a cell holds.
inline constexpr std::size_t MaxCellChars = 32767;

struct XlsText
{
    bool wide = false;     // two bytes per character
    std::size_t chars = 0; // UTF-16 units
    std::string bytes;     // the characters as stored
    bool cut = false;      // the text was longer than the limit
};

// Encodes the text, cut at maxChars characters (a surrogate pair is never split).
void EncodeXlsText(std::string_view text, std::size_t maxChars, XlsText& out);

// Whether the text is longer than maxChars characters once encoded.
[[nodiscard]] bool XlsTextLonger(std::string_view text, std::size_t maxChars);

} // namespace sq
