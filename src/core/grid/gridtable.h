#pragma once
// The table behind one results grid: captions, data cells, the display order of columns, the
// shown rows in display order, a check mark, a row number and a group colour per row, the
// current cell and the selection, and every operation the results window performs on them
// (filter, multi-key sort, grouping, check commands). It holds no Qt type: the view in
// gui/viewer only draws it and forwards input.
//
// Coordinates. Stored rows (RowId) are numbered 0.. in load order and never move; the display
// order and the filter only produce vectors of row indices. Shown indices count the shown rows
// 0.. in display order; grid rows (GridCell, CellRange) count the caption row as 0, so grid
// row r is shown index r - 1. Display columns count the row-number column as 0 and the data
// columns 1.. in their current order; a moved column keeps its stored cells.

#include "core/base/formats.h"
#include "core/grid/cellkeys.h"
#include "core/grid/columnstore.h"
#include "core/grid/gridtypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

// How cell texts are read as numbers and dates.
struct GridFormats
{
    FormatSettings program; // sorting compares numbers and dates under these settings
    FormatSettings swapped; // the other decimal convention, for rewriting report spellings
    FormatSettings locale;  // the filter's comparisons read numbers and dates under these
    // The cells hold numbers and dates as the report wrote them (the parse ran without
    // regional conversion): sorting rewrites each text into `program` before comparing.
    bool reportSpelling = false;
};

// One key of a multi-key sort: a data column (stored index, so it follows moves) and a direction.
struct SortKey
{
    int storedColumn = 0;
    bool ascending = true;
    friend bool operator==(const SortKey&, const SortKey&) = default;
};

class GridTable final
{
public:
    // captions: the data column captions in load order (the texts the caption row shows).
    explicit GridTable(std::vector<std::string> captions, GridFormats formats = {});
    ~GridTable();
    GridTable(const GridTable&) = delete;
    GridTable& operator=(const GridTable&) = delete;
    GridTable(GridTable&&) noexcept;
    GridTable& operator=(GridTable&&) noexcept;

    // ---- Columns ------------------------------------------------------------------------
    // Number of grid columns, the row-number column included.
    [[nodiscard]] int columnCount() const noexcept;
    // Caption of a display column; column 0 has the empty caption.
    [[nodiscard]] const std::string& caption(int displayColumn) const;
    // Leftmost (or rightmost) display column whose caption equals the text exactly; -1 if none.
    [[nodiscard]] int findColumn(std::string_view caption, bool rightmost = false) const;
    [[nodiscard]] int storedColumn(int displayColumn) const;
    [[nodiscard]] int displayColumn(int storedColumn) const;
    // Moves a data column from one display position to another (both 1..); the columns between
    // shift by one. Refused (false) for column 0 or positions out of range.
    bool moveColumn(int fromDisplay, int toDisplay);

    // ---- Loading ------------------------------------------------------------------------
    void reserveRows(std::size_t rows);
    // Hands the columns' new arenas to the prefetcher while rows are appended (none: stop).
    void setArenaPrefetcher(ArenaPrefetcher* prefetcher) noexcept;
    // Appends a data row with its cells in load (stored) column order; missing cells are
    // empty, extra cells are ignored. The row is shown last, unchecked, white, and numbered
    // with its stored position + 1. The texts are copied into the table's column arenas, so
    // the caller may release its own strings at once.
    RowId appendRow(std::span<const std::string_view> cells);
    RowId appendRow(std::span<const std::string> cells);
    // Declares the aligned-sequence columns (stored indices in query, consensus, subject
    // order, -1 where absent) made from the alignment column's text: rows appended from now on
    // whose sequences read back equal from their alignment text keep them only there (see
    // alignedsequences.h); every reader still sees the same texts.
    void deriveAlignedSequences(int alignmentColumn, std::array<int, 3> sequenceColumns);

    // ---- Rows and cells -----------------------------------------------------------------
    [[nodiscard]] std::size_t rowCount() const noexcept; // every data row, shown or hidden
    [[nodiscard]] std::size_t shownRowCount() const noexcept;
    [[nodiscard]] RowId shownRow(std::size_t shownIndex) const;
    [[nodiscard]] std::span<const RowId> shownRows() const noexcept;
    // Shown index of a stored row; nothing while the row is hidden.
    [[nodiscard]] std::optional<std::size_t> shownIndexOf(RowId row) const;
    [[nodiscard]] bool isHidden(RowId row) const;
    // Text of a data cell (display column 1..); column 0 gives an empty view (see rowNumberText).
    [[nodiscard]] std::string_view cellText(RowId row, int displayColumn) const;
    // The text the grid shows in any column, the row-number column included.
    [[nodiscard]] std::string displayText(RowId row, int displayColumn) const;
    // Column-0 text of a row: its number, in parentheses while the row is checked.
    [[nodiscard]] std::string rowNumberText(RowId row) const;
    [[nodiscard]] std::uint32_t rowNumber(RowId row) const;
    // Length in bytes of the longest text of a display column over the shown rows (caption
    // excluded); the view sizes columns with it.
    [[nodiscard]] std::size_t longestText(int displayColumn) const;

