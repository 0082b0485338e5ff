#pragma once
// Text helpers of the grid: the shared ASCII case folding its comparisons use, and markup
// removal.

#include "core/base/textutil.h"

#include <string>
#include <string_view>

namespace sq {

// The text without its "<...>" markup tags.
[[nodiscard]] std::string RemoveMarkupTags(std::string_view text);

} // namespace sq
