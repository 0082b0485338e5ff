#include "core/parser/xmlrows.h"

#include "core/base/formats.h"
#include "core/parser/numberformat.h"
#include "core/parser/parsecontext.h"
#include "core/parser/xmlalignment.h"
#include "core/parser/xmlhsptext.h"
#include "core/parser/xmlnames.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace sq {

namespace {

constexpr std::size_t MaxNameLength = 20000;

const std::string& valueOr(const XmlValues& values, XmlField field, XmlField fallback)
{
    return values[field].empty() ? values[fallback] : values[field];
}

int digits(std::int64_t value)
{
    return static_cast<int>(std::to_string(std::llabs(value)).size());
}

// Lambda, K and H as the text's table writes them: three significant digits.
std::string tableNumber(const ParseContext& ctx, const std::string& value)
{
    if (value.empty())
        return {};
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (end != value.c_str() + value.size())
        return value;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%#.3g", number);
    std::string text(buffer);
    if (ctx.options.regionalConversion)
        text = NormalizeNumberOrDate(NormalizeMode::Number, text, RegionalFormats.ProgramFormat,
                                     RegionalFormats.SwappedFormat);
    return text;
}

bool isTranslatedQuery(std::int32_t program)
{
    return program == 4 || program == 5;
}

bool isTranslatedSubject(std::int32_t program)
{
    return program == 1 || program == 5 || program == 6;
}

// The searches whose text report says how each HSP was scored ("Method: Compositional matrix
// adjust."): those of proteins that adjust the matrix to the residues' composition, all but
// the nucleotide searches and tblastx.
bool writesMethodLine(std::int32_t program)
{
    return program != 3 && program != 5 && program != 7;
}

// A gap cost as the text writes it: "2", "2.5".
std::string costText(double cost)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, cost);
    return std::string(buffer, result.ptr);
}

// The alignment, positions and sequences of the row; 1 after showing a failure.
std::uint8_t fillAlignment(ParseContext& ctx, const XmlValues& values)
{
    std::int64_t queryFrom = 0, queryTo = 0, hitFrom = 0, hitTo = 0, queryFrame = 0, hitFrame = 0;
    if (!ReadXmlInteger(values[XmlField::QueryFrom], queryFrom) ||
        !ReadXmlInteger(values[XmlField::QueryTo], queryTo))
        return FailParsing(ctx, "Parsing Pos1a", XmlReaderOrigin);
    if (!ReadXmlInteger(values[XmlField::HitFrom], hitFrom) ||
        !ReadXmlInteger(values[XmlField::HitTo], hitTo))
        return FailParsing(ctx, "Parsing Pos2a", XmlReaderOrigin);
    static_cast<void>(ReadXmlInteger(values[XmlField::QueryFrame], queryFrame));
    static_cast<void>(ReadXmlInteger(values[XmlField::HitFrame], hitFrame));
    const std::string& query = values[XmlField::QuerySequence];
    const std::string& subject = values[XmlField::HitSequence];
    if (query.empty() || subject.size() != query.size())
        return FailParsing(ctx, "Parsing Alignment", XmlReaderOrigin);
    const int width = std::max({digits(queryFrom), digits(queryTo), digits(hitFrom), digits(hitTo)});
    RebuildAlignment(query, values[XmlField::Midline], subject,
                     AlignedSideOf(queryFrom, queryTo, queryFrame, isTranslatedQuery(ctx.ProgramIndex)),
                     AlignedSideOf(hitFrom, hitTo, hitFrame, isTranslatedSubject(ctx.ProgramIndex)), width,
                     ctx.currentRow(), ctx.alignmentScratch.AlignmentText);
    return 0;
}

// Identities or positives: the ratio, its check and the cut-off, as the header's reader does.
std::uint8_t fillRatio(ParseContext& ctx, std::int64_t count, std::int64_t length, std::uint8_t cutoff,
                       std::string& field, std::string_view failure)
{
    field = RatioText(count, length);
    const std::int64_t percentage = RatioPercentage(count, length);
    if (field.size() > MaxRatioLength || percentage < -1000 || percentage > 100)
        return FailParsing(ctx, failure, XmlReaderOrigin);
    if (percentage < cutoff)
        ctx.dropFlag = true;
    return 0;
}

