/*
 * Packs a column's texts into per-block string arenas, each text stored behind a varint length at
 * a 32-bit offset in m_start; a derived row gets the DerivedRow offset instead. append and
 * appendDerived both run startBlockIfDue first, and text then dispatches to storedText or
 * derivedText by the offset. Derived texts are made by the deriver on first read, all of a block's
 * pending rows at once, into segments that never change. m_derived is mutable so that const reads
 * can fill it.
 */
#include "core/grid/columnstore.h"

#include "core/grid/arenaprefetcher.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace sq {
namespace {

// The offset of a derived row: no stored text.
constexpr std::uint32_t DerivedRow = UINT32_MAX;

} // namespace

// The derived texts of one block made so far: each reading of a row not yet made makes every
// such row of the block into one new segment; segments never change once made.
struct ColumnStore::DerivedTexts
{
    // Each segment is held by pointer so its string object never moves; views into a short
    // string's inline buffer would break if it did.
    std::vector<std::unique_ptr<std::string>> segments;
    std::vector<std::string_view> views; // per row of the block; no data while not made
};

ColumnStore::ColumnStore() = default;
ColumnStore::~ColumnStore() = default;
ColumnStore::ColumnStore(ColumnStore&&) noexcept = default;
ColumnStore& ColumnStore::operator=(ColumnStore&&) noexcept = default;

void ColumnStore::reserve(std::size_t rows)
{
    m_start.reserve(rows);
    m_blocks.reserve(rows / RowsPerBlock + 1);
}

void ColumnStore::setDeriver(Deriver deriver)
{
    m_deriver = std::move(deriver);
}

void ColumnStore::startBlockIfDue()
{
    // This also holds for the very first row, so the first block is made here.
    if (m_start.size() % RowsPerBlock != 0)
        return;
    // A new block: trim the finished one and size the new one like it, so that a column
    // grows without copying its whole text again.
    std::size_t expected = 256;
    std::size_t likelyFill = 0; // the bytes made ready ahead: the slack is left untouched
    if (!m_blocks.empty()) {
        std::string& last = m_blocks.back();
        // The finished arena is trimmed only when its slack exceeds an eighth of its size. The
        // next arena reserves that size plus a thirty-second plus 64 bytes, so 64000 gives 66064.
        if (last.capacity() > last.size() + last.size() / 8)
            last.shrink_to_fit();
        expected = last.size() + last.size() / 32 + 64;
        likelyFill = last.size();
    }
    m_blocks.emplace_back();
    m_blocks.back().reserve(expected);
    if (m_prefetcher != nullptr)
        m_prefetcher->prefetch(m_blocks.back().data(), likelyFill);
    m_lastShareable = false;
}

void ColumnStore::append(std::string_view text)
{
    startBlockIfDue();
    std::string& block = m_blocks.back();
    // Sharing needs the row before to be stored last in this block with the same bytes; the new
    // row then costs only its offset.
    if (m_lastShareable && text.size() == m_lastLength &&
        std::string_view(block).substr(block.size() - m_lastLength) == text) {
        m_start.push_back(m_start.back());
        return;
    }
    // The 5 covers the longest length prefix; offsets must stay within 32 bits and below
    // DerivedRow.
    if (block.size() + text.size() + 5 >= UINT32_MAX)
        throw std::length_error("ColumnStore: more than 4 GiB of text in one block of rows");
    m_start.push_back(static_cast<std::uint32_t>(block.size()));
    std::size_t length = text.size();
    // Each byte holds seven bits, low group first, with the high bit set on all but the last byte:
    // 300 becomes 0xAC 0x02.
    do {
        const auto group = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        block.push_back(static_cast<char>(length != 0 ? group | 0x80 : group));
    } while (length != 0);
    block.append(text);
    m_lastLength = text.size();
    m_lastShareable = true;
    m_longest = std::max(m_longest, text.size());
}

void ColumnStore::appendDerived(std::size_t length)
{
    if (!m_deriver)
        throw std::logic_error("ColumnStore: a derived row without a deriver");
    startBlockIfDue();
    m_start.push_back(DerivedRow);
    // A derived row has no text in the arena, so the next stored row must not share from it.
    m_lastShareable = false;
    // The declared length is counted, since the text has not been made yet.
    m_longest = std::max(m_longest, length);
}

std::string_view ColumnStore::storedText(const std::string& block, std::size_t start) const
{
    // Most texts are shorter than 128 bytes: their length is one byte.
    const auto first = static_cast<unsigned char>(block[start]);
    if (first < 0x80)
        return std::string_view(block).substr(start + 1, first);
    std::size_t length = 0;
    int shift = 0;
    std::size_t at = start;
    for (;;) {
        const auto group = static_cast<unsigned char>(block[at++]);
        length |= static_cast<std::size_t>(group & 0x7F) << shift;
        if ((group & 0x80) == 0)
            break;
        shift += 7;
    }
    return std::string_view(block).substr(at, length);
}

std::string_view ColumnStore::derivedText(std::size_t row) const
{
    const std::size_t block = row / RowsPerBlock;
    if (m_derived.size() <= block)
        m_derived.resize(m_blocks.size());
    std::unique_ptr<DerivedTexts>& made = m_derived[block];
    if (!made)
        made = std::make_unique<DerivedTexts>();
    std::vector<std::string_view>& views = made->views;
    const std::size_t first = block * RowsPerBlock;
    // Builds one new segment holding every derived row of the block not yet made, including rows
    // appended since an earlier pass; earlier segments are not touched.
    if (views.size() <= row - first || views[row - first].data() == nullptr) {
        // The last block may hold fewer than RowsPerBlock rows.
        const std::size_t end = std::min(m_start.size(), first + RowsPerBlock);
        views.resize(end - first);
        std::vector<std::size_t> offsets(end - first, std::string::npos);
        auto segment = std::make_unique<std::string>();
        std::string text;
        for (std::size_t r = first; r < end; ++r) {
            if (m_start[r] != DerivedRow || views[r - first].data() != nullptr)
                continue;
            text.clear();
            m_deriver(r, text);
            offsets[r - first] = segment->size();
            segment->append(text);
        }
        // Views are cut only after the segment is complete, so its buffer no longer moves; walking
        // backwards gives each view the start of the next as its end. An empty text still gets a
        // non-null data pointer and so counts as made.
        std::size_t next = segment->size();
        for (std::size_t r = end; r > first; --r) {
            if (offsets[r - 1 - first] == std::string::npos)
                continue;
            views[r - 1 - first] =
                std::string_view(*segment).substr(offsets[r - 1 - first], next - offsets[r - 1 - first]);
            next = offsets[r - 1 - first];
        }
        made->segments.push_back(std::move(segment));
    }
    return views[row - first];
}

std::string_view ColumnStore::text(std::size_t row) const
{
    const std::uint32_t start = m_start[row];
    if (start == DerivedRow)
        return derivedText(row);
    return storedText(m_blocks[row / RowsPerBlock], start);
}

std::size_t ColumnStore::memoryBytes() const noexcept
{
    // Capacities are counted rather than sizes, so reserved slack is included.
    std::size_t bytes = m_start.capacity() * sizeof(std::uint32_t);
    for (const std::string& block : m_blocks)
        bytes += block.capacity();
    for (const auto& made : m_derived) {
        if (!made)
            continue;
        bytes += made->views.capacity() * sizeof(std::string_view);
        for (const auto& segment : made->segments)
            bytes += segment->capacity();
    }
    return bytes;
}

} // namespace sq