    // ---- Row numbers and check marks ----------------------------------------------------
    // Numbers the shown rows 1, 2, 3 ... in display order; hidden rows keep their numbers.
    void renumberShownRows();
    [[nodiscard]] bool isChecked(RowId row) const;
    void setChecked(RowId row, bool checked);
    // The single check of a click on a row-number cell: toggles the row; returns the new state.
    bool toggleChecked(RowId row);
    // Shown rows that are checked (the "Selected:" counter's first figure).
    [[nodiscard]] std::size_t checkedShownCount() const;
    // Every checked row, shown or hidden, in display order.
    [[nodiscard]] std::vector<RowId> checkedRows() const;
    // Checks or unchecks the selected rows (see selectedRows); returns how many rows it set.
    std::size_t checkSelection(bool checked);
    // Checks or unchecks every shown row whose group colour is the colour of a selected row.
    std::size_t checkSelectedGroups(bool checked);
    // Checks or unchecks every shown row; hidden rows keep their state.
    void checkAllShown(bool checked);

    // ---- Group colours ------------------------------------------------------------------
    [[nodiscard]] Rgb GroupColour(RowId row) const;
    void setGroupColour(RowId row, Rgb colour);
    // Number of distinct group colours among the shown rows (the filtered group count).
    [[nodiscard]] std::size_t shownColourCount() const;

    // ---- Current cell and selection -----------------------------------------------------
    // The current cell in grid coordinates; the current row follows its data when rows are
    // sorted. Without shown rows the current cell is (0, column).
    [[nodiscard]] GridCell currentCell() const;
    void setCurrentCell(GridCell cell);
    [[nodiscard]] std::optional<RowId> currentRow() const noexcept;
    // The selection as the view hands it over (grid coordinates); empty means the current cell.
    void setSelection(std::vector<CellRange> ranges);
    [[nodiscard]] const std::vector<CellRange>& selection() const noexcept;
    // The selection the commands act on: the ranges, or the current cell when there are none.
    [[nodiscard]] std::vector<CellRange> effectiveSelection() const;
    // The shown indices of the selected rows: the rows with a selected cell in the leftmost
    // data column that has any selected cell among the shown rows; in display order.
    [[nodiscard]] std::vector<std::size_t> selectedRows() const;
    [[nodiscard]] bool isSelected(std::size_t gridRow, int displayColumn) const;

    // ---- Filter -------------------------------------------------------------------------
    // Sets the one filter entry (display column, 0 for the row-number column, and condition)
    // and hides every data row whose cell does not match; replaces an active filter. The
    // condition is the text of the condition box: its "_" wildcards become "?" here.
    void applyFilter(int displayColumn, std::string_view condition);
    // The filter to checked rows: the row-number column with the condition "(*".
    void applyCheckedFilter();
    // Switches the filter off and shows every hidden row again, in its old place.
    void removeFilter();
    [[nodiscard]] bool filterActive() const noexcept;
    [[nodiscard]] int filterColumn() const noexcept; // display column of the last filter entry
    [[nodiscard]] const std::string& filterCondition() const noexcept;

    // ---- Sorting ------------------------------------------------------------------------
    void clearSortKeys();
    void addSortKey(int displayColumn, bool ascending);
    [[nodiscard]] const std::vector<SortKey>& sortKeys() const noexcept;
    // Sorts the shown rows by the keys (stable; blank cells last in either direction; hidden
    // rows keep their places among them). The current row stays on its data.
    void sort();
    // A click on a caption cell: without shift, reverses the only key when it is this column,
    // else makes this column the only key ascending; with shift, appends the column ascending
    // or reverses it when it is a key already. Then sorts. Refused (false) for column 0 or
    // with fewer than two shown rows.
    bool captionClickSort(int displayColumn, bool shift);

    // The comparison of two stored rows in one stored column, as the sort uses it (-1, 0, 1;
    // blank cells greater than any text).
    [[nodiscard]] int compareCells(int storedColumn, RowId a, RowId b) const;
    [[nodiscard]] const GridFormats& formats() const noexcept;
    // Bytes held by the cells and the per-row state (read sort keys excluded), for figures.
    [[nodiscard]] std::size_t memoryBytes() const noexcept;

private:
    [[nodiscard]] const CellKeys& keysOf(int storedColumn) const;
    void releaseUnusedKeys();
    void checkRoomForRow() const;
    void appendCells(std::span<const std::string_view> cells);
    RowId appendRowState();
    [[nodiscard]] int storedOrThrow(int displayColumn) const;
    void rebuildShown();
    [[nodiscard]] std::optional<int> selectedRowColumn() const;
    void filterRows(int storedColumn, const std::string& condition);

    std::vector<std::string> m_captions; // stored order; m_captions[0] is column 0's ""
    std::vector<int> m_displayToStored;  // display column -> stored data column (0-based)
    std::vector<ColumnStore> m_columns;  // stored data columns; never resized after construction
    int m_alignmentColumn = -1;          // stored column the sequence columns derive from
    std::array<int, 3> m_sequenceColumns{-1, -1, -1};
    std::vector<std::string_view> m_cellViews; // a row of strings as views
    GridFormats m_formats;
    mutable std::vector<std::unique_ptr<CellKeys>> m_keys; // per stored column, built on first use

    std::vector<RowId> m_order;            // every row in display order
    std::vector<RowId> m_shown;            // shown rows in display order
    std::vector<std::uint32_t> m_position; // stored row -> index in m_shown, or NotShown
    std::vector<std::uint8_t> m_hidden;    // stored row -> hidden by the filter
    std::vector<std::uint32_t> m_number;   // stored row -> row number
    std::vector<std::uint8_t> m_checked;
    std::vector<Rgb> m_colour;

    std::optional<RowId> m_currentRow;
    int m_currentColumn = 1;
    std::vector<CellRange> m_selection;

    bool m_filterActive = false;
    int m_filterStoredColumn = -1; // -1: the row-number column
    std::string m_filterCondition;
    std::vector<SortKey> m_sortKeys;
};

} // namespace sq
