/*
 * Writes one worksheet of the workbook stream: a BOF record, a sheet index with empty slots for
 * block positions, the column widths and the sheet's extent, then the rows in blocks of up to 32,
 * then a window record and EOF. Each block's cell records are buffered in m_cells while its row
 * records are written first, because each row record states its first and past-last column before
 * its cells follow. Formats come from the shared XlsFormats second pass, which startSheet
 * restarts, so cells are asked for row by row and column by column, as the first pass noted them.
 */
#include "core/export/xlssheet.h"

#include "core/export/biffrecords.h"
#include "core/export/compoundfile.h"
#include "core/export/littleendian.h"
#include "core/export/sharedstrings.h"
#include "core/export/xlsformats.h"

#include <algorithm>
#include <cmath>

namespace sq {

namespace {

constexpr std::size_t BlockRows = 32;
constexpr std::size_t RowRecordSize = 20; // header and body
constexpr std::uint16_t BlankRecord = 0x0201;
constexpr unsigned DefaultRowHeight = 255; // twips: 12.75 points, the default font's row
constexpr int DigitPixels = 7;             // width of "0" in the default font (Arial 10)

// Column width in 1/256 of the default font's digit width, from pixels.
unsigned ColumnUnits(int pixels)
{
    // Example: 70 pixels give 70 × 256 / 7 = 2560 units, ten digits wide; 1 pixel gives 37, raised
    // to the floor of 256; widths past 255 digits are held at 255 × 256.
    const long units = std::lround(static_cast<double>(pixels) * 256.0 / DigitPixels);
    return static_cast<unsigned>(std::clamp(units, 256L, 255L * 256L));
}

} // namespace

XlsCell ReadXlsCell(const TableSource& source, std::size_t row, int column, std::string& scratch)
{
    XlsCell cell;
    // A number that is NaN or infinite is not stored as a number and falls through to the text
    // path.
    if (const std::optional<double> number = source.number(row, column); number && std::isfinite(*number)) {
        cell.kind = XlsCell::Kind::Number;
        cell.number = *number;
        return cell;
    }
    cell.text = source.text(row, column, scratch);
    // An empty text makes a blank cell, which the sheet writer leaves out when it writes without
    // looks.
    cell.kind = cell.text.empty() ? XlsCell::Kind::Blank : XlsCell::Kind::Text;
    return cell;
}

// Columns past 256 are not written, and a negative column count from the source becomes zero.
XlsSheetWriter::XlsSheetWriter(CompoundFileWriter& out, const TableSource& source,
                               const SharedStrings& strings, XlsFormats& formats, bool withLooks)
    : m_out(out), m_source(source), m_strings(strings), m_formats(formats), m_withLooks(withLooks),
      m_columns(std::clamp(source.columnCount(), 0, 256))
{
}

void XlsSheetWriter::write(std::size_t first, std::size_t count, bool shown)
{
    // One sheet row for the caption plus the data rows, or none at all when the source has no
    // rows; for example count 100 gives 101 rows and (101 + 31) / 32 = 4 blocks.
    const std::size_t rows = m_source.rowCount() == 0 ? 0 : count + 1;
    const std::size_t blocks = (rows + BlockRows - 1) / BlockRows;
    RecordBytes bof;
    bof.u16(0x0600).u16(0x0010).u16(0x0DBB).u16(0x07CC).u32(0).u32(6);
    WriteRecord(m_out, biff::Bof, bof);
    // The index goes out before any block so its position is known; its block slots stay zero
    // until the patch below.
    const std::uint64_t index = writeIndex(rows, blocks);
    writeColumns(rows);
    m_blockIndexes.clear();
    // Restarts the formats' per-column reading at the caption row, which this sheet writes first.
    m_formats.startSheet();
    for (std::size_t row = 0; row < rows && !m_out.failed(); row += BlockRows)
        writeBlock(row, std::min(BlockRows, rows - row), first);
    // The sheet index lists where each block's index record went.
    std::vector<unsigned char> positions(4 * m_blockIndexes.size());
    for (std::size_t i = 0; i < m_blockIndexes.size(); ++i)
        PutU32(positions.data() + 4 * i, m_blockIndexes[i]);
    if (!positions.empty())
        m_out.patch(index + 4 + 16, positions.data(), positions.size());
    writeWindow(shown);
    WriteRecord(m_out, biff::Eof, nullptr, 0);
}

// The sheet index: first and past-last row, where the column width record is, and a place
// for each block's position, filled in when the blocks are written.
std::uint64_t XlsSheetWriter::writeIndex(std::size_t rows, std::size_t blocks)
{
    const std::uint64_t position = m_out.position();
    // The record after the index is DefColWidth, written first by writeColumns; it starts 4 header
    // bytes, 16 body bytes and 4 bytes per block after this record.
    const std::uint64_t defaultWidth = position + 4 + 16 + 4 * blocks;
    RecordBytes body;
    body.u32(0).u32(0).u32(static_cast<std::uint32_t>(rows)).u32(static_cast<std::uint32_t>(defaultWidth));
    body.zeros(4 * blocks);
    WriteRecord(m_out, biff::Index, body);
    return position;
}

void XlsSheetWriter::writeColumns(std::size_t rows)
{
    RecordBytes defaultWidth;
    defaultWidth.u16(8);
    WriteRecord(m_out, biff::DefColWidth, defaultWidth);
    for (int column = 0; column < m_columns; ++column) {
        const int pixels = m_source.columnWidth(column);
        // Columns without a positive width keep the default width and get no COLINFO record.
        if (pixels <= 0)
            continue;
        RecordBytes info;
        info.u16(static_cast<unsigned>(column)).u16(static_cast<unsigned>(column)).u16(ColumnUnits(pixels));
        info.u16(XlsFormats::DefaultCellFormat).u16(0).u16(0);
        WriteRecord(m_out, biff::ColInfo, info);
    }
    // The extent runs from row 0 to the past-last row and from column 0 to the past-last column;
    // an empty sheet states zeros.
    const bool empty = rows == 0 || m_columns == 0;
    RecordBytes dimensions;
    dimensions.u32(0).u32(empty ? 0 : static_cast<std::uint32_t>(rows));
    dimensions.u16(0).u16(empty ? 0 : static_cast<unsigned>(m_columns)).u16(0);
    WriteRecord(m_out, biff::Dimensions, dimensions);
}

void XlsSheetWriter::writeBlock(std::size_t sheetRow, std::size_t rows, std::size_t first)
{
    m_cells.clear();
    m_rows.clear();
    for (std::size_t i = 0; i < rows; ++i) {
        const std::size_t row = sheetRow + i;
        // Sheet row 0 is the source's caption row; sheet row r reads source row first + r − 1, so
        // with first 65536 sheet row 1 reads source row 65536.
        appendCells(row, row == 0 ? 0 : first + row - 1);
    }
    // Taken before the row records, so the block index can measure back to them.
    const std::uint64_t rowsStart = m_out.position();
    writeRows(sheetRow);
    if (!m_cells.empty())
        m_out.write(m_cells.data(), m_cells.size());
    writeBlockIndex(rowsStart);
}

void XlsSheetWriter::appendCells(std::size_t sheetRow, std::size_t sourceRow)
{
    RowCells row;
    for (int column = 0; column < m_columns; ++column) {
        const XlsCell cell = ReadXlsCell(m_source, sourceRow, column, m_scratch);
        std::uint16_t format = XlsFormats::DefaultCellFormat;
        // cellFormat is called for every cell, blank or not, because each call advances its column
        // in the second pass.
        if (m_withLooks)
            format = m_formats.cellFormat(column, m_source.look(sourceRow, column));
        // A blank cell is left out, unless it carries a look of its own (a group colour).
        if (cell.kind == XlsCell::Kind::Blank && !m_withLooks)
            continue;
        // The row's span starts at its first written cell, and that cell's offset in m_cells is
        // kept for the block index.
        if (!row.hasCells) {
            row.hasCells = true;
            row.firstCell = m_cells.size();
            row.firstColumn = column;
        }
        row.endColumn = column + 1;
        appendCell(sheetRow, column, cell, format);
    }
    // A row without cells is still pushed, so m_rows[i] stays the block's i-th row and still gets
    // a row record.
    m_rows.push_back(row);
}

void XlsSheetWriter::appendCell(std::size_t sheetRow, int column, const XlsCell& cell, std::uint16_t format)
{
    // Layout: type, body size, row, column, format, then an 8-byte number (18 bytes), a 4-byte
    // shared string index (14 bytes) or nothing for a blank (10 bytes).
    unsigned char record[18];
    PutU16(record + 4, static_cast<std::uint16_t>(sheetRow));
    PutU16(record + 6, static_cast<std::uint16_t>(column));
    PutU16(record + 8, format);
    std::size_t size = 10;
    if (cell.kind == XlsCell::Kind::Number) {
        PutU16(record, biff::Number);
        PutF64(record + 10, cell.number);
        size = 18;
    } else if (cell.kind == XlsCell::Kind::Text) {
        PutU16(record, biff::LabelSst);
        // Every text cell's text was added to the shared strings in the survey pass.
        PutU32(record + 10, m_strings.find(cell.text));
        size = 14;
    } else {
        PutU16(record, BlankRecord);
    }
    // The size field counts the body only, e.g. 14 for a number record.
    PutU16(record + 2, static_cast<std::uint16_t>(size - 4));
    m_cells.insert(m_cells.end(), record, record + size);
}

void XlsSheetWriter::writeRows(std::size_t sheetRow)
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const RowCells& row = m_rows[i];
        RecordBytes body;
        // Each row record takes 20 bytes, the RowRecordSize that writeBlockIndex uses to find
        // where the cells begin.
        body.u16(static_cast<unsigned>(sheetRow + i));
        body.u16(row.hasCells ? static_cast<unsigned>(row.firstColumn) : 0);
        body.u16(row.hasCells ? static_cast<unsigned>(row.endColumn) : 0);
        body.u16(DefaultRowHeight).u16(0).u16(0);
        // The last field carries the default format index in its upper 16 bits.
        body.u32(0x0100u | (std::uint32_t{XlsFormats::DefaultCellFormat} << 16));
        WriteRecord(m_out, biff::Row, body);
    }
}

