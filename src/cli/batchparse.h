#pragma once
// Parses one report for sequora-parse in multi-CSV mode, reducing an HTML report to text
// first; the CSV files are named after the report, beside it or in the chosen folder.

#include "commandline.h"

#include <cstdint>
#include <string>

namespace sq {

class OutputTable;

// Where the files of a report go, named after it: in --out-dir; else beside the report when it
// is a regular file in an ordinary folder; else (standard input as "-" or /dev/stdin, a
// device, a pipe) in the current folder. A report given as "-" is named "stdin".
[[nodiscard]] std::string CsvBaseName(const std::string& report, const CommandLine& line);

// What messages call a report: its name as given, "standard input" for "-".
[[nodiscard]] std::string ShownReportName(const std::string& report);

// Parses the report (as named on the command line) from source (the file to read: the report
// itself, or the copy of standard input). 0 when the report was parsed, 1 when it was not (the
// reason has been shown). Unless quiet, one summary line goes to standard output. With an
// output table (-o) the report's table is kept there instead of being written.
[[nodiscard]] std::uint8_t ParseOneReport(const std::string& report, const std::string& source,
                                          const CommandLine& line, bool showProgress, OutputTable* output);

} // namespace sq
