#pragma once
// The Qt-free part of loading a parse into the grids of a results window: the number and date
// conventions of the grids, the Statistics table, and the initial sort and grouping.

#include "core/grid/gridtable.h"
#include "core/grid/sortandgroup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

struct QueryStatistics;

// The grids' formats: RegionalFormats's, reading report spellings when the parse kept them.
[[nodiscard]] GridFormats ResultsGridFormats(std::uint8_t regionalConversion);

// The captions as the grids show them (CapitalizeWords of each).
[[nodiscard]] std::vector<std::string> ShownCaptions(const std::vector<std::string>& captions);

// The statistics columns: Query, Iteration, Lambda, Kappa, Entropy, every distinct statistics
// name (without its final ":", compared ignoring case) in record and pair order, then Stat_ID;
// at most 100 columns.
[[nodiscard]] std::vector<std::string> StatisticsGridColumns(const std::vector<QueryStatistics>& statistics);

// The Statistics table of a parse: one row per statistics entry.
[[nodiscard]] std::unique_ptr<GridTable> BuildStatisticsGrid(const std::vector<QueryStatistics>& statistics,
                                                             std::uint8_t regionalConversion);

// The data column a freshly loaded grid is first grouped by: the first whose caption equals
// the key ignoring case; 0 when there is none (no grouping).
[[nodiscard]] int InitialGroupColumn(const GridTable& grid, std::string_view key);

// The sort-and-group a freshly loaded page runs: by the InitialGroupColumn of the key, with the
// extra keys given. Returns the number of groups.
std::size_t ApplyInitialOrder(GridTable& grid, std::string_view key, ExtraSortKeys extraKeys,
                              std::uint32_t seed);

// The key and extra sort keys of the Parsed Blast page: "Query", then Expect and Score, when
// repeated query names are shown, else "Blast_ID" alone.
[[nodiscard]] std::string_view ParsedInitialKey(bool showRepeatedQueries);
[[nodiscard]] ExtraSortKeys ParsedInitialSortKeys(bool showRepeatedQueries);

// The key and extra sort keys of the Statistics page: by query, iterations in order.
inline constexpr std::string_view StatisticsInitialKey = "Query";
inline constexpr ExtraSortKeys StatisticsInitialSortKeys = ExtraSortKeys::Iteration;

} // namespace sq
