#pragma once
// What every table writer reads: the rows to write (the caption row first), the columns in
// display order (the row-number column first), each cell's text, its number when the grid
// compares it as one, and its look as the grid draws it. Writers stream: they ask for one
// cell at a time and keep nothing per row, so their memory does not grow with the table.

#include "core/grid/gridtypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sq {

enum class HorizontalAlign
{
    Left,
    Right,
    Centre
};

enum class VerticalAlign
{
    Top,
    Middle,
    Bottom
};

// How the grid draws one cell.
struct CellLook
{
    std::string fontName = "Tahoma";
    int points = 8;
    bool bold = false;
    bool italic = false;
    Rgb text{0, 0, 0};
    Rgb background = White;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Middle;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};

// A table in the order it is written. Row 0 is the caption row; rows 1.. are the data rows
// written; column 0 is the row-number column.
class TableSource
{
public:
    virtual ~TableSource() = default;

    [[nodiscard]] virtual std::size_t rowCount() const = 0; // caption row included
    [[nodiscard]] virtual int columnCount() const = 0;      // row-number column included

    // The text the grid shows in the cell. The view stays valid until the next call of text();
    // a source that has to build the text keeps it in scratch. number() and look() leave it
    // valid.
    [[nodiscard]] virtual std::string_view text(std::size_t row, int column, std::string& scratch) const = 0;

    // The cell's value when the grid compares it as a number (written as a number where a
    // format has numbers); nothing for texts, dates, blanks and the caption row.
    [[nodiscard]] virtual std::optional<double> number(std::size_t row, int column) const = 0;

    [[nodiscard]] virtual CellLook look(std::size_t row, int column) const = 0;

    // Width of a column as the grid shows it, in pixels.
    [[nodiscard]] virtual int columnWidth(int column) const = 0;
};

} // namespace sq
