/*
 * Runs the checks that must pass before any report is parsed, each reporting a problem as text in
 * error. CheckBeforeParsing first makes sure --out-dir exists and can be written, then checks the
 * -o file, then looks for reports that would write the same files, and last looks for files of an
 * earlier run. The checks run in that order and stop at the first failure, except the earlier-file
 * check, which lists every report's files before failing. The file-name helpers use
 * ExportFilePaths from the table export, so the names checked match those the export writes.
 */
#include "preflight.h"

#include "batchparse.h"
#include "tableexport.h"

#include "core/parser/csvfileset.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <unistd.h>
#include <vector>

namespace sq {

namespace {

namespace fs = std::filesystem;

// create_directories may answer false with no error when the folder appeared in the meantime, so
// only a set error code counts as a failure. The next check catches a file of that name. The
// access test asks for W_OK and X_OK, because creating entries in a folder needs both.
bool checkOutDir(const std::string& folder, std::string& error)
{
    std::error_code failure;
    if (!fs::exists(folder, failure) && !fs::create_directories(folder, failure) && failure) {
        error = "cannot create the output folder " + folder + ": " + failure.message();
        return false;
    }
    if (!fs::is_directory(folder, failure)) {
        error = "the output folder " + folder + " is not a folder";
        return false;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "the output folder " + folder + " cannot be written: " + std::strerror(errno);
        return false;
    }
    return true;
}

// What a report writes, for a message: its table files or its CSV files.
std::string outputNames(const fs::path& base, const CommandLine& line)
{
    // Without --format, a report writes numbered CSV files, so the message shows their pattern
    // rather than every name.
    if (line.format.empty())
        return base.filename().string() + "-parsed-N.csv";
    std::string names;
    for (const std::string& path : ExportFilePaths(base.filename().string(), line))
        names += (names.empty() ? "" : ", ") + path;
    return names;
}

// The pictures of an earlier run (--graphics): REPORT-graphic-N.svg.
std::vector<std::string> findGraphicFiles(const std::string& base)
{
    const fs::path basePath(base);
    const std::string prefix = basePath.filename().string() + "-graphic-";
    std::vector<std::string> found;
    std::error_code failure;
    const fs::path folder = basePath.has_parent_path() ? basePath.parent_path() : fs::path(".");
    for (fs::directory_iterator entry(folder, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        const std::string name = entry->path().filename().string();
        // For a prefix "rep-graphic-", "rep-graphic-12.svg" passes: the size test demands at least
        // one character before ".svg", and the first non-digit after the prefix is the '.' at
        // size-4. "rep-graphic-1a.svg" fails. A directory error ends the loop quietly and keeps
        // what was found so far.
        if (name.size() > prefix.size() + 4 && name.starts_with(prefix) && name.ends_with(".svg") &&
            name.find_first_not_of("0123456789", prefix.size()) == name.size() - 4)
            found.push_back(name);
    }
    return found;
}

// The files of an earlier run that this run would write again, by name.
std::vector<std::string> earlierFiles(const std::string& base, const CommandLine& line)
{
    std::vector<std::string> found;
    // With -o the per-report table files are not written, but pictures of --graphics still are, so
    // they are still looked for below.
    if (!line.output.empty()) {
        // -o writes one table of its own, checked by checkOutputFile.
    } else if (line.format.empty()) {
        for (const std::string& file : FindCsvFiles(base))
            found.push_back(fs::path(file).filename().string());
    } else {
        for (const std::string& path : ExportFilePaths(base, line)) {
            std::error_code ignored;
            // symlink_status, so a link whose target is missing still counts as a file in the way.
            if (fs::exists(fs::symlink_status(path, ignored)))
                found.push_back(fs::path(path).filename().string());
        }
    }
    if (line.graphics)
        for (std::string& file : findGraphicFiles(base))
            found.push_back(std::move(file));
    return found;
}

std::string listed(const std::vector<std::string>& names)
{
    // Long lists are shortened: five names give "first and 4 more". Up to three names are joined
    // with commas.
    if (names.size() > 3)
        return names.front() + " and " + std::to_string(names.size() - 1) + " more";
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The file of -o: an existing one is replaced only on request.
bool checkOutputFile(const CommandLine& line, std::string& error)
{
    if (line.output.empty() || line.output == "-")
        return true;
    std::error_code ignored;
    // weakly_canonical resolves "..", "." and links even when the output does not exist yet, so a
    // differently written path to a report still compares equal. The report "-" is standard input
    // and is skipped.
    const fs::path output = fs::weakly_canonical(fs::absolute(line.output), ignored);
    for (const std::string& report : line.reports) {
        if (report != "-" && fs::weakly_canonical(fs::absolute(report), ignored) == output) {
            error = line.output + " is one of the reports: --output would replace it";
            return false;
        }
    }
    // Only an existing regular file needs --force. Whatever else may be at that path is not
    // stopped here.
    if (!line.force && fs::is_regular_file(line.output, ignored)) {
        error = line.output + " exists\nremove it, or give --force to have it replaced";
        return false;
    }
    return true;
}

// Two reports whose output files would have the same names overwrite each other.
bool checkClashes(const CommandLine& line, std::string& error)
{
    // With -o the reports write no files of their own, pictures aside.
    if (!line.output.empty() && !line.graphics)
        return true;
    // Keyed by the canonical base path, so the second report whose base resolves to the same path
    // fails emplace. Its message names the report that was seen first.
    std::map<fs::path, std::string> seen;
    for (const std::string& report : line.reports) {
        std::error_code ignored;
        const fs::path base = fs::weakly_canonical(fs::absolute(CsvBaseName(report, line)), ignored);
        const auto [at, added] = seen.emplace(base, report);
        if (!added) {
            error = at->second + " and " + report + " would write the same files (" +
                    outputNames(base, line) + ")";
            return false;
        }
    }
    return true;
}

// --force skips the whole check. Otherwise every report's blocked files are gathered, one line per
// report, before the single closing advice line is added.
bool checkEarlierFiles(const CommandLine& line, std::string& error)
{
    if (line.force)
        return true;
    for (const std::string& report : line.reports) {
        const std::string base = CsvBaseName(report, line);
        if (const std::vector<std::string> files = earlierFiles(base, line); !files.empty())
            error += (error.empty() ? "" : "\n") + std::string("files of an earlier run of ") + report +
                     " are in the way: " + listed(files) + " in " + fs::absolute(base).parent_path().string();
    }
    if (error.empty())
        return true;
    error += "\nremove them, or give --force to have them replaced";
    return false;
}

} // namespace

// The output folder is created first, so the later checks, which look at files under the base
// names, see the folder that will be used.
bool CheckBeforeParsing(const CommandLine& line, std::string& error)
{
    if (!line.outDir.empty() && !checkOutDir(line.outDir, error))
        return false;
    return checkOutputFile(line, error) && checkClashes(line, error) && checkEarlierFiles(line, error);
}

} // namespace sq
