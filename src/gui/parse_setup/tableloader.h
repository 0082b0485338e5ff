#pragma once
// Loading a parse record into a new results window: the Statistics grid, the Parsed Blast grid
// (the record's rows are moved into the grid's table and released as they go), the filter and
// sort-and-group lists, the initial sort and grouping, and the summary.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

struct Statis1;

// Opens the results window of the current parse record; returns 1.
int LoadParsedTable(const std::string& fileName, const std::string& conditions, std::uint8_t CutoffIdentities,
                    std::uint8_t RegionalConversion, std::uint8_t ExtractAccessions,
                    std::uint8_t ShowRepeatedQueries, std::uint8_t MultiCsvMode,
                    std::uint8_t CutoffPositives);

// Fills the Statistics page of the window in a slot from a parse record; returns 1.
int LoadStatistics(int slot, int parseIndex, std::uint8_t RegionalConversion);

// The statistics columns: Query, Iteration, Lambda, Kappa, Entropy, every distinct statistics
// name (without its final ":", compared ignoring case) in record and pair order, then Stat_ID;
// at most 100 columns.
[[nodiscard]] std::vector<std::string> StatisticsColumns(const std::vector<Statis1>& statistics);

} // namespace sq
