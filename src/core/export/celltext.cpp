#include "core/export/celltext.h"

#include <algorithm>

namespace sq {
namespace {

// Length of the UTF-8 sequence starting with the byte, 0 for a byte that cannot start one.
std::size_t sequenceLength(unsigned char lead) noexcept
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool isContinuation(unsigned char c) noexcept
{
    return (c & 0xC0) == 0x80;
}

// Decodes one valid sequence of the given length.
char32_t decodeSequence(const unsigned char* p, std::size_t length) noexcept
{
    if (length == 1)
        return p[0];
    char32_t c = p[0] & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (p[i] & 0x3F);
    return c;
}

} // namespace

bool IsAscii(std::string_view text) noexcept
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsValidUtf8(std::string_view text) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = sequenceLength(p[i]);
        if (length == 0 || i + length > size)
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if (!isContinuation(p[i + k]))
                return false;
        const char32_t c = decodeSequence(p + i, length);
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

void DecodeCellText(std::string_view text, std::u32string& out)
{
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    if (!IsValidUtf8(text)) {
        for (std::size_t i = 0; i < text.size(); ++i)
            out.push_back(p[i]);
        return;
    }
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(p[i]);
        out.push_back(decodeSequence(p + i, length));
        i += length;
    }
}

std::size_t CharacterCount(std::string_view text) noexcept
{
    // Most cells are plain ASCII: one character per byte.
    if (IsAscii(text))
        return text.size();
    if (!IsValidUtf8(text))
        return text.size();
    std::size_t count = 0;
    for (const char c : text)
        if (!isContinuation(static_cast<unsigned char>(c)))
            ++count;
    return count;
}

bool IsDroppedControl(char32_t c) noexcept
{
    if (c == U'\t' || c == U'\n' || c == U'\r')
        return false;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF;
}

} // namespace sq
