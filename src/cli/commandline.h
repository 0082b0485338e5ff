#pragma once
// The options of sequora-parse, read from its command line.

#include "core/parser/parseoptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sq {

struct CommandLine
{
    char separator = ',';
    std::string conditions = "LIEF";
    std::uint8_t cutoffIdentities = 60;
    std::uint8_t cutoffPositives = 60;
    bool extractAccessions = true;
    bool showRepeatedQueries = true;
    bool regionalConversion = true;
    std::string outDir;
    std::string format; // --format; empty: the multi-CSV files
    std::string output; // -o, --output: the one table of every report ("-": standard output)
    bool statistics = false;
    bool coverage = false; // --coverage: the two query coverage columns (with --format)
    bool graphics = false; // --graphics: REPORT-graphic-N.svg for every query with hits
    std::vector<std::string> reports;
    bool help = false;
    bool version = false;        // --version: print the version and end
    bool force = false;          // CSV files of an earlier run are removed instead of refusing the call
    bool quiet = false;          // no summary line per report
    bool allowTruncated = false; // a cut-off report gives its complete HSPs instead of failing
};

// Reads the arguments (without the program name). On a usage error answers false and puts a
// one-line explanation into error.
[[nodiscard]] bool ReadCommandLine(const std::vector<std::string>& args, CommandLine& line,
                                   std::string& error);

// The parse options the command line asks for; the CSV mode of the multi-CSV files.
[[nodiscard]] ParseOptions ParseOptionsOf(const CommandLine& line);

// The text of --help.
[[nodiscard]] std::string UsageText();

// The text of --version: the program's name and the version it was built as.
[[nodiscard]] std::string VersionText();

} // namespace sq
