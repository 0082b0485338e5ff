#include "core/export/xlstext.h"

namespace sq {

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one
// (overlong forms, surrogates and values past U+10FFFF are not).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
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
    if (i + length > text.size())
        return 0;
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return length;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

bool IsAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Calls visit(codePoint) for each character until it returns false.
template <typename Visit> void ForEachCodePoint(std::string_view text, bool utf8, Visit visit)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (!utf8 || lead < 0x80) {
            ++i;
            if (!visit(char32_t{lead}))
                return;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text, i);
        char32_t cp = lead & (length == 2 ? 0x1Fu : length == 3 ? 0x0Fu : 0x07u);
        for (std::size_t k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        i += length;
        if (!visit(cp))
            return;
    }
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
    if (IsAscii(text)) {
        out.cut = text.size() > maxChars;
        out.bytes.assign(text.substr(0, maxChars));
        out.chars = out.bytes.size();
        return;
    }
    const bool utf8 = IsValidUtf8(text);
    ForEachCodePoint(text, utf8, [&](char32_t cp) {
        out.wide = cp >= 0x100;
        return !out.wide;
    });
    std::size_t chars = 0;
    ForEachCodePoint(text, utf8, [&](char32_t cp) {
        const std::size_t units = cp >= 0x10000 ? 2 : 1;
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
    if (!IsValidUtf8(text))
        return true;
    std::size_t units = 0;
    ForEachCodePoint(text, true, [&](char32_t cp) {
        units += cp >= 0x10000 ? 2 : 1;
        return units <= maxChars;
    });
    return units > maxChars;
}

} // namespace sq
