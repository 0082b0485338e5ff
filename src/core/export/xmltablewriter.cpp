#include "core/export/markupescape.h"
#include "core/export/textformats.h"

#include <string>
#include <vector>

namespace sq {
namespace {

bool isNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A column's element name: blanks become "_", "%" becomes "PERC", and every other character
// that an element name cannot hold at its place becomes "_"; the row-number column is "N.".
std::string elementName(std::string_view caption)
{
    if (caption.empty())
        return "N.";
    std::string name;
    for (const char c : caption) {
        if (c == '%')
            name += "PERC";
        else if (name.empty() ? isNameStart(c) : isNameChar(c))
            name += c;
        else
            name += '_';
    }
    return name;
}

// ISO-8859-1: characters beyond it as numeric references, a carriage return kept as one.
constexpr MarkupEscaping Latin1Escaping{0xFF, false};

} // namespace

void WriteXmlTable(const TableSource& source, ExportFile& out)
{
    std::string scratch;
    std::vector<std::string> names;
    for (int column = 0; column < source.columnCount(); ++column)
        names.push_back(elementName(source.rowCount() > 0 ? source.text(0, column, scratch) : ""));
    std::u32string characters;
    out.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Parsed_Blast_Output>\r\n");
    for (std::size_t row = 0; row < source.rowCount() && !out.failed(); ++row) {
        out.write("<Blast_Alignment>\r\n");
        for (int column = 0; column < source.columnCount(); ++column) {
            const std::string_view text = source.text(row, column, scratch);
            if (text.empty())
                continue;
            const std::string& name = names[static_cast<std::size_t>(column)];
            out.put('<');
            out.write(name);
            out.put('>');
            WriteMarkupEscaped(out, text, Latin1Escaping, characters);
            out.write("</");
            out.write(name);
            out.write(">\r\n");
        }
        out.write("</Blast_Alignment>\r\n");
    }
    out.write("</Parsed_Blast_Output>\r\n");
}

} // namespace sq
