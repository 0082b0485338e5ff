#pragma once
// The sort keys of one column, read once from its texts: per cell whether it is blank, a
// number or a date under the program's settings (with its value), and the first eight
// upper-cased characters as an integer so that most text comparisons end without reading the
// texts themselves.

#include "core/grid/cellcompare.h"
#include "core/grid/columnstore.h"
#include "core/shell/formats.h"

#include <cstdint>
#include <vector>

namespace sq {

class CellKeys final
{
public:
    // reportSpelling: the texts are as the report wrote them; each is rewritten into the
    // program format (swapped carries the other decimal convention) before it is read.
    CellKeys(const ColumnStore& column, const FormatSettings& program, const FormatSettings& swapped,
             bool reportSpelling);

    [[nodiscard]] const CellValue& value(std::size_t row) const { return m_values[row]; }
    [[nodiscard]] std::uint64_t prefix(std::size_t row) const { return m_prefix[row]; }

private:
    std::vector<CellValue> m_values;
    std::vector<std::uint64_t> m_prefix;
};

} // namespace sq
