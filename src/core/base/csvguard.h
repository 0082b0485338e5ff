#pragma once
// CSV files are opened by spreadsheets, which run a cell that looks like a formula. A text
// cell that begins like one is written with a leading apostrophe, which spreadsheets read as
// "this is text"; numbers and BLAST's own spellings ("+1 / -2", "-3") stay as they are.
// Which cells are guarded is the writer's decision, made per column (and per cell where a
// column holds numbers); the apostrophe itself is written by AppendCsvCell.

#include "core/base/csvcell.h"

#include <string_view>

namespace sq {

// True for a text that a spreadsheet would read as a formula: it begins with "=" or "@", or
// with "+" or "-" followed by something that is not a digit or a decimal point.
[[nodiscard]] bool LooksLikeFormula(std::string_view text) noexcept;

// The guard of one cell: the apostrophe when the writer guards the cell and its text looks
// like a formula.
[[nodiscard]] CsvGuard FormulaGuard(std::string_view text, bool guardedCell) noexcept;

} // namespace sq
