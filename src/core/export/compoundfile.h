#pragma once
// An OLE2 compound file holding one stream, "Workbook", written as it is produced: the stream
// goes to the file sector by sector right behind the header, and the allocation table, the
// directory and the header follow when the stream is finished. Only a small buffer is kept,
// so the memory used does not depend on the stream's size.

#include "core/platform/expected.h"
#include "core/platform/safefile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sq {

class CompoundFileWriter
{
public:
    CompoundFileWriter() = default;
    ~CompoundFileWriter() = default;
    CompoundFileWriter(const CompoundFileWriter&) = delete;
    CompoundFileWriter& operator=(const CompoundFileWriter&) = delete;

    // Creates the file under a temporary name; finish() gives it its name, and it is removed
    // when the workbook fails or is abandoned.
    [[nodiscard]] Expected<void> open(const std::string& path);

    // Appends bytes to the stream. A failure is kept: later calls do nothing and finish()
    // returns it.
    void write(const void* data, std::size_t size);
    // Overwrites bytes already appended (positions fixed up once known).
    void patch(std::uint64_t position, const void* data, std::size_t size);
    [[nodiscard]] std::uint64_t position() const noexcept { return m_position; }
    [[nodiscard]] bool failed() const noexcept { return m_failed; }

    // Writes the allocation tables, the directory and the header, closes the file and gives it
    // its name.
    [[nodiscard]] Expected<void> finish();

private:
    void flush();
    void writeAt(std::uint64_t offset, const void* data, std::size_t size);
    void fail(int code, const std::string& what);
    void writeTables(std::uint32_t streamSectors, std::uint64_t streamSize);
    void writeFatSectors(std::uint32_t streamSectors, std::uint32_t fatSectors, std::uint32_t difatSectors);
    void writeDifatSectors(std::uint32_t streamSectors, std::uint32_t fatSectors, std::uint32_t difatSectors);
    void writeDirectory(std::uint32_t sector, std::uint64_t streamSize);
    void writeHeader(std::uint32_t streamSectors, std::uint32_t fatSectors, std::uint32_t difatSectors);

    std::unique_ptr<SafeFile> m_file;
    int m_fd = -1;                       // m_file's descriptor
    std::vector<unsigned char> m_buffer; // stream bytes from m_flushed on
    std::uint64_t m_flushed = 0;         // stream bytes already in the file
    std::uint64_t m_position = 0;        // stream size so far
    bool m_failed = false;
    Failure m_failure;
};

} // namespace sq