// The block's index record: the distance back to its first row record, then where each
// row's first cell lies (the first from the end of the first row record, the others from
// the previous row's first cell).
void XlsSheetWriter::writeBlockIndex(std::uint64_t rowsStart)
{
    const std::uint64_t position = m_out.position();
    m_blockIndexes.push_back(static_cast<std::uint32_t>(position));
    const std::uint64_t cellsStart = rowsStart + RowRecordSize * m_rows.size();
    RecordBytes body;
    body.u32(static_cast<std::uint32_t>(position - rowsStart));
    // Example: with 32 rows and the first row's cells at m_cells offset 0, the first entry is 640
    // − 20 = 620; each later entry is the distance from the previous row's first cell.
    std::uint64_t previous = rowsStart + RowRecordSize;
    for (const RowCells& row : m_rows) {
        if (!row.hasCells) {
            // A row without cells gets 0 and does not move the reference point.
            body.u16(0);
            continue;
        }
        const std::uint64_t cell = cellsStart + row.firstCell;
        body.u16(static_cast<unsigned>(cell - previous));
        previous = cell;
    }
    WriteRecord(m_out, biff::DbCell, body);
}

void XlsSheetWriter::writeWindow(bool shown)
{
    // Grid lines, headers, zeros, outline symbols shown; the shown sheet is selected.
    RecordBytes body;
    // Only the first word differs between the shown sheet and the others.
    body.u16(shown ? 0x06B6 : 0x00B6).u16(0).u16(0).u16(64).u16(0).u16(0).u16(0).u32(0);
    WriteRecord(m_out, biff::Window2, body);
}

} // namespace sq
