#pragma once
// The sort-and-group operation of a results grid: sorts the rows by a chosen column (plus the
// extra keys the caller asks for), then colours each run of rows with equal texts in that
// column with its own random light colour and renumbers the rows.

#include "core/grid/gridtypes.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>

namespace sq {

class GridTable;

// Sort keys after the group column: none; the "Expect" columns ascending, then the "Score"
// columns descending; or the "Iteration" columns ascending.
enum class ExtraSortKeys : std::uint8_t
{
    None,
    ExpectThenScore,
    Iteration
};

// The caption of the sort-and-group list's first item: no grouping.
inline constexpr std::string_view NoGroupItem = "* None *";

// Draws a group colour: each component uniformly from 150 to 255.
[[nodiscard]] Rgb DrawGroupColour(std::mt19937& random);

// Sorts and groups by the data column whose caption equals the item exactly (the rightmost
// when several do); with no such column (for example NoGroupItem) only whitens and renumbers
// the rows in their current order. Returns the number of groups (0 without a group column).
// The colours come from a generator seeded with the clock, or with the given seed.
std::size_t SortAndGroup(GridTable& grid, std::string_view selectedItem,
                         ExtraSortKeys extraKeys = ExtraSortKeys::None);
std::size_t SortAndGroup(GridTable& grid, std::string_view selectedItem, std::uint32_t seed,
                         ExtraSortKeys extraKeys = ExtraSortKeys::None);

} // namespace sq
