// Reports of two sequences compared (bl2seq, and BLAST+ releases given a subject sequence): no
// "Database:" line and no hit list; the subject stands for the database. The older bl2seq
// writes no program line and may start at the subject's title, with no query header at all.

#include "core/parser/parsecontext.h"

#include <algorithm>

namespace sq {

namespace {

constexpr std::string_view SubjectMarker = "\nSubject=";

// Where the subject's title starts: at its ">" or at "Subject=".
std::size_t subjectTitle(const ParseContext& ctx)
{
    const std::string_view text = ctx.text();
    const std::size_t hit = findText(text, "\n>", ctx.report.begin());
    return std::min(hit, findText(text, SubjectMarker, ctx.report.begin()));
}

std::string_view trimmed(std::string_view line)
{
    line = trimLeadingSpaces(line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

} // namespace

void PrepareTwoSequences(ParseContext& ctx)
{
    const std::string_view text = ctx.text();
    const std::size_t begin = ctx.report.begin();
    if (findText(text, "\n>", begin) == NotFound && findText(text, SubjectMarker, begin) != NotFound) {
        ctx.hitFinder.setMarker(std::string(SubjectMarker));
        ctx.hitAfterFinder.setMarker(std::string(SubjectMarker));
    }
    // A report that starts at the subject names no query: a query header of no name stands
    // in for it.
    const std::size_t query = findText(text, "\nQuery=", begin);
    if (query == NotFound || query > subjectTitle(ctx))
        ctx.report.prependText("\nQuery=" + ctx.lineBreak);
}

std::uint8_t InferTwoSequencesProgram(ParseContext& ctx)
{
    // Without a program line, the HSP headers tell the search: strands for nucleotides, frame
    // pairs for translated sequences on both sides, neither for proteins. A single frame
    // (blastx or tblastn) does not say which sequence was translated.
    const std::string_view text = ctx.text();
    const std::size_t begin = ctx.report.begin();
    const std::size_t frame = findText(text, " Frame = ", begin);
    std::uint8_t program = 0;
    if (findText(text, " Strand = ", begin) != NotFound || findText(text, " Strand=", begin) != NotFound)
        program = 3;
    else if (frame == NotFound)
        program = 2;
    else if (text.substr(frame, LineEnd(ctx, frame) - frame).find('/') != std::string_view::npos)
        program = 5;
    if (program == 0)
        return FailParsing(ctx, "Program unknown", ScanOrigin);
    ctx.ProgramIndex = program;
    ctx.record->Report.ProgramIndex = program;
    return 0;
}

void ReadSubjectAsDatabase(ParseContext& ctx)
{
    const std::string_view text = ctx.text();
    const std::size_t title = subjectTitle(ctx);
    if (title == NotFound)
        return;
    const std::size_t nameStart = text[title + 1] == '>' ? title + 2 : title + SubjectMarker.size();
    const std::size_t length = findText(text, "Length", nameStart);
    std::string name;
    for (std::size_t at = nameStart; at < std::min(length, text.size());) {
        const std::size_t end = std::min(LineEnd(ctx, at), length);
        const std::string_view line = trimmed(text.substr(at, end - at));
        if (!line.empty())
            name.append(name.empty() ? "" : " ").append(line);
        at = end + ctx.lineBreak.size();
    }
    ctx.record->Report.DatabaseName = std::move(name);
}

} // namespace sq
