#pragma once
// Builds the Parsed Blast table of a results window from the rows of a parse: the first row
// decides the column list, every row in use becomes one table row, numbers and dates are
// rewritten into the program's format when the parse asks for it. It is also the sink a parse
// hands its rows to as they come, so the batch command can build the table without the rows
// ever being held twice. With coverage columns, two columns follow the others: "Query Coverage
// HSP %" and "Query Coverage Subject %"; the rows of one hit wait until the hit is complete,
// since the second needs all of its HSPs.

#include "core/grid/gridtable.h"
#include "core/grid/querycoverage.h"
#include "core/parser/parsedriver.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

class ArenaPrefetcher;
enum class RowField : std::uint8_t;

class ParsedGridBuilder final : public ParsedRowSink
{
public:
    ParsedGridBuilder(std::uint8_t extractAccessions, std::uint8_t regionalConversion,
                      bool coverageColumns = false);
    ~ParsedGridBuilder() override;
    ParsedGridBuilder(const ParsedGridBuilder&) = delete;
    ParsedGridBuilder& operator=(const ParsedGridBuilder&) = delete;

    // Room for this many rows, when the count is known ahead.
    void reserveRows(std::size_t rows);
    void add(const HspRow& row);
    void takeRow(const HspRow& row) override { add(row); }
    // The table built so far (with the columns of no row when none came); the builder is
    // then empty.
    [[nodiscard]] std::unique_ptr<GridTable> finish();

    static constexpr const char* CoverageHspCaption = "Query Coverage HSP %";
    static constexpr const char* CoverageSubjectCaption = "Query Coverage Subject %";

private:
    void start(const HspRow* firstRow);
    void rewrite(std::size_t column);
    void holdForCoverage(const HspRow& row);
    void flushHit();
    void prefetchWhenLarge();

    std::uint8_t m_extractAccessions;
    std::uint8_t m_regionalConversion;
    std::size_t m_reserved = 0;
    std::vector<RowField> m_fields;
    std::vector<std::string> m_cells;       // values written out (numbers, rewritten texts)
    std::vector<std::string_view> m_values; // the row's values, handed to the table
    // Per column the last value read and what it was rewritten into: most columns repeat their
    // value from row to row.
    std::vector<std::string> m_lastRead;
    std::vector<std::string> m_lastWritten;
    std::vector<std::uint8_t> m_lastRewritten;
    // Before the table: destroyed (its thread joined) after the table lets go of it.
    std::unique_ptr<ArenaPrefetcher> m_prefetcher;
    std::unique_ptr<GridTable> m_table;

    // The rows of the hit being read, while coverage columns are made.
    struct HitKey
    {
        std::int32_t query = 0;
        std::int32_t iteration = 0;
        std::string subject;
        friend bool operator==(const HitKey&, const HitKey&) = default;
    };
    bool m_coverage;
    HitKey m_hit;
    long long m_queryLength = 0;
    std::vector<std::vector<std::string>> m_hitRows;
    std::vector<QuerySpan> m_hitSpans;
};

} // namespace sq
