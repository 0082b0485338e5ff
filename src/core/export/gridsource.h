#pragma once
// A results grid in its shown state as a table source: the caption row, then the shown data
// rows in display order (or only the checked ones among them), every column in display order.
// The grid is only read: its filter, row numbers and check marks stay as they are.
// Numbers: a data cell that reads as a number the way the grid's sort reads it (report
// spellings rewritten first when the grid holds them); captions and row numbers are texts.

#include "core/export/tablesource.h"
#include "core/grid/gridtable.h"

#include <vector>

namespace sq {

struct GridSourceOptions
{
    bool checkedOnly = false;
    // Pixel widths by display column; columns past the end are sized from their texts.
    std::vector<int> columnWidths;
    CellLook captionLook;   // the caption row (the grid's fixed-cell colour)
    CellLook rowNumberLook; // column 0 of the data rows
    CellLook dataLook;      // data cells; their background is the row's group colour
};

class GridTableSource final : public TableSource
{
public:
    GridTableSource(const GridTable& grid, GridSourceOptions options);

    [[nodiscard]] std::size_t rowCount() const override;
    [[nodiscard]] int columnCount() const override;
    [[nodiscard]] std::string_view text(std::size_t row, int column, std::string& scratch) const override;
    [[nodiscard]] std::optional<double> number(std::size_t row, int column) const override;
    [[nodiscard]] CellLook look(std::size_t row, int column) const override;
    [[nodiscard]] int columnWidth(int column) const override;

private:
    const GridTable& m_grid;
    GridSourceOptions m_options;
    [[nodiscard]] RowId dataRow(std::size_t row) const;
    [[nodiscard]] int fittedWidth(int column) const;

    std::vector<RowId> m_checkedRows;        // with checkedOnly: the data rows written, in display order
    mutable std::vector<int> m_fittedWidths; // widths sized from the texts, 0 until first asked
};

} // namespace sq
