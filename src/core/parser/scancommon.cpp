// Helpers every step of the scanner shares: error details, clearing records, numbers.

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/parser/numberformat.h"
#include "core/parser/parsecontext.h"

namespace sq {

namespace {

// Everything of a row except its query and hit fields.
void clearHspFields(HspRow& row)
{
    row.ScoreText.clear();
    row.ExpectText.clear();
    row.IdentitiesText.clear();
    row.PositivesText.clear();
    row.GapsText.clear();
    row.FrameText.clear();
    row.StrandText.clear();
    row.PositionQuery.clear();
    row.PositionSubject.clear();
    row.WarningLetters.clear();
    row.QueryAccNum.clear();
    row.SubjectAccNum.clear();
    row.MethodText.clear();
    row.AlignmentText.clear();
    row.QuerySequence.clear();
    row.ConsensusSequence.clear();
    row.SubjectSequence.clear();
    row.BlastId = -1;
    row.InUse = 0;
}

void clearHitFields(HspRow& row)
{
    row.SubjectName.clear();
    row.LengthSubject.clear();
}

void clearQueryFields(HspRow& row)
{
    row.QueryName.clear();
    row.LengthQuery.clear();
    row.QueryNumber = 0;
    row.IterationNumber = 0;
}

} // namespace

// Where the parse was, in words: the file, and the query, subject and HSP number when known
// ("In r.txt, query "q1", subject "gi|42| actin", HSP 3").
std::string FormatErrorContext(const ParseContext& ctx)
{
    // Without a record only the file is named, and the HSP number appears only next to a subject
    // name.
    const HspRow* row = ctx.record != nullptr ? &ctx.record->TemplateRow : nullptr;
    std::string detail = "In " + ctx.shownName;
    if (row != nullptr && !row->QueryName.empty())
        detail += ", query \"" + row->QueryName + "\"";
    if (row != nullptr && !row->SubjectName.empty())
        detail += ", subject \"" + row->SubjectName + "\", HSP " + std::to_string(ctx.hspCounter);
    return detail;
}

std::uint8_t ReportParseFailure(ParseContext& ctx, Failure failure, std::string_view origin)
{
    // The failure is shown before it is moved into the context, because after the move it would be
    // empty. The 1 lets callers return this result directly as their error code.
    ShowFailure(failure, origin);
    ctx.failure = std::move(failure);
    return 1;
}

std::uint8_t FailParsing(ParseContext& ctx, std::string_view text, std::string_view origin)
{
    // The note from DiscardCsvRun is taken before the message is built and is appended after the
    // position text.
    const std::string note = DiscardCsvRun(ctx);
    return ReportParseFailure(ctx, Failure{0, FormatErrorContext(ctx) + note, 7, std::string(text)}, origin);
}

// Query clears every field of the template row and Hit keeps only its query fields. Row clears the
// whole current row but only the template's HSP fields, so the template still holds the query and
// hit for the next row.
void ResetRecord(ResetKind kind, ParseContext& ctx)
{
    HspRow& tmpl = ctx.templateRow();
    switch (kind) {
    case ResetKind::Query:
        clearQueryFields(tmpl);
        clearHitFields(tmpl);
        clearHspFields(tmpl);
        break;
    case ResetKind::Hit:
        clearHitFields(tmpl);
        clearHspFields(tmpl);
        break;
    case ResetKind::Row: {
        HspRow& row = ctx.currentRow();
        clearQueryFields(row);
        clearHitFields(row);
        clearHspFields(row);
        clearHspFields(tmpl);
        break;
    }
    }
}

// Validity is judged on the rewritten form when there is one. The value itself is only replaced
// when regional conversion is on, so with it off a value can be reported valid yet stay as
// written.
bool NormalizeReportNumber(ParseContext& ctx, std::string& value)
{
    const FormatSettings& program = RegionalFormats.ProgramFormat;
    // A value that reads as a number as it stands is never rewritten.
    if (ReadFloat(value, program))
        return true;
    auto rewritten =
        RewriteNumberOrDate(NormalizeMode::Number, value, program, RegionalFormats.SwappedFormat);
    const bool valid = IsValidNumber(rewritten ? *rewritten : value, program);
    if (rewritten && ctx.options.regionalConversion)
        value = std::move(*rewritten);
    return valid;
}

// This gives the offset of the next line break at or after offset. A last line with no break ends
// at the end of the text, so callers can always take substr(start, end - start).
std::size_t LineEnd(const ParseContext& ctx, std::size_t offset) noexcept
{
    const std::size_t end = findText(ctx.text(), ctx.lineBreak, offset);
    return end == NotFound ? ctx.text().size() : end;
}

} // namespace sq
