#pragma once
// Small tables for the grid tests: settings with a decimal point and day/month/year dates,
// and a builder of a table from rows of texts.

#include "core/grid/gridtable.h"

#include <cctype>
#include <initializer_list>
#include <map>
#include <ostream>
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

// A stable, plain name for a test parameter made of texts: letters and digits kept, other
// characters spelled out, so that test names carry no addresses and no list separators.
inline std::string plainName(std::initializer_list<std::string_view> texts)
{
    static const std::map<char, std::string_view> Spelled = {
        {'?', "Q"},  {'*', "S"},  {';', "Semi"}, {'^', "Caret"}, {'|', "Bar"}, {'&', "And"}, {'>', "Gt"},
        {'<', "Lt"}, {'=', "Eq"}, {'!', "Not"},  {' ', "_"},     {'"', "Dq"},  {'\\', "Bs"}, {'.', "p"},
        {'-', "m"},  {'/', "sl"}, {',', "c"},    {'+', "pl"},    {'(', "Lp"},  {')', "Rp"},  {':', "Co"}};
    std::string name;
    for (std::string_view text : texts) {
        if (!name.empty())
            name += "__";
        std::string part;
        for (char c : text) {
            const auto u = static_cast<unsigned char>(c);
            if (std::isalnum(u) != 0)
                part.push_back(c);
            else if (const auto spelled = Spelled.find(c); spelled != Spelled.end())
                part.append(spelled->second);
            else
                part.push_back('x');
        }
        if (part.size() > 40)
            part = part.substr(0, 36) + "L" + std::to_string(text.size());
        name += part.empty() ? "empty" : part;
    }
    return name;
}

} // namespace sq::test
