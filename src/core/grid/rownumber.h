#pragma once
// The text of a row-number cell: the row's number, in parentheses while the row is checked.

#include <string>
#include <string_view>

namespace sq {

// Removes every "(" and ")" from the text and puts the rest in parentheses when checked.
[[nodiscard]] std::string FormatRowNumber(std::string_view text, bool checked);

} // namespace sq
