#pragma once
// The desktop entries (.desktop files) of installed applications, as the freedesktop.org menus
// read them: from $XDG_DATA_HOME/applications first, then from the applications folder of each
// $XDG_DATA_DIRS folder; of two entries with the same id the first found counts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

struct DesktopEntry
{
    std::string id;   // path below its applications folder, "/" written "-": "wine-Programs-GeneDoc.desktop"
    std::string name; // the Name key (untranslated)
    std::string exec; // the Exec key, its value escapes (\s, \\ ...) undone
};

// The applications folders in search order, each with a trailing "/".
[[nodiscard]] std::vector<std::string> ApplicationFolders();

// Every application entry with a command, in search order; an entry marked Hidden hides the
// entries of its id found after it.
[[nodiscard]] std::vector<DesktopEntry> ReadDesktopEntries();

// The entry of an id ("thunderbird.desktop"), or nothing.
[[nodiscard]] std::optional<DesktopEntry> FindDesktopEntry(std::string_view id);

// An Exec value split into the program and its arguments: blanks separate, double quotes group
// (inside them a backslash makes the next " ` $ or \ plain), field codes such as %u and %F
// are dropped and "%%" stands for "%".
[[nodiscard]] std::vector<std::string> SplitExecLine(std::string_view exec);

} // namespace sq
