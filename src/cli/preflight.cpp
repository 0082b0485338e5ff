#include "preflight.h"

#include "batchparse.h"

#include "core/parser/csvfileset.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace sq {

namespace {

namespace fs = std::filesystem;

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

// Two reports whose CSV files would have the same names overwrite each other.
bool checkClashes(const CommandLine& line, std::string& error)
{
    std::map<fs::path, std::string> seen;
    for (const std::string& report : line.reports) {
        std::error_code ignored;
        const fs::path base = fs::weakly_canonical(fs::absolute(CsvBaseName(report, line)), ignored);
        const auto [at, added] = seen.emplace(base, report);
        if (!added) {
            error = at->second + " and " + report + " would write the same CSV files (" +
                    base.filename().string() + "-parsed-N.csv)";
            return false;
        }
    }
    return true;
}

bool checkEarlierFiles(const CommandLine& line, std::string& error)
{
    // An export (--format) writes no multi-CSV files.
    if (line.force || !line.format.empty())
        return true;
    for (const std::string& report : line.reports) {
        const std::string base = CsvBaseName(report, line);
        if (const auto files = FindCsvFiles(base); !files.empty())
            error += (error.empty() ? "" : "\n") + std::string("CSV files of an earlier run of ") + report +
                     " are in the way: " + DescribeCsvFiles(files) + " in " +
                     fs::absolute(base).parent_path().string();
    }
    if (error.empty())
        return true;
    error += "\nremove them, or give --force to have them replaced";
    return false;
}

} // namespace

bool CheckBeforeParsing(const CommandLine& line, std::string& error)
{
    if (!line.outDir.empty() && !checkOutDir(line.outDir, error))
        return false;
    return checkClashes(line, error) && checkEarlierFiles(line, error);
}

} // namespace sq
