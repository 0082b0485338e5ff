#include "core/base/csvguard.h"
#include "core/export/textformats.h"

namespace sq {
namespace {

void writeField(ExportFile& out, std::string_view text, bool guard)
{
    out.put('"');
    if (guard)
        out.put('\'');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            out.write("\"\"");
        else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // CR LF inside a field becomes one LF
        else
            out.put(c);
    }
    out.put('"');
}

} // namespace

void WriteCsvTable(const TableSource& source, char separator, ExportFile& out)
{
    std::string scratch;
    for (std::size_t row = 0; row < source.rowCount() && !out.failed(); ++row) {
        for (int column = 0; column < source.columnCount(); ++column) {
            if (column > 0)
                out.put(separator);
            const std::string_view text = source.text(row, column, scratch);
            // Only texts are guarded: a number such as -5 stays a number.
            const bool guard = LooksLikeFormula(text) && !source.number(row, column).has_value();
            writeField(out, text, guard);
        }
        out.endLine();
    }
}

} // namespace sq
