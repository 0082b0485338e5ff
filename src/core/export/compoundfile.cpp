/*
 * Writes a version 3 compound file holding one stream, "Workbook", in a single pass. The stream
 * goes to the file through a 64 KiB buffer starting at sector 0, right after the 512-byte header;
 * patch can rewrite bytes already written. finish pads the stream and writes the tables behind it
 * in this order: FAT sectors, then DIFAT sectors, then one directory sector, and last the header
 * at offset 0. The first failure is kept and turns every later write into nothing; finish returns
 * it. Calls must go open, then write and patch, then finish.
 */
#include "core/export/compoundfile.h"

#include "core/export/littleendian.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace sq {

namespace {

constexpr std::uint64_t SectorSize = 512;
constexpr std::uint32_t EntriesPerSector = 128;    // 4-byte sector numbers per sector
constexpr std::uint32_t HeaderFatSlots = 109;      // FAT sector numbers the header holds
constexpr std::uint32_t DifatSlotsPerSector = 127; // the last slot points at the next one
constexpr std::uint32_t EndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t FreeSector = 0xFFFFFFFFu;
constexpr std::uint32_t FatSector = 0xFFFFFFFDu;
constexpr std::uint32_t DifatSector = 0xFFFFFFFCu;
constexpr std::uint32_t NoEntry = 0xFFFFFFFFu;
// Readers keep streams shorter than this in the mini stream. The workbook stream is padded
// with zeros up to it instead: readers stop at the workbook's last end record, and one
// layout serves every size.
constexpr std::uint64_t MiniStreamCutoff = 4096;
// Version 3 compound files cannot hold a larger stream.
constexpr std::uint64_t MaxStreamSize = 0x80000000u;
constexpr std::size_t FlushSize = std::size_t{64} * 1024;

std::uint32_t SectorsFor(std::uint64_t bytes, std::uint64_t unit)
{
    // Rounds up: 5000 bytes in 512-byte sectors gives 10.
    return static_cast<std::uint32_t>((bytes + unit - 1) / unit);
}

std::uint64_t SectorOffset(std::uint32_t sector)
{
    // Adds one because the header takes the first 512 bytes of the file, so sector 0 starts at
    // offset 512.
    return (std::uint64_t{sector} + 1) * SectorSize;
}

// One directory entry: name, type (1 storage, 2 stream, 5 root), child, start and size.
void PutDirectoryEntry(unsigned char* out, const char* name, unsigned char type, std::uint32_t child,
                       std::uint32_t start, std::uint64_t size)
{
    const std::size_t length = std::strlen(name);
    for (std::size_t i = 0; i < length; ++i)
        PutU16(out + 2 * i, static_cast<std::uint16_t>(static_cast<unsigned char>(name[i])));
    // The name length is in bytes and includes the terminator: "Workbook" gives 2 * 9 = 18.
    PutU16(out + 0x40, static_cast<std::uint16_t>(2 * (length + 1)));
    out[0x42] = type;
    out[0x43] = 1; // black
    // The left and right sibling fields: neither entry has siblings.
    PutU32(out + 0x44, NoEntry);
    PutU32(out + 0x48, NoEntry);
    PutU32(out + 0x4C, child);
    PutU32(out + 0x74, start);
    PutU64(out + 0x78, size);
}

} // namespace

Expected<void> CompoundFileWriter::open(const std::string& path)
{
    m_file = std::make_unique<SafeFile>(path);
    if (const int error = m_file->create(); error != 0)
        return Failure{error, "Cannot create " + path};
    m_fd = m_file->descriptor();
    // A quarter extra is reserved because one write can take the buffer past FlushSize before it
    // is flushed.
    m_buffer.reserve(FlushSize + FlushSize / 4);
    return {};
}

void CompoundFileWriter::fail(int code, const std::string& what)
{
    if (m_failed)
        return;
    m_failed = true;
    // Only the first failure is kept; later calls return at once.
    m_failure = Failure{code, what + " " + (m_file ? m_file->path() : std::string())};
}

void CompoundFileWriter::writeAt(std::uint64_t offset, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0 && !m_failed) {
        const ssize_t done = ::pwrite(m_fd, bytes, size, static_cast<off_t>(offset));
        // A write interrupted by a signal is retried; a partial write carries on with the
        // remaining bytes.
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            // A write that makes no progress without setting errno counts as EIO.
            fail(done < 0 ? errno : EIO, "Cannot write to");
            return;
        }
        bytes += done;
        size -= static_cast<std::size_t>(done);
        offset += static_cast<std::uint64_t>(done);
    }
}

