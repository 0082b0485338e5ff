/*
 * Converts cell text into the bytes a workbook stores and measures it in UTF-16 units against a
 * limit. ASCII is copied byte for byte; other text is decoded with the encoding ReportTextEncoding
 * picks, then stored one byte per character when every code point is below 256, else as
 * little-endian UTF-16.
 */
#include "core/export/xlstext.h"

#include "core/base/textdecoding.h"

namespace sq {

namespace {

// Calls visit(codePoint) for each character until it returns false.
template <typename Visit> void ForEachCodePoint(std::string_view text, TextEncoding encoding, Visit visit)
{
    for (std::size_t at = 0; at < text.size();)
        if (!visit(NextCharacter(text, at, encoding)))
            return;
}

void PutUnit(std::string& bytes, char32_t unit)
{
    bytes.push_back(static_cast<char>(unit & 0xFFu));
    bytes.push_back(static_cast<char>((unit >> 8) & 0xFFu));
}

} // namespace

void EncodeXlsText(std::string_view text, std::size_t maxChars, XlsText& out)
{
    out.bytes.clear();
    out.cut = false;
    out.wide = false;
    // ASCII has one byte per character, so cutting bytes cuts characters.
    if (IsAscii(text)) {
        out.cut = text.size() > maxChars;
        out.bytes.assign(text.substr(0, maxChars));
        out.chars = out.bytes.size();
        return;
    }
    const TextEncoding encoding = ReportTextEncoding(text);
    ForEachCodePoint(text, encoding, [&](char32_t cp) {
        // The whole text is stored one way, so one code point at or above 256 makes every
        // character two bytes.
        out.wide = cp >= 0x100;
        return !out.wide;
    });
    std::size_t chars = 0;
    ForEachCodePoint(text, encoding, [&](char32_t cp) {
        const std::size_t units = cp >= 0x10000 ? 2 : 1;
        // Stopping before a pair that would not fit keeps surrogates whole: with maxChars 3 and 2
        // units used, a supplementary character would need 4.
        if (chars + units > maxChars) {
            out.cut = true;
            return false;
        }
        chars += units;
        if (!out.wide) {
            out.bytes.push_back(static_cast<char>(cp));
        } else if (units == 1) {
            PutUnit(out.bytes, cp);
        } else {
            // For example U+1F600 gives 0xF600, stored as 0xD83D then 0xDE00.
            PutUnit(out.bytes, 0xD800 + ((cp - 0x10000) >> 10));
            PutUnit(out.bytes, 0xDC00 + ((cp - 0x10000) & 0x3FFu));
        }
        return true;
    });
    out.chars = chars;
}

bool XlsTextLonger(std::string_view text, std::size_t maxChars)
{
    // A character takes at least as many bytes as UTF-16 units.
    if (text.size() <= maxChars)
        return false;
    // Invalid UTF-8 is read as Latin-1, one unit per byte, so more bytes than maxChars is already
    // too long.
    if (!IsValidUtf8(text))
        return true;
    std::size_t units = 0;
    ForEachCodePoint(text, TextEncoding::Utf8, [&](char32_t cp) {
        units += cp >= 0x10000 ? 2 : 1;
        return units <= maxChars;
    });
    return units > maxChars;
}

} // namespace sq
