#include "core/grid/sortandgroup.h"

#include "core/grid/asciitext.h"
#include "core/grid/gridtable.h"

#include <chrono>
#include <unordered_set>

namespace sq {

namespace {

// Adds every column with this caption as a sort key, in display order.
void addKeysCaptioned(GridTable& grid, std::string_view caption, bool ascending)
{
    for (int c = 1; c < grid.columnCount(); ++c)
        if (grid.caption(c) == caption)
            grid.addSortKey(c, ascending);
}

void sortByGroupColumn(GridTable& grid, int groupColumn, ExtraSortKeys extraKeys)
{
    grid.clearSortKeys();
    grid.addSortKey(groupColumn, true);
    if (extraKeys == ExtraSortKeys::ExpectThenScore) {
        addKeysCaptioned(grid, "Expect", true);
        addKeysCaptioned(grid, "Score", false);
    } else if (extraKeys == ExtraSortKeys::Iteration) {
        addKeysCaptioned(grid, "Iteration", true);
    }
    grid.sort();
}

// Every colour a group may get: 106 values per component.
constexpr std::size_t ColourCount = 106 * 106 * 106;

// Draws a colour no earlier group of this run has, while there are such colours left, so
// that the colour keeps identifying one group for the check commands and the group count.
Rgb drawUnusedColour(std::mt19937& random, std::unordered_set<std::uint32_t>& used)
{
    for (;;) {
        const Rgb colour = DrawGroupColour(random);
        const std::uint32_t packed =
            (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
        if (used.insert(packed).second || used.size() >= ColourCount)
            return colour;
    }
}

} // namespace

Rgb DrawGroupColour(std::mt19937& random)
{
    std::uniform_int_distribution<int> component(150, 255);
    const auto red = static_cast<std::uint8_t>(component(random));
    const auto green = static_cast<std::uint8_t>(component(random));
    const auto blue = static_cast<std::uint8_t>(component(random));
    return {red, green, blue};
}

std::size_t SortAndGroup(GridTable& grid, std::string_view selectedItem, ExtraSortKeys extraKeys)
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return SortAndGroup(grid, selectedItem, static_cast<std::uint32_t>(ticks), extraKeys);
}

std::size_t SortAndGroup(GridTable& grid, std::string_view selectedItem, std::uint32_t seed,
                         ExtraSortKeys extraKeys)
{
    std::mt19937 random(seed);
    const int groupColumn = grid.findColumn(selectedItem, true);
    if (groupColumn > 0)
        sortByGroupColumn(grid, groupColumn, extraKeys);
    std::size_t groups = 0;
    std::unordered_set<std::uint32_t> used;
    std::string_view groupText;
    Rgb colour = White;
    for (RowId row : grid.shownRows()) {
        if (groupColumn > 0) {
            const std::string_view text = grid.cellText(row, groupColumn);
            // A text repeated from the row before is often the very same stored text.
            const bool same = text.data() == groupText.data() && text.size() == groupText.size();
            if (groups == 0 || (!same && !EqualIgnoringAsciiCase(text, groupText))) {
                ++groups;
                groupText = text;
                colour = drawUnusedColour(random, used);
            }
        }
        grid.setGroupColour(row, colour);
    }
    grid.renumberShownRows();
    return groups;
}

} // namespace sq
