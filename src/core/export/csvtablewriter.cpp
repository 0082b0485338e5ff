#include "core/base/csvguard.h"
#include "core/export/textformats.h"

namespace sq {
namespace {

// Only texts are guarded: a number such as -5 stays a number. Whether a cell is a number is
// asked only of one that could need the guard.
bool guardsCell(const TableSource& source, std::size_t row, int column, std::string_view text)
{
    return LooksLikeFormula(text) && !source.number(row, column).has_value();
}

} // namespace

void WriteCsvTable(const TableSource& source, char separator, ExportFile& out)
{
    std::string scratch;
    std::string line;
    for (std::size_t row = 0; row < source.rowCount() && !out.failed(); ++row) {
        line.clear();
        for (int column = 0; column < source.columnCount(); ++column) {
            if (column > 0)
                line.push_back(separator);
            const std::string_view text = source.text(row, column, scratch);
            AppendCsvCell(line, text, CsvLineBreaks::CrLfAsLf,
                          FormulaGuard(text, guardsCell(source, row, column, text)));
        }
        out.write(line);
        out.endLine();
    }
}

} // namespace sq
