#include "core/base/csvguard.h"
#include "core/export/textformats.h"
#include "core/parser/columnkeywords.h"

#include <vector>

namespace sq {
namespace {

// The columns of free text, known by the field their caption names: only they are guarded, so
// aligned sequences, consensus, frames and positions keep the report's text.
std::vector<bool> freeTextColumns(const TableSource& source)
{
    std::vector<bool> freeText;
    std::string scratch;
    for (int column = 0; column < source.columnCount(); ++column)
        freeText.push_back(source.rowCount() == 0 ||
                           IsFreeTextField(RowFieldOfShownCaption(source.text(0, column, scratch))));
    return freeText;
}

// Captions and free text that looks like a formula are guarded; a number such as -5 stays a
// number. Whether a cell is a number is asked only of one that could need the guard.
bool guardsCell(const TableSource& source, std::size_t row, int column, std::string_view text,
                const std::vector<bool>& freeText)
{
    if (!LooksLikeFormula(text))
        return false;
    return row == 0 ||
           (freeText[static_cast<std::size_t>(column)] && !source.number(row, column).has_value());
}

} // namespace

void WriteCsvTable(const TableSource& source, char separator, ExportFile& out)
{
    const std::vector<bool> freeText = freeTextColumns(source);
    std::string scratch;
    std::string line;
    for (std::size_t row = 0; row < source.rowCount() && !out.failed(); ++row) {
        line.clear();
        for (int column = 0; column < source.columnCount(); ++column) {
            if (column > 0)
                line.push_back(separator);
            const std::string_view text = source.text(row, column, scratch);
            AppendCsvCell(line, text, CsvLineBreaks::CrLfAsLf,
                          FormulaGuard(text, guardsCell(source, row, column, text, freeText)));
        }
        out.write(line);
        out.endLine();
    }
}

} // namespace sq
