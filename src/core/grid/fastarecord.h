#pragma once
// One FASTA record of a results grid row, as the FASTA export and the FASTA copy write it:
// ">" + the cells of data columns 1, 2 and 3 (display order) joined by "___", CR LF, then the
// sequence on one line, CR LF.

#include "core/grid/gridtypes.h"

#include <string>
#include <string_view>

namespace sq {

class GridTable;

// How the header takes its cells. The export writes a file that FASTA readers take, so its
// header is one line and always has three fields; the copy gives the cells as they stand.
enum class FastaHeaderCells
{
    AsTheyStand,        // the cells unchanged; only columns the grid has, so a narrow grid has fewer fields
    OneLineThreeFields, // CRs and LFs removed; a column the grid lacks gives an empty field
};

// Appends the record of a row whose sequence cell holds sequence.
void AppendFastaRecord(std::string& out, const GridTable& grid, RowId row, std::string_view sequence,
                       FastaHeaderCells headerCells);

} // namespace sq
