// A hit: its header (">" with the subject's definition line and length) and its HSPs, each
// made into a row from its header lines and its alignment block.

#include "core/base/hooks.h"
#include "core/parser/parsecontext.h"

#include <new>

namespace sq {

namespace {

constexpr std::size_t MaxNameLength = 20000;
constexpr std::size_t RowsGrowth = 5000;

// The subject's name: the partial last line dropped, continuation lines (indented by 11
// blanks) joined with one blank, the remaining line breaks removed. A "Subject=" title wraps as
// a query title does: each line break stands for one blank.
std::string subjectName(std::string_view title, const std::string& lineBreak, bool wrapsAsQuery)
{
    const std::size_t partial = title.rfind(lineBreak.front());
    if (partial != std::string_view::npos)
        title = title.substr(0, partial);
    const std::string continuation = lineBreak + std::string(11, ' ');
    std::string name;
    name.reserve(title.size());
    for (std::size_t at = 0; at < title.size();) {
        const std::size_t br = title.find(lineBreak, at);
        if (br == std::string_view::npos) {
            name.append(title.substr(at));
            break;
        }
        name.append(title.substr(at, br - at));
        if (wrapsAsQuery) {
            if (!name.empty() && name.back() != ' ' && br + lineBreak.size() < title.size())
                name.push_back(' ');
            at = br + lineBreak.size();
        } else if (title.substr(br, continuation.size()) == continuation) {
            name.push_back(' ');
            at = br + continuation.size();
        } else {
            at = br + lineBreak.size();
        }
    }
    return std::string(trimLeadingSpaces(name));
}

std::uint8_t readHitHeader(ParseContext& ctx)
{
    ResetRecord(ResetKind::Hit, ctx);
    const std::string_view text = ctx.text();
    // A hit's title follows ">", a compared subject's "Subject=" (and a blank).
    const bool subjectBlock = ctx.hitFinder.marker().size() > 2;
    std::size_t cursor = ctx.nextHit + ctx.hitFinder.marker().size();
    if (subjectBlock && cursor < text.size() && text[cursor] == ' ')
        ++cursor;
    else if (cursor < text.size() && text[cursor] == ctx.lineBreak.front())
        cursor += ctx.lineBreak.size();
    ctx.cursor = cursor = std::min(cursor, text.size());

    std::string label = "Length" + ctx.lengthSpacing + "=";
    std::size_t at = findText(text, label, cursor);
    if (at == NotFound || at == cursor) {
        ctx.lengthSpacing.clear();
        label = "Length=";
        at = findText(text, label, cursor);
    }
    HspRow& tmpl = ctx.templateRow();
    if (at != NotFound)
        tmpl.SubjectName = subjectName(text.substr(cursor, at - cursor), ctx.lineBreak, subjectBlock);
    if (tmpl.SubjectName.empty() || tmpl.SubjectName.size() > MaxNameLength)
        return FailParsing(ctx, "Parsing Subject name", ScanOrigin);

    const std::size_t start = at + label.size();
    std::string length(trimLeadingSpaces(text.substr(start, LineEnd(ctx, start) - start)));
    const bool valid = NormalizeReportNumber(ctx, length);
    tmpl.LengthSubject = std::move(length);
    if (!valid)
        return FailParsing(ctx, "Parsing Subject length", ScanOrigin);
    return 0;
}

// Makes room for one more row; answers 1 after showing the failure.
std::uint8_t growRows(ParseContext& ctx)
{
    std::vector<HspRow>& rows = ctx.record->Rows;
    if (static_cast<std::size_t>(ctx.rowIndex) < rows.size())
        return 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            rows.resize(rows.size() + RowsGrowth);
            return 0;
        } catch (const std::bad_alloc&) {
            if (attempt == 0)
                ShowMemoryOptimization();
        }
    }
    return FailParsing(ctx, "Out of Memory, increase your swap file size", ScanOrigin);
}

void startRow(ParseContext& ctx)
{
    ResetRecord(ResetKind::Row, ctx);
    HspRow& row = ctx.currentRow();
    const HspRow& tmpl = ctx.templateRow();
    row.QueryName = tmpl.QueryName;
    row.LengthQuery = tmpl.LengthQuery;
    row.QueryNumber = tmpl.QueryNumber;
    row.IterationNumber = tmpl.IterationNumber;
    row.SubjectName = tmpl.SubjectName;
    row.LengthSubject = tmpl.LengthSubject;
    row.BlastId = ctx.hspCounter - 1;
    row.InUse = 1;
}

// The HSP header ends before the line break that precedes the first alignment line.
std::size_t findHeaderEnd(ParseContext& ctx, std::size_t score)
{
    const std::size_t query = ctx.alignmentFinder.find(ctx.text(), score);
    if (query == NotFound)
        return NotFound;
    const std::size_t back = ctx.lineBreak.size() - 1;
    return query > score + back ? query - back : NotFound;
}

// One HSP: header lines, then (unless dropped) alignment and row completion.
std::uint8_t readHsp(ParseContext& ctx, std::size_t score)
{
    if (BeginHspRow(ctx) != 0)
        return 1;
    ctx.cursor = score;
    std::size_t headerEnd = findHeaderEnd(ctx, score);
    if (headerEnd == NotFound) {
        ctx.querySeparator = ' ';
        ctx.alignmentFinder.setMarker("\nQuery  ");
        headerEnd = findHeaderEnd(ctx, score);
        if (headerEnd == NotFound)
            return FailParsing(ctx, "Parsing Hit block", ScanOrigin);
    }
    if (ReadHspHeader(ctx, ctx.text().substr(score, headerEnd - score)) != 0)
        return 1;
    ctx.cursor = ctx.alignmentFinder.find(ctx.text(), score);
    if (!ctx.dropFlag && ReadAlignment(ctx) != 0)
        return 1;
    EndHspRow(ctx);
    return 0;
}

} // namespace

std::uint8_t BeginHspRow(ParseContext& ctx)
{
    ++ctx.hspsInHit;
    ++ctx.rowsOfQuery;
    ++ctx.hspCounter;
    ++ctx.rowIndex;
    ctx.dropFlag = false;
    ctx.rowStreamed = false;
    if (growRows(ctx) != 0)
        return 1;
    startRow(ctx);
    return 0;
}

void EndHspRow(ParseContext& ctx)
{
    if (ctx.dropFlag || ctx.rowStreamed) {
        ResetRecord(ResetKind::Row, ctx);
        --ctx.rowIndex;
        if (ctx.dropFlag)
            --ctx.rowsOfQuery;
    }
}

std::uint8_t ReadHit(ParseContext& ctx)
{
    ctx.pendingRound.reset();
    if (readHitHeader(ctx) != 0)
        return 1;
    ctx.hspsInHit = 0;
    for (;;) {
        const std::size_t score = ctx.scoreFinder.find(ctx.text(), ctx.cursor);
        if (score == NotFound || score + 1 >= ctx.unitEnd) {
            if (ctx.hspsInHit > 0)
                return 0;
            return FailParsing(ctx, "Parsing NO Score", ScanOrigin);
        }
        if (readHsp(ctx, score) != 0)
            return 1;
    }
}

} // namespace sq
