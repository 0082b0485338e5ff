// The alignment block of an HSP: query, consensus and subject lines in triplets, read into the
// row's alignment text, aligned sequences and positions; then the warning letters, the
// conditions filter and the row's completion (repeated names, accession numbers, CSV).

#include "core/base/formats.h"
#include "core/parser/accessions.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/numberformat.h"
#include "core/parser/parsecontext.h"

#include <cstdlib>
#include <new>

namespace sq {

namespace {

constexpr std::size_t FirstSequenceColumn = 6; // 0-based: after "Query:" or "Sbjct:"
// An alignment text shorter than this, after its final breaks are cut, makes the HSP fail.
constexpr std::size_t MinAlignmentLength = 10;

// Digits count as blanks here, so the position numbers beside the residues never fall into the
// sequence columns.
bool isSpaceOrDigit(char c) noexcept
{
    return c == ' ' || (c >= '0' && c <= '9');
}

// The sequence columns of an alignment line: first and last character that is neither a
// blank nor a digit.
struct SequenceColumns
{
    std::size_t first = NotFound;
    std::size_t last = NotFound;
};

SequenceColumns sequenceColumns(std::string_view line)
{
    SequenceColumns c;
    // The forward scan starts past the line's label, whose letters would otherwise be taken for
    // residues.
    for (std::size_t i = FirstSequenceColumn; i < line.size(); ++i)
        if (!isSpaceOrDigit(line[i])) {
            c.first = i;
            break;
        }
    // In "Query  12  MKV-LA  17", first is the column of M and last is the column of A.
    for (std::size_t i = line.size(); i > 0; --i)
        if (!isSpaceOrDigit(line[i - 1])) {
            c.last = i - 1;
            break;
        }
    return c;
}

// The start (first word) and end (last word) of the residues an alignment line shows.
void readLinePositions(std::string_view line, std::int64_t& start, bool& startRead, std::int64_t& end)
{
    // Take "12  MKV-LA  17". The first word, 12, is read only once per block, while the last word,
    // 17, is read on every line. So start comes from the first triplet and end from the last. A
    // word that is not a number gives 0.
    const std::string_view rest = trimLeadingSpaces(line.substr(std::min(line.size(), FirstSequenceColumn)));
    const std::size_t firstSpace = rest.find(' ');
    const std::size_t lastSpace = rest.rfind(' ');
    if (!startRead) {
        start = ReadInteger(rest.substr(0, firstSpace)).value_or(0);
        startRead = true;
    }
    end = ReadInteger(lastSpace == std::string_view::npos ? rest : rest.substr(lastSpace + 1)).value_or(0);
}

std::string positionText(std::int64_t start, std::int64_t end)
{
    // Start 11 and end 30 give "11-30 (20)". A reversed pair such as 30 and 11 gets the same
    // length through llabs.
    return std::to_string(start) + "-" + std::to_string(end) + " (" +
           std::to_string(std::llabs(start - end) + 1) + ")";
}

struct BlockReader
{
    // Holds the bounds and markers of one HSP's block and the positions gathered across its
    // triplets.
    ParseContext& ctx;
    std::string_view text;
    std::size_t blockEnd;
    std::string queryMarker;
    std::string subjectMarker;
    std::int64_t queryStart = 0, queryEnd = 0, subjectStart = 0, subjectEnd = 0;
    bool queryStartRead = false, subjectStartRead = false;

    std::string_view lineAt(std::size_t start) const
    {
        // A line ends at the report's line break or at the end of the block.
        const std::size_t end = findText(text, ctx.lineBreak, start, blockEnd);
        return text.substr(start, (end == NotFound ? blockEnd : end) - start);
    }

