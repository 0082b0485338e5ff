#pragma once
// How the support tools hand work to the desktop: opening a document or address with its
// default program, and starting a program with an argument list. Tests replace both so that
// nothing is really launched. Each tells how the launch ended.

#include "core/platform/process.h"

#include <functional>
#include <string>
#include <vector>

namespace sq {

struct ToolLaunchers
{
    std::function<LaunchResult(const std::string& target)> openDocument;
    std::function<LaunchResult(const std::string& program, const std::vector<std::string>& args)>
        startProgram;
};

// The launchers in use: the platform's own unless replaced.
[[nodiscard]] ToolLaunchers& toolLaunchers();

} // namespace sq
