#pragma once
// One CSV output file of the parser, written line by line through a 64 KB buffer with CR LF
// line ends. It is written under a temporary name in its own folder and takes its name only
// when it is complete, so a file of that name is never half-written. Every call answers 0 or
// the error number.

#include <cstdio>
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
    [[nodiscard]] bool isOpen() const noexcept { return m_file != nullptr; }

private:
    std::FILE* m_file = nullptr;
    std::string m_name;
    std::string m_temporary;
    int m_pendingSlot = -1;
};

} // namespace sq
