#include "core/grid/columnstore.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace sq {

void ColumnStore::reserve(std::size_t rows)
{
    m_start.reserve(rows);
    m_blocks.reserve(rows / RowsPerBlock + 1);
}

void ColumnStore::append(std::string_view text)
{
    const bool firstInBlock = m_start.size() % RowsPerBlock == 0;
    if (firstInBlock) {
        // A new block: trim the finished one and size the new one like it, so that a column
        // grows without copying its whole text again.
        std::size_t expected = 256;
        if (!m_blocks.empty()) {
            std::string& last = m_blocks.back();
            if (last.capacity() > last.size() + last.size() / 8)
                last.shrink_to_fit();
            expected = last.size() + last.size() / 32 + 64;
        }
        m_blocks.emplace_back();
        m_blocks.back().reserve(expected);
    }
    std::string& block = m_blocks.back();
    if (!firstInBlock && text.size() == m_lastLength &&
        std::string_view(block).substr(block.size() - m_lastLength) == text) {
        m_start.push_back(m_start.back());
        return;
    }
    if (block.size() + text.size() + 5 > UINT32_MAX)
        throw std::length_error("ColumnStore: more than 4 GiB of text in one block of rows");
    m_start.push_back(static_cast<std::uint32_t>(block.size()));
    std::size_t length = text.size();
    do {
        const auto group = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        block.push_back(static_cast<char>(length != 0 ? group | 0x80 : group));
    } while (length != 0);
    block.append(text);
    m_lastLength = text.size();
    m_longest = std::max(m_longest, text.size());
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

std::string_view ColumnStore::text(std::size_t row) const
{
    return storedText(m_blocks[row / RowsPerBlock], m_start[row]);
}

std::size_t ColumnStore::memoryBytes() const noexcept
{
    std::size_t bytes = m_start.capacity() * sizeof(std::uint32_t);
    for (const std::string& block : m_blocks)
        bytes += block.capacity();
    return bytes;
}

} // namespace sq
