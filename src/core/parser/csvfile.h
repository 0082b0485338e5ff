#pragma once
// One CSV output file of the parser: created anew, written line by line through a 64 KB
// buffer with CR LF line ends. Every call answers 0 or the error number.

#include <cstdio>
#include <string>
#include <string_view>

namespace sq {

class CsvFile
{
public:
    CsvFile() = default;
    ~CsvFile();
    CsvFile(const CsvFile&) = delete;
    CsvFile& operator=(const CsvFile&) = delete;

    int create(const std::string& fileName);
    int writeLine(std::string_view line);
    int close();
    [[nodiscard]] bool isOpen() const noexcept { return m_file != nullptr; }

private:
    std::FILE* m_file = nullptr;
};

} // namespace sq
