#pragma once
// The escaping the markup writers (HTML and XML tables) share: markup characters as entities,
// control characters left out, characters past the writer's range as numeric references.
// They differ only in the range and in how a line break is written.

#include "core/export/exportfile.h"

#include <string>
#include <string_view>

namespace sq {

struct MarkupEscaping
{
    char32_t lastPlain = 0x7F; // characters above it are written as "&#N;"
    bool breakTags = false;    // a line break (CR LF, CR or LF) as "<br>"; else CR as "&#13;"
};

// Writes the cell text escaped; characters is scratch space kept between calls.
void WriteMarkupEscaped(ExportFile& out, std::string_view text, const MarkupEscaping& escaping,
                        std::u32string& characters);

} // namespace sq
