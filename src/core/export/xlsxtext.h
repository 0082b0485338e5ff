#pragma once
// Cell texts as an Excel 2007+ workbook stores them: UTF-8 (a text that is not valid UTF-8 is
// read as Latin-1, as the grid shows it), at most MaxCellChars UTF-16 units per cell.

#include <string>
#include <string_view>

namespace sq {

// The text as UTF-8 into out, cut at maxUnits UTF-16 units (a character outside the basic
// plane counts two and is never split). NUL, U+FFFE and U+FFFF, which no workbook can hold,
// are left out. Answers whether the text was cut.
bool EncodeXlsxText(std::string_view text, std::size_t maxUnits, std::string& out);

} // namespace sq
