#pragma once
// The workbook's shared string table: every distinct cell text once, numbered in order of
// first use. Cells refer to a text by its number. The texts are kept as the source gave them,
// packed in large blocks, so a table of many repeated texts costs only its distinct texts.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace sq {

class CompoundFileWriter;

class SharedStrings
{
public:
    SharedStrings();

    // The number of the text, added when it is new.
    std::uint32_t add(std::string_view text);
    // The number of a text added before.
    [[nodiscard]] std::uint32_t find(std::string_view text) const;
    [[nodiscard]] std::size_t size() const noexcept { return m_entries.size(); }
    // Bytes held for the table, for the benchmarks.
    [[nodiscard]] std::size_t memoryBytes() const noexcept;

    // Writes the table (SST and its Continue records) and its index (EXTSST). references is
    // the number of cells that refer to the table.
    void write(CompoundFileWriter& out, std::uint32_t references) const;

private:
    struct Entry
    {
        const char* data;
        std::uint32_t length;
        std::uint32_t hash;
    };

    [[nodiscard]] std::size_t slotOf(std::string_view text, std::uint32_t hash) const;
    [[nodiscard]] const char* store(std::string_view text);
    void grow();

    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_slots; // entry number + 1, or 0 for a free slot
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_blockUsed = 0;
    std::size_t m_blockSize = 0;
    std::size_t m_blockBytes = 0;
};

} // namespace sq
