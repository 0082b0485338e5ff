#include "core/parser/accessions.h"

#include <algorithm>

namespace sq {

std::string ExtractAccessionNumbers(std::string_view name)
{
    std::string result;
    while (true) {
        const std::size_t bar = name.find('|');
        if (bar == std::string_view::npos)
            break;
        const std::size_t spaceBefore = name.rfind(' ', bar);
        const std::size_t start = spaceBefore == std::string_view::npos ? 0 : spaceBefore + 1;
        const std::size_t spaceAfter = name.find(' ', bar);
        const std::size_t end = spaceAfter == std::string_view::npos ? name.size() : spaceAfter;
        std::string_view token = name.substr(start, end - start);
        name.remove_prefix(end);
        if (std::count(token.begin(), token.end(), '|') < 2)
            continue;
        if (token.ends_with('|'))
            token.remove_suffix(1);
        result.append(", ").append(token);
    }
    return result.size() >= 2 ? result.substr(2) : result;
}

} // namespace sq
