/*
 * Builds the text of a row-number cell: removes any parentheses, then wraps the rest in them while
 * the row is checked.
 */
#include "core/grid/rownumber.h"

namespace sq {

std::string FormatRowNumber(std::string_view text, bool checked)
{
    std::string result;
    result.reserve(text.size() + 2);
    if (checked)
        result.push_back('(');
    for (char c : text)
        if (c != '(' && c != ')')
            result.push_back(c);
    if (checked)
        result.push_back(')');
    return result;
}

} // namespace sq
