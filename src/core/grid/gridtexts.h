#pragma once
// Texts made from a results grid: the clipboard copy of the selected block, the FASTA copy of
// selected aligned sequences and the row key that identifies a row to its report window.

#include "core/grid/gridtypes.h"

#include <string>
#include <string_view>

namespace sq {

class GridTable;

// The selected block as tab-separated lines. The block is the bounding rectangle of the
// selection over the shown data rows and data columns (caption cells and hidden rows are
// never part of it). With more than one row every line ends with CR LF; a one-row block has
// no line end. A cell with a CR has its CRs turned into LFs and is put in double quotes; a
// cell with a closing markup tag loses its tags. Empty when nothing is selected.
[[nodiscard]] std::string CopyBlockText(const GridTable& grid);

// True for a column whose caption contains "Aligned Sequence" in any letter case.
[[nodiscard]] bool IsSequenceColumn(std::string_view caption);

// The FASTA copy of the selection: for the leftmost sequence column with selected non-empty
// cells, per such shown row from top to bottom a line ">" + data columns 1, 2 and 3 (display
// order) joined by "___", then the sequence; every line ends with CR LF. Empty when none.
[[nodiscard]] std::string FastaText(const GridTable& grid);

// True when the FASTA copy would produce text (enables the menu item).
[[nodiscard]] bool HasFastaSelection(const GridTable& grid);

// The row key: the first 100 characters of every data cell of the row, columns 1 to the last
// in display order, with no separator.
[[nodiscard]] std::string RowKey(const GridTable& grid, RowId row);

} // namespace sq
