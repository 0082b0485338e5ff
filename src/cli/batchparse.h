#pragma once
// Parses one report for sequora-parse in multi-CSV mode, reducing an HTML report to text
// first; the CSV files are named after the report, beside it or in the chosen folder.

#include "commandline.h"

#include <cstdint>
#include <string>

namespace sq {

// Where the CSV files of a report go: REPORT-parsed-N.csv beside it or in --out-dir.
[[nodiscard]] std::string CsvBaseName(const std::string& report, const CommandLine& line);

// 0 when the report was parsed, 1 when it was not (the reason has been shown). Unless quiet,
// one summary line goes to standard output.
[[nodiscard]] std::uint8_t ParseOneReport(const std::string& report, const CommandLine& line,
                                          bool showProgress);

} // namespace sq