// The header fields of the row: the texts, checks, failures and cut-offs the parser gives for
// the header lines the text report writes for these numbers (numbers in the regional format
// when the parse converts, "Frame" and "Strand" lines by program).
std::uint8_t fillHeader(ParseContext& ctx, const XmlHspNumbers& numbers, HspRow& row)
{
    std::string bits = BitScoreText(numbers.bits);
    bool valid = NormalizeReportNumber(ctx, bits);
    row.ScoreText = std::move(bits);
    row.ScoreText.append(" bits (").append(std::to_string(numbers.score)).append(")");
    if (!valid || row.ScoreText.size() > MaxScoreLength)
        return FailParsing(ctx, "Parsing Score", XmlReaderOrigin);
    std::string expect(trimLeadingSpaces(ExpectValueText(numbers.expect)));
    valid = NormalizeReportNumber(ctx, expect);
    row.ExpectText = std::move(expect);
    if (!valid || row.ExpectText.empty() || row.ExpectText.size() > MaxExpectLength)
        return FailParsing(ctx, "Parsing Expect", XmlReaderOrigin);
    if (fillRatio(ctx, numbers.identity, numbers.length, ctx.options.cutoffIdentities, row.IdentitiesText,
                  "Parsing Identities") != 0)
        return 1;
    const auto program = static_cast<std::uint8_t>(ctx.ProgramIndex);
    const bool nucleotides = program == 3 || program == 7;
    if (!nucleotides && numbers.hasPositives &&
        fillRatio(ctx, numbers.positive, numbers.length, ctx.options.cutoffPositives, row.PositivesText,
                  "Parsing Positives") != 0)
        return 1;
    if (ctx.dropFlag)
        return 0;
    row.GapsText = RatioText(numbers.gaps, numbers.length);
    if (row.GapsText.size() > MaxRatioLength)
        return FailParsing(ctx, "Parsing Gaps", XmlReaderOrigin);
    if (std::string frame = FrameText(program, numbers.queryFrame, numbers.hitFrame); !frame.empty()) {
        if (frame.size() > MaxFrameLength)
            return FailParsing(ctx, "Parsing Frame", XmlReaderOrigin);
        row.FrameText = std::move(frame);
    }
    if (std::string strand = StrandText(program, numbers.queryFrame, numbers.hitFrame); !strand.empty())
        row.StrandText = std::move(strand);
    return 0;
}

// The matrix as the text's statistics name it: a protein matrix by its name, the scores of a
// nucleotide search as "blastn matrix 2 -3" (the older programs: "blastn matrix:2 -3").
std::string matrixText(const XmlValues& values, const XmlReportKind& kind)
{
    if (!values[XmlField::Matrix].empty())
        return values[XmlField::Matrix];
    const std::string& match = values[XmlField::MatchScore];
    const std::string& mismatch = values[XmlField::MismatchScore];
    if (match.empty() || mismatch.empty())
        return {};
    return "blastn matrix" + std::string(kind.olderProgram ? ":" : " ") + match + " " + mismatch;
}

// "Existence: 11, Extension: 1"; none for tblastx, which aligns without gaps. Megablast's greedy
// alignment gives both costs as 0: its text shows the extension cost that the match and
// mismatch scores make, half the match score less the mismatch score ("Extension: 2.5").
std::string gapPenaltiesText(const ParseContext& ctx, const XmlValues& values)
{
    std::int64_t open = 0;
    double extend = 0;
    const std::string& extendText = values[XmlField::GapExtend];
    const auto [end, error] =
        std::from_chars(extendText.data(), extendText.data() + extendText.size(), extend);
    if (ctx.ProgramIndex == 5 || !ReadXmlInteger(values[XmlField::GapOpen], open) || error != std::errc() ||
        end != extendText.data() + extendText.size())
        return {};
    std::int64_t match = 0, mismatch = 0;
    if (open == 0 && extend == 0 && ReadXmlInteger(values[XmlField::MatchScore], match) &&
        ReadXmlInteger(values[XmlField::MismatchScore], mismatch))
        extend = static_cast<double>(match) / 2 - static_cast<double>(mismatch);
    return "Existence: " + std::to_string(open) + ", Extension: " + costText(extend);
}

} // namespace

std::uint8_t StartXmlReport(ParseContext& ctx, const XmlValues& values, XmlReportKind& kind)
{
    CreateParseRecord(ctx);
    const std::string& version = values[XmlField::Version];
    std::uint8_t program = ProgramIndexOfName(values[XmlField::Program]);
    if (program == 0)
        program = ProgramIndexOfName(std::string_view(version).substr(0, version.find(' ')));
    if (program == 0)
        return FailParsing(ctx, "Program unknown", XmlReaderOrigin);
    ctx.ProgramIndex = program;
    ctx.record->Report.ProgramIndex = program;
    ctx.record->Report.ProgramLine = version;
    ctx.record->Report.DatabaseName = values[XmlField::Database];
    kind.olderProgram = version.find('+') == std::string::npos;
    kind.rounds = findNoCase(values[XmlField::Program], "psi", 0) == 0 ||
                  findNoCase(values[XmlField::Program], "blastpgp", 0) == 0;
    kind.methodColumn = writesMethodLine(program);
    return 0;
}

