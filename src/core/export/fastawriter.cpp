/*
 * Opens an ExportFile, appends one FASTA record per qualifying shown row, and finishes the file.
 * It returns the count of records appended, or the failure from open or finish.
 */
#include "core/export/fastawriter.h"

#include "core/export/exportfile.h"
#include "core/grid/fastarecord.h"

namespace sq {
Expected<std::size_t> WriteFasta(const GridTable& grid, int sequenceDisplayColumn, bool checkedOnly,
                                 const std::string& path)
{
    ExportFile out(path);
    if (auto opened = out.open(); !opened)
        return opened.error();
    std::size_t written = 0;
    std::string record;
    // Column 0 is excluded. A column out of range writes no records, yet the file is still
    // finished and 0 is returned.
    if (sequenceDisplayColumn > 0 && sequenceDisplayColumn < grid.columnCount()) {
        for (const RowId row : grid.shownRows()) {
            // Stops at the first write failure; finish() then reports it.
            if (out.failed())
                break;
            const std::string_view sequence = grid.cellText(row, sequenceDisplayColumn);
            if (sequence.empty() || (checkedOnly && !grid.isChecked(row)))
                continue;
            record.clear();
            AppendFastaRecord(record, grid, row, sequence, FastaHeaderCells::OneLineThreeFields);
            out.write(record);
            ++written;
        }
    }
    if (auto finished = out.finish(); !finished)
        return finished.error();
    return written;
}

} // namespace sq
