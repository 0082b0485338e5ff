/*
 * Writes a file so that readers see either the old content or the complete new one. create opens a
 * hidden temporary file beside the target, write appends to it and keeps the first error, and
 * commit closes it and renames it over the target. The temporary name is registered with
 * PendingFiles from before it exists until it is renamed or removed. abandon, which the destructor
 * also runs, undoes an unfinished file.
 */
#include "core/platform/safefile.h"

#include "core/platform/pendingfiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace sq {
namespace {

constexpr int TagLength = 6;
constexpr int MaxAttempts = 100;

// The error number of the failed call, never 0 (a failure without one counts as EIO).
int lastError() noexcept
{
    return errno != 0 ? errno : EIO;
}

// The permissions a newly created file gets (the temporary file is created private).
mode_t newFileMode()
{
    static const mode_t mode = [] {
        // umask can only be read by setting it, so it is set and restored at once. A mask of 022
        // gives 0644, and 077 gives 0600.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

std::uint64_t randomTag()
{
    static std::mt19937_64 random{std::random_device{}()};
    return random();
}

} // namespace

bool FormatTemporaryName(std::string_view path, std::uint64_t tag, char* buffer, std::size_t size) noexcept
{
    static constexpr char Digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    // The buffer needs room for two dots, the tag and the null. "dir/a.csv" becomes "dir/.a.csv."
    // plus six base-36 digits, least significant first, so tag 37 ends in "bbaaaa".
    if (path.size() + 2 + TagLength >= size)
        return false;
    std::size_t at = 0;
    for (std::size_t i = 0; i < nameStart; ++i)
        buffer[at++] = path[i];
    buffer[at++] = '.';
    for (std::size_t i = nameStart; i < path.size(); ++i)
        buffer[at++] = path[i];
    buffer[at++] = '.';
    for (int i = 0; i < TagLength; ++i, tag /= 36)
        buffer[at++] = Digits[tag % 36];
    buffer[at] = '\0';
    return true;
}

int CompleteTemporaryFile(const char* temporary, const char* path) noexcept
{
    return ::rename(temporary, path) == 0 ? 0 : lastError();
}

SafeFile::SafeFile(std::string path) : m_path(std::move(path))
{
}

SafeFile::~SafeFile()
{
    abandon();
}

int SafeFile::create()
{
    abandon();
    m_error = 0;
    struct stat target
    {
    };
    // An existing target that is not a regular file, such as a FIFO or device, is written in place
    // with no temporary file; a folder is refused.
    if (::stat(m_path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        if (S_ISDIR(target.st_mode))
            return EISDIR;
        m_fd = ::open(m_path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return m_fd < 0 ? lastError() : 0;
    }
    std::string name(m_path.size() + 2 + TagLength + 1, '\0');
    int error = EEXIST;
    // Only a name clash is retried, with a new random tag each time, up to 100 times. The private
    // mode 0600 is widened by fchmod after success.
    for (int attempt = 0; attempt < MaxAttempts && error == EEXIST; ++attempt) {
        (void)FormatTemporaryName(m_path, randomTag(), name.data(), name.size());
        // Assigning through c_str() drops the terminating null that is part of name's contents.
        m_temporary = name.c_str();
        // Remembered before the file exists, so an interruption at any moment finds it.
        m_pendingSlot = PendingFiles::Add(m_temporary);
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        error = m_fd < 0 ? lastError() : 0;
        if (m_fd < 0) {
            PendingFiles::Release(m_pendingSlot);
            m_pendingSlot = -1;
        }
    }
    if (m_fd < 0) {
        m_temporary.clear();
        return error;
    }
    ::fchmod(m_fd, newFileMode());
    return 0;
}

int SafeFile::write(std::string_view bytes)
{
    // Writing with no open file sets EBADF. Once any error is set, later writes do nothing and
    // return it.
    if (m_error == 0 && m_fd < 0)
        m_error = EBADF;
    while (m_error == 0 && !bytes.empty()) {
        errno = 0;
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            m_error = n < 0 ? lastError() : EIO;
        else
            bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return m_error;
}

int SafeFile::commit()
{
    if (m_fd < 0)
        return m_error != 0 ? m_error : EBADF;
    int error = m_error;
    errno = 0;
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (error == 0 && closed != 0)
        error = lastError();
    if (error == 0 && !m_temporary.empty()) {
        // Signals are held so that the rename, the count and the slot's release happen as one step
        // as far as a handler can see.
        const PendingFiles::Hold hold;
        error = CompleteTemporaryFile(m_temporary.c_str(), m_path.c_str());
        if (error == 0) {
            PendingFiles::CountCompleted();
            PendingFiles::Release(m_pendingSlot);
            m_pendingSlot = -1;
            m_temporary.clear();
        }
    }
    if (error != 0) {
        m_error = error;
        abandon();
    }
    return error;
}

void SafeFile::abandon() noexcept
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    // A file written in place has no temporary name, so for it only the descriptor is closed.
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    PendingFiles::Release(m_pendingSlot);
    m_pendingSlot = -1;
    m_temporary.clear();
}

} // namespace sq
