#pragma once
// General helpers shared by the windows: version readers, the user name, the folder emptier and
// the caption capitaliser.

#include <array>
#include <cstdint>
#include <string>

namespace sq {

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
