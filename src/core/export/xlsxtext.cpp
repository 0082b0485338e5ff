/*
 * Encodes a cell text for a workbook. Plain ASCII that fits is copied as it is; any other text is
 * decoded into characters, stripped of the ones a workbook cannot hold, and re-encoded as UTF-8,
 * stopping at a limit counted in UTF-16 units.
 */
#include "core/export/xlsxtext.h"

#include "core/export/celltext.h"

#include <algorithm>

namespace sq {
namespace {

void appendUtf8(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isLeftOut(char32_t c) noexcept
{
    return c == 0 || c == 0xFFFE || c == 0xFFFF;
}

} // namespace

bool EncodeXlsxText(std::string_view text, std::size_t maxUnits, std::string& out)
{
    // The common case: plain ASCII that fits, taken as it is.
    if (text.size() <= maxUnits && IsAscii(text) && text.find('\0') == std::string_view::npos) {
        out.assign(text);
        return false;
    }
    std::u32string characters;
    DecodeReportText(text, characters);
    out.clear();
    // Each UTF-16 unit takes at most three UTF-8 bytes (a four-byte character counts two units),
    // so this bounds the output.
    out.reserve(std::min(text.size() * 2, maxUnits * 3));
    std::size_t units = 0;
    for (const char32_t c : characters) {
        if (isLeftOut(c))
            continue;
        const std::size_t size = c >= 0x10000 ? 2 : 1;
        // With maxUnits 3 and the text "ab" plus an emoji, the emoji would need units 3 and 4, so
        // out keeps "ab" and the text counts as cut.
        if (units + size > maxUnits)
            return true;
        units += size;
        appendUtf8(c, out);
    }
    return false;
}

} // namespace sq
