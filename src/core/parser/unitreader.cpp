// Frames the report into units: the text up to the line break before the marker ("\n>" of a
// hit or "\nQuery=" of a query) that closes the current unit, and the actions to run on it.

#include "core/base/messages.h"
#include "core/parser/parsecontext.h"

#include <cmath>
#include <string>

namespace sq {

namespace {

constexpr int QueryHeaderCode = 10;
constexpr int HitCode = 20;
constexpr int StatisticsCode = 30;
constexpr int RoundCode = 40;
constexpr std::string_view UnitReaderOrigin = "ReadNextUnit (parser/unitreader.cpp)";
constexpr std::int64_t BytesPerLimitStep = 10000;
constexpr auto EventInterval = std::chrono::milliseconds(30);

bool found(std::size_t offset) noexcept
{
    return offset != NotFound;
}

// The next marker from from: the finder that looks for the marker after the current one has
// often found it already, when the unit before ended at the current one.
std::size_t findFirst(MarkerFinder& finder, const MarkerFinder& after, std::string_view text,
                      std::size_t from)
{
    if (const std::size_t at = after.known(from); at != NotFound && after.marker() == finder.marker()) {
        finder.adopt(from, at);
        return at;
    }
    return finder.find(text, from);
}

void searchMarkers(ParseContext& ctx, std::size_t searchStart)
{
    const std::string_view text = ctx.text();
    if (!found(ctx.nextHit))
        ctx.nextHit = findFirst(ctx.hitFinder, ctx.hitAfterFinder, text, searchStart);
    if (!found(ctx.nextQuery))
        ctx.nextQuery = findFirst(ctx.queryFinder, ctx.queryAfterFinder, text, searchStart);
    if (found(ctx.nextHit) && !found(ctx.hitAfter))
        ctx.hitAfter = ctx.hitAfterFinder.find(text, ctx.nextHit + 1);
    if (found(ctx.nextQuery) && !found(ctx.queryAfter))
        ctx.queryAfter = ctx.queryAfterFinder.find(text, ctx.nextQuery + 1);
}

bool isBounded(const ParseContext& ctx) noexcept
{
    return (found(ctx.nextHit) && (found(ctx.nextQuery) || found(ctx.hitAfter))) ||
           (found(ctx.nextQuery) && (found(ctx.nextHit) || found(ctx.queryAfter)));
}

void setUnit(ParseContext& ctx, std::initializer_list<int> codes, std::size_t closingMarker)
{
    ctx.actionCount = 0;
    for (int code : codes)
        ctx.actions[ctx.actionCount++] = code;
    const std::size_t back = ctx.lineBreak.size() - 1;
    ctx.unitEnd = closingMarker >= ctx.cursor + back ? closingMarker - back : ctx.cursor;
}

// Chooses the actions of the framed unit from the order of the markers.
void chooseActions(ParseContext& ctx)
{
    const std::size_t nh = ctx.nextHit;
    const std::size_t nq = ctx.nextQuery;
    const std::size_t ha = ctx.hitAfter;
    const std::size_t qa = ctx.queryAfter;
    if (found(nh) && found(nq) && nh < nq) {
        if (found(ha) && ha < nq)
            setUnit(ctx, {HitCode, StatisticsCode, RoundCode}, ha);
        else
            setUnit(ctx, {HitCode, StatisticsCode}, nq);
    } else if (found(nq) && found(nh)) {
        if (found(qa) && qa < nh)
            setUnit(ctx, {QueryHeaderCode, StatisticsCode}, qa);
        else
            setUnit(ctx, {QueryHeaderCode, RoundCode}, nh);
    } else if (found(nh)) {
        setUnit(ctx, {HitCode, StatisticsCode, RoundCode}, ha);
    } else {
        setUnit(ctx, {QueryHeaderCode, StatisticsCode}, qa);
    }
}

// Reads one more block; answers 1 after showing the failure.
std::uint8_t readBlock(std::string_view tag, int limitFactor, std::int64_t& readInCall, ParseContext& ctx)
{
    if (readInCall > static_cast<std::int64_t>(limitFactor) * BytesPerLimitStep)
        return FailParsing(ctx, "Wrong File format [MaxBlockRead" + std::string(tag) + "]", UnitReaderOrigin);
    std::size_t count = 0;
    bool atEnd = false;
    if (const int error = ctx.report.appendBlock(count, atEnd); error != 0) {
        const std::string note = DiscardCsvRun(ctx);
        return ReportParseFailure(ctx, Failure{error, "Could not read " + ctx.shownName + note},
                                  UnitReaderOrigin);
    }
    AddBytesRead(ctx, count);
    readInCall += static_cast<std::int64_t>(count);
    if (atEnd) {
        // A query marker of our own closes the last real unit; it is never read as a query.
        ctx.report.appendText(ctx.lineBreak);
        ctx.report.appendText("Query=");
        ++ctx.endOfFileCount;
    }
    return 0;
}

} // namespace

void ProcessPendingEvents(ParseContext& ctx, bool force)
{
    if (ctx.progress == nullptr)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - ctx.lastEvents < EventInterval)
        return;
    ctx.lastEvents = now;
    ctx.progress->processEvents();
}

void AddBytesRead(ParseContext& ctx, std::size_t count)
{
    ctx.bytesRead += static_cast<std::int64_t>(count);
    if (ctx.progress == nullptr || ctx.fileSize <= 0)
        return;
    const auto percent = static_cast<int>(
        std::lround(static_cast<double>(ctx.bytesRead) / static_cast<double>(ctx.fileSize) * 100.0));
    if (percent != ctx.shownPercent) {
        ctx.shownPercent = percent;
        ctx.progress->setPercent(percent);
    }
}

std::uint8_t ReadNextUnit(std::string_view tag, int limitFactor, ParseContext& ctx)
{
    std::int64_t readInCall = 0;
    ctx.actionCount = 0;
    ctx.nextHit = ctx.nextQuery = ctx.hitAfter = ctx.queryAfter = NotFound;
    std::size_t searchStart = ctx.cursor;
    for (;;) {
        searchMarkers(ctx, searchStart);
        if (isBounded(ctx))
            break;
        const std::size_t before = ctx.report.end();
        if (readBlock(tag, limitFactor, readInCall, ctx) != 0)
            return 1;
        // Ten characters of overlap find a marker split between two blocks.
        searchStart = before >= ctx.cursor + 10 ? before - 10 : ctx.cursor;
    }
    chooseActions(ctx);
    ProcessPendingEvents(ctx, false);
    return 0;
}

} // namespace sq
