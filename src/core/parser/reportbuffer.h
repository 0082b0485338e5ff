#pragma once
// The scanner's window on a report: the text read so far and not yet discarded, with absolute
// offsets that stay valid while finished units are dropped from the front. The file is read in
// blocks of BlockSize bytes straight onto the end of the text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sq {

class ReadAhead;

class ReportBuffer
{
public:
    static constexpr std::size_t BlockSize = 20000;

    ReportBuffer();
    ~ReportBuffer();
    ReportBuffer(const ReportBuffer&) = delete;
    ReportBuffer& operator=(const ReportBuffer&) = delete;

    // Opens the report for reading only; returns 0 or the error number.
    int open(const std::string& fileName);
    // Closes the report; returns 0 or the error number.
    int close();
    [[nodiscard]] bool isOpen() const noexcept { return m_fd >= 0; }
    [[nodiscard]] std::int64_t fileSize() const noexcept { return m_fileSize; }
    // Reads no further than size bytes (the complete part of a cut-off report): the file ends
    // there for the scanner. Call after open.
    void limitTo(std::int64_t size) noexcept
    {
        m_fileSize = std::min(m_fileSize, size);
        m_limited = true;
    }

    // Reads the next block onto the end of the text. Returns 0 or the error number; count
    // receives the bytes added and atEnd whether the end of the file has been reached.
    int appendBlock(std::size_t& count, bool& atEnd);
    // Appends text of our own (the line break put in front, the closing sentinel).
    void appendText(std::string_view text);
    void prependText(std::string_view text);

    // Drops the text before the absolute offset. Offsets stay valid; the storage is compacted
    // now and then, which shifts them: the caller gets the shift to apply to offsets it keeps.
    std::size_t discardBefore(std::size_t offset);

    [[nodiscard]] std::string_view text() const noexcept { return {m_text.get(), m_size}; }
    [[nodiscard]] std::size_t begin() const noexcept { return m_begin; }
    [[nodiscard]] std::size_t end() const noexcept { return m_size; }

private:
    // Room for at least `size` bytes; blocks are read straight into it, so the storage is our
    // own and never filled with zeros first.
    void reserveText(std::size_t size);
    // Takes the next block read ahead into the text; false where there is no read-ahead (a
    // small report, no thread) or its worker has stopped, so that the caller reads itself.
    bool takeReadAhead(std::size_t& count, int& error);

    std::unique_ptr<char[]> m_text;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::size_t m_begin = 0;
    std::int64_t m_fileSize = 0;
    std::int64_t m_consumed = 0;
    bool m_fileEnded = false;
    bool m_limited = false;
    int m_fd = -1;
    bool m_readAheadTried = false;
    std::unique_ptr<ReadAhead> m_readAhead;
};

} // namespace sq
