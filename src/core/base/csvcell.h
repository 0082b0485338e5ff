#pragma once
// One cell of a CSV line: the text between double quotes with every double quote doubled. The
// writers differ in what they do with the line breaks inside a cell and in which cells get the
// spreadsheet guard, so both are said by the caller: the line breaks once per writer, the guard
// per cell (see csvguard.h for the decision).

#include <string>
#include <string_view>

namespace sq {

// What happens to the line breaks inside a cell.
enum class CsvLineBreaks
{
    Kept,                   // every byte as it stands
    CarriageReturnsDropped, // every CR left out: the parser's alignment, whose lines end with LF
    CrLfAsLf,               // a CR LF pair becomes one LF, a lone CR stays: the table export
    CarriageReturnsAsLf,    // CR LF and a lone CR become one LF each: the clipboard copy
};

// Whether the cell starts with the apostrophe that makes a spreadsheet take it as text.
enum class CsvGuard
{
    None,
    Apostrophe,
};

// Appends the cell to line: '"', the apostrophe when guarded, the text with its double quotes
// doubled and its line breaks as asked, '"'.
void AppendCsvCell(std::string& line, std::string_view text, CsvLineBreaks lineBreaks, CsvGuard guard);

} // namespace sq
