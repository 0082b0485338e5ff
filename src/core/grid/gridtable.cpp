/*
 * Holds a results grid: cell texts live column by column in ColumnStore objects, while per-row
 * state (display order, shown position, hidden flag, row number, check mark, group colour) sits in
 * parallel vectors indexed by RowId. Display columns map to stored columns through
 * m_displayToStored, whose entry 0 is -1 for the row-number column. m_shown lists the shown rows
 * in display order, and m_position maps each row back to its index there, or NotShown. Grid
 * coordinates put the caption on row 0 and shown row i on row i + 1. Appending a row drops every
 * cached sort key.
 */
#include "core/grid/gridtable.h"

#include "core/grid/alignedsequences.h"
#include "core/grid/rownumber.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace sq {
namespace {

// Marks rows that have no place in m_shown; it also bounds the row count in checkRoomForRow, so no
// real position can ever equal it.
constexpr std::uint32_t NotShown = UINT32_MAX;

// Packs a colour into one integer so colours can be counted in an unordered_set; for example red
// 1, green 2, blue 3 gives 0x010203.
std::uint32_t packColour(Rgb colour) noexcept
{
    return (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

// Part 0 is the query, part 1 the consensus and any other part the subject, matching the index
// order of m_sequenceColumns.
const std::string& sequencePart(const AlignedSequences& sequences, std::size_t part)
{
    return part == 0 ? sequences.query : (part == 1 ? sequences.consensus : sequences.subject);
}

} // namespace

// For captions {"A","B"} this builds m_captions {"", "A", "B"} and m_displayToStored {-1, 0, 1},
// so stored column c has its caption at index c + 1 and the row-number column gets the empty
// caption.
GridTable::GridTable(std::vector<std::string> captions, GridFormats formats)
    : m_columns(captions.size()), m_formats(std::move(formats)), m_keys(captions.size())
{
    m_captions.reserve(captions.size() + 1);
    m_captions.emplace_back();
    m_displayToStored.push_back(-1);
    for (std::size_t c = 0; c < captions.size(); ++c) {
        m_captions.push_back(std::move(captions[c]));
        m_displayToStored.push_back(static_cast<int>(c));
    }
}

GridTable::~GridTable() = default;
GridTable::GridTable(GridTable&&) noexcept = default;
GridTable& GridTable::operator=(GridTable&&) noexcept = default;

// ---- Columns ------------------------------------------------------------------------------

int GridTable::columnCount() const noexcept
{
    return static_cast<int>(m_displayToStored.size());
}

const std::string& GridTable::caption(int displayColumn) const
{
    // Display column 0 maps to -1 and so reads the empty caption at index 0; a display column out
    // of range throws from at().
    return m_captions[static_cast<std::size_t>(storedColumn(displayColumn) + 1)];
}

int GridTable::findColumn(std::string_view text, bool rightmost) const
{
    // Starts at -1, which is returned when no data column has this exact caption; display column 0
    // is never tested.
    int found = -1;
    for (int c = 1; c < columnCount(); ++c) {
        if (caption(c) != text)
            continue;
        found = c;
        if (!rightmost)
            break;
    }
    return found;
}

int GridTable::storedColumn(int displayColumn) const
{
    return m_displayToStored.at(static_cast<std::size_t>(displayColumn));
}

int GridTable::displayColumn(int stored) const
{
    // A linear search; the result is -1 for an unknown stored column, and 0 when stored is -1.
    const auto at = std::find(m_displayToStored.begin(), m_displayToStored.end(), stored);
    return at == m_displayToStored.end() ? -1 : static_cast<int>(at - m_displayToStored.begin());
}

int GridTable::storedOrThrow(int displayColumn) const
{
    const int stored = storedColumn(displayColumn);
    // Display column 0 maps to -1 and throws here; a column out of range has already thrown in
    // storedColumn.
    if (stored < 0)
        throw std::out_of_range("GridTable: the row-number column has no cells");
    return stored;
}

bool GridTable::moveColumn(int fromDisplay, int toDisplay)
{
    const int last = columnCount() - 1;
    if (fromDisplay < 1 || toDisplay < 1 || fromDisplay > last || toDisplay > last)
        return false;
    const auto from = m_displayToStored.begin() + fromDisplay;
    const auto to = m_displayToStored.begin() + toDisplay;
    // Moves one stored column to toDisplay and shifts the columns in between by one place. For
    // example, moving 1 to 3 in {-1,0,1,2} gives {-1,1,2,0}. Column 0 can never move.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    return true;
}

// ---- Loading ------------------------------------------------------------------------------

void GridTable::reserveRows(std::size_t rows)
{
    for (ColumnStore& column : m_columns)
        column.reserve(rows);
    m_order.reserve(rows);
    m_shown.reserve(rows);
    m_position.reserve(rows);
    m_hidden.reserve(rows);
    m_number.reserve(rows);
    m_checked.reserve(rows);
    m_colour.reserve(rows);
}

void GridTable::setArenaPrefetcher(ArenaPrefetcher* prefetcher) noexcept
{
    for (ColumnStore& column : m_columns)
        column.setArenaPrefetcher(prefetcher);
}

RowId GridTable::appendRow(std::span<const std::string_view> cells)
{
    // The room check runs before any cell is appended, so a rejected row leaves every column
    // unchanged.
    checkRoomForRow();
    appendCells(cells);
    return appendRowState();
}

RowId GridTable::appendRow(std::span<const std::string> cells)
{
    checkRoomForRow();
    // Reuses one member buffer of views into the caller's strings; the views are only used during
    // this call.
    m_cellViews.assign(cells.begin(), cells.end());
    appendCells(m_cellViews);
    return appendRowState();
}

// Arguments are stored column indices. Each accepted sequence column gets a deriver that rebuilds
// its text from the alignment text of the same row. A column is skipped when it is out of range,
// is the alignment column, or is already used by another part. Only rows appended afterwards are
// checked for derivation.
void GridTable::deriveAlignedSequences(int alignmentColumn, std::array<int, 3> sequenceColumns)
{
    const auto valid = [this](int column) {
        return column >= 0 && static_cast<std::size_t>(column) < m_columns.size();
    };
    if (!valid(alignmentColumn))
        return;
    // Set even when no sequence column is accepted.
    m_alignmentColumn = alignmentColumn;
    const ColumnStore* alignment = &m_columns[static_cast<std::size_t>(alignmentColumn)];
    for (std::size_t part = 0; part < sequenceColumns.size(); ++part) {
        const int column = sequenceColumns[part];
        const bool taken =
            std::find(m_sequenceColumns.begin(), m_sequenceColumns.end(), column) != m_sequenceColumns.end();
        if (!valid(column) || column == alignmentColumn || taken)
            continue;
        m_sequenceColumns[part] = column;
        m_columns[static_cast<std::size_t>(column)].setDeriver(
            [alignment, part](std::size_t row, std::string& text) {
                AlignedSequences sequences;
                DeriveAlignedSequences(alignment->text(row), sequences);
                text = sequencePart(sequences, part);
            });
    }
}

// Appends one row's texts to the column arenas (missing cells are empty); aligned sequences
// that read back equal from the row's alignment text are derived, not stored.
void GridTable::appendCells(std::span<const std::string_view> cells)
{
    std::array<bool, 3> derived{};
    const auto alignment = static_cast<std::size_t>(m_alignmentColumn);
    if (m_alignmentColumn >= 0 && alignment < cells.size()) {
        std::array<std::string_view, 3> texts;
        for (std::size_t part = 0; part < texts.size(); ++part) {
            const auto column = static_cast<std::size_t>(m_sequenceColumns[part]);
            if (m_sequenceColumns[part] >= 0 && column < cells.size())
                texts[part] = cells[column];
        }
        // Tells, per part, whether the alignment text reproduces the given sequence text exactly.
        derived = MatchAlignedSequences(cells[alignment], texts);
        for (std::size_t part = 0; part < derived.size(); ++part) {
            const auto column = static_cast<std::size_t>(m_sequenceColumns[part]);
            // A part whose column is unset or missing from this short row cannot be derived.
            derived[part] = derived[part] && m_sequenceColumns[part] >= 0 && column < cells.size();
        }
    }
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const std::string_view text = c < cells.size() ? cells[c] : std::string_view();
        const auto part = std::find(m_sequenceColumns.begin(), m_sequenceColumns.end(), static_cast<int>(c));
        // A derived cell keeps only its length; its text comes back through the column's deriver.
        if (part != m_sequenceColumns.end() &&
            derived[static_cast<std::size_t>(part - m_sequenceColumns.begin())])
            m_columns[c].appendDerived(text.size());
        else
            m_columns[c].append(text);
    }
}

void GridTable::checkRoomForRow() const
{
    // Keeps every row index and every position below NotShown, since m_position stores 32-bit
    // positions.
    if (m_order.size() >= NotShown - 1)
        throw std::length_error("GridTable: too many rows");
}

RowId GridTable::appendRowState()
{
    // Row ids follow append order: the new row's id is the row count before the append.
    const auto row = static_cast<RowId>(m_order.size());
    m_order.push_back(row);
    // The new row is placed shown and unhidden at the end of the display order; an active filter
    // is not applied to it.
    m_position.push_back(static_cast<std::uint32_t>(m_shown.size()));
    m_shown.push_back(row);
    m_hidden.push_back(0);
    // Row numbers start at 1 in append order.
    m_number.push_back(row + 1);
    m_checked.push_back(0);
    m_colour.push_back(White);
    // The cached sort keys no longer cover every row; keysOf rebuilds them when they are next
    // needed.
    for (auto& keys : m_keys)
        keys.reset();
    return row;
}

// ---- Rows and cells -----------------------------------------------------------------------

std::size_t GridTable::rowCount() const noexcept
{
    return m_order.size();
}

std::size_t GridTable::shownRowCount() const noexcept
{
    return m_shown.size();
}

RowId GridTable::shownRow(std::size_t shownIndex) const
{
    return m_shown.at(shownIndex);
}

std::span<const RowId> GridTable::shownRows() const noexcept
{
    return m_shown;
}

std::optional<std::size_t> GridTable::shownIndexOf(RowId row) const
{
    // at() throws for a row id past the end; hidden rows give nullopt.
    const std::uint32_t position = m_position.at(row);
    if (position == NotShown)
        return std::nullopt;
    return position;
}

bool GridTable::isHidden(RowId row) const
{
    return m_hidden.at(row) != 0;
}

std::string_view GridTable::cellText(RowId row, int displayColumn) const
{
    const int stored = storedColumn(displayColumn);
    // The row-number column has no stored text; displayText formats it instead.
    if (stored < 0)
        return {};
    return m_columns[static_cast<std::size_t>(stored)].text(row);
}

std::string GridTable::displayText(RowId row, int displayColumn) const
{
    if (displayColumn == 0)
        return rowNumberText(row);
    return std::string(cellText(row, displayColumn));
}

std::string GridTable::rowNumberText(RowId row) const
{
    return FormatRowNumber(std::to_string(m_number.at(row)), m_checked.at(row) != 0);
}

std::uint32_t GridTable::rowNumber(RowId row) const
{
    return m_number.at(row);
}

std::size_t GridTable::longestText(int displayColumn) const
{
    std::size_t longest = 0;
    if (displayColumn == 0) {
        // The longest row number, with its parentheses when it is checked.
        for (RowId row : m_shown) {
            const std::size_t digits = std::to_string(m_number[row]).size();
            longest = std::max(longest, digits + (m_checked[row] != 0 ? 2 : 0));
        }
        return longest;
    }
    const ColumnStore& column = m_columns[static_cast<std::size_t>(storedOrThrow(displayColumn))];
    if (m_shown.size() == column.size())
        return column.longest(); // every row is shown
    // Otherwise only the shown rows are measured, so hidden long texts do not widen the column.
    for (RowId row : m_shown)
        longest = std::max(longest, column.text(row).size());
    return longest;
}

// ---- Row numbers and check marks ----------------------------------------------------------

void GridTable::renumberShownRows()
{
    // Numbers follow the current display order of the shown rows; hidden rows keep the numbers
    // they had.
    for (std::size_t i = 0; i < m_shown.size(); ++i)
        m_number[m_shown[i]] = static_cast<std::uint32_t>(i + 1);
}

bool GridTable::isChecked(RowId row) const
{
    return m_checked.at(row) != 0;
}

void GridTable::setChecked(RowId row, bool checked)
{
    m_checked.at(row) = checked ? 1 : 0;
}

bool GridTable::toggleChecked(RowId row)
{
    setChecked(row, !isChecked(row));
    return isChecked(row);
}

std::size_t GridTable::checkedShownCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_shown.begin(), m_shown.end(), [this](RowId row) { return m_checked[row] != 0; }));
}

