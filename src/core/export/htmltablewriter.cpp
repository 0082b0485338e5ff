#include "core/base/textutil.h"
#include "core/export/lookkeys.h"
#include "core/export/markupescape.h"
#include "core/export/textformats.h"
#include "core/parser/columnkeywords.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace sq {
namespace {

// The bit of a style's key that says its cells keep their blanks and line breaks (the look's
// key packs two colours in the lower 48 bits).
constexpr std::uint64_t PreformattedBit = std::uint64_t{1} << 63;

// Numbers the distinct cell styles (a look, with its text kept as written or not) in the order
// they are first met. The last style of every column is remembered, so the many equal looks of
// a group cost one comparison each.
class StyleNumbers
{
public:
    explicit StyleNumbers(int columns) : m_last(static_cast<std::size_t>(columns)) {}

    // The style number of the look, and whether the style is new.
    std::pair<std::uint32_t, bool> number(int column, const CellLook& look, bool preformatted)
    {
        LookKey key = m_keys.keyOf(look);
        if (preformatted)
            key.colour |= PreformattedBit;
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

// A font name as a style rule may hold it: without the characters a rule or the page would
// read otherwise, and quoted unless it is one plain word (Tahoma).
std::string fontFamilyName(std::string_view name)
{
    std::string kept;
    for (const char c : name)
        if (c == ' ' || c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
            (c >= 'a' && c <= 'z'))
            kept.push_back(c);
    const bool plainWord = !kept.empty() && kept.find(' ') == std::string::npos &&
                           !(kept.front() >= '0' && kept.front() <= '9') && kept.front() != '-';
    return plainWord ? kept : "\"" + kept + "\"";
}

// A cell whose blanks and line breaks matter: an alignment, an aligned sequence or its
// consensus, or any text with a line break or a run of blanks. It is shown as written, in a
// monospaced font, so that its lines stand under each other letter by letter.
bool keepsItsLayout(std::string_view text, bool alignedColumn)
{
    return alignedColumn || text.find_first_of("\r\n") != std::string_view::npos ||
           text.find("  ") != std::string_view::npos;
}

// The columns of alignments and aligned sequences, known by the field their caption names.
std::vector<bool> alignedColumns(const TableSource& source)
{
    std::vector<bool> aligned;
    std::string scratch;
    for (int column = 0; column < source.columnCount(); ++column) {
        const RowField field =
            source.rowCount() == 0 ? RowField::None : RowFieldOfShownCaption(source.text(0, column, scratch));
        aligned.push_back(field == RowField::Alignment || field == RowField::QuerySequence ||
                          field == RowField::ConsensusSequence || field == RowField::SubjectSequence);
    }
    return aligned;
}

// Whether a cell keeps its layout: the caption row never does.
bool cellKeepsItsLayout(std::size_t row, std::string_view text, const std::vector<bool>& aligned, int column)
{
    return row > 0 && keepsItsLayout(text, aligned[static_cast<std::size_t>(column)]);
}

std::string declarations(const CellLook& look, bool preformatted)
{
    std::string d = "background-color: #" + hexColour(look.background);
    d += ";color: #" + hexColour(look.text);
    d += ";font-size:" + std::to_string(look.points) + "pt";
    if (look.italic)
        d += ";font-style: italic";
    if (look.bold)
        d += ";font-weight: bold";
    if (preformatted)
        d += ";font-family: \"Courier New\", monospace;white-space: pre";
    else
        d += ";font-family: " + fontFamilyName(look.fontName) + ", sans-serif";
    if (look.horizontal == HorizontalAlign::Right)
        d += ";text-align: right";
    else if (look.horizontal == HorizontalAlign::Centre)
        d += ";text-align: center";
    static constexpr const char* Vertical[] = {"top", "middle", "bottom"};
    d += ";vertical-align: ";
    d += Vertical[static_cast<int>(look.vertical)];
    return d;
}

void writeStyles(const TableSource& source, const std::vector<bool>& aligned, ExportFile& out)
{
    StyleNumbers styles(source.columnCount());
    std::string scratch;
    out.write("<style>\r\n");
    for (std::size_t row = 0; row < source.rowCount() && !out.failed(); ++row) {
        for (int column = 0; column < source.columnCount(); ++column) {
            const CellLook look = source.look(row, column);
            const bool preformatted =
                cellKeepsItsLayout(row, source.text(row, column, scratch), aligned, column);
            const auto [number, added] = styles.number(column, look, preformatted);
            if (added)
                out.write(".c" + std::to_string(number) + " {" + declarations(look, preformatted) + "}\r\n");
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
    const std::vector<bool> aligned = alignedColumns(source);
    // Every character beyond ASCII is written as a reference, so the page is ASCII: UTF-8 says so.
    out.write("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
              "<title>Sequora table</title>\r\n");
    writeStyles(source, aligned, out);
    out.write("</head>\r\n<body>\r\n");
    out.write("<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\"  width=\"100%\">\r\n");
    StyleNumbers styles(source.columnCount());
    std::string scratch;
    std::u32string characters;
    for (std::size_t row = 0; row < source.rowCount() && !out.failed(); ++row) {
        out.write("<tr>\r\n");
        for (int column = 0; column < source.columnCount(); ++column) {
            const CellLook look = source.look(row, column);
            const std::string_view text = source.text(row, column, scratch);
            const std::size_t style =
                styles.number(column, look, cellKeepsItsLayout(row, text, aligned, column)).first;
            out.write("<td class=\"c" + std::to_string(style) + "\" nowrap>");
            writeCellText(out, text, characters);
            out.write("</td>\r\n");
        }
        out.write("</tr>\r\n");
    }
    out.write("</table>\r\n</body>\r\n</html>\r\n");
}

} // namespace sq
