/*
 * Builds the sort keys of one column by reading each cell once into a CellValue, while noteKind
 * tracks whether all non-blank cells share one kind. Only columns that may compare texts are
 * ranked. classifyTexts groups rows whose compared parts are equal after upper-casing into
 * classes. rankTexts then sorts one representative row per class by a 32-character upper-cased
 * image, breaking ties in full, and gives every row the position of its class.
 */
#include "core/grid/cellkeys.h"

#include "core/grid/asciitext.h"
#include "core/parser/numberformat.h"

#include <algorithm>
#include <array>
#include <bit>

namespace sq {
namespace {

// The part of a text that comparisons read.
std::string_view comparedPart(std::string_view text) noexcept
{
    return text.substr(0, std::min(text.size(), ComparedTextLength));
}

// Eight upper-cased bytes from a position, most significant first, zero-padded: texts whose
// images differ compare like their images under byte collation.
std::uint64_t upperImage(std::string_view text, std::size_t from) noexcept
{
    // Byte i of the range lands in bits 63-8i down to 56-8i, so "ab" from 0 gives
    // 0x4142000000000000; a shorter text is padded with zeros and sorts before its extensions.
    std::uint64_t key = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
        const auto c = static_cast<unsigned char>(i < text.size() ? UpperAscii(text[i]) : '\0');
        key = (key << 8) | c;
    }
    return key;
}

std::uint64_t upperHash(std::string_view part) noexcept
{
    // Letters are upper-cased before hashing, so texts that sameUpper calls equal also hash alike;
    // the final shift folds high bits into the low bits that pick the slot.
    std::uint64_t hash = 0xcbf29ce484222325ULL ^ part.size();
    for (const char c : part)
        hash = (hash ^ static_cast<unsigned char>(UpperAscii(c))) * 0x100000001b3ULL;
    return hash ^ (hash >> 29);
}

bool sameUpper(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

// The distinct compared parts of a column: a class number per row, one row per class.
struct TextClasses
{
    std::vector<std::uint32_t> ofRow;
    // Indexed by class number; the text of the representative row stands for the whole class.
    std::vector<std::uint32_t> firstRow;
};

TextClasses classifyTexts(const ColumnStore& column)
{
    const std::size_t rows = column.size();
    TextClasses classes;
    classes.ofRow.resize(rows);
    // Open addressing: each slot holds a class number + 1, or 0 when empty.
    const std::size_t slots = std::bit_ceil(std::max<std::size_t>(rows * 2, 16));
    std::vector<std::uint32_t> table(slots, 0);
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string_view part = comparedPart(column.text(row));
        // A row byte-equal to the row before reuses its class without hashing; rows that differ
        // only in case go through the table.
        if (row > 0 && part == comparedPart(column.text(row - 1))) {
            classes.ofRow[row] = classes.ofRow[row - 1];
            continue;
        }
        // Linear probing: a taken slot whose representative differs moves on to the next slot,
        // wrapping around at the end.
        for (std::size_t slot = upperHash(part) & (slots - 1);; slot = (slot + 1) & (slots - 1)) {
            if (table[slot] == 0) {
                table[slot] = static_cast<std::uint32_t>(classes.firstRow.size() + 1);
                classes.ofRow[row] = static_cast<std::uint32_t>(classes.firstRow.size());
                classes.firstRow.push_back(static_cast<std::uint32_t>(row));
                break;
            }
            const std::uint32_t known = table[slot] - 1;
            if (sameUpper(part, comparedPart(column.text(classes.firstRow[known])))) {
                classes.ofRow[row] = known;
                break;
            }
        }
    }
    return classes;
}

} // namespace

void CellKeys::noteKind(CellKind kind) noexcept
{
    // The kind starts at Blank. The first non-blank kind is kept, and a second, different kind
    // empties the optional for good; blanks never change it.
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
        // Empty texts are not rewritten and read as blank.
        if (reportSpelling && !text.empty()) {
            const std::string rewritten =
                NormalizeNumberOrDate(NormalizeMode::DateOrNumber, text, program, swapped);
            m_values[row] = ReadCellValue(rewritten, program);
        } else {
            m_values[row] = ReadCellValue(text, program);
        }
        noteKind(m_values[row].kind);
    }
    // A column of numbers only or dates only never compares texts: it needs no ranks.
    if (m_uniformKind == CellKind::Number || m_uniformKind == CellKind::Date ||
        m_uniformKind == CellKind::Blank)
        return;
    // m_rank stays empty for number-only, date-only and all-blank columns, so textRank is valid
    // only for columns that reach this call.
    rankTexts(column);
}

// Numbers the distinct texts in byte order, compared through their first 32 upper-cased
// characters and, where those are equal, in full.
void CellKeys::rankTexts(const ColumnStore& column)
{
    const TextClasses classes = classifyTexts(column);
    struct Entry
    {
        std::array<std::uint64_t, 4> image;
        std::uint32_t cls = 0;
    };
    std::vector<Entry> entries(classes.firstRow.size());
    for (std::uint32_t c = 0; c < entries.size(); ++c) {
        const std::string_view text = column.text(classes.firstRow[c]);
        entries[c] = {{upperImage(text, 0), upperImage(text, 8), upperImage(text, 16), upperImage(text, 24)},
                      c};
    }
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        // Distinct classes never tie here: they differ under sameUpper, so CompareTextPrefix on
        // bytes returns nonzero and the order is strict.
        if (a.image != b.image)
            return a.image < b.image;
        return CompareTextPrefix(column.text(classes.firstRow[a.cls]), column.text(classes.firstRow[b.cls]),
                                 TextCollation::Bytes) < 0;
    });
    std::vector<std::uint32_t> rankOfClass(entries.size());
    for (std::uint32_t r = 0; r < entries.size(); ++r)
        rankOfClass[entries[r].cls] = r;
    m_rank.resize(classes.ofRow.size());
    // Example: rows "b", "A", "a" give classes 0, 1, 1; sorting puts "A" before "b", so the row
    // ranks are 1, 0, 0.
    for (std::size_t row = 0; row < m_rank.size(); ++row)
        m_rank[row] = rankOfClass[classes.ofRow[row]];
}

} // namespace sq
