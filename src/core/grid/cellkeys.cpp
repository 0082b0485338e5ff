#include "core/grid/cellkeys.h"

#include "core/grid/asciitext.h"
#include "core/parser/numberformat.h"

namespace sq {
namespace {

std::uint64_t upperPrefix(std::string_view text, std::size_t from) noexcept
{
    std::uint64_t key = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
        const auto c = static_cast<unsigned char>(i < text.size() ? UpperAscii(text[i]) : '\0');
        key = (key << 8) | c;
    }
    return key;
}

} // namespace

void CellKeys::noteKind(CellKind kind) noexcept
{
    if (!m_uniformKind || kind == CellKind::Blank || *m_uniformKind == kind)
        return;
    if (*m_uniformKind == CellKind::Blank)
        m_uniformKind = kind;
    else
        m_uniformKind.reset();
}

CellKeys::CellKeys(const ColumnStore& column, const FormatSettings& program, const FormatSettings& swapped,
                   bool reportSpelling)
{
    m_uniformKind = CellKind::Blank;
    const std::size_t rows = column.size();
    m_values.resize(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string_view text = column.text(row);
        if (reportSpelling && !text.empty()) {
            const std::string rewritten =
                NormalizeNumberOrDate(NormalizeMode::DateOrNumber, text, program, swapped);
            m_values[row] = ReadCellValue(rewritten, program);
        } else {
            m_values[row] = ReadCellValue(text, program);
        }
        noteKind(m_values[row].kind);
    }
    // A column of numbers only or dates only never compares texts: it needs no prefixes.
    if (m_uniformKind == CellKind::Number || m_uniformKind == CellKind::Date ||
        m_uniformKind == CellKind::Blank)
        return;
    m_prefix.resize(rows);
    m_runId.resize(rows);
    const TextCollation bytes = TextCollation::Bytes;
    std::uint32_t run = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string_view text = column.text(row);
        m_prefix[row] = {upperPrefix(text, 0), upperPrefix(text, 8)};
        if (row > 0 &&
            (m_prefix[row] != m_prefix[row - 1] || CompareTextPrefix(text, column.text(row - 1), bytes) != 0))
            ++run;
        m_runId[row] = run;
    }
}

} // namespace sq
