/*
 * Answers small questions the windows ask about files, the user and captions: file version numbers
 * and strings, the logged-on user's name, emptying a folder, and caption capitalisation. Each
 * helper stands alone; the version readers share fileExists, and all of them turn a failure into a
 * fixed text or a count instead of reporting an error.
 */
#include "core/base/helpers.h"

#include "core/base/textutil.h"
#include "core/platform/userinfo.h"
#include "core/platform/versionblock.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace sq {
namespace {

bool fileExists(const std::string& path)
{
    struct stat info
    {
    };
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::string ReadVersionNumbers(const std::string& path, std::uint8_t selector,
                               std::array<std::uint16_t, 4>* numbers)
{
    if (!fileExists(path))
        return "???";
    const auto block = ReadVersionBlock(path);
    if (!block)
        return "???";
    if (numbers != nullptr)
        *numbers = {block->major, block->minor, block->release, block->build};
    const auto n = [](std::uint16_t v) { return std::to_string(v); };
    switch (selector) {
    case 1:
        return n(block->major) + "." + n(block->minor);
    case 2:
        return n(block->build);
    case 3:
        return n(block->major) + "." + n(block->minor) + "." + n(block->release) + "." + n(block->build);
    case 4:
        return n(block->release);
    default:
        return "???";
    }
}

std::string ReadVersionString(const std::string& path, const std::string& name)
{
    // A missing file gives "Error"; an unreadable block or a name the block lacks both give
    // "Undefined".
    if (!fileExists(path))
        return "Error";
    const auto block = ReadVersionBlock(path);
    if (!block)
        return "Undefined";
    const auto found = block->strings.find(name);
    return found == block->strings.end() ? "Undefined" : found->second;
}

std::string GetWindowsUserName()
{
    std::string name = LoggedOnUserName();
    // The name is cut to 255 bytes; an empty name becomes "(Unknown)".
    if (name.size() > 255)
        name.resize(255);
    return name.empty() ? "(Unknown)" : name;
}

int EmptyFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (folder.empty())
        return 0;
    // A link in the folder's place goes itself; what it points to is not ours to empty.
    std::string_view place = folder;
    // Trailing slashes go before the link test because a path ending in "/" is resolved through a
    // link; a lone "/" is kept. For example "data/link//" is tested as "data/link".
    while (place.size() > 1 && place.back() == '/')
        place.remove_suffix(1);
    if (fs::is_symlink(place, error)) {
        fs::remove(place, error);
        return 0;
    }
    if (!fs::is_directory(folder, error))
        return 0;
    int met = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        // Every entry is counted, whether or not its removal succeeds.
        ++met;
        std::error_code ignored;
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
            // Make read-only sub-folders writable so that their contents can go.
            for (const auto& inner : fs::recursive_directory_iterator(entry.path(), ignored)) {
                if (inner.is_directory(ignored) && !inner.is_symlink(ignored))
                    fs::permissions(inner.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            // Links to folders fall to the plain remove below, so only the link goes and its
            // target is left alone.
            fs::remove_all(entry.path(), ignored);
        } else {
            fs::remove(entry.path(), ignored);
        }
    }
    return met;
}

std::string CapitalizeWords(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        c = LowerAscii(c);
    if (!result.empty())
        result[0] = UpperAscii(result[0]);
    // The separators are applied one after another over the whole text, each pass upper-casing the
    // character after it. For example "blast_hit id" becomes "Blast_hit id", then "Blast_hit Id"
    // after ' ', then "Blast_Hit Id" after '_'.
    for (const char separator : {' ', '.', ',', '/', '(', '-', '_'}) {
        for (std::size_t i = 0; i + 1 < result.size(); ++i) {
            if (result[i] == separator)
                result[i + 1] = UpperAscii(result[i + 1]);
        }
    }
    std::string upper = result;
    for (char& c : upper)
        c = UpperAscii(c);
    // The search runs on an upper-case copy, so the first "_id" in any case becomes "_ID", for
    // example "query_id" gives "Query_Id" and then "Query_ID".
    if (const auto id = upper.find("_ID"); id != std::string::npos) {
        result[id + 1] = 'I';
        result[id + 2] = 'D';
    }
    return result;
}

} // namespace sq
