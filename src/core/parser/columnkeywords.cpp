/*
 * Builds the process-wide table of column captions, slot kinds and statistics markers, and maps
 * captions to row fields and row fields to values. makeColumnKeywords fills the captions by role,
 * copies 27 of them into the slot array in table order and marks slot kinds; both the global
 * initializer and SetColumnKeywords take a fresh table from it. Caption lookups scan the fixed
 * CaptionFields list. Value lookups go through FieldSources, indexed once by sourceOf: each takes
 * a whole string of HspRow or the part between two of its characters, while Iteration and BlastId
 * are written out as decimal numbers. MakeColumnList reads the slots and kinds to pick the
 * captions a parse shows.
 */
#include "core/parser/columnkeywords.h"

#include <algorithm>
#include <charconv>

namespace sq {

namespace {

// Slots past the 27 filled here stay empty strings, which MakeColumnList skips. Their kinds stay
// Always because ColumnKind is value-initialized.
ColumnKeywordTable makeColumnKeywords()
{
    ColumnKeywordTable k;
    k.developer = "Developer";
    ColumnCaptions& t = k.captions;
    t.alignment = "Alignment";
    t.alignedSequence = "Aligned Sequence";
    t.query = "Query";
    t.subject = "Subject";
    t.queryAccession = "Query AccNum";
    t.subjectAccession = "Subject AccNum";
    t.score = "Score";
    t.scoreText = "Score text";
    t.expect = "Expect";
    t.identities = "Identities %";
    t.identitiesText = "Identities text";
    t.positives = "Positives %";
    t.positivesText = "Positives text";
    t.gaps = "Gaps %";
    t.gapsText = "Gaps text";
    t.frame = "Frame";
    t.strand = "Strand";
    t.method = "Method";
    t.iteration = "Iteration";
    t.lengthQuery = "Length Query";
    t.lengthSubject = "Length Subject";
    t.positionQuery = "Position Query";
    t.positionSubject = "Position Subject";
    // Built from alignedSequence, giving "Query Aligned Sequence" and so on, which must match the
    // CaptionFields entries exactly.
    t.querySequence = "Query " + t.alignedSequence;
    t.consensusSequence = "Consensus " + t.alignedSequence;
    t.subjectSequence = "Subject " + t.alignedSequence;
    t.warnings = "Warnings";
    t.hspNumber = "Blast_ID";
    t.statisticsNumber = "Stat_ID";
    t.lambda = "Lambda";
    t.kappa = "Kappa";
    t.entropy = "Entropy";

    // The position in this array is the slot index, so it fixes table order and the indices used
    // just below. The statistics captions (Stat_ID, Lambda, Kappa, Entropy) get no slot.
    const std::array<const std::string*, 27> slots = {
        &t.query,           &t.queryAccession, &t.subject,       &t.subjectAccession,
        &t.score,           &t.scoreText,      &t.expect,        &t.identities,
        &t.identitiesText,  &t.positives,      &t.positivesText, &t.gaps,
        &t.gapsText,        &t.frame,          &t.strand,        &t.method,
        &t.iteration,       &t.lengthQuery,    &t.lengthSubject, &t.positionQuery,
        &t.positionSubject, &t.alignment,      &t.querySequence, &t.consensusSequence,
        &t.subjectSequence, &t.warnings,       &t.hspNumber};
    for (std::size_t i = 0; i < slots.size(); ++i)
        t.columns[i] = *slots[i];
    // Slot 1 is Query AccNum and slot 3 is Subject AccNum. Slots 9, 10, 13, 14 and 15 are
    // Positives %, Positives text, Frame, Strand and Method, which are exactly the fields that
    // sourceText answers for.
    t.ColumnKind[1] = t.ColumnKind[3] = ColumnPresence::Accession;
    for (std::size_t i : {9U, 10U, 13U, 14U, 15U})
        t.ColumnKind[i] = ColumnPresence::WhenFirstRowHasValue;

    // Only the first four database markers are set; the rest stay empty. The lambda and matrix
    // markers start with a line break so that they match only at the start of a line.
    StatisticsMarkers& s = k.statistics;
    s.databaseMarkers[0] = "Database:";
    s.databaseMarkers[1] = "Posted date:";
    s.databaseMarkers[2] = "Number of letters in database:";
    s.databaseMarkers[3] = "Number of sequences in database:";
    s.lambdaMarker = "\nLambda";
    s.matrixMarker = "\nMatrix:";
    s.memoryThreshold = 20;
    return k;
}

// Pairs a standard caption with its field; RowFieldOfCaption compares against these texts
// character for character.
struct CaptionField
{
    std::string_view caption;
    RowField field;
};

// The same 27 captions in the same order as the slots, so the first match of a lookup is also the
// earliest column.
constexpr std::array<CaptionField, 27> CaptionFields = {{
    {"Query", RowField::Query},
    {"Query AccNum", RowField::QueryAccNum},
    {"Subject", RowField::Subject},
    {"Subject AccNum", RowField::SubjectAccNum},
    {"Score", RowField::Score},
    {"Score text", RowField::ScoreText},
    {"Expect", RowField::Expect},
    {"Identities %", RowField::Identities},
    {"Identities text", RowField::IdentitiesText},
    {"Positives %", RowField::Positives},
    {"Positives text", RowField::PositivesText},
    {"Gaps %", RowField::Gaps},
    {"Gaps text", RowField::GapsText},
    {"Frame", RowField::Frame},
    {"Strand", RowField::Strand},
    {"Method", RowField::Method},
    {"Iteration", RowField::Iteration},
    {"Length Query", RowField::LengthQuery},
    {"Length Subject", RowField::LengthSubject},
    {"Position Query", RowField::PositionQuery},
    {"Position Subject", RowField::PositionSubject},
    {"Alignment", RowField::Alignment},
    {"Query Aligned Sequence", RowField::QuerySequence},
    {"Consensus Aligned Sequence", RowField::ConsensusSequence},
    {"Subject Aligned Sequence", RowField::SubjectSequence},
    {"Warnings", RowField::Warnings},
    {"Blast_ID", RowField::BlastId},
}};

// Where each text column takes its value from: the whole field, or the part between two
// characters of it.
struct FieldSource
{
    // Fields absent from FieldSources (None, Iteration, BlastId) have no source; Iteration and
    // BlastId are numbers that ColumnValueView writes itself.
    RowField field;
    std::string HspRow::*text;
    char open = '\0';
    char close = '\0';
};

// Several fields share one member: Score is the part of ScoreText between "(" and ")", and
// Identities, Positives and Gaps are the part of their text between "(" and "%".
const std::array<FieldSource, 25> FieldSources = {{
    {RowField::Query, &HspRow::QueryName},
    {RowField::QueryAccNum, &HspRow::QueryAccNum},
    {RowField::Subject, &HspRow::SubjectName},
    {RowField::SubjectAccNum, &HspRow::SubjectAccNum},
    {RowField::Score, &HspRow::ScoreText, '(', ')'},
    {RowField::ScoreText, &HspRow::ScoreText},
    {RowField::Expect, &HspRow::ExpectText},
    {RowField::Identities, &HspRow::IdentitiesText, '(', '%'},
    {RowField::IdentitiesText, &HspRow::IdentitiesText},
    {RowField::Positives, &HspRow::PositivesText, '(', '%'},
    {RowField::PositivesText, &HspRow::PositivesText},
    {RowField::Gaps, &HspRow::GapsText, '(', '%'},
    {RowField::GapsText, &HspRow::GapsText},
    {RowField::Frame, &HspRow::FrameText},
    {RowField::Strand, &HspRow::StrandText},
    {RowField::Method, &HspRow::MethodText},
    {RowField::LengthQuery, &HspRow::LengthQuery},
    {RowField::LengthSubject, &HspRow::LengthSubject},
    {RowField::PositionQuery, &HspRow::PositionQuery},
    {RowField::PositionSubject, &HspRow::PositionSubject},
    {RowField::Alignment, &HspRow::AlignmentText},
    {RowField::QuerySequence, &HspRow::QuerySequence},
    {RowField::ConsensusSequence, &HspRow::ConsensusSequence},
    {RowField::SubjectSequence, &HspRow::SubjectSequence},
    {RowField::Warnings, &HspRow::WarningLetters},
}};

// The source of each field, looked up once: rows are read field by field, many times.
const FieldSource* sourceOf(RowField field) noexcept
{
    // Built on the first call only; the array has one entry per enum value up to BlastId. If a
    // field were listed twice, the first listing would win.
    static const auto sources = [] {
        std::array<const FieldSource*, static_cast<std::size_t>(RowField::BlastId) + 1> bySource{};
        for (const FieldSource& source : FieldSources)
            if (bySource[static_cast<std::size_t>(source.field)] == nullptr)
                bySource[static_cast<std::size_t>(source.field)] = &source;
        return bySource;
    }();
    const auto index = static_cast<std::size_t>(field);
    // A value outside the enum's range gets no source instead of an out-of-bounds read.
    return index < sources.size() ? sources[index] : nullptr;
}

void appendNumber(std::string& out, std::int32_t value)
{
    // Twelve characters hold any 32-bit value, the longest being "-2147483648" with 11.
    std::array<char, 12> digits{};
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc{})
        out.append(digits.data(), end);
}

// The text a column of kind 1 depends on: the column is left out when it is empty in the
// first row.
const std::string* sourceText(const HspRow& row, RowField field) noexcept
{
    // Positives % and Positives text both depend on PositivesText, so one empty text drops both
    // columns.
    switch (field) {
    case RowField::Positives:
    case RowField::PositivesText:
        return &row.PositivesText;
    case RowField::Frame:
        return &row.FrameText;
    case RowField::Strand:
        return &row.StrandText;
    case RowField::Method:
        return &row.MethodText;
    default:
        return nullptr;
    }
}

} // namespace

