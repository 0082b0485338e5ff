/*
 * Builds a whole workbook from a table source in two passes. The survey pass collects every
 * distinct text into the shared strings and every look into the formats, which are settled before
 * the globals, since the globals hold both. The globals end with one sheet entry per worksheet
 * whose stream position is a placeholder; just before each sheet is written, its entry is patched
 * with the position where that sheet begins. Data rows are split into sheets of 65535, each led by
 * the caption row.
 */
#include "core/export/xlsworkbook.h"

#include "core/export/biffrecords.h"
#include "core/export/compoundfile.h"
#include "core/export/littleendian.h"
#include "core/export/sharedstrings.h"
#include "core/export/xlsformats.h"
#include "core/export/xlssheet.h"
#include "core/export/xlstext.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace sq {

namespace {

constexpr int MaxColumns = 256;
constexpr std::size_t DataRowsPerSheet = MaxSheetRows - 1; // each sheet repeats the caption row

struct Survey
{
    std::uint64_t references = 0; // cells that refer to the shared strings
    std::size_t cutCells = 0;
};

// First pass: every distinct text into the shared strings, every look into the formats.
// The caption row is written on every sheet, so its texts are referred to once per sheet.
Survey SurveyCells(const TableSource& source, std::size_t sheets, SharedStrings& strings, XlsFormats& formats,
                   bool withLooks)
{
    Survey survey;
    std::string scratch;
    const int columns = source.columnCount();
    for (std::size_t row = 0; row < source.rowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const XlsCell cell = ReadXlsCell(source, row, column, scratch);
            if (cell.kind == XlsCell::Kind::Text) {
                strings.add(cell.text);
                // With three sheets each caption text counts three references, one per copy of the
                // caption row.
                survey.references += row == 0 ? sheets : 1;
                if (XlsTextLonger(cell.text, MaxCellChars))
                    ++survey.cutCells;
            }
            if (withLooks)
                formats.note(column, source.look(row, column));
        }
    }
    // The caption row is read again before each further sheet.
    if (withLooks && sheets > 1)
        for (int column = 0; column < columns; ++column)
            formats.note(column, source.look(0, column));
    return survey;
}

std::vector<std::uint64_t> WriteSheetList(CompoundFileWriter& out, std::size_t sheets)
{
    std::vector<std::uint64_t> places;
    for (std::size_t i = 0; i < sheets; ++i) {
        // The 4 skips the record header, so the place is the entry's 32-bit position field.
        places.push_back(out.position() + 4); // filled in when the sheet starts
        RecordBytes body;
        // The position stays zero until the sheet is written; names run Sheet1, Sheet2 and so on.
        body.u32(0).u8(0).u8(0).shortText("Sheet" + std::to_string(i + 1));
        WriteRecord(out, biff::BoundSheet, body);
    }
    return places;
}

std::vector<std::uint64_t> WriteGlobals(CompoundFileWriter& out, const SharedStrings& strings,
                                        const XlsFormats& formats, std::uint64_t references,
                                        std::size_t sheets)
{
    RecordBytes bof;
    bof.u16(0x0600).u16(0x0005).u16(0x0DBB).u16(0x07CC).u32(0).u32(6);
    WriteRecord(out, biff::Bof, bof);
    RecordBytes codepage;
    codepage.u16(1200); // texts are stored as Unicode
    WriteRecord(out, biff::Codepage, codepage);
    RecordBytes window;
    window.u16(0).u16(0).u16(0x3A98).u16(0x2328).u16(0x0038).u16(0).u16(0).u16(1).u16(600);
    WriteRecord(out, biff::Window1, window);
    RecordBytes dateMode;
    dateMode.u16(0); // dates count from 1900
    WriteRecord(out, biff::DateMode, dateMode);
    formats.write(out);
    std::vector<std::uint64_t> places = WriteSheetList(out, sheets);
    // The reference count field is 32 bits, so larger counts are held at its maximum.
    strings.write(out, static_cast<std::uint32_t>(std::min<std::uint64_t>(references, UINT32_MAX)));
    WriteRecord(out, biff::Eof, nullptr, 0);
    return places;
}

} // namespace

Expected<WriteReport> WriteXlsWorkbook(const TableSource& source, const std::string& path, bool withLooks)
{
    const int columns = source.columnCount();
    if (columns > MaxColumns)
        return Failure{0, "A worksheet holds at most 256 columns; the table has " + std::to_string(columns)};
    WriteReport report;
    // The caption row is not a data row.
    report.dataRows = source.rowCount() > 0 ? source.rowCount() - 1 : 0;
    // Example: 100000 data rows need (100000 + 65534) / 65535 = 2 sheets; a table with no data
    // rows still gets one sheet.
    report.sheets = std::max<std::size_t>(1, (report.dataRows + DataRowsPerSheet - 1) / DataRowsPerSheet);

    CompoundFileWriter out;
    // The file is opened before the survey, so an open failure returns before any cell is read.
    if (Expected<void> opened = out.open(path); !opened)
        return opened.error();
    SharedStrings strings;
    XlsFormats formats(withLooks, columns);
    const Survey survey = SurveyCells(source, report.sheets, strings, formats, withLooks);
    report.cutCells = survey.cutCells;
    // Settling must come before WriteGlobals, which writes the formats' records.
    formats.settle();

    const std::vector<std::uint64_t> places =
        WriteGlobals(out, strings, formats, survey.references, report.sheets);
    XlsSheetWriter sheet(out, source, strings, formats, withLooks);
    for (std::size_t i = 0; i < report.sheets && !out.failed(); ++i) {
        // The sheet's BOF record starts here, so this is the position its entry needs.
        const auto start = static_cast<std::uint32_t>(out.position());
        unsigned char bytes[4];
        PutU32(bytes, start);
        out.patch(places[i], bytes, sizeof bytes);
        // With 100000 data rows, sheet 0 takes rows 1 to 65535 and sheet 1 starts at 65536 with
        // 34465 rows; only sheet 0 is shown.
        const std::size_t first = 1 + i * DataRowsPerSheet;
        sheet.write(first, std::min(DataRowsPerSheet, report.dataRows - (first - 1)), i == 0);
    }
    if (Expected<void> finished = out.finish(); !finished)
        return finished.error();
    return report;
}

} // namespace sq
