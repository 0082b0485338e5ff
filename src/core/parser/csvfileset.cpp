/*
 * Finds, removes and describes the numbered CSV files of a multi-CSV parse. FindCsvFiles lists the
 * base name's folder and keeps the names that fileNumber recognises, including temporary ones,
 * ordered by number. RemoveCsvFiles and DescribeCsvFiles work on such a list.
 */
#include "core/parser/csvfileset.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace sq {

namespace {

// The file number of a name of the set, or 0 when the name is not one of them: base + "-parsed-"
// + digits + ".csv", or "." + that + "." + six characters (a temporary file).
long fileNumber(std::string_view name, std::string_view base)
{
    bool temporary = false;
    // A leading dot marks a temporary file only when the base name itself does not start with one.
    if (name.starts_with('.') && !base.starts_with('.')) {
        temporary = true;
        name.remove_prefix(1);
    }
    const std::string prefix = std::string(base) + "-parsed-";
    if (!name.starts_with(prefix))
        return 0;
    name.remove_prefix(prefix.size());
    long number = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    // Zero and negative numbers are rejected, so 0 can mean "not in the set".
    if (ec != std::errc() || number <= 0)
        return 0;
    const std::string_view rest(end, static_cast<std::size_t>(name.data() + name.size() - end));
    if (!temporary)
        return rest == ".csv" ? number : 0;
    // For base "report", "report-parsed-3.csv" gives 3, and ".report-parsed-3.csv.XXXXXX" also
    // gives 3, because ".csv." plus six characters makes 11.
    return rest.size() == 11 && rest.starts_with(".csv.") ? number : 0;
}

} // namespace

std::vector<std::string> FindCsvFiles(const std::string& csvBaseName)
{
    const std::filesystem::path base(csvBaseName);
    const std::filesystem::path folder =
        base.has_parent_path() ? base.parent_path() : std::filesystem::path(".");
    const std::string baseName = base.filename().string();
    std::vector<std::pair<long, std::string>> found;
    std::error_code error;
    // A folder that cannot be read, or an error partway through, ends the listing with whatever
    // was found so far, which may be nothing.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (const long number = fileNumber(name, baseName); number > 0)
            found.emplace_back(number, (base.has_parent_path() ? (folder / name).string() : name));
    }
    // Sorting by number puts "-parsed-10" after "-parsed-9", which a name sort would not.
    std::sort(found.begin(), found.end());
    std::vector<std::string> files;
    for (auto& [number, name] : found)
        files.push_back(std::move(name));
    return files;
}

Expected<void> RemoveCsvFiles(const std::vector<std::string>& files)
{
    // A file that is already gone counts as removed. Any other failure stops the loop and returns
    // errno with the name, leaving the earlier files removed.
    for (const std::string& file : files)
        if (std::remove(file.c_str()) != 0 && errno != ENOENT)
            return Failure{errno, "Erase: " + file};
    return {};
}

std::string DescribeCsvFiles(const std::vector<std::string>& files)
{
    if (files.empty())
        return {};
    const auto nameOf = [](const std::string& file) {
        return std::filesystem::path(file).filename().string();
    };
    if (files.size() == 1)
        return nameOf(files.front());
    // Three files give "3 files: a-parsed-1.csv ... a-parsed-3.csv", using names without folders.
    return std::to_string(files.size()) + " files: " + nameOf(files.front()) + " ... " + nameOf(files.back());
}

} // namespace sq
