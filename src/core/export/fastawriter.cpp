#include "core/export/fastawriter.h"

#include "core/export/exportfile.h"

namespace sq {
namespace {

// A header field: the cell of a display column with its line breaks removed.
void writeHeaderField(ExportFile& out, const GridTable& grid, RowId row, int column)
{
    if (column >= grid.columnCount())
        return;
    for (const char c : grid.cellText(row, column))
        if (c != '\r' && c != '\n')
            out.put(c);
}

} // namespace

Expected<std::size_t> WriteFasta(const GridTable& grid, int sequenceDisplayColumn, bool checkedOnly,
                                 const std::string& path)
{
    ExportFile out(path);
    if (auto opened = out.open(); !opened)
        return opened.error();
    std::size_t written = 0;
    if (sequenceDisplayColumn > 0 && sequenceDisplayColumn < grid.columnCount()) {
        for (const RowId row : grid.shownRows()) {
            if (out.failed())
                break;
            const std::string_view sequence = grid.cellText(row, sequenceDisplayColumn);
            if (sequence.empty() || (checkedOnly && !grid.isChecked(row)))
                continue;
            out.put('>');
            for (int column = 1; column <= 3; ++column) {
                if (column > 1)
                    out.write("___");
                writeHeaderField(out, grid, row, column);
            }
            out.endLine();
            out.write(sequence);
            out.endLine();
            ++written;
        }
    }
    if (auto finished = out.finish(); !finished)
        return finished.error();
    return written;
}

} // namespace sq
