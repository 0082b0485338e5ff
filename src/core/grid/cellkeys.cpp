#include "core/grid/cellkeys.h"

#include "core/parser/utility2.h"

namespace sq {
namespace {

// The first eight upper-cased bytes, most significant first, zero-padded: two texts whose
// prefixes differ compare like their prefixes under byte collation.
std::uint64_t upperPrefix(std::string_view text) noexcept
{
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - ('a' - 'A'));
        key = (key << 8) | c;
    }
    return key;
}

} // namespace

CellKeys::CellKeys(const ColumnStore& column, const FormatSettings& program, const FormatSettings& swapped,
                   bool reportSpelling)
{
    const std::size_t rows = column.size();
    m_values.resize(rows);
    m_prefix.resize(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string_view text = column.text(row);
        m_prefix[row] = upperPrefix(text);
        if (reportSpelling && !text.empty()) {
            const std::string rewritten =
                NormalizeNumberOrDate(NormalizeMode::DateOrNumber, text, program, swapped);
            m_values[row] = ReadCellValue(rewritten, program);
        } else {
            m_values[row] = ReadCellValue(text, program);
        }
    }
}

} // namespace sq