std::vector<RowId> GridTable::checkedRows() const
{
    std::vector<RowId> rows;
    // Walks m_order, so the result is in display order and includes checked rows that are hidden.
    std::copy_if(m_order.begin(), m_order.end(), std::back_inserter(rows),
                 [this](RowId row) { return m_checked[row] != 0; });
    return rows;
}

std::size_t GridTable::checkSelection(bool checked)
{
    // The indices are 0-based positions in m_shown.
    const std::vector<std::size_t> rows = selectedRows();
    for (std::size_t shownIndex : rows)
        setChecked(m_shown[shownIndex], checked);
    return rows.size();
}

std::size_t GridTable::checkSelectedGroups(bool checked)
{
    // A group is the set of rows that share a colour. Every shown row whose colour matches that of
    // any selected row is set, and each one is counted, including rows already in that state.
    std::unordered_set<std::uint32_t> colours;
    for (std::size_t shownIndex : selectedRows())
        colours.insert(packColour(m_colour[m_shown[shownIndex]]));
    std::size_t changed = 0;
    for (RowId row : m_shown) {
        if (colours.contains(packColour(m_colour[row]))) {
            setChecked(row, checked);
            ++changed;
        }
    }
    return changed;
}

void GridTable::checkAllShown(bool checked)
{
    for (RowId row : m_shown)
        m_checked[row] = checked ? 1 : 0;
}

