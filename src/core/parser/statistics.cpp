// Per-query statistics (the matrix and search parameters, the database figures and the
// Lambda/K/H table) and the PSI-BLAST round that every row carries.

#include "core/base/formats.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/numberformat.h"
#include "core/parser/parsecontext.h"

namespace sq {

namespace {

constexpr std::string_view RoundMarker = "\nResults from round";
constexpr std::string_view IterationMarker = "\nResults of PSI-Blast iteration";
constexpr std::string_view EffectiveSpaceMarker = "\nEffective search space used:";
constexpr std::size_t MaxStatisticValue = 1000;

std::string_view withoutCarriageReturn(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

std::string normalizeKept(const ParseContext& ctx, std::string value, NormalizeMode mode)
{
    if (ctx.options.regionalConversion)
        value =
            NormalizeNumberOrDate(mode, value, RegionalFormats.ProgramFormat, RegionalFormats.SwappedFormat);
    return value;
}

// The lines from "Matrix:" on that hold a ":": name up to the colon, value after it.
void readMatrixBlock(ParseContext& ctx, std::size_t index, std::size_t matrix)
{
    const std::string_view text = ctx.text();
    for (std::size_t feed = matrix;;) {
        const std::size_t lineStart = feed + 1;
        const std::size_t nextFeed = text.find('\n', lineStart);
        if (nextFeed == std::string_view::npos)
            return;
        const std::size_t colon = text.find(':', lineStart);
        if (colon == std::string_view::npos || colon > nextFeed)
            return;
        const std::string_view value =
            text.substr(colon + 1, std::min(nextFeed - colon - 1, MaxStatisticValue));
        AddStatistic(index, std::string(text.substr(lineStart, colon + 1 - lineStart)),
                     std::string(withoutCarriageReturn(value)), ctx);
        feed = nextFeed;
    }
}

void readDatabaseFigures(ParseContext& ctx, std::size_t index)
{
    // Two sequences compared have no database; "length of database:" there is the subject's.
    if (ctx.twoSequences)
        return;
    const std::string_view text = ctx.text();
    for (const std::string& marker : ColumnKeywords.statistics.databaseMarkers) {
        if (marker.empty())
            break;
        const std::size_t at = findNoCase(text, marker, ctx.cursor);
        if (at == NotFound)
            continue;
        const std::size_t start = at + marker.size();
        AddStatistic(index, marker, std::string(text.substr(start, LineEnd(ctx, start) - start)), ctx);
    }
}

// Lambda, K and H from the values line of the last (at most the second) Lambda table that
// starts before end.
void readLambdaTable(ParseContext& ctx, QueryStatistics& record, std::size_t end = NotFound)
{
    const std::string_view text = ctx.text();
    const std::string& marker = ColumnKeywords.statistics.lambdaMarker;
    const std::size_t first = findNoCase(text, marker, ctx.cursor);
    if (first == NotFound || first >= end)
        return;
    std::size_t headerEnd = LineEnd(ctx, first + 1);
    std::size_t values = headerEnd + ctx.lineBreak.size();
    if (const std::size_t second = findNoCase(text, marker, headerEnd); second != NotFound && second < end)
        values = LineEnd(ctx, second + 1) + ctx.lineBreak.size();
    if (values >= text.size())
        return;
    std::string_view line = text.substr(values, LineEnd(ctx, values) - values);
    for (std::string* field : {&record.lambda, &record.kappa, &record.entropy}) {
        line = trimLeadingSpaces(line);
        const std::size_t space = line.find(' ');
        *field = normalizeKept(ctx, std::string(line.substr(0, space == std::string_view::npos ? 0 : space)),
                               NormalizeMode::Number);
        line.remove_prefix(space == std::string_view::npos ? line.size() : space + 1);
    }
}

// "15,422": BLAST groups the digits of whole numbers (database letters, hits, extensions) by
// thousands. Such a value is a whole number whatever the user's decimal separator.
bool isGroupedInteger(std::string_view value) noexcept
{
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma > 3)
        return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const bool commaPlace = i >= comma && (i - comma) % 4 == 0;
        if (commaPlace ? value[i] != ',' : (value[i] < '0' || value[i] > '9'))
            return false;
    }
    return (value.size() - comma) % 4 == 0;
}

} // namespace

