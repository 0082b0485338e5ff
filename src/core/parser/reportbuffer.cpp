/*
 * Holds a report's text in one growable char buffer, filled block by block from an open
 * descriptor. open resets the state and records the file's size. Each appendBlock call then
 * appends one block, taken from a ReadAhead worker for reports of 16 MiB or more when it starts,
 * or else read directly with ReadReportBlock. m_begin marks the front already dropped, and
 * discardBefore compacts it away and returns the shift the caller's offsets must lose.
 */
#include "core/parser/reportbuffer.h"

#include "core/parser/readahead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sq {

namespace {

// The dropped front is compacted away once it is this large and larger than what remains.
constexpr std::size_t CompactThreshold = 1U << 20;
// Reports from this size on are read ahead on a second thread.
constexpr std::int64_t ReadAheadFromSize = std::int64_t{16} << 20;

} // namespace

ReportBuffer::ReportBuffer() = default;

ReportBuffer::~ReportBuffer()
{
    // The worker reads from m_fd, so it is stopped and joined before the descriptor is closed.
    m_readAhead.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

int ReportBuffer::open(const std::string& fileName)
{
    close();
    m_size = 0;
    m_begin = 0;
    m_consumed = 0;
    m_fileEnded = false;
    m_limited = false;
    m_readAheadTried = false;
    m_fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return errno;
    struct stat info
    {
    };
    if (::fstat(m_fd, &info) != 0) {
        const int error = errno;
        close();
        return error;
    }
    // A directory can be opened read-only but not read as a report, so it fails here with EISDIR.
    if (S_ISDIR(info.st_mode)) {
        close();
        return EISDIR;
    }
    m_fileSize = static_cast<std::int64_t>(info.st_size);
    return 0;
}

int ReportBuffer::close()
{
    if (m_fd < 0)
        return 0;
    m_readAhead.reset();
    const int result = ::close(m_fd);
    m_fd = -1;
    return result == 0 ? 0 : errno;
}

int ReportBuffer::appendBlock(std::size_t& count, bool& atEnd)
{
    count = 0;
    atEnd = false;
    if (m_fd < 0)
        return EBADF;
    // The block goes straight from the file onto the end of the text.
    const std::size_t old = m_size;
    reserveText(old + BlockSize);
    // A read-ahead block's bytes are appended even when it carries an error, and that error is
    // then returned with atEnd false.
    if (int error = 0; takeReadAhead(count, error)) {
        m_size = old + count;
        if (error != 0)
            return error;
        atEnd = m_fileEnded || (m_consumed >= m_fileSize && (m_fileSize > 0 || m_limited));
        return 0;
    }
    // Once the file has ended no read is made: count stays 0 and atEnd comes out true.
    if (!m_fileEnded) {
        const BlockRead read =
            ReadReportBlock(m_fd, m_text.get() + old, BlockSize, m_consumed, m_fileSize, m_limited);
        count = read.count;
        m_fileEnded = read.fileEnded;
        if (read.error != 0) {
            m_size = old + count;
            return read.error;
        }
    }
    m_size = old + count;
    atEnd = m_fileEnded || (m_consumed >= m_fileSize && (m_fileSize > 0 || m_limited));
    return 0;
}

bool ReportBuffer::takeReadAhead(std::size_t& count, int& error)
{
    if (!m_readAheadTried) {
        // Started on the first block, after any limit is set; never for a report whose reading
        // has begun without it.
        m_readAheadTried = true;
        // The worker counts bytes from 0 at the descriptor's position, so it may start only before
        // anything was read.
        if (m_consumed == 0 && m_fileSize >= ReadAheadFromSize && !m_fileEnded) {
            m_readAhead = std::make_unique<ReadAhead>(m_fd, BlockSize, m_fileSize, m_limited);
            if (!m_readAhead->running())
                m_readAhead.reset();
        }
    }
    if (!m_readAhead)
        return false;
    std::optional<ReadAhead::Block> block = m_readAhead->next();
    if (!block) {
        // The worker stopped and every block was taken; from now on reads go directly to the
        // descriptor, which stands where the worker left it.
        m_readAhead.reset();
        return false;
    }
    count = block->bytes.size();
    if (count > 0)
        std::memcpy(m_text.get() + m_size, block->bytes.data(), count);
    m_consumed += static_cast<std::int64_t>(count);
    if (block->fileEnded)
        m_fileEnded = true;
    error = block->error;
    return true;
}

void ReportBuffer::reserveText(std::size_t size)
{
    if (size <= m_capacity)
        return;
    // Capacity at least doubles, so appending block after block copies the text only a bounded
    // number of times overall.
    const std::size_t capacity = std::max(size, m_capacity * 2);
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (m_size > 0)
        std::memcpy(grown.get(), m_text.get(), m_size);
    m_text = std::move(grown);
    m_capacity = capacity;
}

void ReportBuffer::appendText(std::string_view text)
{
    reserveText(m_size + text.size());
    if (!text.empty())
        std::memcpy(m_text.get() + m_size, text.data(), text.size());
    m_size += text.size();
}

void ReportBuffer::prependText(std::string_view text)
{
    reserveText(m_size + text.size());
    char* at = m_text.get() + m_begin;
    std::memmove(at + text.size(), at, m_size - m_begin);
    if (!text.empty())
        std::memcpy(at, text.data(), text.size());
    m_size += text.size();
}

std::size_t ReportBuffer::discardBefore(std::size_t offset)
{
    // m_begin only moves forward and never past the end of the text.
    m_begin = std::max(m_begin, std::min(offset, m_size));
    // With 3 MiB held and an offset of 2 MiB, the 2 MiB front is at least 1 MiB and not smaller
    // than the 1 MiB left, so the text moves down and 2 MiB is returned; with an offset of 512
    // KiB, 0 is returned.
    if (m_begin < CompactThreshold || m_begin < m_size - m_begin)
        return 0;
    const std::size_t shift = m_begin;
    std::memmove(m_text.get(), m_text.get() + shift, m_size - shift);
    m_size -= shift;
    m_begin = 0;
    return shift;
}

} // namespace sq