// ---- Group colours ------------------------------------------------------------------------

Rgb GridTable::GroupColour(RowId row) const
{
    return m_colour.at(row);
}

void GridTable::setGroupColour(RowId row, Rgb colour)
{
    m_colour.at(row) = colour;
}

std::size_t GridTable::shownColourCount() const
{
    std::unordered_set<std::uint32_t> colours;
    for (RowId row : m_shown)
        colours.insert(packColour(m_colour[row]));
    return colours.size();
}

// ---- Current cell and selection -----------------------------------------------------------

GridCell GridTable::currentCell() const
{
    const std::optional<RowId> row = currentRow();
    // Uses currentRow, which only returns a shown row, so the position is never NotShown; the row
    // is 0 when no row is shown.
    return {row ? m_position[*row] + std::size_t{1} : 0, m_currentColumn};
}

void GridTable::setCurrentCell(GridCell cell)
{
    // Row 0 or a row past the shown rows clears the stored row, so currentRow falls back to the
    // first shown row; the column is clamped to the column range.
    if (cell.row >= 1 && cell.row <= m_shown.size())
        m_currentRow = m_shown[cell.row - 1];
    else
        m_currentRow.reset();
    m_currentColumn = std::clamp(cell.column, 0, std::max(0, columnCount() - 1));
}