    // Reads the triplet whose query line starts at the marker q; answers the offset after
    // it, or NotFound after showing a failure.
    std::size_t readTriplet(std::size_t q, HspRow& row)
    {
        // q is the offset of the marker's leading "\n", so q + 1 is where the label starts.
        const std::string_view queryLine = lineAt(q + 1);
        const SequenceColumns qc = sequenceColumns(queryLine);
        if (qc.first == NotFound)
            return fail("Parsing Sequence cutA1");
        if (qc.last == NotFound || qc.last < qc.first)
            return fail("Parsing Sequence cutB1");
        // Lines are joined with "\r\n" whatever line break the report uses.
        row.AlignmentText.append(queryLine).append("\r\n");
        row.QuerySequence.append(queryLine.substr(qc.first, qc.last - qc.first + 1));
        readLinePositions(queryLine, queryStart, queryStartRead, queryEnd);

        const std::size_t lineEnd = q + 1 + queryLine.size();
        // feed lands on the last character of the line break, which is the "\n" that both markers
        // start with. With "\r\n", feed is lineEnd + 1.
        const std::size_t feed = std::min(lineEnd + ctx.lineBreak.size() - 1, blockEnd);
        std::size_t s = feed;
        // When the subject marker follows at once, no consensus line is read or appended.
        if (text.substr(feed, subjectMarker.size()) != subjectMarker) {
            const std::string_view consensus = feed < blockEnd ? lineAt(feed + 1) : std::string_view{};
            row.AlignmentText.append(consensus).append("\r\n");
            const std::size_t width = qc.last - qc.first + 1;
            const std::string_view part = consensus.substr(std::min(consensus.size(), qc.first), width);
            row.ConsensusSequence.append(part);
            // The consensus is cut to the query's residue columns and padded with blanks to their
            // width. This keeps the three sequences equal in length when the consensus line ends
            // early.
            row.ConsensusSequence.append(width - part.size(), ' ');
            s = findText(text, subjectMarker, feed, blockEnd);
            if (s == NotFound)
                return fail("Parsing Sbjct");
        }
        const std::string_view subjectLine = lineAt(s + 1);
        const SequenceColumns sc = sequenceColumns(subjectLine);
        // The subject's residues must occupy exactly the query's columns.
        if (sc.first != qc.first)
            return fail("Parsing Sequence cutA2");
        if (sc.last != qc.last)
            return fail("Parsing Sequence cutB2");
        // Each triplet ends with a blank line; readBlock cuts the last four characters later.
        row.AlignmentText.append(subjectLine).append("\r\n\r\n");
        row.SubjectSequence.append(subjectLine.substr(sc.first, sc.last - sc.first + 1));
        readLinePositions(subjectLine, subjectStart, subjectStartRead, subjectEnd);
        // The next search for a query marker starts just past the subject line.
        return s + 1 + subjectLine.size();
    }

