#include "core/export/markupescape.h"

#include "core/export/celltext.h"

namespace sq {
namespace {

// Length of the leading part of an ASCII text that is written as it stands.
std::size_t plainRun(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c < ' ' || c == 0x7F || c == '&' || c == '<' || c == '>' || c == '"')
            break;
        ++i;
    }
    return i;
}

void writeReference(ExportFile& out, char32_t c)
{
    out.write("&#");
    out.write(std::to_string(static_cast<unsigned long>(c)));
    out.put(';');
}

// Writes the entity of a markup character; false for any other character.
bool writeEntity(ExportFile& out, char32_t c)
{
    switch (c) {
    case U'&':
        out.write("&amp;");
        return true;
    case U'<':
        out.write("&lt;");
        return true;
    case U'>':
        out.write("&gt;");
        return true;
    case U'"':
        out.write("&quot;");
        return true;
    default:
        return false;
    }
}

} // namespace

void WriteMarkupEscaped(ExportFile& out, std::string_view text, const MarkupEscaping& escaping,
                        std::u32string& characters)
{
    if (IsAscii(text) && plainRun(text) == text.size()) {
        out.write(text); // the common cell: nothing to escape
        return;
    }
    DecodeReportText(text, characters);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (IsDroppedControl(c) || writeEntity(out, c))
            continue;
        if (escaping.breakTags && (c == U'\r' || c == U'\n')) {
            out.write("<br>");
            if (c == U'\r' && i + 1 < characters.size() && characters[i + 1] == U'\n')
                ++i;
        } else if (c == U'\r') {
            out.write("&#13;"); // a parser would drop a bare carriage return
        } else if (c > escaping.lastPlain) {
            writeReference(out, c);
        } else {
            out.put(static_cast<char>(static_cast<unsigned char>(c)));
        }
    }
}

} // namespace sq
