#pragma once
// The version block of an executable: the four version numbers and the named version strings
// (FileVersion, FileDescription) that the build writes into an ELF note of the file.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace sq {

struct VersionBlock
{
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t release = 0;
    std::uint16_t build = 0;
    std::map<std::string, std::string> strings; // "FileVersion", "FileDescription", ...
};

// Reads the version block of a file; nothing when the file cannot be read or has none.
[[nodiscard]] std::optional<VersionBlock> ReadVersionBlock(const std::string& path);

// The version block inside the bytes of an ELF file (exposed for tests).
[[nodiscard]] std::optional<VersionBlock> FindVersionBlock(const std::string& elfBytes);

} // namespace sq
