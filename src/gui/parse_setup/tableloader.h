#pragma once
// Loading a parse record into a new results window: the Statistics grid, the Parsed Blast grid
// (the record's rows, or the table built from them while the parse ran), the filter and
// sort-and-group lists, the initial sort and grouping, and the summary.

#include "core/grid/gridtable.h"
#include "core/parser/blastalgorithms.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

struct Statis1;
enum class RowField : std::uint8_t;

// Builds the Parsed Blast table row by row: the first row decides the column list, every row
// in use becomes one table row. It is also the sink a parse hands its rows to as they come.
class ParsedTableBuilder final : public ParsedRowSink
{
public:
    ParsedTableBuilder(std::uint8_t extractAccessions, std::uint8_t regionalConversion);
    ~ParsedTableBuilder() override;
    ParsedTableBuilder(const ParsedTableBuilder&) = delete;
    ParsedTableBuilder& operator=(const ParsedTableBuilder&) = delete;

    // Room for this many rows, when the count is known ahead.
    void reserveRows(std::size_t rows);
    void add(const Blast_Rec0& row);
    void takeRow(const Blast_Rec0& row) override { add(row); }
    // The table built so far (with the columns of no row when none came); the builder is
    // then empty.
    [[nodiscard]] std::unique_ptr<GridTable> finish();

private:
    void start(const Blast_Rec0* firstRow);

    std::uint8_t m_extractAccessions;
    std::uint8_t m_regionalConversion;
    std::size_t m_reserved = 0;
    std::vector<RowField> m_fields;
    std::vector<std::string> m_cells;
    std::unique_ptr<GridTable> m_table;
};

// Opens the results window of the current parse record; returns 1. The Parsed Blast grid shows
// the prepared table when one is given (built while the parse ran), otherwise the table built
// from the record's rows.
int LoadParsedTable(const std::string& fileName, const std::string& conditions, std::uint8_t CutoffIdentities,
                    std::uint8_t RegionalConversion, std::uint8_t ExtractAccessions,
                    std::uint8_t ShowRepeatedQueries, std::uint8_t MultiCsvMode, std::uint8_t CutoffPositives,
                    std::unique_ptr<GridTable> prepared = nullptr);

// Fills the Statistics page of the window in a slot from a parse record; returns 1.
int LoadStatistics(int slot, int parseIndex, std::uint8_t RegionalConversion);

// The statistics columns: Query, Iteration, Lambda, Kappa, Entropy, every distinct statistics
// name (without its final ":", compared ignoring case) in record and pair order, then Stat_ID;
// at most 100 columns.
[[nodiscard]] std::vector<std::string> StatisticsColumns(const std::vector<Statis1>& statistics);

} // namespace sq
