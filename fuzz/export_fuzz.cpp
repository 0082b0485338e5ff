// The text paths of the export writers on arbitrary bytes: a table of a row-number column, a
// column "C" and a column whose caption comes from the input, with one data row. Input: the
// caption, a NUL, the cell text (without a NUL, the whole input is the cell text). The XML
// and HTML cells must read back, entity by entity, as the cell's characters less the dropped
// control characters; every element name must be a name; every numeric reference a character
// an XML parser accepts. The CSV and text writers run on the same table.

#include "fuzzsupport.h"

#include "core/export/celltext.h"
#include "core/export/exportfile.h"
#include "core/export/tablesource.h"
#include "core/export/textformats.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class FuzzTable final : public sq::TableSource
{
public:
    FuzzTable(std::string caption, std::string cell) : m_caption(std::move(caption)), m_cell(std::move(cell))
    {
    }
    std::size_t rowCount() const override { return 2; }
    int columnCount() const override { return 3; }
    std::string_view text(std::size_t row, int column, std::string&) const override
    {
        if (column == 0)
            return row == 0 ? std::string_view() : std::string_view("1");
        if (row == 0)
            return column == 1 ? std::string_view("C") : std::string_view(m_caption);
        return m_cell;
    }
    std::optional<double> number(std::size_t, int) const override { return std::nullopt; }
    sq::CellLook look(std::size_t, int) const override { return {}; }
    int columnWidth(int) const override { return 64; }

private:
    std::string m_caption;
    std::string m_cell;
};

using Writer = void (*)(const sq::TableSource&, sq::ExportFile&);

std::string writeFile(const char* name, const sq::TableSource& table, Writer writer)
{
    const std::string path = sq::fuzz::ScratchFolder() + "/" + name;
    sq::ExportFile file(path);
    if (!file.open())
        std::abort();
    writer(table, file);
    if (!file.finish())
        std::abort();
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool isXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Reads escaped cell text back into characters (bytes as Latin-1); "<br>" reads as a line
// feed when brIsBreak. Aborts on anything the writers must not produce.
std::u32string unescape(std::string_view text, bool brIsBreak)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (brIsBreak && text.substr(i).starts_with("<br>")) {
            out.push_back(U'\n');
            i += 4;
        } else if (c == '<' || c == '>' || c == '"' || (c < 0x20 && c != '\t' && c != '\n')) {
            std::abort();
        } else if (c != '&') {
            out.push_back(c);
            ++i;
        } else if (text.substr(i).starts_with("&#")) {
            std::size_t end = i + 2;
            std::uint64_t value = 0;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9' && value < 0x110000)
                value = value * 10 + static_cast<unsigned>(text[end++] - '0');
            if (end == i + 2 || end >= text.size() || text[end] != ';' ||
                !isXmlCharacter(static_cast<char32_t>(value)))
                std::abort();
            out.push_back(static_cast<char32_t>(value));
            i = end + 1;
        } else {
            bool known = false;
            for (const auto& [name, ch] :
                 {std::pair{"&amp;", U'&'}, {"&lt;", U'<'}, {"&gt;", U'>'}, {"&quot;", U'"'}})
                if (!known && text.substr(i).starts_with(name)) {
                    out.push_back(ch);
                    i += std::string_view(name).size();
                    known = true;
                }
            if (!known)
                std::abort();
        }
    }
    return out;
}

// The characters of the cell as the writers promise them: dropped controls left out, and for
// HTML every line break (CR LF, CR, LF) as one line feed.
std::u32string expectedCharacters(std::string_view cell, bool html)
{
    std::u32string decoded;
    sq::DecodeReportText(cell, decoded);
    std::u32string out;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const char32_t c = decoded[i];
        if (sq::IsDroppedControl(c))
            continue;
        if (html && c == U'\r') {
            out.push_back(U'\n');
            if (i + 1 < decoded.size() && decoded[i + 1] == U'\n')
                ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string_view between(std::string_view text, std::string_view open, std::string_view close)
{
    const std::size_t start = text.find(open);
    if (start == std::string_view::npos)
        std::abort();
    const std::size_t end = text.find(close, start + open.size());
    if (end == std::string_view::npos)
        std::abort();
    return text.substr(start + open.size(), end - start - open.size());
}

void checkXml(const std::string& whole, const std::string& cell)
{
    if (cell.empty())
        return;
    // The data row: the second Blast_Alignment (the first holds the captions).
    const std::string_view xml =
        std::string_view(whole).substr(whole.find("<Blast_Alignment>", whole.find("<Blast_Alignment>") + 1));
    if (unescape(between(xml, "<C>", "</C>"), false) != expectedCharacters(cell, false))
        std::abort();
    // The third element's name: a name start, then name characters.
    const std::string_view rest = xml.substr(xml.find("</C>\r\n<") + 7);
    const std::string_view name = rest.substr(0, rest.find('>'));
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        std::abort();
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            std::abort();
}

void checkHtml(const std::string& html, const std::string& cell)
{
    const std::size_t row = html.find("<tr>", html.find("<tr>") + 1);
    const std::string_view cells = std::string_view(html).substr(row);
    const std::size_t second = cells.find("nowrap>", cells.find("nowrap>") + 1);
    std::string_view text = between(cells.substr(second), "nowrap>", "</td>");
    if (text.starts_with("<a href=\"")) {
        const std::string_view inner = between(text, "\">", "</a>");
        if (unescape(between(text, "<a href=\"", "\">"), false) != unescape(inner, false))
            std::abort();
        text = inner;
    }
    if (text == "<br>")
        return; // a blank cell
    if (unescape(text, true) != expectedCharacters(cell, true))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sq::fuzz::InitOnce();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto [caption, cell] = sq::fuzz::SplitAtNul(input);
    if (input.find('\0') == std::string_view::npos) {
        cell = caption;
        caption = "X";
    }
    const FuzzTable table{std::string(caption), std::string(cell)};
    checkXml(writeFile("table.xml", table, sq::WriteXmlTable), std::string(cell));
    checkHtml(writeFile("table.html", table, sq::WriteHtmlTable), std::string(cell));
    (void)writeFile("table.csv", table, [](const sq::TableSource& source, sq::ExportFile& out) {
        sq::WriteCsvTable(source, ';', out);
    });
    (void)writeFile("table.txt", table, sq::WriteTextTable);
    return 0;
}
