#pragma once
// Cell looks as compact keys, for the writers that number or share the distinct looks of a
// table. A key is two integers (font names are few and numbered apart), so a grid of many
// groups costs little to look up.

#include "core/export/tablesource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sq {

// Red, green and blue as 0xRRGGBB.
[[nodiscard]] std::uint32_t PackRgb(Rgb colour) noexcept;

struct LookKey
{
    std::uint64_t font = 0;   // font number, points, bold, italic, alignments
    std::uint64_t colour = 0; // text and background
    friend bool operator==(const LookKey&, const LookKey&) = default;

    struct Hash
    {
        std::size_t operator()(const LookKey& key) const noexcept;
    };
};

// Makes the keys of looks; equal looks get equal keys.
class LookKeys
{
public:
    [[nodiscard]] LookKey keyOf(const CellLook& look);

private:
    std::vector<std::string> m_fonts;
};

} // namespace sq
