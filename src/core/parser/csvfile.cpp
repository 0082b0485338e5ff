/*
 * Collects lines in a memory buffer and hands them to a SafeFile in chunks of up to 64 KB,
 * committing the file under its name only in close. Calls run create, then writeLine, then close;
 * abandon or the destructor discards a file that was not closed.
 */
#include "core/parser/csvfile.h"

#include <cerrno>

namespace sq {

namespace {

constexpr std::size_t WriteBufferSize = 64 * 1024;

} // namespace

CsvFile::~CsvFile()
{
    abandon();
}

int CsvFile::create(const std::string& fileName)
{
    // Any file still open is discarded first, so one CsvFile writes one file at a time.
    abandon();
    m_file = std::make_unique<SafeFile>(fileName);
    m_buffer.clear();
    m_buffer.reserve(WriteBufferSize);
    if (const int error = m_file->create(); error != 0) {
        m_file.reset();
        return error;
    }
    return 0;
}

int CsvFile::flush()
{
    const int error = m_file->write(m_buffer);
    m_buffer.clear();
    return error;
}

int CsvFile::writeLine(std::string_view line)
{
    if (!isOpen())
        return EBADF;
    // Flushes first when the line and its CR LF would overflow the buffer, so earlier lines reach
    // the file before this one.
    if (m_buffer.size() + line.size() + 2 > WriteBufferSize)
        if (const int error = flush(); error != 0)
            return error;
    // A line too long for the buffer bypasses it, after the flush above has kept the order.
    if (line.size() + 2 > WriteBufferSize) {
        if (const int error = m_file->write(line); error != 0)
            return error;
        return m_file->write("\r\n");
    }
    m_buffer.append(line).append("\r\n");
    return 0;
}

int CsvFile::close()
{
    if (!isOpen())
        return 0;
    int error = flush();
    // The file is committed only after the last buffered bytes were written.
    if (error == 0)
        error = m_file->commit();
    if (error != 0) {
        abandon();
        return error;
    }
    m_file.reset();
    return 0;
}

void CsvFile::abandon() noexcept
{
    if (m_file != nullptr)
        m_file->abandon();
    m_file.reset();
    m_buffer.clear();
}

} // namespace sq
