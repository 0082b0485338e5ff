/*
 * Keeps export bytes in a 64 KiB block and hands each full block to the SafeFile. The first
 * nonzero error number from a write is kept in m_errno. After that, writes and flushes do nothing,
 * and finish() turns the error into the failure it returns.
 */
#include "core/export/exportfile.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace sq {
namespace {

// For example, a 100000-byte write into an empty buffer copies 65536 bytes, flushes them, then
// copies the other 34464.
constexpr std::size_t BufferBytes = std::size_t{1} << 16;

} // namespace

ExportFile::ExportFile(std::string path) : m_file(std::move(path))
{
}

Expected<void> ExportFile::open()
{
    if (const int error = m_file.create(); error != 0)
        return Failure{error, "Rewrite: " + m_file.path()};
    m_buffer.resize(BufferBytes);
    return {};
}

void ExportFile::write(std::string_view bytes)
{
    if (m_errno != 0 || !m_file.isOpen())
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
    if (m_errno == 0)
        m_errno = m_file.write(std::string_view(m_buffer.data(), m_used));
    // Reset even after a failed write, so the unwritten bytes are dropped; m_errno stops any later
    // write.
    m_used = 0;
}

Expected<void> ExportFile::finish()
{
    // finish() without a successful open() reports EBADF.
    if (!m_file.isOpen())
        return Failure{EBADF, "Rewrite: " + m_file.path()};
    flush();
    if (m_errno != 0) {
        m_file.abandon();
        return Failure{m_errno, "Writeln: " + m_file.path()};
    }
    if (const int error = m_file.commit(); error != 0)
        return Failure{error, "CloseFile: " + m_file.path()};
    return {};
}

} // namespace sq
