#include "core/export/celltext.h"

#include <algorithm>

namespace sq {
std::size_t CharacterCount(std::string_view text) noexcept
{
    // Most cells are plain ASCII: one character per byte.
    if (IsAscii(text))
        return text.size();
    if (!IsValidUtf8(text))
        return text.size();
    // Every character of valid UTF-8 has one byte that is no continuation byte (10xxxxxx).
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsDroppedControl(char32_t c) noexcept
{
    if (c == U'\t' || c == U'\n' || c == U'\r')
        return false;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF;
}

} // namespace sq
