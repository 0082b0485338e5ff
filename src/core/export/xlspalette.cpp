#include "core/export/xlspalette.h"

#include "core/export/biffrecords.h"

#include <algorithm>
#include <limits>

namespace sq {

namespace {

// Colours counted; past this many, new colours are only drawn with their nearest entry.
constexpr std::size_t MaxCounted = 1 << 16;
// Entries kept for the most used colours when there are more colours than entries.
constexpr std::size_t Favourites = 16;
// Colours considered when spreading the other entries.
constexpr std::size_t MaxCandidates = 4096;

std::uint32_t Pack(Rgb colour)
{
    return (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

Rgb Unpack(std::uint32_t packed)
{
    return {static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
            static_cast<std::uint8_t>(packed)};
}

int Distance(Rgb a, Rgb b)
{
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

} // namespace

void XlsPalette::count(Rgb colour, std::size_t cells)
{
    const auto found = m_counts.find(Pack(colour));
    if (found != m_counts.end())
        found->second += cells;
    else if (m_counts.size() < MaxCounted)
        m_counts.emplace(Pack(colour), cells);
}

void XlsPalette::settle()
{
    std::vector<std::pair<std::size_t, std::uint32_t>> byUse;
    byUse.reserve(m_counts.size());
    for (const auto& [packed, cells] : m_counts)
        byUse.emplace_back(cells, packed);
    // Most used first; equal counts in colour order, so the choice does not depend on hashing.
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    m_entries.clear();
    if (byUse.empty())
        m_entries.push_back(White);
    if (byUse.size() <= Entries) {
        for (const auto& colour : byUse)
            m_entries.push_back(Unpack(colour.second));
        return;
    }
    std::vector<Rgb> candidates;
    for (std::size_t i = 0; i < byUse.size(); ++i) {
        if (i < Favourites)
            m_entries.push_back(Unpack(byUse[i].second));
        else if (candidates.size() < MaxCandidates)
            candidates.push_back(Unpack(byUse[i].second));
    }
    spreadOver(candidates);
}

// Fills the free entries with the candidates farthest from every entry chosen so far, so
// that the entries cover the colours seen evenly.
void XlsPalette::spreadOver(const std::vector<Rgb>& candidates)
{
    std::vector<int> gap(candidates.size(), std::numeric_limits<int>::max());
    for (std::size_t c = 0; c < candidates.size(); ++c)
        for (const Rgb entry : m_entries)
            gap[c] = std::min(gap[c], Distance(candidates[c], entry));
    while (m_entries.size() < Entries) {
        const auto farthest = std::max_element(gap.begin(), gap.end());
        if (farthest == gap.end() || *farthest == 0)
            return;
        const Rgb chosen = candidates[static_cast<std::size_t>(farthest - gap.begin())];
        m_entries.push_back(chosen);
        for (std::size_t c = 0; c < candidates.size(); ++c)
            gap[c] = std::min(gap[c], Distance(candidates[c], chosen));
    }
}

std::uint16_t XlsPalette::nearestExcept(Rgb colour, std::size_t skip) const
{
    std::size_t best = skip == 0 && m_entries.size() > 1 ? 1 : 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (i != skip && Distance(colour, m_entries[i]) < Distance(colour, m_entries[best]))
            best = i;
    return static_cast<std::uint16_t>(FirstIndex + best);
}

std::uint16_t XlsPalette::nearest(Rgb colour) const
{
    return nearestExcept(colour, Entries);
}

std::uint16_t XlsPalette::nearestOther(Rgb colour, std::uint16_t avoid) const
{
    return nearestExcept(colour, static_cast<std::size_t>(avoid - FirstIndex));
}

void XlsPalette::write(CompoundFileWriter& out) const
{
    RecordBytes body;
    body.u16(Entries);
    for (std::size_t i = 0; i < Entries; ++i) {
        const Rgb colour = i < m_entries.size() ? m_entries[i] : Rgb{0, 0, 0};
        body.u8(colour.red).u8(colour.green).u8(colour.blue).u8(0);
    }
    WriteRecord(out, biff::Palette, body);
}

} // namespace sq
