/*
 * Turns a cell look into a two-integer key that equal looks share: font names are numbered in the
 * order they are first seen, and the other fields are packed into fixed bit ranges.
 */
#include "core/export/lookkeys.h"

#include <algorithm>
#include <functional>

namespace sq {

std::uint32_t PackRgb(Rgb colour) noexcept
{
    return static_cast<std::uint32_t>(colour.red) << 16 | static_cast<std::uint32_t>(colour.green) << 8 |
           colour.blue;
}

std::size_t LookKey::Hash::operator()(const LookKey& key) const noexcept
{
    return std::hash<std::uint64_t>{}(key.font * 0x9E3779B97F4A7C15ULL ^ key.colour);
}

LookKey LookKeys::keyOf(const CellLook& look)
{
    // A font's number is its index in m_fonts, found by linear search, so a new name gets the next
    // number and earlier numbers never change.
    auto font = std::find(m_fonts.begin(), m_fonts.end(), look.fontName);
    if (font == m_fonts.end())
        font = m_fonts.insert(m_fonts.end(), look.fontName);
    LookKey key;
    // Bit layout: font number from bit 32 up, points in bits 16 to 31, italic bit 9, bold bit 8,
    // horizontal alignment at bit 4, vertical in the low bits; font 0, 8 points, bold, Left,
    // Middle gives 0x80101.
    key.font = static_cast<std::uint64_t>(font - m_fonts.begin()) << 32 |
               static_cast<std::uint64_t>(static_cast<std::uint16_t>(look.points)) << 16 |
               static_cast<std::uint64_t>(look.bold) << 8 | static_cast<std::uint64_t>(look.italic) << 9 |
               static_cast<std::uint64_t>(look.horizontal) << 4 | static_cast<std::uint64_t>(look.vertical);
    // Text colour fills the high 32 bits, background the low 32.
    key.colour = static_cast<std::uint64_t>(PackRgb(look.text)) << 32 | PackRgb(look.background);
    return key;
}

} // namespace sq
