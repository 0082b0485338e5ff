#pragma once
// The two catalogues of the Resources menu: public bioinformatics web sites grouped into
// folders, and desktop bioinformatics programs that may be installed, each with the names a
// Linux system knows it by.

#include <string>
#include <vector>

namespace sq {

struct WebResource
{
    std::string caption;
    std::string address;
    int image = 0;
    std::vector<int> groups; // folder indices; -1 is the top of "Web links"
};

struct ResourceGroup
{
    std::string name;
    int image = 0;
    std::vector<int> parents; // folder indices; -1 is the top
};

struct AppResource
{
    std::string caption;
    // The names the program is installed under: its command on PATH, the Name or the program
    // of its desktop entry. None for a program that has no Linux version: it is never shown.
    std::vector<std::string> programNames;
    int image = 0;
    std::vector<int> groups; // folder indices; -1 is the top of "Applications"
};

struct ResourceCatalogue
{
    std::vector<ResourceGroup> appFolders;
    std::vector<AppResource> apps;
    std::vector<ResourceGroup> webFolders;
    std::vector<std::string> favourites; // always empty
    std::vector<WebResource> webLinks;
};

// Fills both catalogues.
[[nodiscard]] ResourceCatalogue BuildResourceCatalogue();

} // namespace sq
