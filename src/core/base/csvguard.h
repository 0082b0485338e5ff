#pragma once
// CSV files are opened by spreadsheets, which run a cell that looks like a formula. A cell of
// free text (a title, a name, a statistic's text) that begins like one is written with a
// leading apostrophe, which spreadsheets read as "this is text". What BLAST spells itself
// (aligned sequences and their consensus, frames, strands, positions, numbers) is never
// guarded: the cell holds the report's text exactly. Which cells are guarded is the writer's
// decision, made by the column's role (and per cell where a column holds numbers); the
// apostrophe itself is written by AppendCsvCell.

#include "core/base/csvcell.h"

#include <string_view>

namespace sq {

// True for a text that a spreadsheet would read as a formula: it begins with "=", "+", "-" or
// "@" ("-2+3" is one as much as "=2+3").
[[nodiscard]] bool LooksLikeFormula(std::string_view text) noexcept;

// The guard of one cell: the apostrophe when the writer guards the cell and its text looks
// like a formula.
[[nodiscard]] CsvGuard FormulaGuard(std::string_view text, bool guardedCell) noexcept;

} // namespace sq
