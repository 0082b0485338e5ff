#pragma once
// The two catalogues of the Resources menu: public bioinformatics web sites grouped into
// folders, and desktop bioinformatics programs that may be installed, with the commands that
// would start them (from their usual installation folder and from the folder their
// installation records in the registry).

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
    std::string executable;
    std::string parameters;
    std::string fallbackCommand;
    std::string registryCommand;
    std::string requiredFile;
    int image = 0;
    std::vector<int> groups; // folder indices; -1 is the top of "Applications"
};

struct Links0Record
{
    std::vector<ResourceGroup> appFolders;
    std::vector<AppResource> apps;
    std::vector<ResourceGroup> webFolders;
    std::vector<std::string> favourites; // always empty
    std::vector<WebResource> webLinks;
};

// Fills both catalogues; the commands use the Program Files folder of AppPaths and the
// registry layer.
[[nodiscard]] Links0Record InitLinks();

// A command: the quoted path of the executable in a folder, a blank and the parameters.
[[nodiscard]] std::string BuildCommand(std::string folder, const std::string& executable,
                                       const std::string& parameters);

// The executable path between the first two double quotes, and the parameters after the
// second quote and its blank.
struct SplitCommand
{
    std::string executable;
    std::string parameters;
};
[[nodiscard]] SplitCommand SplitResourceCommand(const std::string& command);

} // namespace sq
