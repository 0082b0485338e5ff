#pragma once
// Small tables for the grid tests: settings with a decimal point and day/month/year dates,
// and a builder of a table from rows of texts.

#include "core/grid/gridtable.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace sq::test {

inline FormatSettings pointDayFirst()
{
    FormatSettings format;
    format.decimalSeparator = '.';
    format.thousandSeparator = ',';
    format.dateSeparator = '/';
    format.shortDatePattern = "dd/mm/yyyy";
    return format;
}

inline GridFormats testFormats()
{
    GridFormats formats;
    formats.program = pointDayFirst();
    formats.program.thousandSeparator = '\0';
    formats.swapped = formats.program;
    formats.swapped.decimalSeparator = ',';
    formats.locale = pointDayFirst();
    return formats;
}

inline GridTable makeGrid(std::vector<std::string> captions,
                          std::initializer_list<std::initializer_list<std::string_view>> rows)
{
    GridTable grid(std::move(captions), testFormats());
    for (const auto& row : rows)
        grid.appendRow(std::span<const std::string_view>(row.begin(), row.size()));
    return grid;
}

// The texts of one display column over the shown rows, top to bottom.
inline std::vector<std::string> shownColumn(const GridTable& grid, int column)
{
    std::vector<std::string> texts;
    for (RowId row : grid.shownRows())
        texts.push_back(grid.displayText(row, column));
    return texts;
}

} // namespace sq::test
