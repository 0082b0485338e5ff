/*
 * Maps table-source rows onto the grid: row 0 is the caption row, and row r ≥ 1 is data row r−1.
 * That data row comes from the checked-row list built once in the constructor, or else from the
 * grid's shown rows. Column 0 of a data row is the row number, built in the caller's scratch
 * string; other cells come straight from the grid. Widths come from the options where given,
 * otherwise from text lengths computed once per column and cached.
 */
#include "core/export/gridsource.h"

#include "core/grid/cellcompare.h"
#include "core/parser/utility2.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace sq {
namespace {

// Pixels of one character of the grid's font and of the cell margins, for widths sized from
// the texts.
constexpr int CharacterPixels = 7;
constexpr int MarginPixels = 8;

} // namespace

GridTableSource::GridTableSource(const GridTable& grid, GridSourceOptions options)
    : m_grid(grid), m_options(std::move(options))
{
    // Collected once, so check marks changed after construction do not change the rows written.
    if (m_options.checkedOnly) {
        for (const RowId row : m_grid.shownRows())
            if (m_grid.isChecked(row))
                m_checkedRows.push_back(row);
    }
    // A zero width means not computed yet; a computed width is always at least MarginPixels, so it
    // is never mistaken for zero.
    m_fittedWidths.assign(static_cast<std::size_t>(m_grid.columnCount()), 0);
}

RowId GridTableSource::dataRow(std::size_t row) const
{
    // Row 1 maps to m_checkedRows[0] or shown row 0; row must lie in 1 to rowCount()−1.
    return m_options.checkedOnly ? m_checkedRows[row - 1] : m_grid.shownRow(row - 1);
}

std::size_t GridTableSource::rowCount() const
{
    // The extra row is the caption row, so a grid with no data rows still has a rowCount of 1.
    return 1 + (m_options.checkedOnly ? m_checkedRows.size() : m_grid.shownRowCount());
}

int GridTableSource::columnCount() const
{
    return m_grid.columnCount();
}

std::string_view GridTableSource::text(std::size_t row, int column, std::string& scratch) const
{
    if (row == 0)
        return m_grid.caption(column);
    const RowId id = dataRow(row);
    if (column > 0)
        return m_grid.cellText(id, column);
    // The row number as the grid shows it, in parentheses while the row is checked.
    const bool checked = m_grid.isChecked(id);
    char digits[16];
    // to_chars writes no terminator, so end marks where the digits stop; a checked row 12 gives
    // "(12)".
    const auto end = std::to_chars(digits, digits + sizeof digits, m_grid.rowNumber(id)).ptr;
    scratch.clear();
    if (checked)
        scratch += '(';
    scratch.append(digits, end);
    if (checked)
        scratch += ')';
    // The view points into scratch and holds only until scratch is next changed.
    return scratch;
}

std::optional<double> GridTableSource::number(std::size_t row, int column) const
{
    // Captions are texts, and row numbers are labels of their rows, never compared.
    if (row == 0 || column == 0)
        return std::nullopt;
    const std::string_view text = m_grid.cellText(dataRow(row), column);
    if (text.empty())
        return std::nullopt;
    const GridFormats& formats = m_grid.formats();
    CellValue value;
    // Report spellings are rewritten into the form ReadCellValue reads before the value is taken.
    if (formats.reportSpelling) {
        const std::string rewritten =
            NormalizeNumberOrDate(NormalizeMode::DateOrNumber, text, formats.program, formats.swapped);
        value = ReadCellValue(rewritten, formats.program);
    } else {
        value = ReadCellValue(text, formats.program);
    }
    // Texts that do not read as a number, dates included, give no number.
    if (value.kind != CellKind::Number)
        return std::nullopt;
    return value.value;
}

CellLook GridTableSource::look(std::size_t row, int column) const
{
    if (row == 0)
        return m_options.captionLook;
    if (column == 0)
        return m_options.rowNumberLook;
    CellLook look = m_options.dataLook;
    look.background = m_grid.GroupColour(dataRow(row));
    return look;
}

int GridTableSource::columnWidth(int column) const
{
    const auto index = static_cast<std::size_t>(column);
    if (index < m_options.columnWidths.size())
        return m_options.columnWidths[index];
    return fittedWidth(column);
}

int GridTableSource::fittedWidth(int column) const
{
    // at() throws for a column outside the grid.
    int& width = m_fittedWidths.at(static_cast<std::size_t>(column));
    if (width == 0) {
        const std::size_t longest = std::max(m_grid.longestText(column), m_grid.caption(column).size());
        // The length is capped at 255 characters. A longest text of 40 gives 40·7+8 = 288 pixels,
        // and one of 300 gives 255·7+8 = 1793.
        width = static_cast<int>(std::min<std::size_t>(longest, 255)) * CharacterPixels + MarginPixels;
    }
    return width;
}

} // namespace sq
