#pragma once
// FASTA export of one aligned-sequence column of a results grid.

#include "core/grid/gridtable.h"
#include "core/platform/expected.h"

#include <cstddef>
#include <string>

namespace sq {

// For every shown data row in display order (only checked ones when asked) whose cell in the
// sequence column is not empty: ">" + data columns 1, 2 and 3 joined by "___" (line breaks
// removed), then the sequence on one line; lines end with CR LF. Returns the sequences
// written. A failure carries the I/O error number and "Rewrite: ", "Writeln: " or
// "CloseFile: " + path as its message; the file is deleted then.
[[nodiscard]] Expected<std::size_t> WriteFasta(const GridTable& grid, int sequenceDisplayColumn,
                                               bool checkedOnly, const std::string& path);

} // namespace sq
