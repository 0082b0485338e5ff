// A query header: "Query=" with the query's definition line and its length, in the older
// layout "(1,234 letters)", in the newer one "Length=1234".

#include "core/parser/parsecontext.h"

#include <algorithm>

namespace sq {

namespace {

constexpr std::size_t MaxNameLength = 20000;

bool isBlank(char c) noexcept
{
    return c == ' ' || c == '\t';
}

// Joins the lines of a wrapped query title. BLAST wraps titles at a blank that it drops, so a
// line break between two words stands for one space.
std::string joinTitleLines(std::string_view text, std::string_view lineBreak)
{
    std::string name;
    name.reserve(text.size());
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find(lineBreak, at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        if (!name.empty() && !line.empty() && !isBlank(name.back()) && !isBlank(line.front()))
            name.push_back(' ');
        name.append(line);
        at = end + lineBreak.size();
    }
    return name;
}

// The query length of the older layout: from the "(" before "letters)" to the first blank.
std::string olderLayoutLength(std::string_view text, std::size_t begin, std::size_t letters)
{
    std::size_t open = letters;
    while (open > begin && text[open - 1] != '(')
        --open;
    if (open == begin && (open == 0 || text[open - 1] != '('))
        return {};
    const std::size_t space = text.find(' ', open);
    const std::size_t end = std::min(space == std::string_view::npos ? text.size() : space, letters);
    return std::string(text.substr(open, std::max(end, open) - open));
}

} // namespace

std::uint8_t ReadQueryHeader(ParseContext& ctx)
{
    ResetRecord(ResetKind::Query, ctx);
    const std::string_view text = ctx.text();
    std::size_t cursor = ctx.nextQuery + 7;
    if (cursor < text.size() && text[cursor] == ' ')
        ++cursor;
    else if (cursor < text.size() && text[cursor] == ctx.lineBreak.front())
        cursor += ctx.lineBreak.size();
    ctx.cursor = cursor = std::min(cursor, text.size());

    const std::size_t letters = ctx.lettersFinder.find(text, cursor);
    const std::size_t label = letters == NotFound ? ctx.lengthLabelFinder.find(text, cursor) : NotFound;
    const std::size_t titleEnd = letters != NotFound ? letters : (label != NotFound ? label : cursor);
    std::string_view title = text.substr(cursor, titleEnd - cursor);
    if (letters != NotFound) {
        // The older layout's title ends on the line that holds "(1,234 letters)": drop it.
        const std::size_t partial = title.rfind(ctx.lineBreak.front());
        if (partial != std::string_view::npos)
            title = title.substr(0, partial);
    } else {
        // The newer layout's title ends at the line break before "Length=": its last line is
        // whole (a web layout writes no empty line in between).
        while (!title.empty() && (title.back() == '\n' || title.back() == '\r'))
            title.remove_suffix(1);
    }
    std::string name(trimLeadingSpaces(joinTitleLines(title, ctx.lineBreak)));
    HspRow& tmpl = ctx.templateRow();
    tmpl.QueryName = name.empty() ? "(not assigned)" : std::move(name);
    if (tmpl.QueryName.size() > MaxNameLength)
        return FailParsing(ctx, "Parsing Query name", ScanOrigin);

    std::string length;
    if (letters != NotFound) {
        length = olderLayoutLength(text, ctx.report.begin(), letters);
    } else if (label != NotFound) {
        const std::size_t start = label + ctx.queryLengthLabel.size();
        length = std::string(text.substr(start, LineEnd(ctx, start) - start));
    }
    std::erase(length, ',');
    // A bl2seq report that starts at its subject gives no query length.
    const bool valid = NormalizeReportNumber(ctx, length) || (ctx.twoSequences && length.empty());
    tmpl.LengthQuery = std::move(length);
    if (!valid)
        return FailParsing(ctx, "Parsing Query length", ScanOrigin);

    // BLAST+ repeats the query header after the heading of every later PSI-BLAST round: the
    // rounds of one query keep its number.
    const bool laterRound = ctx.pendingRound.has_value() && *ctx.pendingRound > 1 && ctx.queriesRead > 0;
    tmpl.QueryNumber = laterRound ? ctx.queriesRead : ++ctx.queriesRead;
    if (ReadIterationNumber(ctx) != 0)
        return 1;
    ctx.rowsOfQuery = 0;
    return 0;
}

} // namespace sq
