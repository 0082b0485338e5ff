#include "core/parser/reportbuffer.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sq {

namespace {

constexpr std::size_t ChunkSize = 1U << 20;
// The dropped front is compacted away once it is this large and larger than what remains.
constexpr std::size_t CompactThreshold = 1U << 20;

} // namespace

ReportBuffer::~ReportBuffer()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int ReportBuffer::open(const std::string& fileName)
{
    close();
    m_text.clear();
    m_begin = 0;
    m_chunkPos = m_chunkEnd = 0;
    m_consumed = 0;
    m_fileEnded = false;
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
    const int result = ::close(m_fd);
    m_fd = -1;
    return result == 0 ? 0 : errno;
}

int ReportBuffer::fillChunk()
{
    if (m_chunk.empty())
        m_chunk.resize(ChunkSize);
    m_chunkPos = m_chunkEnd = 0;
    for (;;) {
        const ssize_t got = ::read(m_fd, m_chunk.data(), m_chunk.size());
        if (got >= 0) {
            m_chunkEnd = static_cast<std::size_t>(got);
            if (got == 0)
                m_fileEnded = true;
            return 0;
        }
        if (errno != EINTR)
            return errno;
    }
}

int ReportBuffer::appendBlock(std::size_t& count, bool& atEnd)
{
    count = 0;
    atEnd = false;
    if (m_fd < 0)
        return EBADF;
    while (count < BlockSize && !m_fileEnded) {
        if (m_chunkPos == m_chunkEnd) {
            if (m_consumed >= m_fileSize && m_fileSize > 0)
                break;
            if (const int error = fillChunk(); error != 0)
                return error;
            continue;
        }
        const std::size_t take = std::min(BlockSize - count, m_chunkEnd - m_chunkPos);
        m_text.append(m_chunk.data() + m_chunkPos, take);
        m_chunkPos += take;
        count += take;
        m_consumed += static_cast<std::int64_t>(take);
    }
    atEnd = m_fileEnded || (m_consumed >= m_fileSize && m_fileSize > 0 && m_chunkPos == m_chunkEnd);
    return 0;
}

void ReportBuffer::prependText(std::string_view text)
{
    m_text.insert(m_begin, text);
}

std::size_t ReportBuffer::discardBefore(std::size_t offset)
{
    m_begin = std::max(m_begin, std::min(offset, m_text.size()));
    if (m_begin < CompactThreshold || m_begin < m_text.size() - m_begin)
        return 0;
    const std::size_t shift = m_begin;
    m_text.erase(0, shift);
    m_begin = 0;
    return shift;
}

} // namespace sq
