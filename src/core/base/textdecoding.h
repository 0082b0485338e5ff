#pragma once
// How the program reads the bytes of a report text as characters: as UTF-8 when the whole
// text is valid UTF-8, else as Latin-1 (one character per byte), so that no byte is lost or
// turned into a replacement mark. The grid, the exports and the GUI all read texts this way.

#include <cstddef>
#include <string>
#include <string_view>

namespace sq {

enum class TextEncoding
{
    Utf8,
    Latin1,
};

// True when every byte is plain ASCII (below 0x80): then bytes and characters are the same.
[[nodiscard]] bool IsAscii(std::string_view text) noexcept;

// True for well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
[[nodiscard]] bool IsValidUtf8(std::string_view text) noexcept;

// The encoding a text is read in.
[[nodiscard]] TextEncoding ReportTextEncoding(std::string_view text) noexcept;

// The character that starts at text[at] in the text's encoding; at moves past it. In UTF-8 the
// text must be valid (see IsValidUtf8).
[[nodiscard]] char32_t NextCharacter(std::string_view text, std::size_t& at, TextEncoding encoding) noexcept;

// The characters of a text, as code points (out is cleared first).
void DecodeReportText(std::string_view text, std::u32string& out);

} // namespace sq
