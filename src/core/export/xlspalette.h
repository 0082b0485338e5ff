#pragma once
// The workbook's colour palette. A workbook names colours by 56 palette entries; the entries
// are redefined to the colours the table uses. When it uses more, the most used colours keep
// entries of their own and the others are spread over the colours seen, and each colour is
// drawn with its nearest entry.

#include "core/grid/gridtypes.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sq {

class CompoundFileWriter;

class XlsPalette
{
public:
    static constexpr std::uint16_t FirstIndex = 8; // palette entries are numbered from 8
    static constexpr std::size_t Entries = 56;

    // Counts cells drawn in the colour (before settle()).
    void count(Rgb colour, std::size_t cells);
    // Chooses the entries.
    void settle();

    [[nodiscard]] std::size_t used() const noexcept { return m_entries.size(); }
    [[nodiscard]] Rgb colour(std::size_t entry) const { return m_entries[entry]; }
    // The colour index (8 ...) of the nearest entry; of the nearest one but `avoid` when
    // there is another.
    [[nodiscard]] std::uint16_t nearest(Rgb colour) const;
    [[nodiscard]] std::uint16_t nearestOther(Rgb colour, std::uint16_t avoid) const;

    void write(CompoundFileWriter& out) const;

private:
    [[nodiscard]] std::uint16_t nearestExcept(Rgb colour, std::size_t skip) const;
    void spreadOver(const std::vector<Rgb>& candidates);

    std::unordered_map<std::uint32_t, std::size_t> m_counts; // packed colour -> cells
    std::vector<Rgb> m_entries;
};

} // namespace sq
