#pragma once
// Excel 97-2003 workbooks (.xls): a BIFF8 workbook stream inside an OLE2 compound file.

#include "core/export/tablesource.h"
#include "core/export/tablewriters.h"
#include "core/platform/expected.h"

#include <string>

namespace sq {

// Writes the source as a workbook. Without looks every cell uses the default format; with
// looks each distinct cell look (font, bold, italic, colours, alignment) gets a format of its
// own. A table longer than one worksheet continues on further worksheets, each starting with
// the caption row. Cell texts longer than a cell can hold are cut and counted in cutCells.
[[nodiscard]] Expected<WriteReport> WriteXlsWorkbook(const TableSource& source, const std::string& path,
                                                     bool withLooks);

} // namespace sq
