#pragma once
// One CSV output file of the parser, written line by line through a 64 KB buffer with CR LF
// line ends. It is a SafeFile: a file of its name is never half-written. Every call answers 0
// or the error number.

#include "core/platform/safefile.h"

#include <memory>
#include <string>
#include <string_view>

namespace sq {

class CsvFile
{
public:
    CsvFile() = default;
    // An unfinished file is removed.
    ~CsvFile();
    CsvFile(const CsvFile&) = delete;
    CsvFile& operator=(const CsvFile&) = delete;

    int create(const std::string& fileName);
    int writeLine(std::string_view line);
    // Completes the file under its name; on failure the unfinished file is removed.
    int close();
    // Removes an unfinished file.
    void abandon() noexcept;
    [[nodiscard]] bool isOpen() const noexcept { return m_file != nullptr && m_file->isOpen(); }

private:
    int flush();

    std::unique_ptr<SafeFile> m_file;
    std::string m_buffer;
};

} // namespace sq
