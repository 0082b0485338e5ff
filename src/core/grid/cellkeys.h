#pragma once
// The sort keys of one column, read once from its texts: per cell whether it is blank, a
// number or a date under the program's settings (with its value), and the first sixteen
// upper-cased characters as two integers so that most text comparisons end without reading
// the texts themselves.

#include "core/grid/cellcompare.h"
#include "core/grid/columnstore.h"
#include "core/shell/formats.h"

#include <array>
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
    // The first sixteen upper-cased bytes, most significant first, zero-padded: texts whose
    // prefixes differ compare like their prefixes under byte collation. Held only for columns
    // that have texts (a column of numbers only or of dates only compares by value).
    [[nodiscard]] const std::array<std::uint64_t, 2>& prefix(std::size_t row) const { return m_prefix[row]; }
    // Equal for two rows only when their texts are equal in the hundred characters that count
    // (letters upper-cased): a run of equal texts in load order shares one number, so that the
    // many ties of a column like Query end without reading the texts. Held with the prefixes.
    [[nodiscard]] std::uint32_t runId(std::size_t row) const { return m_runId[row]; }
    // The one kind of all non-blank cells (Blank when every cell is blank); nothing when the
    // column mixes kinds.
    [[nodiscard]] std::optional<CellKind> uniformKind() const noexcept { return m_uniformKind; }

private:
    void noteKind(CellKind kind) noexcept;

    std::vector<CellValue> m_values;
    std::vector<std::array<std::uint64_t, 2>> m_prefix;
    std::vector<std::uint32_t> m_runId;
    std::optional<CellKind> m_uniformKind;
};

} // namespace sq
