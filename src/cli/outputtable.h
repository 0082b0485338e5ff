#pragma once
// sequora-parse -o FILE: the tables of every report, parsed one after the other and kept in
// memory, written once as one table (see MergedTableSource) into FILE, or to standard output
// for "-". The file appears under its name only when complete; standard output gets the table
// from a private temporary file once it is complete, so a failure never sends half a table
// down a pipe. Nothing but the table goes to standard output.

#include "commandline.h"

#include "core/grid/gridtable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sq {

class ParseProgress;
struct ReportNames;

class OutputTable final
{
public:
    explicit OutputTable(const CommandLine& line);
    ~OutputTable();
    OutputTable(const OutputTable&) = delete;
    OutputTable& operator=(const OutputTable&) = delete;

    // Parses a report's text and keeps its table: 0, or 1 after the reason was shown.
    [[nodiscard]] std::uint8_t add(const std::string& textFile, const ReportNames& names,
                                   ParseProgress* progress);
    // Writes the kept tables as one: 0, or 1 after the reason was shown. Unless quiet, one
    // summary line goes to standard error.
    [[nodiscard]] std::uint8_t write(double seconds);
    // What messages call the output: its file, or "standard output".
    [[nodiscard]] std::string shownName() const;

private:
    [[nodiscard]] bool writeTo(const std::string& path);
    [[nodiscard]] bool writeToStandardOutput();

    const CommandLine& m_line;
    std::vector<std::pair<std::string, std::unique_ptr<GridTable>>> m_tables; // report -> table
};

} // namespace sq
