#include "core/parser/xmlnames.h"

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
    if (id.starts_with("gnl|BL_ORD_ID|") || id.empty() || definitionNamesId(id, definition))
        return std::string(definition);
    const std::string_view local = id.starts_with("lcl|") ? id.substr(4) : id;
    if (local.starts_with("Subject_"))
        return std::string(definition);
    return joined(fullIds ? std::string(id) : idLabel(id), definition);
}

} // namespace sq
