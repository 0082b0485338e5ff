#pragma once
// The complete part of a report cut off before its final statistics.

#include <cstdint>
#include <string_view>

namespace sq {

// Where the complete part of a cut-off report ends, given the report's last bytes (tail, which
// starts at offset tailStart of the file): the start of the first line that belongs to what was
// cut. Everything before it is whole HSPs: an HSP counts when a line that is no alignment line
// follows its last subject line; a hit or query left without a complete HSP is dropped. -1 when
// the tail holds no query, hit or HSP to cut at.
std::int64_t CompletePartEnd(std::string_view tail, std::int64_t tailStart);

} // namespace sq