std::uint8_t StartXmlQuery(ParseContext& ctx, const XmlValues& values, const XmlReportKind& kind)
{
    ResetRecord(ResetKind::Query, ctx);
    HspRow& tmpl = ctx.templateRow();
    std::string name = ShownQueryName(valueOr(values, XmlField::QueryId, XmlField::ReportQueryId),
                                      valueOr(values, XmlField::QueryDef, XmlField::ReportQueryDef));
    tmpl.QueryName = name.empty() ? "(not assigned)" : std::move(name);
    if (tmpl.QueryName.size() > MaxNameLength)
        return FailParsing(ctx, "Parsing Query name", XmlReaderOrigin);
    std::string length = valueOr(values, XmlField::QueryLength, XmlField::ReportQueryLength);
    const bool valid = NormalizeReportNumber(ctx, length);
    tmpl.LengthQuery = std::move(length);
    if (!valid)
        return FailParsing(ctx, "Parsing Query length", XmlReaderOrigin);
    std::int64_t round = 1;
    if (kind.rounds && !ReadXmlInteger(values[XmlField::IterationNumber], round))
        return FailParsing(ctx, "Parsing Iteration [0]", XmlReaderOrigin);
    // The rounds of one PSI-BLAST query keep its number.
    const bool laterRound = kind.rounds && round > 1 && ctx.queriesRead > 0;
    tmpl.QueryNumber = laterRound ? ctx.queriesRead : ++ctx.queriesRead;
    tmpl.IterationNumber = static_cast<std::int32_t>(std::clamp<std::int64_t>(round, INT32_MIN, INT32_MAX));
    ctx.rowsOfQuery = 0;
    return 0;
}

std::uint8_t StartXmlHit(ParseContext& ctx, const XmlValues& values, const XmlReportKind& kind)
{
    ResetRecord(ResetKind::Hit, ctx);
    HspRow& tmpl = ctx.templateRow();
    tmpl.SubjectName = ShownSubjectName(values[XmlField::HitId], values[XmlField::HitDef], kind.olderProgram);
    if (tmpl.SubjectName.empty() || tmpl.SubjectName.size() > MaxNameLength)
        return FailParsing(ctx, "Parsing Subject name", XmlReaderOrigin);
    std::string length = values[XmlField::HitLength];
    const bool valid = NormalizeReportNumber(ctx, length);
    tmpl.LengthSubject = std::move(length);
    if (!valid)
        return FailParsing(ctx, "Parsing Subject length", XmlReaderOrigin);
    ctx.hspsInHit = 0;
    return 0;
}

std::uint8_t AddXmlHsp(ParseContext& ctx, const XmlValues& values, const XmlReportKind& kind)
{
    XmlHspNumbers numbers;
    const bool readable = ReadXmlHspNumbers(values, numbers);
    if (BeginHspRow(ctx) != 0)
        return 1;
    if (!readable)
        return FailParsing(ctx, "Parsing Score", XmlReaderOrigin);
    ctx.currentRow().MethodColumn = kind.methodColumn;
    if (fillHeader(ctx, numbers, ctx.currentRow()) != 0)
        return 1;
    if (!ctx.dropFlag && (fillAlignment(ctx, values) != 0 || KeepRow(ctx) != 0))
        return 1;
    EndHspRow(ctx);
    return 0;
}

void FinishXmlQuery(ParseContext& ctx, const XmlValues& values, const XmlReportKind& kind)
{
    if (ctx.rowsOfQuery == 0)
        return;
    QueryStatistics& record = AppendStatisticsRecord(ctx);
    record.lambda = tableNumber(ctx, values[XmlField::Lambda]);
    record.kappa = tableNumber(ctx, values[XmlField::Kappa]);
    record.entropy = tableNumber(ctx, values[XmlField::Entropy]);
    const std::size_t index = ctx.record->Report.Statistics.size() - 1;
    if (std::string matrix = matrixText(values, kind); !matrix.empty())
        AddStatistic(index, "Matrix:", std::move(matrix), ctx);
    if (std::string gaps = gapPenaltiesText(ctx, values); !gaps.empty())
        AddStatistic(index, "Gap Penalties:", std::move(gaps), ctx);
    if (!values[XmlField::Database].empty())
        AddStatistic(index, "Database:", values[XmlField::Database], ctx);
    const std::pair<std::string_view, XmlField> figures[] = {
        {"Number of letters in database:", XmlField::DatabaseLetters},
        {"Number of sequences in database:", XmlField::DatabaseSequences},
        {"Effective search space used:", XmlField::EffectiveSpace}};
    // A search against subject sequences gives no database: its figures are 0.
    const bool database = values[XmlField::DatabaseSequences] != "0";
    for (const auto& [name, field] : figures)
        if (!values[field].empty() && (database || field == XmlField::EffectiveSpace))
            AddStatistic(index, std::string(name), values[field], ctx);
}

} // namespace sq