// Holds the standard values from static initialization onward.
ColumnKeywordTable ColumnKeywords = makeColumnKeywords();

void SetColumnKeywords()
{
    // Replaces the whole table, so any caption or kind changed since is restored and every slot
    // past the 27 is empty again.
    ColumnKeywords = makeColumnKeywords();
}

RowField RowFieldOfCaption(std::string_view caption) noexcept
{
    // Linear scan over 27 entries, exact and case-sensitive; the first match wins.
    for (const CaptionField& c : CaptionFields)
        if (c.caption == caption)
            return c.field;
    return RowField::None;
}

RowField RowFieldOfShownCaption(std::string_view caption) noexcept
{
    // Folds only ASCII A to Z, so other characters must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const auto sameText = [&](std::string_view a, std::string_view b) {
        // The four-iterator form also requires equal lengths, so "query" matches Query but not
        // Query AccNum; "QUERY ACCNUM" matches Query AccNum.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [&](char x, char y) { return lower(x) == lower(y); });
    };
    for (const CaptionField& c : CaptionFields)
        if (sameText(c.caption, caption))
            return c.field;
    return RowField::None;
}

bool IsFreeTextField(RowField field) noexcept
{
    switch (field) {
    case RowField::None:
    case RowField::Query:
    case RowField::QueryAccNum:
    case RowField::Subject:
    case RowField::SubjectAccNum:
    case RowField::Method:
        return true;
    default:
        return false;
    }
}

