#pragma once
// General helpers shared by the windows: registry and version readers, the user name, the
// folder emptier and the caption capitaliser.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace sq {

// Raised when a registry value exists but cannot be read as the kind asked for.
class RegistryReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// "ROOT\key\path", value name (empty: the key's default value), kind 1 text or 2 integer.
// Returns the value as text, or "Error" when the key cannot be opened.
[[nodiscard]] std::string ReadRegistryValue(const std::string& keyPath, const std::string& valueName,
                                            std::uint8_t kind);

// The version of a file: selector 1 "major.minor", 2 build, 3 "major.minor.release.build",
// 4 release. "???" for a missing file, a file without a version block or another selector.
// The numbers are filled only when the block was read.
[[nodiscard]] std::string ReadVersionNumbers(const std::string& path, std::uint8_t selector,
                                             std::array<std::uint16_t, 4>* numbers = nullptr);

// A named version string of a file: "Error" for a missing file, "Undefined" without one.
[[nodiscard]] std::string ReadVersionString(const std::string& path, const std::string& name);

// The logged-on user's name, "(Unknown)" when the system gives none.
[[nodiscard]] std::string GetWindowsUserName();

// Deletes every entry of a folder (path ending with "/"), sub-folders with their contents, and
// returns the number of entries met. A missing folder gives 0; failures are ignored. A link in
// the folder's place is removed itself (0); its target is left alone.
int EmptyFolder(const std::string& folder);

// Column captions: lower case, then upper case at the start and after each separator.
[[nodiscard]] std::string CapitalizeWords(const std::string& text);

} // namespace sq
