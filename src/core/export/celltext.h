#pragma once
// Cell texts are report bytes: UTF-8 when the whole text is valid UTF-8, else Latin-1 (one
// character per byte), the same reading the results grid uses to draw them. The markup
// writers need the characters; the text table needs their count.

#include <cstddef>
#include <string>
#include <string_view>

namespace sq {

[[nodiscard]] bool IsValidUtf8(std::string_view text) noexcept;

// True when every byte is plain ASCII (below 0x80): then bytes and characters are the same.
[[nodiscard]] bool IsAscii(std::string_view text) noexcept;

// The characters of a cell text, as code points (out is cleared first).
void DecodeCellText(std::string_view text, std::u32string& out);

// Number of characters of a cell text as the grid draws it.
[[nodiscard]] std::size_t CharacterCount(std::string_view text) noexcept;

// Control characters other than tab, line feed and carriage return (C0, DEL and C1), and the
// code points that are no characters in markup (U+FFFE, U+FFFF).
[[nodiscard]] bool IsDroppedControl(char32_t c) noexcept;

} // namespace sq
