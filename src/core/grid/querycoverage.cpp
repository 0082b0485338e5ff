/*
 * Reads query spans from position texts, merges them into a covered length and turns that into the
 * text of a whole-percent cell. ReadQuerySpan feeds CoveredLength, whose result goes with the
 * query length into CoveragePercent and then CoverageText.
 */
#include "core/grid/querycoverage.h"

#include <algorithm>
#include <charconv>

namespace sq {

namespace {

std::optional<long long> readNumber(std::string_view text) noexcept
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only an empty read or an overflow is refused. The end part of "5-20 (16)" is "20 (16)":
    // parsing stops at the space and keeps 20.
    if (error != std::errc{} || end == text.data())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QuerySpan> ReadQuerySpan(std::string_view positionText) noexcept
{
    const std::size_t dash = positionText.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const auto start = readNumber(positionText.substr(0, dash));
    const auto end = readNumber(positionText.substr(dash + 1));
    if (!start || !end || *start < 1 || *end < 1)
        return std::nullopt;
    // A reversed text such as "30-11 (20)" gives the span 11..30.
    return QuerySpan{std::min(*start, *end), std::max(*start, *end)};
}

long long CoveredLength(std::vector<QuerySpan> spans)
{
    std::sort(spans.begin(), spans.end(),
              [](const QuerySpan& a, const QuerySpan& b) { return a.from < b.from; });
    long long covered = 0;
    long long reached = 0; // last position counted so far
    for (const QuerySpan& span : spans) {
        // Each span counts only the positions past the furthest one counted so far. Spans 1-10,
        // 5-20 and 30-35 give 10 + 10 (11..20) + 6 = 26.
        const long long from = std::max(span.from, reached + 1);
        if (span.to >= from)
            covered += span.to - from + 1;
        reached = std::max(reached, span.to);
    }
    return covered;
}

std::optional<int> CoveragePercent(long long covered, long long length) noexcept
{
    if (length < 1 || covered < 0)
        return std::nullopt;
    // Below 99 % half up; from 99 % on truncated, so that 100 is said only of the whole query.
    if (covered * 100 < length * 99)
        return static_cast<int>((covered * 200 + length) / (2 * length));
    return static_cast<int>(covered * 100 / length);
}

std::string CoverageText(std::optional<int> percent)
{
    return percent ? std::to_string(*percent) : std::string();
}

} // namespace sq
