#include "core/parser/csvfile.h"

#include <cerrno>

namespace sq {

namespace {
constexpr std::size_t WriteBufferSize = 64 * 1024;
}

CsvFile::~CsvFile()
{
    close();
}

int CsvFile::create(const std::string& fileName)
{
    close();
    errno = 0;
    m_file = std::fopen(fileName.c_str(), "wb");
    if (m_file == nullptr)
        return errno != 0 ? errno : EIO;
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
        return errno != 0 ? errno : EIO;
    return 0;
}

int CsvFile::close()
{
    if (m_file == nullptr)
        return 0;
    errno = 0;
    const int result = std::fclose(m_file);
    m_file = nullptr;
    return result == 0 ? 0 : (errno != 0 ? errno : EIO);
}

} // namespace sq
