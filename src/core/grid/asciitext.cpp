/*
 * Drops everything from each '<' through the next '>'; a stray '>' stays, and an unclosed '<'
 * drops the rest.
 */
#include "core/grid/asciitext.h"

namespace sq {

std::string RemoveMarkupTags(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool inTag = false;
    for (char c : text) {
        if (c == '<')
            inTag = true;
        else if (c == '>' && inTag)
            inTag = false;
        else if (!inTag)
            out.push_back(c);
    }
    return out;
}

} // namespace sq