    std::size_t fail(std::string_view message) const
    {
        FailParsing(ctx, message, ScanOrigin);
        return NotFound;
    }
};

std::uint8_t readBlock(ParseContext& ctx, HspRow& row)
{
    const std::string_view text = ctx.text();
    // The block ends at the next score line, so triplets of the next HSP are never read into this
    // one.
    const std::size_t nextScore = ctx.scoreFinder.find(text, ctx.cursor);
    BlockReader reader{ctx, text, nextScore == NotFound ? text.size() : nextScore + 2, {}, {}};
    reader.queryMarker = std::string("\nQuery") + ctx.querySeparator + " ";
    reader.subjectMarker = std::string("\nSbjct") + ctx.querySeparator + " ";
    if (findText(text, reader.subjectMarker, ctx.cursor, reader.blockEnd) == NotFound)
        return FailParsing(ctx, "Parsing Sbjct", ScanOrigin);
    // Triplets are gathered in the scratch row, so the row's fields stay untouched when a triplet
    // or a position check fails.
    HspRow& built = ctx.alignmentScratch;
    built.AlignmentText.clear();
    built.QuerySequence.clear();
    built.ConsensusSequence.clear();
    built.SubjectSequence.clear();
    for (std::size_t at = ctx.cursor;;) {
        const std::size_t q = findText(text, reader.queryMarker, at, reader.blockEnd);
        if (q == NotFound)
            break;
        at = reader.readTriplet(q, built);
        // The failure has already been shown by fail.
        if (at == NotFound)
            return 1;
    }
    // A position of 0 was never read or was not a number.
    if (reader.queryStart == 0)
        return FailParsing(ctx, "Parsing Pos1a", ScanOrigin);
    if (reader.subjectStart == 0)
        return FailParsing(ctx, "Parsing Pos2a", ScanOrigin);
    if (reader.queryEnd == 0)
        return FailParsing(ctx, "Parsing Pos1b", ScanOrigin);
    if (reader.subjectEnd == 0)
        return FailParsing(ctx, "Parsing Pos2b", ScanOrigin);
    row.PositionQuery = positionText(reader.queryStart, reader.queryEnd);
    row.PositionSubject = positionText(reader.subjectStart, reader.subjectEnd);
    const std::string_view alignment(built.AlignmentText);
    // This drops the "\r\n\r\n" that follows the last triplet.
    row.AlignmentText.assign(alignment.substr(0, alignment.size() >= 4 ? alignment.size() - 4 : 0));
    row.QuerySequence.assign(built.QuerySequence);
    row.ConsensusSequence.assign(built.ConsensusSequence);
    row.SubjectSequence.assign(built.SubjectSequence);
    if (row.AlignmentText.size() < MinAlignmentLength)
        return FailParsing(ctx, "Parsing Alignment", ScanOrigin);
    return 0;
}

std::optional<std::int64_t> readInt(const ParseContext& ctx, std::string_view text)
{
    return TryRegionalStrToInt(ctx.options.regionalConversion, text, RegionalFormats.ProgramFormat,
                               RegionalFormats.SwappedFormat);
}

bool lengthsMismatch(const ParseContext& ctx, const HspRow& row)
{
    // When a length cannot be read, no length warning is given.
    const auto query = readInt(ctx, row.LengthQuery);
    const auto subject = readInt(ctx, row.LengthSubject);
    if (!query || !subject)
        return false;
    switch (ctx.ProgramIndex) {
    case 1:
    case 6:
        // For example, a query of 100 and a subject of 250 give 250 < 300, which sets 'L'.
        return *subject < 3 * *query;
    case 4:
        return *query < 3 * *subject;
    default:
        return *query != *subject;
    }
}

void setWarnings(const ParseContext& ctx, HspRow& row)
{
    // The letters come in the order L, E, I, F, each at most once.
    row.WarningLetters.clear();
    if (lengthsMismatch(ctx, row))
        row.WarningLetters.push_back('L');
    const auto expect = TryRegionalStrToFloat(ctx.options.regionalConversion, row.ExpectText,
                                              RegionalFormats.ProgramFormat, RegionalFormats.SwappedFormat);
    if (expect && *expect > 0)
        row.WarningLetters.push_back('E');
    // "45/50 (90%)" reads as 90, which sets 'I'.
    const auto identities = ReadInteger(TextBetween(row.IdentitiesText, '(', '%'));
    if (identities && *identities < 100)
        row.WarningLetters.push_back('I');
    const auto length = readInt(ctx, row.LengthQuery);
    const auto span = ReadInteger(TextBetween(row.PositionQuery, '(', ')'));
    // A length of 120 against "1-100 (100)" sets 'F'. When either value is not a number, the two
    // texts are compared instead.
    if (length && span ? *length != *span : row.LengthQuery != TextBetween(row.PositionQuery, '(', ')'))
        row.WarningLetters.push_back('F');
}

char upperAscii(char c) noexcept
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void applyConditions(ParseContext& ctx, const HspRow& row)
{
    // A conditions value of "-" turns the filter off.
    if (ctx.options.conditions == "-")
        return;
    for (char letter : row.WarningLetters) {
        // '?' is always allowed. With conditions "ei", a row with letters "LE" is dropped for its
        // L.
        bool allowed = letter == '?';
        for (char c : ctx.options.conditions)
            allowed = allowed || upperAscii(c) == upperAscii(letter);
        if (!allowed)
            ctx.dropFlag = true;
    }
}

// Hands a complete row to the sink. Every row but the first then frees its slot: the first stays
// in the record, where the column rule and the exports read it later.
std::uint8_t streamRow(ParseContext& ctx, const HspRow& row)
{
    // Without a sink, or in a CSV mode, nothing is streamed and the row stays where it is.
    if (ctx.rowSink == nullptr || ctx.options.csvMode != CsvMode::None)
        return 0;
    try {
        ctx.rowSink->takeRow(row);
    } catch (const std::bad_alloc&) {
        return FailParsing(ctx, "Out of Memory, increase your swap file size", ScanOrigin);
    }
    ctx.rowStreamed = ctx.rowIndex > 2;
    return 0;
}

std::uint8_t passRowOn(ParseContext& ctx, HspRow& row)
{
    // The first WriteParsedRow sees the query name as read; the second sees it after it may have
    // been blanked and the accessions filled.
    if (WriteParsedRow(1, ctx) != 0)
        return 1;
    // lastQueryName keeps the full name, so every row of a run of one query except the first is
    // blanked.
    if (row.QueryName != ctx.lastQueryName)
        ctx.lastQueryName = row.QueryName;
    else if (!ctx.options.showRepeatedQueries)
        row.QueryName.clear();
    if (ctx.options.extractAccessions) {
        // Accessions are taken after blanking, so a repeated query's QueryAccNum is empty unless
        // repeated names are shown.
        row.QueryAccNum = ExtractAccessionNumbers(row.QueryName);
        row.SubjectAccNum = ExtractAccessionNumbers(row.SubjectName);
    }
    if (WriteParsedRow(2, ctx) != 0)
        return 1;
    return streamRow(ctx, row);
}

} // namespace

std::uint8_t ReadAlignment(ParseContext& ctx)
{
    // A block that fails is never kept.
    if (readBlock(ctx, ctx.currentRow()) != 0)
        return 1;
    return KeepRow(ctx);
}

std::uint8_t KeepRow(ParseContext& ctx)
{
    HspRow& row = ctx.currentRow();
    setWarnings(ctx, row);
    applyConditions(ctx, row);
    // A dropped row returns 0: parsing goes on, but the row is not passed on.
    if (ctx.dropFlag)
        return 0;
    return passRowOn(ctx, row);
}

} // namespace sq
