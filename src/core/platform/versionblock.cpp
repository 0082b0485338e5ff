/*
 * Finds the version block in an ELF file. findInElf checks for a 64-bit ELF header, reads the
 * section header table and passes each note section of up to 1 MiB to scanNotes, which returns the
 * first note of type 1 named "Sequora". That note's descriptor is split into key=value strings,
 * and FileVersion is parsed into the four numbers. The bytes come through a reader lambda, from
 * memory in FindVersionBlock or from a file stream in ReadVersionBlock, so one walk serves both.
 */
#include "core/platform/versionblock.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <elf.h>
#include <fstream>
#include <string_view>

namespace sq {
namespace {

constexpr std::string_view NoteName = "Sequora";
constexpr std::uint32_t NoteType = 1;

template <typename T> bool readAt(const std::string& bytes, std::uint64_t offset, T& out)
{
    // Comparing offset with the size first keeps the subtraction from wrapping; a short or
    // out-of-range read answers false and leaves out as it was.
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        return false;
    std::memcpy(&out, bytes.data() + offset, sizeof(T));
    return true;
}

std::uint64_t align4(std::uint64_t value)
{
    // Rounds up to a multiple of four, as note names and descriptors are padded: 5 becomes 8, and
    // 8 stays 8.
    return (value + 3) & ~std::uint64_t{3};
}

// "1.2.6.14" -> the four numbers.
void parseFileVersion(const std::string& text, VersionBlock& block)
{
    std::uint16_t* parts[] = {&block.major, &block.minor, &block.release, &block.build};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::uint16_t* part : parts) {
        const auto [next, ec] = std::from_chars(at, end, *part);
        if (ec != std::errc() || next == end)
            return;
        at = next + 1;
    }
}

// Reads "key=value" strings separated by NUL bytes.
VersionBlock parseDescriptor(std::string_view desc)
{
    VersionBlock block;
    while (!desc.empty()) {
        const auto end = desc.find('\0');
        const std::string_view item = desc.substr(0, end);
        if (const auto eq = item.find('='); eq != std::string_view::npos)
            block.strings.emplace(std::string(item.substr(0, eq)), std::string(item.substr(eq + 1)));
        if (end == std::string_view::npos)
            break;
        desc.remove_prefix(end + 1);
    }
    if (const auto found = block.strings.find("FileVersion"); found != block.strings.end())
        parseFileVersion(found->second, block);
    return block;
}

// Walks the notes of one SHT_NOTE section.
std::optional<VersionBlock> scanNotes(const std::string& bytes, std::uint64_t offset, std::uint64_t size)
{
    const std::uint64_t end = offset + size;
    while (offset + sizeof(Elf64_Nhdr) <= end) {
        Elf64_Nhdr header{};
        if (!readAt(bytes, offset, header))
            return std::nullopt;
        const std::uint64_t nameAt = offset + sizeof header;
        // A note is its header, then the name and the descriptor, each padded to four bytes; e.g.
        // namesz 8 and descsz 30 put the descriptor 8 bytes after the name and the next note 32
        // bytes after the descriptor.
        const std::uint64_t descAt = nameAt + align4(header.n_namesz);
        const std::uint64_t next = descAt + align4(header.n_descsz);
        if (next > end || next > bytes.size())
            return std::nullopt;
        const std::string_view name(bytes.data() + nameAt, header.n_namesz);
        // The name is compared only up to its first NUL, so the padding after it does not matter.
        if (header.n_type == NoteType && name.substr(0, name.find('\0')) == NoteName)
            return parseDescriptor(std::string_view(bytes.data() + descAt, header.n_descsz));
        offset = next;
    }
    return std::nullopt;
}

// Reads the ELF header, the section headers and the note sections through `read`, which
// returns the bytes at an offset (fewer at the end of the file).
template <typename Reader> std::optional<VersionBlock> findInElf(Reader read)
{
    const std::string head = read(0, sizeof(Elf64_Ehdr));
    Elf64_Ehdr elf{};
    if (!readAt(head, 0, elf) || std::memcmp(elf.e_ident, ELFMAG, SELFMAG) != 0 ||
        elf.e_ident[EI_CLASS] != ELFCLASS64 || elf.e_shentsize != sizeof(Elf64_Shdr))
        return std::nullopt;
    const std::string table = read(elf.e_shoff, std::uint64_t{elf.e_shnum} * sizeof(Elf64_Shdr));
    for (std::uint64_t i = 0; i < elf.e_shnum; ++i) {
        Elf64_Shdr section{};
        if (!readAt(table, i * sizeof(Elf64_Shdr), section))
            return std::nullopt;
        if (section.sh_type != SHT_NOTE || section.sh_size > (1u << 20))
            continue;
        const std::string notes = read(section.sh_offset, section.sh_size);
        if (auto block = scanNotes(notes, 0, notes.size()))
            return block;
    }
    return std::nullopt;
}

} // namespace

std::optional<VersionBlock> FindVersionBlock(const std::string& bytes)
{
    return findInElf([&bytes](std::uint64_t offset, std::uint64_t size) {
        if (offset >= bytes.size())
            return std::string();
        // An offset past the end gives an empty string, and substr cuts a size that runs past the
        // end, so readAt rejects what is missing.
        return bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
    });
}

std::optional<VersionBlock> ReadVersionBlock(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return findInElf([&in](std::uint64_t offset, std::uint64_t size) {
        // Each read is capped at 16 MiB; clear() drops the end-of-file state of an earlier short
        // read, which would otherwise make seekg and read fail.
        std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(size, 1u << 24)), '\0');
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A read near the end yields fewer bytes, so the string is cut to what arrived and readAt
        // then refuses the missing part.
        bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        return bytes;
    });
}

} // namespace sq
