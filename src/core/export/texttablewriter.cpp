/*
 * Writes a fixed-width text table in two passes over the source. The first pass finds each
 * column's width as the longest first line of any cell, counted in characters, not bytes. The
 * second pass writes every cell padded to that width by its horizontal alignment, plus one
 * separating blank. As a result, text() is called twice for every cell.
 */
#include "core/export/celltext.h"
#include "core/export/textformats.h"

#include <vector>

namespace sq {
namespace {

// The part of a cell text the table shows: up to its first line break.
std::string_view firstLine(std::string_view text)
{
    // With no line break, find_first_of gives npos and substr keeps the whole text.
    return text.substr(0, text.find_first_of("\r\n"));
}

std::vector<std::size_t> columnWidths(const TableSource& source)
{
    // The caption row is included, so a column is at least as wide as its caption.
    std::vector<std::size_t> widths(static_cast<std::size_t>(source.columnCount()), 0);
    std::string scratch;
    for (std::size_t row = 0; row < source.rowCount(); ++row) {
        for (int column = 0; column < source.columnCount(); ++column) {
            const std::size_t length = CharacterCount(firstLine(source.text(row, column, scratch)));
            std::size_t& width = widths[static_cast<std::size_t>(column)];
            if (length > width)
                width = length;
        }
    }
    return widths;
}

void writeBlanks(ExportFile& out, std::size_t count)
{
    // Long padding goes out in slices of this run: 600 blanks are written as 256, 256, then 88.
    static const std::string Blanks(256, ' ');
    for (; count > Blanks.size(); count -= Blanks.size())
        out.write(Blanks);
    out.write(std::string_view(Blanks).substr(0, count));
}

// The cell in its column of the given width, followed by blanks up to width + 1.
void writeCell(ExportFile& out, std::string_view text, HorizontalAlign align, std::size_t width)
{
    // This never underflows: width is the largest first-line length in the column, so it is at
    // least this text's length.
    const std::size_t padding = width - CharacterCount(text);
    std::size_t before = 0;
    if (align == HorizontalAlign::Right)
        before = padding;
    else if (align == HorizontalAlign::Centre)
        before = (padding + 1) / 2; // blanks go in front first, then alternate
    writeBlanks(out, before);
    out.write(text);
    // The +1 is the separating blank, written after the last column too.
    writeBlanks(out, padding - before + 1);
}

} // namespace

void WriteTextTable(const TableSource& source, ExportFile& out)
{
    const std::vector<std::size_t> widths = columnWidths(source);
    std::string scratch;
    // Failure is checked only between rows, so the last row may be partly written.
    for (std::size_t row = 0; row < source.rowCount() && !out.failed(); ++row) {
        for (int column = 0; column < source.columnCount(); ++column) {
            const std::string_view text = firstLine(source.text(row, column, scratch));
            writeCell(out, text, source.look(row, column).horizontal,
                      widths[static_cast<std::size_t>(column)]);
        }
        out.endLine();
    }
}

} // namespace sq
