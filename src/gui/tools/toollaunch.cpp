/*
 * Holds one process-wide set of launchers that forwards to the platform's OpenDocument and
 * StartProgram. It is returned by reference, so a test that replaces a member changes every later
 * launch.
 */
#include "gui/tools/toollaunch.h"

#include "core/platform/process.h"

namespace sq {

ToolLaunchers& toolLaunchers()
{
    static ToolLaunchers launchers{[](const std::string& target) { return OpenDocument(target); },
                                   [](const std::string& program, const std::vector<std::string>& args) {
                                       return StartProgram(program, args);
                                   }};
    return launchers;
}

} // namespace sq
