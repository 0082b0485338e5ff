#pragma once
// Parses one report for sequora-parse in multi-CSV mode, reducing an HTML report to text
// first; the CSV files are named after the report, beside it or in the chosen folder.

#include "commandline.h"

#include <cstdint>
#include <string>

namespace sq {

// 0 when the report was parsed, 1 when it was not (the reason has been shown).
[[nodiscard]] std::uint8_t ParseOneReport(const std::string& report, const CommandLine& line,
                                          bool showProgress);

} // namespace sq
