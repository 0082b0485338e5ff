#include "core/grid/columnstore.h"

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
    if (m_start.size() % RowsPerBlock == 0) {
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
    if (block.size() + text.size() > UINT32_MAX)
        throw std::length_error("ColumnStore: more than 4 GiB of text in one block of rows");
    m_start.push_back(static_cast<std::uint32_t>(block.size()));
    block.append(text);
}

std::string_view ColumnStore::text(std::size_t row) const
{
    const std::string& block = m_blocks[row / RowsPerBlock];
    const std::size_t start = m_start[row];
    const bool lastInBlock = (row + 1) % RowsPerBlock == 0 || row + 1 == m_start.size();
    const std::size_t end = lastInBlock ? block.size() : m_start[row + 1];
    return std::string_view(block).substr(start, end - start);
}

std::size_t ColumnStore::memoryBytes() const noexcept
{
    std::size_t bytes = m_start.capacity() * sizeof(std::uint32_t);
    for (const std::string& block : m_blocks)
        bytes += block.capacity();
    return bytes;
}

} // namespace sq
