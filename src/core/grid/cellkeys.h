#pragma once
// The sort keys of one column, read once from its texts: per cell whether it is blank, a
// number or a date under the program's settings (with its value), and the rank of its text
// among the column's distinct texts, so that text comparisons under byte collation never read
// the texts and those under the locale's collation end at once for equal texts.

#include "core/base/formats.h"
#include "core/grid/cellcompare.h"
#include "core/grid/columnstore.h"

#include <cstdint>
#include <optional>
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
    // The rank of the row's text among the column's distinct texts, where texts count as one
    // when they are equal in the hundred characters that count (letters upper-cased), ordered
    // as CompareTextPrefix orders them under byte collation: two ranks compare like their
    // texts, and equal ranks mean equal texts under any collation. Held only for columns that
    // have texts (a column of numbers only or of dates only compares by value).
    [[nodiscard]] std::uint32_t textRank(std::size_t row) const { return m_rank[row]; }
    // The one kind of all non-blank cells (Blank when every cell is blank); nothing when the
    // column mixes kinds.
    [[nodiscard]] std::optional<CellKind> uniformKind() const noexcept { return m_uniformKind; }

private:
    void noteKind(CellKind kind) noexcept;
    void rankTexts(const ColumnStore& column);

    std::vector<CellValue> m_values;
    std::vector<std::uint32_t> m_rank;
    std::optional<CellKind> m_uniformKind;
};

} // namespace sq