QueryStatistics& AppendStatisticsRecord(ParseContext& ctx)
{
    std::vector<QueryStatistics>& statistics = ctx.record->Report.Statistics;
    QueryStatistics& record = statistics.emplace_back();
    const HspRow& tmpl = ctx.templateRow();
    record.statId = static_cast<std::int32_t>(statistics.size());
    record.queryName = tmpl.QueryName;
    record.queryNumber = tmpl.QueryNumber;
    record.iteration = tmpl.IterationNumber;
    return record;
}

namespace {

// BLAST+ closes every query (and every PSI-BLAST round) with a block of its own: the Lambda
// tables and the effective search space. It gives the query's record, which waits for the
// figures BLAST+ writes once at the end of the report.
void readOwnBlock(ParseContext& ctx, std::size_t end)
{
    const std::string_view text = ctx.text();
    const std::size_t lambda = findNoCase(text, ColumnKeywords.statistics.lambdaMarker, ctx.cursor, end);
    if (lambda == NotFound)
        return;
    AppendStatisticsRecord(ctx);
    const std::size_t index = ctx.record->Report.Statistics.size() - 1;
    readLambdaTable(ctx, ctx.record->Report.Statistics[index], end);
    const std::size_t space = findNoCase(text, EffectiveSpaceMarker, lambda, end);
    if (space != NotFound) {
        const std::size_t start = space + EffectiveSpaceMarker.size();
        AddStatistic(index, std::string(EffectiveSpaceMarker.substr(1)),
                     std::string(text.substr(start, LineEnd(ctx, start) - start)), ctx);
    }
    ctx.recordsAwaitingShared.push_back(index);
}

// The final block of a BLAST+ report: matrix, search parameters and database figures, the
// same for every query. They go in front of each waiting record's own figures.
void fillSharedFigures(ParseContext& ctx, std::size_t matrix)
{
    std::vector<QueryStatistics>& statistics = ctx.record->Report.Statistics;
    statistics.emplace_back();
    const std::size_t index = statistics.size() - 1;
    readMatrixBlock(ctx, index, matrix);
    readDatabaseFigures(ctx, index);
    std::vector<StatisticPair> pairs = std::move(statistics[index].pairs);
    statistics.pop_back();
    for (const std::size_t waiting : ctx.recordsAwaitingShared) {
        std::vector<StatisticPair>& own = statistics[waiting].pairs;
        own.insert(own.begin(), pairs.begin(), pairs.end());
    }
    ctx.recordsAwaitingShared.clear();
}

// The BLAST+ layout: a Lambda table before the database figures of the final block (the
// older layout writes the database figures first).
bool isPlusFinalBlock(const ParseContext& ctx, std::size_t matrix)
{
    if (!ctx.recordsAwaitingShared.empty())
        return true;
    const std::string_view text = ctx.text();
    const std::size_t lambda = findNoCase(text, ColumnKeywords.statistics.lambdaMarker, ctx.cursor, matrix);
    if (lambda == NotFound)
        return false;
    const std::string& database = ColumnKeywords.statistics.databaseMarkers.front();
    const std::size_t figures = database.empty() ? NotFound : findNoCase(text, database, ctx.cursor, matrix);
    return figures == NotFound || lambda < figures;
}

// The round number after a round heading; nothing when it is no integer.
std::optional<std::int32_t> roundNumber(const ParseContext& ctx, std::size_t marker, std::size_t markerSize)
{
    const std::size_t start = std::min(ctx.text().size(), marker + markerSize + 1);
    const std::string number = normalizeKept(
        ctx, std::string(trimLeadingSpaces(ctx.text().substr(start, LineEnd(ctx, start) - start))),
        NormalizeMode::Number);
    const auto value = ReadInteger(number);
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

// The last occurrence of a round heading between the cursor and the unit end.
// Most reports hold no round heading at all: a remembered search for the words both headings
// start with says so without looking at the same text twice.
std::size_t lastInUnit(ParseContext& ctx, std::string_view marker)
{
    const std::size_t first = ctx.resultsFinder.find(ctx.text(), ctx.cursor);
    if (first == NotFound || first + marker.size() > ctx.unitEnd)
        return NotFound;
    return findLastNoCase(ctx.text(), marker, first, ctx.unitEnd);
}

} // namespace

void AddStatistic(std::size_t index, std::string name, std::string value, ParseContext& ctx)
{
    std::erase(name, '\n');
    value = std::string(trimLeadingSpaces(value));
    if (isGroupedInteger(value))
        std::erase(value, ',');
    value = normalizeKept(ctx, std::move(value), NormalizeMode::DateOrNumber);
    ctx.record->Report.Statistics[index].pairs.push_back({std::move(name), std::move(value)});
}

std::uint8_t ReadStatistics(ParseContext& ctx)
{
    if (ctx.matrixFinder.marker() != ColumnKeywords.statistics.matrixMarker)
        ctx.matrixFinder = MarkerFinder(ColumnKeywords.statistics.matrixMarker, true);
    const std::size_t matrix = ctx.matrixFinder.find(ctx.text(), ctx.cursor);
    if (matrix == NotFound || matrix + 1 >= ctx.unitEnd) {
        if (ctx.rowsOfQuery != 0)
            readOwnBlock(ctx, ctx.unitEnd);
        return 0;
    }
    if (isPlusFinalBlock(ctx, matrix)) {
        if (ctx.rowsOfQuery != 0)
            readOwnBlock(ctx, matrix);
        fillSharedFigures(ctx, matrix);
        return 0;
    }
    if (ctx.rowsOfQuery == 0)
        return 0;
    AppendStatisticsRecord(ctx);
    const std::size_t index = ctx.record->Report.Statistics.size() - 1;
    readMatrixBlock(ctx, index, matrix);
    readDatabaseFigures(ctx, index);
    readLambdaTable(ctx, ctx.record->Report.Statistics[index]);
    return 0;
}

std::uint8_t ReadRound(ParseContext& ctx)
{
    std::size_t markerSize = RoundMarker.size();
    std::size_t at = lastInUnit(ctx, RoundMarker);
    if (at == NotFound) {
        markerSize = IterationMarker.size();
        at = lastInUnit(ctx, IterationMarker);
    }
    if (at == NotFound)
        return 0;
    const auto round = roundNumber(ctx, at, markerSize);
    if (!round)
        return FailParsing(ctx, "Parsing Iteration [1]", ScanOrigin);
    ctx.templateRow().IterationNumber = *round;
    ctx.rowsOfQuery = 0;
    return 0;
}

// BLAST+ writes each round's heading before the query header that opens the round, so the
// heading ends the previous unit: remember its number for that query header.
void RememberRoundHeading(ParseContext& ctx)
{
    const std::size_t at = lastInUnit(ctx, RoundMarker);
    if (at == NotFound)
        return;
    if (const auto round = roundNumber(ctx, at, RoundMarker.size()))
        ctx.pendingRound = *round;
}

std::uint8_t ReadIterationNumber(ParseContext& ctx)
{
    std::size_t at = ctx.resultsFinder.find(ctx.text(), ctx.report.begin());
    if (at != NotFound)
        at = findLastNoCase(ctx.text(), IterationMarker, at);
    if (at == NotFound) {
        ctx.templateRow().IterationNumber = ctx.pendingRound.value_or(1);
        ctx.pendingRound.reset();
        return 0;
    }
    ctx.pendingRound.reset();
    const auto round = roundNumber(ctx, at, IterationMarker.size());
    if (!round)
        return FailParsing(ctx, "Parsing Iteration [0]", ScanOrigin);
    ctx.templateRow().IterationNumber = *round;
    return 0;
}

} // namespace sq
