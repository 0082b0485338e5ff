#pragma once
// The search of the grid find dialog over a results grid.

#include "core/grid/gridtypes.h"

#include <optional>
#include <string_view>

namespace sq {

class GridTable;

enum class FindDirection
{
    ForwardTopToBottom,  // column after column, each from the top down
    ForwardLeftToRight,  // row after row, each from left to right
    BackwardBottomToTop, // column after column from the last, each from the bottom up
    BackwardRightToLeft  // row after row from the last, each from right to left
};

enum class FindScope
{
    AllCells,
    CurrentRow,
    CurrentColumn
};

struct GridFindOptions
{
    FindDirection direction = FindDirection::ForwardTopToBottom;
    FindScope scope = FindScope::AllCells;
    bool caseSensitive = false;
    bool wholeWords = false;     // the found text is bounded by non-word characters
    bool matchFromStart = false; // the cell text begins with the find text
    bool ignoreHtmlTags = false; // markup tags are removed from cell texts first
    bool fixedCells = false;     // the caption row and the row-number column are searched too
    bool wildcards = false;      // "*" and "?" in the find text; it must match the whole cell
};

// Finds the next cell, after `after` in the search direction (from the first cell when
// nothing), whose text contains the find text under the options; the current cell gives the
// row or column of the narrower scopes. Coordinates are grid coordinates.
[[nodiscard]] std::optional<GridCell> FindInGrid(const GridTable& grid, std::string_view findText,
                                                 const GridFindOptions& options,
                                                 std::optional<GridCell> after);

} // namespace sq
