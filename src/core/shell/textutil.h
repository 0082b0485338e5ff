#pragma once
// Small text helpers shared by the core.

#include <string>
#include <string_view>

namespace sq {

// Every occurrence of `from` (not empty) replaced by `to`, left to right, without rescanning
// replaced text.
[[nodiscard]] std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace sq
