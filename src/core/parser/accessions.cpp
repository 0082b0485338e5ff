/*
 * Pulls accession numbers out of a definition line. A first word of the bare accession.version
 * form comes first. Then comes every space-delimited word with two or more "|", losing one
 * trailing bar. The numbers are joined with ", ".
 */
#include "core/parser/accessions.h"

#include <algorithm>

namespace sq {
namespace {

bool isLetter(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// An accession.version as BLAST+ writes a bare id: a letter, then letters, digits and "_" with
// at least one digit among them, a ".", and the version's digits (NP_118003.1, AAB08901.1).
bool isBareAccession(std::string_view word) noexcept
{
    // The last dot splits id and version: "NP_118003.1" gives "NP_118003" and "1". "NP_1." fails,
    // since nothing follows its dot.
    const std::size_t dot = word.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == word.size() || !isLetter(word.front()))
        return false;
    const std::string_view id = word.substr(0, dot);
    const std::string_view version = word.substr(dot + 1);
    const bool idChars =
        std::all_of(id.begin(), id.end(), [](char c) { return isLetter(c) || isDigit(c) || c == '_'; });
    return idChars && std::any_of(id.begin(), id.end(), isDigit) &&
           std::all_of(version.begin(), version.end(), isDigit);
}

} // namespace

std::string ExtractAccessionNumbers(std::string_view name)
{
    std::string result;
    // With no space in the name, the whole name is the first word.
    const std::string_view firstWord = name.substr(0, name.find(' '));
    if (isBareAccession(firstWord))
        result.append(", ").append(firstWord);
    while (true) {
        const std::size_t bar = name.find('|');
        if (bar == std::string_view::npos)
            break;
        // The word containing this bar starts just after the nearest space before it, or at the
        // start of the remaining text.
        const std::size_t spaceBefore = name.rfind(' ', bar);
        const std::size_t start = spaceBefore == std::string_view::npos ? 0 : spaceBefore + 1;
        const std::size_t spaceAfter = name.find(' ', bar);
        const std::size_t end = spaceAfter == std::string_view::npos ? name.size() : spaceAfter;
        std::string_view token = name.substr(start, end - start);
        // Dropping the text through the word's end makes the next search start after it, so a word
        // with several bars is taken once.
        name.remove_prefix(end);
        if (std::count(token.begin(), token.end(), '|') < 2)
            continue;
        if (token.ends_with('|'))
            token.remove_suffix(1);
        result.append(", ").append(token);
    }
    // This cuts the leading ", "; an empty result stays empty.
    return result.size() >= 2 ? result.substr(2) : result;
}

} // namespace sq
