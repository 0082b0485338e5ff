#pragma once
// Builds the Parsed Blast table of a results window from the rows of a parse: the first row
// decides the column list, every row in use becomes one table row, numbers and dates are
// rewritten into the program's format when the parse asks for it. It is also the sink a parse
// hands its rows to as they come, so the batch command can build the table without the rows
// ever being held twice.

#include "core/grid/gridtable.h"
#include "core/parser/blastalgorithms.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

enum class RowField : std::uint8_t;

class ParsedGridBuilder final : public ParsedRowSink
{
public:
    ParsedGridBuilder(std::uint8_t extractAccessions, std::uint8_t regionalConversion);
    ~ParsedGridBuilder() override;
    ParsedGridBuilder(const ParsedGridBuilder&) = delete;
    ParsedGridBuilder& operator=(const ParsedGridBuilder&) = delete;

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
    std::vector<std::string> m_cells;       // values written out (numbers, rewritten texts)
    std::vector<std::string_view> m_values; // the row's values, handed to the table
    std::unique_ptr<GridTable> m_table;
};

} // namespace sq
