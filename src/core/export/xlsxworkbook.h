#pragma once
// Excel 2007+ workbooks (.xlsx), written with libxlsxwriter in its constant-memory mode: each
// row goes to a temporary file as soon as the next one starts, so memory does not grow with
// the table.

#include "core/export/tablesource.h"
#include "core/export/tablewriters.h"
#include "core/platform/expected.h"

#include <cstddef>
#include <string>

namespace sq {

// Data rows of one worksheet: the sheet's 1,048,576 rows less the caption row.
inline constexpr std::size_t XlsxDataRowsPerSheet = 1048575;

// Writes the source as a workbook: the caption row frozen on top of every worksheet, numbers
// as numbers, texts as texts, the grid's column widths. With looks each distinct cell look
// (font, bold, italic, colours, alignment) is one shared format. A table longer than one
// worksheet continues on further worksheets, each starting with the caption row. Cell texts
// longer than a cell can hold are cut and counted in cutCells. On failure no file is left.
[[nodiscard]] Expected<WriteReport> WriteXlsxWorkbook(const TableSource& source, const std::string& path,
                                                      bool withLooks);

} // namespace sq
