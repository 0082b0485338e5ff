#pragma once
// Byte searches over report text: exact and case-insensitive, forward and backward, all on
// absolute offsets of one text, answering std::string_view::npos when nothing is found.

#include <cstddef>
#include <string_view>

namespace sq {

constexpr std::size_t NotFound = std::string_view::npos;

// First occurrence of needle that starts at or after from and ends at or before end.
[[nodiscard]] std::size_t findText(std::string_view text, std::string_view needle, std::size_t from,
                                   std::size_t end = NotFound) noexcept;

// The same, ignoring the case of ASCII letters.
[[nodiscard]] std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from,
                                     std::size_t end = NotFound) noexcept;

// Last occurrence, ignoring case, that starts at or after from and ends at or before end.
[[nodiscard]] std::size_t findLastNoCase(std::string_view text, std::string_view needle, std::size_t from,
                                         std::size_t end = NotFound) noexcept;

// Whether the searches use the processor's 32-byte instructions where it has them (the
// default) or the portable path; for tests that check both.
void UseWideSearch(bool on) noexcept;

// The text without its leading spaces.
[[nodiscard]] std::string_view trimLeadingSpaces(std::string_view text) noexcept;

} // namespace sq
