/*
 * Copies standard input into a temporary file so the parser can read the report by position. The
 * file is made with mkstemp and registered with PendingFiles while both are held under a Hold.
 * remove deletes it again, from the destructor, before a new copy, or after a failed copy.
 */
#include "standardinput.h"

#include "core/platform/pendingfiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace sq {

namespace {

int lastError() noexcept
{
    // A failed call can leave errno at 0, so EIO stands in and a failure is never returned as 0.
    return errno != 0 ? errno : EIO;
}

// Copies everything from one descriptor to the other: 0, or the error number.
int copyAll(int from, int to)
{
    std::vector<char> buffer(std::size_t{1} << 20);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return lastError();
        if (got == 0)
            return 0;
        // write may take only part of the buffer, so the loop resends the rest until all got bytes
        // are out.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            // A write that takes nothing would loop forever, so it is reported as EIO.
            if (put <= 0)
                return put < 0 ? lastError() : EIO;
            done += put;
        }
    }
}

} // namespace

StandardInputCopy::~StandardInputCopy()
{
    remove();
}

Expected<void> StandardInputCopy::copy()
{
    // An earlier copy is removed first, so repeated calls leave at most one file.
    remove();
    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/sequora-stdin-XXXXXX";
    int fd = -1;
    {
        // Created and remembered together, so an interruption never leaves it behind.
        const PendingFiles::Hold hold;
        // mkstemp replaces the XXXXXX in place, which is why it gets name.data(). The file it
        // creates is readable and writable by the owner only.
        fd = ::mkstemp(name.data());
        if (fd >= 0) {
            m_path = name;
            m_pendingSlot = PendingFiles::Add(m_path);
        }
    }
    if (fd < 0)
        return Failure{lastError(),
                       "Rewrite: the copy of standard input in " + name.substr(0, name.rfind('/'))};
    // Cleared so that a failure that sets no errno reads as EIO, not as a stale number.
    errno = 0;
    int error = copyAll(STDIN_FILENO, fd);
    // A failed close is reported only when the copy itself succeeded, so the first error is kept.
    if (::close(fd) != 0 && error == 0)
        error = lastError();
    if (error != 0) {
        remove();
        return Failure{error, std::string("Reading standard input: ") + std::strerror(error)};
    }
    return {};
}

void StandardInputCopy::remove() noexcept
{
    if (!m_path.empty())
        ::unlink(m_path.c_str());
    PendingFiles::Release(m_pendingSlot);
    m_pendingSlot = -1;
    m_path.clear();
}

} // namespace sq
