#pragma once
// Cell texts are report bytes, read as characters the way the results grid draws them (see
// textdecoding.h). The markup writers need the characters; the text table needs their count.

#include "core/base/textdecoding.h"

#include <cstddef>
#include <string_view>

namespace sq {

// Number of characters of a cell text as the grid draws it.
[[nodiscard]] std::size_t CharacterCount(std::string_view text) noexcept;

// Control characters other than tab, line feed and carriage return (C0, DEL and C1), and the
// code points that are no characters in markup (U+FFFE, U+FFFF).
[[nodiscard]] bool IsDroppedControl(char32_t c) noexcept;

} // namespace sq