void CompoundFileWriter::flush()
{
    if (m_buffer.empty())
        return;
    // The buffer always holds the stream bytes that follow the m_flushed bytes already in the
    // file, so it goes at offset 512 + m_flushed.
    writeAt(SectorSize + m_flushed, m_buffer.data(), m_buffer.size());
    m_flushed += m_buffer.size();
    m_buffer.clear();
}

void CompoundFileWriter::write(const void* data, std::size_t size)
{
    if (m_failed)
        return;
    // The limit counts the whole stream, so a write that would pass 2 GB fails before any of it is
    // buffered.
    if (m_position + size > MaxStreamSize) {
        fail(EFBIG, "The workbook grows beyond 2 GB:");
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_buffer.insert(m_buffer.end(), bytes, bytes + size);
    m_position += size;
    if (m_buffer.size() >= FlushSize)
        flush();
}

void CompoundFileWriter::patch(std::uint64_t position, const void* data, std::size_t size)
{
    if (m_failed)
        return;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The part already in the file is rewritten there, the rest in the buffer.
    if (position < m_flushed) {
        // The range must lie within bytes already written; a range crossing m_flushed is split
        // between the file and the buffer.
        const std::size_t inFile =
            static_cast<std::size_t>(std::min<std::uint64_t>(size, m_flushed - position));
        writeAt(SectorSize + position, bytes, inFile);
        bytes += inFile;
        size -= inFile;
        position += inFile;
    }
    if (size > 0)
        std::memcpy(m_buffer.data() + (position - m_flushed), bytes, size);
}

Expected<void> CompoundFileWriter::finish()
{
    // The recorded size is at least 4096 so the stream stays out of the mini stream. For example
    // 1000 bytes written get 3096 zero bytes and size 4096, while 5000 bytes get 120 zero bytes to
    // fill 10 sectors and keep size 5000.
    const std::uint64_t streamSize = std::max(m_position, MiniStreamCutoff);
    if (!m_failed) {
        const std::uint64_t padded = SectorsFor(streamSize, SectorSize) * SectorSize;
        m_buffer.resize(m_buffer.size() + static_cast<std::size_t>(padded - m_position), 0);
        flush();
        writeTables(SectorsFor(streamSize, SectorSize), streamSize);
    }
    if (m_file && !m_failed) {
        // The descriptor is dropped before commit so nothing writes through it after the file is
        // handed over.
        m_fd = -1;
        if (const int error = m_file->commit(); error != 0)
            fail(error, "Cannot close");
    }
    // abandon is called whenever there is a file, after a commit as well as after a failure.
    if (m_file)
        m_file->abandon();
    m_fd = -1;
    if (m_failed)
        return m_failure;
    return {};
}

void CompoundFileWriter::writeTables(std::uint32_t streamSectors, std::uint64_t streamSize)
{
    // The FAT covers the stream, itself, the DIFAT sectors and the directory sector; growing
    // it can need one more FAT or DIFAT sector, so settle the counts first.
    std::uint32_t fatSectors = 1;
    std::uint32_t difatSectors = 0;
    for (;;) {
        // The one extra sector is the directory. For example 127 stream sectors with one FAT
        // sector use 129 sectors, which need two FAT sectors; with two, 130 sectors still fit in
        // two, and the loop stops.
        const std::uint64_t used = std::uint64_t{streamSectors} + fatSectors + difatSectors + 1;
        const std::uint32_t needFat = SectorsFor(used, EntriesPerSector);
        const std::uint32_t needDifat =
            needFat > HeaderFatSlots ? SectorsFor(needFat - HeaderFatSlots, DifatSlotsPerSector) : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        // The counts only grow, so the loop cannot swing back and forth and ends once one pass
        // changes nothing.
        fatSectors = std::max(fatSectors, needFat);
        difatSectors = std::max(difatSectors, needDifat);
    }
    writeFatSectors(streamSectors, fatSectors, difatSectors);
    writeDifatSectors(streamSectors, fatSectors, difatSectors);
    writeDirectory(streamSectors + fatSectors + difatSectors, streamSize);
    writeHeader(streamSectors, fatSectors, difatSectors);
}

void CompoundFileWriter::writeFatSectors(std::uint32_t streamSectors, std::uint32_t fatSectors,
                                         std::uint32_t difatSectors)
{
    const std::uint64_t fatEnd = std::uint64_t{streamSectors} + fatSectors;
    const std::uint64_t difatEnd = fatEnd + difatSectors;
    auto entry = [&](std::uint64_t sector) -> std::uint32_t {
        // Stream sectors chain to the next one and the last ends the chain; FAT and DIFAT sectors
        // are marked as such, the directory sector is a chain of one, and the remaining slots of
        // the last FAT sector are free.
        if (sector < streamSectors)
            return sector + 1 == streamSectors ? EndOfChain : static_cast<std::uint32_t>(sector + 1);
        if (sector < fatEnd)
            return FatSector;
        if (sector < difatEnd)
            return DifatSector;
        return sector == difatEnd ? EndOfChain : FreeSector;
    };
    // Written in batches of sectors through the (now empty) stream buffer.
    const std::uint64_t total = std::uint64_t{fatSectors} * EntriesPerSector;
    // 16384 entries, or 64 KiB, per write. This reuses m_buffer, so it must run after finish has
    // flushed the stream.
    const std::uint64_t batch = FlushSize / 4;
    for (std::uint64_t first = 0; first < total && !m_failed; first += batch) {
        const std::uint64_t count = std::min(batch, total - first);
        m_buffer.resize(static_cast<std::size_t>(count * 4));
        for (std::uint64_t i = 0; i < count; ++i)
            PutU32(m_buffer.data() + 4 * i, entry(first + i));
        writeAt(SectorOffset(streamSectors) + first * 4, m_buffer.data(), m_buffer.size());
    }
    m_buffer.clear();
}

void CompoundFileWriter::writeDifatSectors(std::uint32_t streamSectors, std::uint32_t fatSectors,
                                           std::uint32_t difatSectors)
{
    std::array<unsigned char, SectorSize> sector{};
    for (std::uint32_t k = 0; k < difatSectors && !m_failed; ++k) {
        for (std::uint32_t slot = 0; slot < DifatSlotsPerSector; ++slot) {
            // DIFAT sectors list the FAT sectors after the first 109 held by the header. For
            // example, with 120 FAT sectors, slots 0 to 10 of the one DIFAT sector point at FAT
            // sectors 109 to 119 and the rest are free.
            const std::uint64_t fatIndex = HeaderFatSlots + std::uint64_t{k} * DifatSlotsPerSector + slot;
            PutU32(sector.data() + std::size_t{4} * slot,
                   fatIndex < fatSectors ? streamSectors + static_cast<std::uint32_t>(fatIndex) : FreeSector);
        }
        const std::uint32_t next = k + 1 < difatSectors ? streamSectors + fatSectors + k + 1 : EndOfChain;
        PutU32(sector.data() + std::size_t{4} * DifatSlotsPerSector, next);
        writeAt(SectorOffset(streamSectors + fatSectors + k), sector.data(), sector.size());
    }
}

void CompoundFileWriter::writeDirectory(std::uint32_t sector, std::uint64_t streamSize)
{
    std::array<unsigned char, SectorSize> entries{};
    // The root's child is entry 1, the Workbook entry. Its start of EndOfChain and size 0 mean
    // there is no mini stream.
    PutDirectoryEntry(entries.data(), "Root Entry", 5, 1, EndOfChain, 0);
    // The Workbook stream always starts at sector 0, right after the header.
    PutDirectoryEntry(entries.data() + 128, "Workbook", 2, NoEntry, 0, streamSize);
    // The two unused entries of the sector: no siblings, no child.
    for (std::size_t e = 2; e < 4; ++e)
        for (std::size_t field = 0x44; field < 0x50; field += 4)
            PutU32(entries.data() + 128 * e + field, NoEntry);
    writeAt(SectorOffset(sector), entries.data(), entries.size());
}

void CompoundFileWriter::writeHeader(std::uint32_t streamSectors, std::uint32_t fatSectors,
                                     std::uint32_t difatSectors)
{
    std::array<unsigned char, SectorSize> header{};
    const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(header.data(), signature, sizeof signature);
    PutU16(header.data() + 0x18, 0x003E); // minor version
    PutU16(header.data() + 0x1A, 0x0003); // major version 3: 512-byte sectors
    PutU16(header.data() + 0x1C, 0xFFFE); // little-endian
    PutU16(header.data() + 0x1E, 9);      // sector size 2^9
    PutU16(header.data() + 0x20, 6);      // mini sector size 2^6
    PutU32(header.data() + 0x2C, fatSectors);
    // The directory sector comes right after the FAT and DIFAT sectors, the same position
    // writeTables passes to writeDirectory.
    PutU32(header.data() + 0x30, streamSectors + fatSectors + difatSectors); // directory
    PutU32(header.data() + 0x38, static_cast<std::uint32_t>(MiniStreamCutoff));
    PutU32(header.data() + 0x3C, EndOfChain); // no mini FAT
    PutU32(header.data() + 0x44, difatSectors > 0 ? streamSectors + fatSectors : EndOfChain);
    PutU32(header.data() + 0x48, difatSectors);
    for (std::uint32_t slot = 0; slot < HeaderFatSlots; ++slot)
        PutU32(header.data() + 0x4C + std::size_t{4} * slot,
               slot < fatSectors ? streamSectors + slot : FreeSector);
    // The header is written last, once every position it names is settled.
    writeAt(0, header.data(), header.size());
}

} // namespace sq
