#pragma once
// The texts of one table column, packed without an object per cell: rows are grouped in
// blocks of a fixed number of rows, each block one character arena with a 32-bit start offset
// per row. Each text is stored behind its length (a 7-bit-group varint), so a cell is found in
// constant time, and a row whose text equals the row before it in the same block shares that
// text: the query and subject names repeated on every HSP of a hit cost four bytes a row.
// The arena of a finished block is trimmed.
//
// A row may also be derived: its text is not stored but made from other data by the column's
// deriver when it is first read, then kept with the other derived texts of its block for as
// long as the column lives, so that every view handed out stays valid.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

class ArenaPrefetcher;

class ColumnStore final
{
public:
    static constexpr std::size_t RowsPerBlock = 4096;
    // Writes the text of a derived row into the string (empty on entry).
    using Deriver = std::function<void(std::size_t row, std::string& text)>;

    ColumnStore();
    ~ColumnStore();
    ColumnStore(ColumnStore&&) noexcept;
    ColumnStore& operator=(ColumnStore&&) noexcept;

    void reserve(std::size_t rows);
    void append(std::string_view text);
    // Appends a derived row whose text has this length; the deriver must be set.
    void appendDerived(std::size_t length);
    void setDeriver(Deriver deriver);
    // Has the pages of each new block's arena made ready on the prefetcher's thread (none: the
    // appending thread faults them in itself); the prefetcher must outlive its use here.
    void setArenaPrefetcher(ArenaPrefetcher* prefetcher) noexcept { m_prefetcher = prefetcher; }
    [[nodiscard]] std::string_view text(std::size_t row) const;
    [[nodiscard]] std::size_t size() const noexcept { return m_start.size(); }
    // Length in bytes of the longest text, stored or derived.
    [[nodiscard]] std::size_t longest() const noexcept { return m_longest; }
    // Bytes held by the column (arenas, offsets, derived texts made), for the benchmark's figures.
    [[nodiscard]] std::size_t memoryBytes() const noexcept;

private:
    struct DerivedTexts;

    void startBlockIfDue();
    [[nodiscard]] std::string_view storedText(const std::string& block, std::size_t start) const;
    [[nodiscard]] std::string_view derivedText(std::size_t row) const;

    std::vector<std::string> m_blocks;
    std::vector<std::uint32_t> m_start; // offset of each row's text in its block
    std::size_t m_lastLength = 0;       // length of the text stored last, at the end of its block
    bool m_lastShareable = false;       // whether the row before is stored at the end of its block
    std::size_t m_longest = 0;
    Deriver m_deriver;
    ArenaPrefetcher* m_prefetcher = nullptr;
    mutable std::vector<std::unique_ptr<DerivedTexts>> m_derived; // per block, made on first read
};

} // namespace sq
