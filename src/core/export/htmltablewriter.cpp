#include "core/base/textutil.h"
#include "core/export/lookkeys.h"
#include "core/export/markupescape.h"
#include "core/export/textformats.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace sq {
namespace {

// Numbers the distinct cell looks in the order they are first met. The last look of every
// column is remembered, so the many equal looks of a group cost one comparison each.
class StyleNumbers
{
public:
    explicit StyleNumbers(int columns) : m_last(static_cast<std::size_t>(columns)) {}

    // The style number of the look, and whether the look is new.
    std::pair<std::uint32_t, bool> number(int column, const CellLook& look)
    {
        const LookKey key = m_keys.keyOf(look);
        Last& last = m_last[static_cast<std::size_t>(column)];
        if (last.valid && last.key == key)
            return {last.number, false};
        const auto [it, added] = m_numbers.try_emplace(key, static_cast<std::uint32_t>(m_numbers.size()));
        last = {key, it->second, true};
        return {it->second, added};
    }

private:
    struct Last
    {
        LookKey key;
        std::uint32_t number = 0;
        bool valid = false;
    };

    LookKeys m_keys;
    std::unordered_map<LookKey, std::uint32_t, LookKey::Hash> m_numbers;
    std::vector<Last> m_last;
};

std::string hexColour(Rgb colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", colour.red, colour.green, colour.blue);
    return text;
}

std::string declarations(const CellLook& look)
{
    std::string d = "background-color: #" + hexColour(look.background);
    d += ";color: #" + hexColour(look.text);
    d += ";font-size:" + std::to_string(look.points) + "pt";
    if (look.italic)
        d += ";font-style: italic";
    if (look.bold)
        d += ";font-weight: bold";
    d += ";font-family: " + look.fontName;
    if (look.horizontal == HorizontalAlign::Right)
        d += ";text-align: right";
    else if (look.horizontal == HorizontalAlign::Centre)
        d += ";text-align: center";
    static constexpr const char* Vertical[] = {"top", "middle", "bottom"};
    d += ";vertical-align: ";
    d += Vertical[static_cast<int>(look.vertical)];
    return d;
}

void writeStyles(const TableSource& source, ExportFile& out)
{
    StyleNumbers styles(source.columnCount());
    out.write("<style>\r\n");
    for (std::size_t row = 0; row < source.rowCount() && !out.failed(); ++row) {
        for (int column = 0; column < source.columnCount(); ++column) {
            const CellLook look = source.look(row, column);
            const auto [number, added] = styles.number(column, look);
            if (added)
                out.write(".c" + std::to_string(number) + " {" + declarations(look) + "}\r\n");
        }
    }
    out.write("</style>\r\n");
}

// A web or mail address that the page may link: the whole text, without blanks.
bool isLinkAddress(std::string_view text)
{
    if (text.find("</") != std::string_view::npos)
        return false;
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '<' || c == '>')
            return false;
    const std::string start = UpperAsciiCopy(text.substr(0, 8));
    for (const std::string_view scheme : {"HTTP://", "HTTPS://", "FTP://", "MAILTO:"})
        if (start.starts_with(scheme) && text.size() > scheme.size())
            return true;
    return false;
}

// The page reads the same under any encoding: characters beyond ASCII as numeric references,
// a line break (CR LF, CR or LF) as "<br>".
constexpr MarkupEscaping PageEscaping{0x7F, true};

void writeEscaped(ExportFile& out, std::string_view text, std::u32string& characters)
{
    WriteMarkupEscaped(out, text, PageEscaping, characters);
}

void writeCellText(ExportFile& out, std::string_view text, std::u32string& characters)
{
    if (TrimBlanks(text).empty()) {
        out.write("<br>");
    } else if (isLinkAddress(text)) {
        out.write("<a href=\"");
        writeEscaped(out, text, characters);
        out.write("\">");
        writeEscaped(out, text, characters);
        out.write("</a>");
    } else {
        writeEscaped(out, text, characters);
    }
}

} // namespace

void WriteHtmlTable(const TableSource& source, ExportFile& out)
{
    writeStyles(source, out);
    out.write("<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\"  width=\"100%\">\r\n");
    StyleNumbers styles(source.columnCount());
    std::string scratch;
    std::u32string characters;
    for (std::size_t row = 0; row < source.rowCount() && !out.failed(); ++row) {
        out.write("<tr>\r\n");
        for (int column = 0; column < source.columnCount(); ++column) {
            const std::size_t style = styles.number(column, source.look(row, column)).first;
            out.write("<td class=\"c" + std::to_string(style) + "\" nowrap>");
            writeCellText(out, source.text(row, column, scratch), characters);
            out.write("</td>\r\n");
        }
        out.write("</tr>\r\n");
    }
    out.write("</table>\r\n");
}

} // namespace sq
