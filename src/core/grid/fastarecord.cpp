/*
 * Writes one FASTA record for a grid row: a header built from data columns 1 to 3, then the
 * sequence, each ended by CR LF.
 */
#include "core/grid/fastarecord.h"

#include "core/grid/gridtable.h"

#include <algorithm>

namespace sq {
namespace {

constexpr int HeaderColumns = 3;

void appendOneLine(std::string& out, std::string_view text)
{
    for (const char c : text)
        if (c != '\r' && c != '\n')
            out.push_back(c);
}

} // namespace

void AppendFastaRecord(std::string& out, const GridTable& grid, RowId row, std::string_view sequence,
                       FastaHeaderCells headerCells)
{
    const bool oneLine = headerCells == FastaHeaderCells::OneLineThreeFields;
    // Column 0 is not a data column. A 3-column grid gives two fields as they stand, while the
    // one-line form keeps three fields, as in ">A______".
    const int fields = oneLine ? HeaderColumns : std::min(HeaderColumns, grid.columnCount() - 1);
    out.push_back('>');
    for (int column = 1; column <= fields; ++column) {
        if (column > 1)
            out.append("___");
        if (column >= grid.columnCount())
            continue;
        if (oneLine)
            appendOneLine(out, grid.cellText(row, column));
        else
            out.append(grid.cellText(row, column));
    }
    out.append("\r\n").append(sequence).append("\r\n");
}

} // namespace sq
