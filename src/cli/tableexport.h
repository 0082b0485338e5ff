#pragma once
// sequora-parse --format: each report is parsed in memory into the table the results window's
// "Parsed Blast" page shows right after loading, and written once through the export writers
// as REPORT-parsed.EXT (with --statistics also the "Statistics" page as REPORT-statistics.EXT).

#include "commandline.h"

#include "core/export/gridsource.h"
#include "core/export/tablewriters.h"
#include "core/grid/gridtable.h"
#include "core/parser/parsedriver.h"

#include <memory>
#include <optional>

#include <cstdint>
#include <string>
#include <vector>

namespace sq {

class ParseProgress;

// Whether an option of the command line belongs to the table export (it takes a value).
[[nodiscard]] bool IsExportValueOption(const std::string& name);
// Reads the value of --format; on a bad value answers false with the reason in error.
[[nodiscard]] bool ReadExportOption(const std::string& name, const std::string& value, CommandLine& line,
                                    std::string& error);
// Checks the export options together once the whole command line is read.
[[nodiscard]] bool CheckExportOptions(const CommandLine& line, std::string& error);
// The lines of --help that describe the table export.
[[nodiscard]] std::string ExportUsageText();

// The looks of the results grids: grey caption row and row-number column, numbers on the right.
[[nodiscard]] GridSourceOptions ResultsGridLooks();
// The table format of a --format name; nothing for fasta.
[[nodiscard]] std::optional<TableFormat> TableFormatNamed(const std::string& name);
// Parses the report's text into the table the results window shows right after loading; null
// when the parse failed (the reason has been shown).
[[nodiscard]] std::unique_ptr<GridTable> ParseToGrid(const std::string& textFile, const ReportNames& names,
                                                     const CommandLine& line, ParseProgress* progress,
                                                     ParseRecord& record);
// Writes the sequences of the first "Aligned Sequence" column as FASTA: false after showing why not.
[[nodiscard]] bool WriteFastaOf(const GridTable& grid, const std::string& path);

// The files --format writes for a report whose outputs are named after outputBase.
[[nodiscard]] std::vector<std::string> ExportFilePaths(const std::string& outputBase,
                                                       const CommandLine& line);

// Parses the report's text (textFile) and writes its tables in the chosen format into the files
// named after names.csvBaseName; messages name the report names.shownName. 0 when everything
// was written, 1 when something failed (the reason has been shown).
[[nodiscard]] std::uint8_t ParseAndExport(const std::string& textFile, const ReportNames& names,
                                          const CommandLine& line, ParseProgress* progress);

} // namespace sq
