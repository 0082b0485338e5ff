#pragma once
// What the table writers need to know of a results grid as it is drawn: the widths of its
// columns and the looks of its caption row, row-number column and data cells.

#include "core/export/gridsource.h"

namespace sq {

class ResultsGrid;

[[nodiscard]] GridSourceOptions GridExportOptions(const ResultsGrid& grid, bool checkedOnly);

} // namespace sq
