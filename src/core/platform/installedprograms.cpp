/*
 * Finds an outside program first as an executable on PATH under one of the given names, then
 * through the command of a desktop entry. The e-mail program is found by asking xdg-mime which
 * desktop entry handles mailto.
 */
#include "core/platform/installedprograms.h"

#include "core/platform/process.h"

#include <algorithm>
#include <cctype>

namespace sq {
namespace {

std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    // Casting to unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string fileName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Names compare without regard to case: a desktop entry may write "GeneDoc" or "genedoc".
bool isOneOf(const std::string& text, const std::vector<std::string>& names)
{
    const std::string lower = lowerAscii(text);
    return std::any_of(names.begin(), names.end(),
                       [&lower](const std::string& name) { return lowerAscii(name) == lower; });
}

std::optional<ProgramCommand> commandOf(const DesktopEntry& entry)
{
    std::vector<std::string> words = SplitExecLine(entry.exec);
    if (words.empty())
        return std::nullopt;
    ProgramCommand command{words.front(), {}};
    command.arguments.assign(words.begin() + 1, words.end());
    return command;
}

} // namespace

std::optional<ProgramCommand> FindInstalledProgram(const std::vector<std::string>& names,
                                                   const std::vector<DesktopEntry>& entries)
{
    for (const std::string& name : names) {
        // A name holding "/" is left out of the PATH lookup, but it can still match a desktop
        // entry's Name.
        if (name.find('/') != std::string::npos)
            continue;
        if (std::string path = FindProgramInPath(name); !path.empty())
            return ProgramCommand{std::move(path), {}};
    }
    if (names.empty())
        return std::nullopt;
    for (const DesktopEntry& entry : entries) {
        std::optional<ProgramCommand> command = commandOf(entry);
        // An entry counts only when FindProgramInPath finds its program; the command it returns
        // keeps the program as Exec wrote it, with its arguments, not a resolved path.
        if (!command || FindProgramInPath(command->program).empty())
            continue;
        if (isOneOf(entry.name, names) || isOneOf(fileName(command->program), names))
            return command;
    }
    return std::nullopt;
}

std::string DefaultMailCommand()
{
    const ProcessOutput handler = RunProgram("xdg-mime", {"query", "default", "x-scheme-handler/mailto"});
    if (handler.exitCode != 0)
        return {};
    std::string id = handler.output;
    // Strips the trailing newline of the output, leaving an id such as "thunderbird.desktop";
    // empty output gives an empty id, for which FindDesktopEntry returns nothing.
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back())))
        id.pop_back();
    const std::optional<DesktopEntry> entry = FindDesktopEntry(id);
    return entry ? entry->exec : std::string();
}

} // namespace sq
