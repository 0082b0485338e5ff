#pragma once
// The table formats of the export window and of `sequora-parse --format`, one entry point for
// all of them. Each writer streams the source to the file.

#include "core/export/tablesource.h"
#include "core/platform/expected.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace sq {

// In the order of the export window's type list (item numbers 0 to 8).
enum class TableFormat
{
    Text,
    CsvComma,
    CsvSemicolon,
    Xls,
    XlsEnhanced,
    Xml,
    Html,
    Xlsx,        // Excel 2007+ workbook
    XlsxEnhanced // the same with the grid's cell looks
};

// What a successful write did.
struct WriteReport
{
    std::size_t dataRows = 0; // data rows written (the caption row not counted)
    std::size_t sheets = 0;   // worksheets of a workbook; 0 for the text formats
    std::size_t cutCells = 0; // cells cut at a format's length limit (workbooks only)
};

// Writes the source to the file (created or emptied) in the format. A failure carries the
// I/O error number, if any, and a message for the details of the export's message.
[[nodiscard]] Expected<WriteReport> WriteTable(TableFormat format, const TableSource& source,
                                               const std::string& path);

// The step name a failure of the format is reported with ("SaveToASCII", "SaveToCSV", ...).
[[nodiscard]] std::string_view TableStepName(TableFormat format);

} // namespace sq
