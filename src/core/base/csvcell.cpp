#include "core/base/csvcell.h"

#include <cstring>

namespace sq {
namespace {

// The next byte the cell cannot take as it stands: a double quote, or a CR unless line breaks
// are kept. Runs up to it are appended whole (an alignment is long and has neither).
std::size_t nextSpecial(std::string_view text, CsvLineBreaks lineBreaks)
{
    if (lineBreaks == CsvLineBreaks::Kept) {
        const void* quote = std::memchr(text.data(), '"', text.size());
        return quote == nullptr ? text.size()
                                : static_cast<std::size_t>(static_cast<const char*>(quote) - text.data());
    }
    const std::size_t at = text.find_first_of("\"\r");
    return at == std::string_view::npos ? text.size() : at;
}

// Appends what a CR at the start of text becomes and answers how many bytes it stood for.
std::size_t appendCarriageReturn(std::string& line, std::string_view text, CsvLineBreaks lineBreaks)
{
    const bool pair = text.size() > 1 && text[1] == '\n';
    switch (lineBreaks) {
    case CsvLineBreaks::Kept:
        line.push_back('\r');
        return 1;
    case CsvLineBreaks::CarriageReturnsDropped:
        return 1;
    case CsvLineBreaks::CrLfAsLf:
        if (!pair)
            line.push_back('\r');
        return 1; // the LF of a pair follows as it stands
    case CsvLineBreaks::CarriageReturnsAsLf:
        line.push_back('\n');
        return pair ? 2 : 1;
    }
    return 1;
}

} // namespace

void AppendCsvCell(std::string& line, std::string_view text, CsvLineBreaks lineBreaks, CsvGuard guard)
{
    line.push_back('"');
    if (guard == CsvGuard::Apostrophe)
        line.push_back('\'');
    while (!text.empty()) {
        const std::size_t at = nextSpecial(text, lineBreaks);
        line.append(text.substr(0, at));
        text.remove_prefix(at);
        if (text.empty())
            break;
        if (text.front() == '"') {
            line.append("\"\"");
            text.remove_prefix(1);
        } else {
            text.remove_prefix(appendCarriageReturn(line, text, lineBreaks));
        }
    }
    line.push_back('"');
}

} // namespace sq
