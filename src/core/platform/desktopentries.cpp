/*
 * Finds the applications folders from the XDG variables, walks each one for .desktop files in
 * sorted order and reads the [Desktop Entry] keys of each file. ReadDesktopEntries follows the
 * order that ApplicationFolders gives and keeps the first entry of each id, if that entry is a
 * shown application with a command. FindDesktopEntry repeats the whole scan on every call.
 * SplitExecLine stands apart: it turns an Exec value into words.
 */
#include "core/platform/desktopentries.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

namespace sq {
namespace {

namespace fs = std::filesystem;

std::string environment(const char* name)
{
    // An unset variable and one set to the empty string both come back empty, and callers treat
    // them alike.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string withSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// Undoes the escapes of a string value: \s blank, \n, \t, \r and \\.
std::string unescapeValue(std::string_view value)
{
    std::string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's':
            text += ' ';
            break;
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        // Any other escaped character stands for itself without the backslash: "\\" gives one
        // backslash and "\x" gives "x".
        default:
            text += value[i];
            break;
        }
    }
    return text;
}

struct EntryFile
{
    DesktopEntry entry;
    bool application = false;
    bool hidden = false;
};

// The keys of the [Desktop Entry] group that tell what the entry starts.
EntryFile readEntryFile(const fs::path& file)
{
    EntryFile read;
    // A file that cannot be opened reads no lines, so its entry is not an application and is
    // skipped.
    std::ifstream in(file);
    std::string line;
    bool inMainGroup = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // Keys of any other group are ignored until the main group starts again.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inMainGroup || equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        std::string_view value = std::string_view(line).substr(equals + 1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        // Blanks before and after "=" are trimmed; a localized key such as "Name[de]" matches none
        // of these, and a key given twice keeps its last value.
        if (key == "Type")
            read.application = value == "Application";
        else if (key == "Name")
            read.entry.name = unescapeValue(value);
        else if (key == "Exec")
            read.entry.exec = unescapeValue(value);
        else if (key == "Hidden")
            read.hidden = value == "true";
    }
    return read;
}

std::string entryId(const fs::path& file, const fs::path& folder)
{
    // Example: "wine/Programs/GeneDoc.desktop" below the folder gives
    // "wine-Programs-GeneDoc.desktop".
    std::string id = file.lexically_relative(folder).generic_string();
    std::replace(id.begin(), id.end(), '/', '-');
    return id;
}

// The .desktop files below a folder, in name order so that the search order is the same on
// every run.
std::vector<fs::path> entryFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    // A missing or unreadable folder sets error and yields no files; an error partway ends the
    // walk with the files found so far.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".desktop" && it->is_regular_file(error))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Drops the field codes of one argument and turns "%%" into "%".
std::string withoutFieldCodes(const std::string& argument)
{
    std::string text;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        // A lone "%" at the end is kept, and "%" before any other character drops both:
        // "--file=%f" becomes "--file=" and "100%%" becomes "100%".
        if (argument[i] != '%' || i + 1 == argument.size())
            text += argument[i];
        else if (argument[++i] == '%')
            text += '%';
    }
    return text;
}

// The characters a backslash escapes inside a quoted argument; before any other it is itself.
bool isQuotedEscape(char c)
{
    return c == '"' || c == '`' || c == '$' || c == '\\';
}

} // namespace

std::vector<std::string> ApplicationFolders()
{
    std::vector<std::string> folders;
    std::string dataHome = environment("XDG_DATA_HOME");
    // With XDG_DATA_HOME unset the fallback is $HOME/.local/share; with neither set, no user
    // folder is searched.
    if (dataHome.empty() && !environment("HOME").empty())
        dataHome = withSeparator(environment("HOME")) + ".local/share";
    if (!dataHome.empty())
        folders.push_back(withSeparator(dataHome) + "applications/");
    std::string dataDirs = environment("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = "/usr/local/share:/usr/share";
    std::size_t start = 0;
    // The "<=" bound lets the piece after the last colon be read; empty pieces, as in "a::b", are
    // skipped. Example: "/opt/share:/usr/share" gives "/opt/share/applications/" and then
    // "/usr/share/applications/".
    while (start <= dataDirs.size()) {
        const std::size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
        if (end > start)
            folders.push_back(withSeparator(dataDirs.substr(start, end - start)) + "applications/");
        start = end + 1;
    }
    return folders;
}

std::vector<DesktopEntry> ReadDesktopEntries()
{
    std::vector<DesktopEntry> entries;
    std::set<std::string> seen;
    for (const std::string& folder : ApplicationFolders()) {
        for (const fs::path& file : entryFiles(folder)) {
            EntryFile read = readEntryFile(file);
            read.entry.id = entryId(file, folder);
            // The id is claimed before the checks, so a hidden or non-application entry still
            // hides later entries with the same id.
            if (!seen.insert(read.entry.id).second || read.hidden || !read.application ||
                read.entry.exec.empty())
                continue;
            entries.push_back(std::move(read.entry));
        }
    }
    return entries;
}

std::optional<DesktopEntry> FindDesktopEntry(std::string_view id)
{
    if (id.empty())
        return std::nullopt;
    for (DesktopEntry& entry : ReadDesktopEntries()) {
        if (entry.id == id)
            return std::move(entry);
    }
    return std::nullopt;
}

std::vector<std::string> SplitExecLine(std::string_view exec)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    bool wasQuoted = false;
    const auto finishWord = [&] {
        // A word with any quoted part keeps its "%" characters as written; only unquoted words
        // lose field codes.
        std::string argument = wasQuoted ? word : withoutFieldCodes(word);
        // An empty quoted word ("") stays as an empty argument, while a lone %U left empty
        // disappears.
        if (wasQuoted || !argument.empty())
            words.push_back(std::move(argument));
        word.clear();
        inWord = wasQuoted = false;
    };
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"')
                quoted = false;
            else if (c == '\\' && i + 1 < exec.size() && isQuotedEscape(exec[i + 1]))
                word += exec[++i];
            else
                word += c;
        } else if (c == '"') {
            // Quotes join the text around them into one word: a"b c" gives "ab c".
            quoted = wasQuoted = inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord)
                finishWord();
        } else {
            word += c;
            inWord = true;
        }
    }
    // An unclosed quote runs to the end of the value and still ends a word.
    if (inWord)
        finishWord();
    return words;
}

} // namespace sq