std::optional<RowId> GridTable::currentRow() const noexcept
{
    // The row id is kept across filtering and sorting; once that row is hidden, the first shown
    // row stands in for it.
    if (m_currentRow && m_position[*m_currentRow] != NotShown)
        return m_currentRow;
    if (!m_shown.empty())
        return m_shown.front();
    return std::nullopt;
}

void GridTable::setSelection(std::vector<CellRange> ranges)
{
    m_selection = std::move(ranges);
}

const std::vector<CellRange>& GridTable::selection() const noexcept
{
    return m_selection;
}

std::vector<CellRange> GridTable::effectiveSelection() const
{
    if (!m_selection.empty())
        return m_selection;
    // With no explicit selection the current cell alone counts, and nothing counts when it lies on
    // the caption row.
    const GridCell current = currentCell();
    if (current.row == 0)
        return {};
    return {CellRange{current.row, current.row, current.column, current.column}};
}

bool GridTable::isSelected(std::size_t gridRow, int displayColumn) const
{
    if (m_selection.empty())
        return currentCell() == GridCell{gridRow, displayColumn} && gridRow > 0;
    return std::any_of(m_selection.begin(), m_selection.end(),
                       [&](const CellRange& range) { return range.contains(gridRow, displayColumn); });
}

std::optional<int> GridTable::selectedRowColumn() const
{
    std::optional<int> column;
    // Clips each range to data rows 1 through the shown count and to data columns, then keeps the
    // leftmost column left. For example, ranges over columns 0–2 and 3–4 give max(0,1) = 1 and 3,
    // so the result is 1.
    for (const CellRange& range : effectiveSelection()) {
        const std::size_t top = std::max<std::size_t>(range.top, 1);
        const std::size_t bottom = std::min(range.bottom, m_shown.size());
        const int left = std::max(range.left, 1);
        if (top > bottom || left > std::min(range.right, columnCount() - 1))
            continue;
        column = column ? std::min(*column, left) : left;
    }
    return column;
}

std::vector<std::size_t> GridTable::selectedRows() const
{
    // Only ranges that cover that column contribute rows. For example, a range of rows 2–4 marks
    // indices 1, 2 and 3.
    const std::optional<int> column = selectedRowColumn();
    if (!column)
        return {};
    // Marking a flag per shown row removes duplicates where ranges overlap and yields the indices
    // in ascending order.
    std::vector<std::uint8_t> marked(m_shown.size(), 0);
    for (const CellRange& range : effectiveSelection()) {
        if (*column < range.left || *column > range.right)
            continue;
        const std::size_t bottom = std::min(range.bottom, m_shown.size());
        for (std::size_t row = std::max<std::size_t>(range.top, 1); row <= bottom; ++row)
            marked[row - 1] = 1;
    }
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < marked.size(); ++i)
        if (marked[i] != 0)
            rows.push_back(i);
    return rows;
}

const GridFormats& GridTable::formats() const noexcept
{
    return m_formats;
}

std::size_t GridTable::memoryBytes() const noexcept
{
    std::size_t bytes = 0;
    for (const ColumnStore& column : m_columns)
        bytes += column.memoryBytes();
    // Counts reserved capacity rather than used size. m_hidden and m_checked hold one byte per
    // entry, so their capacities are added as bytes.
    bytes += (m_order.capacity() + m_shown.capacity()) * sizeof(RowId);
    bytes += (m_position.capacity() + m_number.capacity()) * sizeof(std::uint32_t);
    bytes += m_hidden.capacity() + m_checked.capacity() + m_colour.capacity() * sizeof(Rgb);
    return bytes;
}

} // namespace sq
