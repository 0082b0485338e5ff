#pragma once
// How the support tools hand work to the desktop: opening a document or address with its
// default program, and starting a program with an argument list. Tests replace both so that
// nothing is really launched. Results are launch codes (above 32 means success).

#include <functional>
#include <string>
#include <vector>

namespace sq {

struct ToolLaunchers
{
    std::function<int(const std::string& target)> openDocument;
    std::function<int(const std::string& program, const std::vector<std::string>& args)> startProgram;
};

// The launchers in use: the platform's own unless replaced.
[[nodiscard]] ToolLaunchers& toolLaunchers();

} // namespace sq
