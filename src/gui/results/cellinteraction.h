#pragma once
// What a results grid does with a double click (a report of the row) and with a click on a
// link (the address opened in the default browser), and the texts both are made from.

#include <QString>

#include <cstdint>

namespace sq {

class GridPage;
class GridTable;
class ResultsWindow;

// A name as a report title shows it: cut to 25 characters followed by "..." when longer, in
// double quotes.
[[nodiscard]] QString QuotedReportName(const QString& text);

// The cell of a row under the first column whose caption equals the caption in upper case.
[[nodiscard]] QString CellByCaption(const GridTable& table, std::uint32_t row, const QString& caption);

// The report title of a row: for the Parsed Blast page with query and subject, for the
// Statistics page with the query alone. Empty for any other page.
[[nodiscard]] QString RowReportTitle(const QString& pageCaption, const GridTable& table, std::uint32_t row);

// The web address in a link text: from the first "HTTP:" (any case), else from the first "WWW.",
// else the whole text; before a ";" the character preceding it is dropped with it.
[[nodiscard]] QString LinkAddress(const QString& linkText);

// The double click on a data cell (and the grid menu's report item): opens or brings to the
// front the report of the shown row.
void OpenGridRowReport(ResultsWindow* window, GridPage* page, int row, int column);

// Opens the address of a link text in the default browser and reports a failure.
void OpenCellLink(ResultsWindow* window, const QString& linkText);

} // namespace sq
