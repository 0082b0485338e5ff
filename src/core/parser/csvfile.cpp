#include "core/parser/csvfile.h"

#include "core/platform/pendingfiles.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace sq {

namespace {

constexpr std::size_t WriteBufferSize = 64 * 1024;

// The permissions a newly created file gets (mkstemp makes its file private).
mode_t newFileMode()
{
    static const mode_t mode = [] {
        const mode_t mask = ::umask(022);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

// A hidden name beside the file: ".NAME.XXXXXX" in the same folder, so the rename stays on
// one file system.
std::string temporaryName(const std::string& fileName, std::uint64_t tag)
{
    static constexpr char Digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const std::size_t slash = fileName.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = fileName.substr(0, nameStart) + "." + fileName.substr(nameStart) + ".";
    for (int i = 0; i < 6; ++i, tag /= 36)
        name.push_back(Digits[tag % 36]);
    return name;
}

int lastError()
{
    return errno != 0 ? errno : EIO;
}

} // namespace

CsvFile::~CsvFile()
{
    abandon();
}

int CsvFile::create(const std::string& fileName)
{
    abandon();
    m_name = fileName;
    static std::mt19937_64 random{std::random_device{}()};
    int fd = -1;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        m_temporary = temporaryName(fileName, random());
        // Remembered before the file exists, so an interruption at any moment finds it.
        m_pendingSlot = PendingFiles::Add(m_temporary);
        fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        error = fd < 0 ? lastError() : 0;
        if (fd < 0) {
            PendingFiles::Release(m_pendingSlot);
            m_pendingSlot = -1;
        }
    }
    if (fd < 0) {
        m_temporary.clear();
        return error;
    }
    ::fchmod(fd, newFileMode());
    m_file = ::fdopen(fd, "wb");
    if (m_file == nullptr) {
        error = lastError();
        ::close(fd);
        abandon();
        return error;
    }
    std::setvbuf(m_file, nullptr, _IOFBF, WriteBufferSize);
    return 0;
}

int CsvFile::writeLine(std::string_view line)
{
    if (m_file == nullptr)
        return EBADF;
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size() ||
        std::fwrite("\r\n", 1, 2, m_file) != 2)
        return lastError();
    return 0;
}

int CsvFile::close()
{
    if (m_file == nullptr)
        return 0;
    errno = 0;
    const int closed = std::fclose(m_file);
    m_file = nullptr;
    int error = closed == 0 ? 0 : lastError();
    const PendingFiles::Hold hold;
    if (error == 0 && std::rename(m_temporary.c_str(), m_name.c_str()) != 0)
        error = lastError();
    if (error != 0) {
        abandon();
        return error;
    }
    PendingFiles::Release(m_pendingSlot);
    m_pendingSlot = -1;
    m_temporary.clear();
    PendingFiles::CountCompleted();
    return 0;
}

void CsvFile::abandon() noexcept
{
    if (m_file != nullptr)
        std::fclose(m_file);
    m_file = nullptr;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    PendingFiles::Release(m_pendingSlot);
    m_pendingSlot = -1;
    m_temporary.clear();
}

} // namespace sq
