#include "core/export/exportfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace sq {
namespace {

constexpr std::size_t BufferBytes = std::size_t{1} << 16;

} // namespace

ExportFile::ExportFile(std::string path) : m_path(std::move(path))
{
}

ExportFile::~ExportFile()
{
    if (!m_done)
        discard();
}

Expected<void> ExportFile::open()
{
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0)
        return Failure{errno, "Rewrite: " + m_path};
    struct stat info
    {
    };
    m_regular = ::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode);
    m_buffer.resize(BufferBytes);
    return {};
}

void ExportFile::write(std::string_view bytes)
{
    if (m_errno != 0 || m_fd < 0)
        return;
    while (!bytes.empty()) {
        if (m_used == m_buffer.size()) {
            flush();
            if (m_errno != 0)
                return;
        }
        const std::size_t n = std::min(bytes.size(), m_buffer.size() - m_used);
        std::memcpy(m_buffer.data() + m_used, bytes.data(), n);
        m_used += n;
        bytes.remove_prefix(n);
    }
}

void ExportFile::flush()
{
    std::size_t done = 0;
    while (done < m_used && m_errno == 0) {
        const ssize_t n = ::write(m_fd, m_buffer.data() + done, m_used - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            m_errno = n < 0 ? errno : EIO;
        else
            done += static_cast<std::size_t>(n);
    }
    m_used = 0;
}

Expected<void> ExportFile::finish()
{
    if (m_fd < 0)
        return Failure{EBADF, "Rewrite: " + m_path};
    if (m_errno == 0)
        flush();
    if (m_errno != 0) {
        const int code = m_errno;
        discard();
        return Failure{code, "Writeln: " + m_path};
    }
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0) {
        const int code = errno;
        discard();
        return Failure{code, "CloseFile: " + m_path};
    }
    m_done = true;
    return {};
}

void ExportFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_regular)
        ::unlink(m_path.c_str());
    m_regular = false;
    m_done = true;
}

} // namespace sq
