#pragma once
// The sort-and-group operation of a results grid: sorts the rows by a chosen column (plus the
// extra keys LoadSortMode selects), then colours each run of rows with equal texts in that
// column with its own random light colour and renumbers the rows.

#include "core/grid/gridtypes.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>

namespace sq {

class GridTable;

// Extra keys for the next sort-and-group: 0 none; 1 the "Expect" columns ascending, then the
// "Score" columns descending; 2 the "Iteration" columns ascending. The operation sets it back
// to 0 when it uses it.
extern std::int32_t LoadSortMode;

// The caption of the sort-and-group list's first item: no grouping.
inline constexpr std::string_view NoGroupItem = "* None *";

// Draws a group colour: each component uniformly from 150 to 255.
[[nodiscard]] Rgb DrawGroupColour(std::mt19937& random);

// Sorts and groups by the data column whose caption equals the item exactly (the rightmost
// when several do); with no such column (for example NoGroupItem) only whitens and renumbers
// the rows in their current order. Returns the number of groups (0 without a group column).
// The colours come from a generator seeded with the clock, or with the given seed.
std::size_t SortAndGroup(GridTable& grid, std::string_view selectedItem);
std::size_t SortAndGroup(GridTable& grid, std::string_view selectedItem, std::uint32_t seed);

} // namespace sq
