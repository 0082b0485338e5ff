#pragma once
// Small value types shared by the results table and its users: a colour, a stored row number,
// a grid cell position and a rectangle of selected cells.

#include <cstddef>
#include <cstdint>

namespace sq {

// Index of a stored data row, 0-based in load order; it never changes while the table lives.
using RowId = std::uint32_t;

// A cell background colour.
struct Rgb
{
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour of rows that belong to no group.
inline constexpr Rgb White{255, 255, 255};

// A cell in grid coordinates: row 0 is the caption row, rows 1.. are the shown data rows in
// display order; column 0 is the row-number column, columns 1.. the data columns in display order.
struct GridCell
{
    std::size_t row = 0;
    int column = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// An inclusive rectangle of selected cells, in grid coordinates (as the view hands it over).
struct CellRange
{
    std::size_t top = 0;
    std::size_t bottom = 0;
    int left = 0;
    int right = 0;

    [[nodiscard]] bool contains(std::size_t row, int column) const noexcept
    {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
};

} // namespace sq
