#pragma once
// Finding outside programs as a Linux system installs them: an executable on PATH, or the
// command of a desktop entry.

#include "core/platform/desktopentries.h"

#include <optional>
#include <string>
#include <vector>

namespace sq {

// A program ready to be started: its path (or a name found on PATH) and its arguments.
struct ProgramCommand
{
    std::string program;
    std::vector<std::string> arguments;
};

// A program known by any of the names: an executable of that name on PATH, else the command of
// the first desktop entry whose Name is one of the names or whose program's file name is, and
// whose program is there. Nothing when it is not installed.
[[nodiscard]] std::optional<ProgramCommand> FindInstalledProgram(const std::vector<std::string>& names,
                                                                 const std::vector<DesktopEntry>& entries);

// The command of the desktop's e-mail program: the Exec value of the entry that
// `xdg-mime query default x-scheme-handler/mailto` names; empty when there is none.
[[nodiscard]] std::string DefaultMailCommand();

} // namespace sq
