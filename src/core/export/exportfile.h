#pragma once
// The file an export writes: created or emptied at open, written through a buffer of its own,
// and deleted again unless the export finished. Every failing step (create, write, flush,
// close) is kept with its error number, so no failure is silent.

#include "core/platform/expected.h"

#include <string>
#include <string_view>
#include <vector>

namespace sq {

class ExportFile final
{
public:
    explicit ExportFile(std::string path);
    // Deletes the file unless finish() succeeded.
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    // Creates or empties the file; a failure reads "Rewrite: " + path.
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
    // Flushes and closes. A write failure reads "Writeln: " + path, a close failure
    // "CloseFile: " + path; in both cases the file is deleted.
    [[nodiscard]] Expected<void> finish();

private:
    void flush();
    void discard();

    std::string m_path;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    int m_fd = -1;
    int m_errno = 0;
    bool m_regular = false; // only a regular file is ever deleted (never a device)
    bool m_done = false;
};

} // namespace sq
