#include "core/parser/xmlnames.h"

#include <algorithm>
#include <array>
#include <vector>

namespace sq {

namespace {

std::vector<std::string_view> splitBars(std::string_view id)
{
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t bar = id.find('|', at);
        parts.push_back(id.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at));
        if (bar == std::string_view::npos)
            return parts;
        at = bar + 1;
    }
}

// Database tags whose second field is the accession the text shows.
constexpr std::array<std::string_view, 14> AccessionTags = {"ref", "gb",  "emb", "dbj", "sp",  "tr",  "tpg",
                                                            "tpe", "tpd", "pir", "prf", "pat", "gpp", "nat"};

// The label the text shows for an identifier: "gi|42|ref|NP_7.1|" shows as "NP_7.1",
// "lcl|chr1" as "chr1", "pdb|1ABC|A" as "1ABC_A"; anything else as it is.
std::string idLabel(std::string_view id)
{
    const std::vector<std::string_view> parts = splitBars(id);
    if (parts.size() < 2)
        return std::string(id);
    if (parts[0] == "gi" && parts.size() >= 4 && !parts[3].empty())
        return idLabel(id.substr(parts[0].size() + parts[1].size() + 2));
    if (parts[0] == "lcl")
        return std::string(id.substr(4));
    if (parts[0] == "pdb" && parts.size() >= 3 && !parts[2].empty())
        return std::string(parts[1]) + "_" + std::string(parts[2]);
    for (const std::string_view tag : AccessionTags)
        if (parts[0] == tag && !parts[1].empty())
            return std::string(parts[1]);
    return std::string(id);
}

// The definition line already starts with the identifier (a search against a subject file).
bool definitionNamesId(std::string_view id, std::string_view definition)
{
    return definition.starts_with(id) && (definition.size() == id.size() || definition[id.size()] == ' ');
}

std::string joined(std::string label, std::string_view definition)
{
    if (label.empty())
        return std::string(definition);
    if (!definition.empty())
        label.append(1, ' ').append(definition);
    return label;
}

// Where the next " >" that opens a further sequence's title starts (from at): the word after it
// is an identifier, which BLAST+ writes with its database tag ("gi|94252853|gb|AAB08901.1|").
std::size_t furtherTitle(std::string_view definition, std::size_t at)
{
    for (std::size_t mark = definition.find(" >", at); mark != std::string_view::npos;
         mark = definition.find(" >", mark + 2)) {
        const std::string_view word = definition.substr(mark + 2, definition.find(' ', mark + 2) - mark - 2);
        if (word.find('|') != std::string_view::npos)
            return mark;
    }
    return std::string_view::npos;
}

std::string firstTitle(std::string_view id, std::string_view definition, bool fullIds)
{
    if (id.starts_with("gnl|BL_ORD_ID|") || id.empty() || definitionNamesId(id, definition))
        return std::string(definition);
    const std::string_view local = id.starts_with("lcl|") ? id.substr(4) : id;
    if (local.starts_with("Subject_"))
        return std::string(definition);
    return joined(fullIds ? std::string(id) : idLabel(id), definition);
}

} // namespace

std::string ShownQueryName(std::string_view id, std::string_view definition)
{
    const std::string_view local = id.starts_with("lcl|") ? id.substr(4) : id;
    if (local.starts_with("Query_") || id.empty() || definitionNamesId(id, definition))
        return std::string(definition);
    return joined(idLabel(id), definition);
}

std::string ShownSubjectName(std::string_view id, std::string_view definition, bool fullIds)
{
    // The titles of further identical sequences follow the first one's, each after " >" and
    // its full identifier; the text writes each after its label instead.
    std::string further;
    for (std::size_t next = furtherTitle(definition, 0); next != std::string_view::npos;) {
        const std::size_t after = furtherTitle(definition, next + 2);
        const std::string_view part = definition.substr(next + 2, after - next - 2);
        const std::string_view furtherId = part.substr(0, part.find(' '));
        const std::string_view title = part.substr(std::min(part.size(), furtherId.size() + 1));
        further.append(1, ' ').append(joined(fullIds ? std::string(furtherId) : idLabel(furtherId), title));
        next = after;
    }
    definition = definition.substr(0, furtherTitle(definition, 0));
    return firstTitle(id, definition, fullIds) + further;
}

} // namespace sq
