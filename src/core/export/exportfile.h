#pragma once
// The file an export writes, through a buffer of its own. It is a SafeFile: it takes its name
// only when the export finished, and is removed otherwise. Every failing step (create, write,
// flush, close) is kept with its error number, so no failure is silent.

#include "core/platform/expected.h"
#include "core/platform/safefile.h"

#include <string>
#include <string_view>
#include <vector>

namespace sq {

class ExportFile final
{
public:
    explicit ExportFile(std::string path);
    // Removes the file unless finish() succeeded.
    ~ExportFile() = default;
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    // Creates the file (under its temporary name); a failure reads "Rewrite: " + path.
    [[nodiscard]] Expected<void> open();
    // Appends bytes; after the first write failure further writes are ignored.
    void write(std::string_view bytes);
    void put(char c)
    {
        if (m_used < m_buffer.size())
            m_buffer[m_used++] = c;
        else
            write(std::string_view(&c, 1));
    }
    // Writes a carriage return and a line feed.
    void endLine() { write("\r\n"); }
    [[nodiscard]] bool failed() const noexcept { return m_errno != 0; }
    // Flushes, closes and gives the file its name. A write failure reads "Writeln: " + path, a
    // close failure "CloseFile: " + path; in both cases the file is removed.
    [[nodiscard]] Expected<void> finish();

private:
    void flush();

    SafeFile m_file;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    int m_errno = 0;
};

} // namespace sq
