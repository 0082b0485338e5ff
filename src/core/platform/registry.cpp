/*
 * Answers registry queries either from an in-memory map of uppercased names or, by default, from
 * the Linux desktop, where only the mailto command key exists. For that key, DesktopRegistry asks
 * xdg-mime for the mailto handler's .desktop file, reads its Exec line and quotes the program's
 * full path. SetRegistry swaps in another registry by pointer, and registry() returns it.
 */
#include "core/platform/registry.h"

#include "core/platform/process.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace sq {
namespace {

std::string upper(std::string text)
{
    // Uppercasing every root, path and value name makes lookups case-insensitive.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

const Registry* g_registry = nullptr;

constexpr std::string_view MailtoKey = "MAILTO\\SHELL\\OPEN\\COMMAND";

// The Exec line of a .desktop file found in the usual application folders.
std::string desktopExecLine(const std::string& desktopFile)
{
    std::string dataHome;
    // XDG_DATA_HOME wins when it is set and non-empty, else HOME/.local/share is used. With
    // neither, dataHome stays empty and the first folder becomes "/applications/".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        dataHome = xdg;
    else if (const char* home = std::getenv("HOME"); home != nullptr)
        dataHome = std::string(home) + "/.local/share";
    const std::string folders[] = {dataHome + "/applications/", "/usr/local/share/applications/",
                                   "/usr/share/applications/"};
    for (const std::string& folder : folders) {
        std::ifstream in(folder + desktopFile);
        std::string line;
        // The first folder whose copy of the file has an "Exec=" line decides, and the first such
        // line in it is returned.
        while (in && std::getline(in, line)) {
            if (line.rfind("Exec=", 0) == 0)
                return line.substr(5);
        }
    }
    return {};
}

// "thunderbird %u" -> "\"/usr/bin/thunderbird\" %u": the program quoted as the mail-client
// readers expect, the rest of the line after it.
std::string quotedCommand(const std::string& exec)
{
    const auto space = exec.find(' ');
    std::string program = exec.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : exec.substr(space);
    // A program not found in PATH stays a bare name, still quoted.
    if (program.find('/') == std::string::npos) {
        if (std::string found = FindProgramInPath(program); !found.empty())
            program = found;
    }
    return "\"" + program + "\"" + rest;
}

} // namespace

std::string MemoryRegistry::keyName(const std::string& root, const std::string& path)
{
    return upper(root) + "\\" + upper(path);
}

void MemoryRegistry::setValue(const std::string& root, const std::string& path, const std::string& name,
                              RegistryValue value)
{
    m_keys[keyName(root, path)][upper(name)] = std::move(value);
}

void MemoryRegistry::addKey(const std::string& root, const std::string& path)
{
    // operator[] creates the key with no values; an existing key keeps its values.
    m_keys[keyName(root, path)];
}

bool MemoryRegistry::keyExists(const std::string& root, const std::string& path) const
{
    return m_keys.count(keyName(root, path)) != 0;
}

std::optional<RegistryValue> MemoryRegistry::value(const std::string& root, const std::string& path,
                                                   const std::string& name) const
{
    const auto key = m_keys.find(keyName(root, path));
    if (key == m_keys.end())
        return std::nullopt;
    const auto found = key->second.find(upper(name));
    if (found == key->second.end())
        return std::nullopt;
    return found->second;
}

bool DesktopRegistry::keyExists(const std::string& root, const std::string& path) const
{
    return upper(root) == "HKEY_CLASSES_ROOT" && upper(path) == MailtoKey;
}

std::optional<RegistryValue> DesktopRegistry::value(const std::string& root, const std::string& path,
                                                    const std::string& name) const
{
    // Only the key's default value, the one with an empty name, is answered.
    if (!keyExists(root, path) || !name.empty())
        return std::nullopt;
    // xdg-mime runs again on every query; trailing whitespace in its output, such as a final
    // newline, is trimmed below.
    const ProcessOutput handler = RunProgram("xdg-mime", {"query", "default", "x-scheme-handler/mailto"});
    std::string desktopFile = handler.output;
    while (!desktopFile.empty() && std::isspace(static_cast<unsigned char>(desktopFile.back())))
        desktopFile.pop_back();
    if (handler.exitCode != 0 || desktopFile.empty())
        return std::nullopt;
    const std::string exec = desktopExecLine(desktopFile);
    if (exec.empty())
        return std::nullopt;
    return RegistryValue{quotedCommand(exec)};
}

const Registry& registry()
{
    static const DesktopRegistry desktop;
    // A replacement is held by pointer, not copied, so it must outlive its use. Passing nullptr to
    // SetRegistry returns to the desktop registry.
    return g_registry != nullptr ? *g_registry : desktop;
}

void SetRegistry(const Registry* replacement)
{
    g_registry = replacement;
}

} // namespace sq
