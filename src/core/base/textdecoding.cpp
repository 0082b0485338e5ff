/*
 * Decides per text whether its bytes are UTF-8 or Latin-1 and turns them into code points.
 * IsValidUtf8 walks the text with sequenceLength, and ReportTextEncoding chooses UTF-8 only when
 * that walk reaches the end. NextCharacter then decodes one character in the chosen encoding,
 * relying on that earlier check for its sequence lengths.
 */
#include "core/base/textdecoding.h"

#include <algorithm>

namespace sq {
namespace {

// Length of the UTF-8 sequence starting at text[at], or 0 when it is not a valid one.
std::size_t sequenceLength(std::string_view text, std::size_t at) noexcept
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // Only the second byte's range depends on the lead byte: after E0 it must be at least A0,
    // after ED at most 9F, after F0 at least 90, and after F4 at most 8F.
    unsigned char low = 0x80;  // the second byte's range shuts out overlong forms,
    unsigned char high = 0xBF; // surrogates and values past U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length check comes first so a sequence cut off at the end of the text is refused without
    // reading past it.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(at + k) < 0x80 || byte(at + k) > 0xBF)
            return 0;
    return length;
}

} // namespace

bool IsAscii(std::string_view text) noexcept
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsValidUtf8(std::string_view text) noexcept
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

TextEncoding ReportTextEncoding(std::string_view text) noexcept
{
    // One invalid sequence anywhere makes the whole text Latin-1, so every character of a text is
    // read the same way.
    return IsValidUtf8(text) ? TextEncoding::Utf8 : TextEncoding::Latin1;
}

char32_t NextCharacter(std::string_view text, std::size_t& at, TextEncoding encoding) noexcept
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (encoding == TextEncoding::Latin1 || lead < 0x80) {
        ++at;
        return lead;
    }
    const std::size_t length = sequenceLength(text, at);
    // The lead byte keeps 5, 4 or 3 payload bits for 2-, 3- or 4-byte forms. For example C3 A9
    // gives (3 << 6) | 0x29 = 0xE9.
    char32_t c = lead & (length == 2 ? 0x1Fu : length == 3 ? 0x0Fu : 0x07u);
    for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3Fu);
    at += length;
    return c;
}

void DecodeReportText(std::string_view text, std::u32string& out)
{
    out.clear();
    // The encoding is chosen once for the whole text, then each character is decoded in it.
    const TextEncoding encoding = ReportTextEncoding(text);
    for (std::size_t at = 0; at < text.size();)
        out.push_back(NextCharacter(text, at, encoding));
}

} // namespace sq