std::string_view TextBetween(std::string_view text, char open, char close) noexcept
{
    // Close is searched only after open, so a close before the first open is ignored. For "45/50
    // (90%)" with "(" and "%": start is 6 and end is 9, giving the substring at 7 of length 2,
    // "90". With no close after open, the result is empty.
    const std::size_t start = text.find(open);
    if (start == std::string_view::npos)
        return {};
    const std::size_t end = text.find(close, start + 1);
    if (end == std::string_view::npos)
        return {};
    return text.substr(start + 1, end - start - 1);
}

std::string_view ColumnValueView(const HspRow& row, RowField field, std::string& scratch)
{
    if (field == RowField::Iteration || field == RowField::BlastId) {
        // The returned view points into scratch, so the next call with the same scratch overwrites
        // it.
        scratch.clear();
        appendNumber(scratch, field == RowField::Iteration ? row.IterationNumber : row.BlastId);
        return scratch;
    }
    const FieldSource* source = sourceOf(field);
    // None, and any field without a source, yield an empty value.
    if (source == nullptr)
        return {};
    const std::string& text = row.*source->text;
    // A source with no open character takes the whole member; otherwise only the part between open
    // and close.
    if (source->open == '\0')
        return text;
    return TextBetween(text, source->open, source->close);
}

void AppendColumnValue(std::string& out, const HspRow& row, RowField field)
{
    // The local scratch keeps a written-out number alive until the view has been copied into out.
    std::string number;
    out += ColumnValueView(row, field, number);
}

std::string ColumnValue(const HspRow& row, std::string_view caption)
{
    std::string value;
    // An unknown caption maps to None and so appends nothing, leaving the value empty.
    AppendColumnValue(value, row, RowFieldOfCaption(caption));
    return value;
}

std::vector<std::string> MakeColumnList(std::uint8_t extractAccessions, const HspRow* firstRow)
{
    const ColumnCaptions& table = ColumnKeywords.captions;
    std::vector<std::string> list;
    // Walks all 100 slots in order, so the list follows slot order and skips the empty slots past
    // the 27 captions.
    for (std::size_t i = 0; i < ColumnSlotCount; ++i) {
        const std::string& caption = table.columns[i];
        if (caption.empty())
            continue;
        // Only the value 1 keeps the accession columns; any other value drops them.
        if (table.ColumnKind[i] == ColumnPresence::Accession && extractAccessions != 1)
            continue;
        // Without a first row (a parse that kept none), every kind-1 column stays.
        if (table.ColumnKind[i] == ColumnPresence::WhenFirstRowHasValue && firstRow != nullptr) {
            const RowField field = RowFieldOfCaption(caption);
            const std::string* source = sourceText(*firstRow, field);
            const bool keptEmpty = field == RowField::Method && firstRow->MethodColumn;
            // A kind-1 column is dropped only when its source text is known and empty. For a first
            // row with empty Frame, Strand and Method texts, MethodColumn false, and
            // extractAccessions 0, the list drops 5 of the 27 captions and keeps 22.
            if (source != nullptr && source->empty() && !keptEmpty)
                continue;
        }
        list.push_back(caption);
    }
    return list;
}

} // namespace sq
