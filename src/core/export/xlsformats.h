#pragma once
// The cell formats of a workbook: fonts, XF records, built-in styles and the palette. Without
// looks every cell uses the default format. With looks the formats are gathered in a first
// pass over the cells (note), settled, and then handed out cell by cell (cellFormat): one
// format per font, alignment and background colour the table uses.

#include "core/export/tablesource.h"
#include "core/export/xlspalette.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sq {

class CompoundFileWriter;

class XlsFormats
{
public:
    // The default cell format.
    static constexpr std::uint16_t DefaultCellFormat = 15;

    XlsFormats(bool withLooks, int columns);

    // First pass: the look of the next cell of the column, read top to bottom.
    void note(int column, const CellLook& look);
    // Settles the palette, the fonts and the formats.
    void settle();
    // Second pass: the format of the next cell of the column, read top to bottom. A cell
    // whose background differs from the cell above keeps a different palette entry, so
    // neighbouring groups stay apart even where the palette merges their colours.
    [[nodiscard]] std::uint16_t cellFormat(int column, const CellLook& look);
    // Second pass: a new worksheet starts, its caption row is read next.
    void startSheet();

    // FONT, XF, STYLE and PALETTE records, in that order.
    void write(CompoundFileWriter& out) const;

private:
    // A look without its background.
    struct Shape
    {
        CellLook look;
        std::uint16_t font = 0;
    };
    struct ColumnState
    {
        CellLook look;
        bool started = false;
        std::size_t run = 0;      // first pass: cells of this look so far
        std::uint16_t format = 0; // second pass
        std::uint16_t fill = 0;
    };

    void flushRun(ColumnState& state);
    [[nodiscard]] std::size_t shapeOf(const CellLook& look) const;
    void addShape(const CellLook& look);
    void writeFonts(CompoundFileWriter& out) const;
    void writeFormats(CompoundFileWriter& out) const;

    bool m_withLooks;
    std::vector<ColumnState> m_columns;
    std::vector<Shape> m_shapes;
    std::vector<std::size_t> m_fonts; // shape whose font each font record after the defaults is
    XlsPalette m_palette;
};

} // namespace sq
