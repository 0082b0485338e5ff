#pragma once
// Query coverage of hits: the share of the query's length an HSP's query span covers, and the
// share the union of the query spans of all HSPs of one subject covers, in whole percent
// rounded as BLAST+ rounds its qcovhsp and qcovs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

// A query span, 1-based positions, from <= to.
struct QuerySpan
{
    long long from = 0;
    long long to = 0;
};

// The span of a "start-end (length)" position text, either direction; nothing when unreadable.
[[nodiscard]] std::optional<QuerySpan> ReadQuerySpan(std::string_view positionText) noexcept;
// Positions covered by at least one span.
[[nodiscard]] long long CoveredLength(std::vector<QuerySpan> spans);
// covered / length in whole percent: rounded half up below 99 %, truncated from 99 % on (so
// 100 means the whole query); nothing for a length below 1.
[[nodiscard]] std::optional<int> CoveragePercent(long long covered, long long length) noexcept;
// The text of a percentage cell: the number, or "" when there is none.
[[nodiscard]] std::string CoverageText(std::optional<int> percent);

} // namespace sq
