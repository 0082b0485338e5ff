/*
 * Turns --format, --output, --statistics and --coverage into files. The Formats table maps each
 * --format name to an extension and to a table format, which FASTA lacks. ParseAndExport parses a
 * report into a grid with ParseToGrid and writes it with writeTable or WriteFastaOf. With
 * --statistics it then builds and writes the statistics grid. Option reading and
 * CheckExportOptions run before any of this, so the writers only see combinations those checks
 * allowed.
 */
#include "tableexport.h"

#include "core/base/messages.h"
#include "core/export/fastawriter.h"
#include "core/export/gridsource.h"
#include "core/export/tablewriters.h"
#include "core/grid/gridtexts.h"
#include "core/grid/parsedgridbuilder.h"
#include "core/grid/resultsgrids.h"
#include "core/parser/parsedriver.h"
#include "core/parser/records.h"

#include <array>
#include <optional>

namespace sq {
namespace {

// Passed as the origin of every error this file shows, so messages point to the export.
constexpr std::string_view ExportOrigin = "ParseAndExport (cli/tableexport.cpp)";
// Group colours are drawn from a fixed seed, so the same report gives the same file.
constexpr std::uint32_t GroupColourSeed = 1;

struct FormatName
{
    std::string_view name;
    std::string_view extension;
    std::optional<TableFormat> table; // nothing for FASTA
};

// Several names share an extension: csv and csv-semicolon both write ".csv", and xls-enhanced
// writes ".xls". formatNamed falls back to the first entry.
constexpr std::array<FormatName, 10> Formats = {{
    {"txt", "txt", TableFormat::Text},
    {"csv", "csv", TableFormat::CsvComma},
    {"csv-semicolon", "csv", TableFormat::CsvSemicolon},
    {"xls", "xls", TableFormat::Xls},
    {"xls-enhanced", "xls", TableFormat::XlsEnhanced},
    {"xml", "xml", TableFormat::Xml},
    {"html", "html", TableFormat::Html},
    {"xlsx", "xlsx", TableFormat::Xlsx},
    {"xlsx-enhanced", "xlsx", TableFormat::XlsxEnhanced},
    {"fasta", "fasta", std::nullopt},
}};

} // namespace

// An unknown name also answers nothing, the same as fasta.
std::optional<TableFormat> TableFormatNamed(const std::string& name)
{
    for (const FormatName& format : Formats)
        if (format.name == name)
            return format.table;
    return std::nullopt;
}

namespace {

// An empty or unknown name gives the "txt" entry. ReadExportOption only stores names found in
// Formats.
const FormatName& formatNamed(const std::string& name)
{
    for (const FormatName& format : Formats)
        if (format.name == name)
            return format;
    return Formats.front();
}

// The looks of the results grids: grey caption row and row-number column, numbers on the right.
} // namespace

GridSourceOptions ResultsGridLooks()
{
    GridSourceOptions options;
    options.captionLook.background = Rgb{212, 208, 200};
    options.rowNumberLook.background = Rgb{212, 208, 200};
    options.rowNumberLook.horizontal = HorizontalAlign::Right;
    return options;
}

namespace {

// Wraps the grid in a GridTableSource with the results-window looks and hands it to WriteTable. A
// failure is shown with the format's step name and answers false.
bool writeTable(const GridTable& grid, TableFormat format, const std::string& path)
{
    const GridTableSource source(grid, ResultsGridLooks());
    const auto written = WriteTable(format, source, path);
    if (!written) {
        ShowErrorMessage(10, TableStepName(format), ExportOrigin, written.error().message);
        return false;
    }
    return true;
}

// The first data column whose caption holds "Aligned Sequence" (the query's, as loaded).
int firstSequenceColumn(const GridTable& grid)
{
    // Starts at column 1, so column 0 is never taken. The result is -1 when no caption matches.
    for (int column = 1; column < grid.columnCount(); ++column)
        if (IsSequenceColumn(grid.caption(column)))
            return column;
    return -1;
}

} // namespace

bool WriteFastaOf(const GridTable& grid, const std::string& path)
{
    const int column = firstSequenceColumn(grid);
    if (column < 0) {
        ShowErrorMessage(10, "No sequence found", ExportOrigin, path);
        return false;
    }
    const auto written = WriteFasta(grid, column, false, path);
    if (!written) {
        // The writer's error code becomes the message text and its message becomes the details.
        ShowErrorMessage(4, std::to_string(written.error().code), ExportOrigin, written.error().message);
        return false;
    }
    return true;
}

std::unique_ptr<GridTable> ParseToGrid(const std::string& textFile, const ReportNames& names,
                                       const CommandLine& line, ParseProgress* progress, ParseRecord& record)
{
    ParseOptions options = ParseOptionsOf(line);
    // No CSV files are written here: the rows go only into the builder, which makes the grid in
    // memory.
    options.csvMode = CsvMode::None;
    ParsedGridBuilder builder(options.extractAccessions, options.regionalConversion, line.coverage);
    if (!ParseReport(textFile, options, record, names, progress, &builder))
        return nullptr;
    std::unique_ptr<GridTable> grid = builder.finish();
    // The first key and sort keys depend on showRepeatedQueries, and the fixed seed keeps group
    // colours the same between runs.
    ApplyInitialOrder(*grid, ParsedInitialKey(options.showRepeatedQueries),
                      ParsedInitialSortKeys(options.showRepeatedQueries), GroupColourSeed);
    return grid;
}

namespace {

bool writeStatistics(const ParseRecord& record, const CommandLine& line, TableFormat format,
                     const std::string& path)
{
    std::unique_ptr<GridTable> grid =
        BuildStatisticsGrid(record.Report.Statistics, line.regionalConversion ? 1 : 0);
    ApplyInitialOrder(*grid, StatisticsInitialKey, StatisticsInitialSortKeys, GroupColourSeed);
    return writeTable(*grid, format, path);
}

} // namespace

bool IsExportValueOption(const std::string& name)
{
    // Only these three take a value. --statistics and --coverage are plain switches.
    return name == "--format" || name == "--output" || name == "-o";
}

bool ReadExportOption(const std::string& name, const std::string& value, CommandLine& line,
                      std::string& error)
{
    // An empty file name is refused. "-" is accepted here and means standard output.
    if (name == "--output" || name == "-o") {
        if (value.empty()) {
            error = name + " takes a file, or \"-\" for standard output";
            return false;
        }
        line.output = value;
        return true;
    }
    // Any other name answers false with error left untouched, which tells the caller the option is
    // not an export one, as opposed to a bad value.
    if (name != "--format")
        return false;
    for (const FormatName& format : Formats) {
        if (format.name == value) {
            line.format = value;
            return true;
        }
    }
    error = "--format takes txt, csv, csv-semicolon, xls, xls-enhanced, xml, html, xlsx, xlsx-enhanced or "
            "fasta";
    return false;
}

bool CheckExportOptions(const CommandLine& line, std::string& error)
{
    // The rules are tested in order and only the first broken one is reported. For example,
    // --output together with --statistics and no --format reports "--statistics needs --format".
    if (line.statistics && line.format.empty())
        error = "--statistics needs --format";
    else if (line.statistics && line.format == "fasta")
        error = "--statistics cannot be written as fasta";
    else if (line.coverage && line.format.empty())
        error = "--coverage needs --format";
    else if (!line.output.empty() && line.format.empty())
        error = "--output needs --format (the format of its table)";
    else if (!line.output.empty() && line.statistics)
        error = "--output writes one table: --statistics cannot go with it";
    else if (!line.output.empty() && line.format == "fasta" && line.reports.size() > 1)
        error = "--output with fasta takes one report";
    return error.empty();
}

std::string ExportUsageText()
{
    return R"(  --format FORMAT             instead of the CSV files, write the table the results window
                              shows right after loading (its columns, captions and first sort
                              and grouping, all rows) once, as REPORT-parsed.EXT beside the
                              report (or in --out-dir), in one of:
                              txt (text table), csv, csv-semicolon, xls, xls-enhanced (with cell
                              colours), xml, html, xlsx, xlsx-enhanced (Excel 2007 workbooks,
                              1,048,575 rows per sheet; -enhanced with cell colours), or fasta
                              (the sequences of the first "Aligned Sequence" column, the
                              query's, with headers of the first three columns)
  -o, --output FILE           with --format, write one table into FILE ("-": standard
                              output, for | head, | sort, | gzip) instead of a file per
                              report: the rows of every report in the order given, without
                              the row-number column; with several reports a first column
                              "Report" holds the report's file name and the columns are those
                              of all reports (a column a report lacks stays empty). FILE is
                              replaced only with --force; nothing is written when a report
                              fails. Standard output then carries nothing but the table: the
                              summary line goes to standard error
  --statistics                with --format, also write the statistics table as
                              REPORT-statistics.EXT
  --coverage                  with --format, add the columns "Query Coverage HSP %" and
                              "Query Coverage Subject %" (whole percent of the query's length
                              covered by the HSP, and by all HSPs of its subject together)
)";
}

std::vector<std::string> ExportFilePaths(const std::string& outputBase, const CommandLine& line)
{
    const std::string extension(formatNamed(line.format).extension);
    // With base "out/rep", xlsx and --statistics this gives "out/rep-parsed.xlsx" then
    // "out/rep-statistics.xlsx". ParseAndExport relies on the table file being first and the
    // statistics file last.
    std::vector<std::string> paths{outputBase + "-parsed." + extension};
    if (line.statistics)
        paths.push_back(outputBase + "-statistics." + extension);
    return paths;
}

std::uint8_t ParseAndExport(const std::string& textFile, const ReportNames& names, const CommandLine& line,
                            ParseProgress* progress)
{
    const FormatName& format = formatNamed(line.format);
    ParseRecord record;
    std::unique_ptr<GridTable> grid = ParseToGrid(textFile, names, line, progress, record);
    bool written = grid != nullptr;
    const std::vector<std::string> paths = ExportFilePaths(names.csvBaseName, line);
    if (written) {
        const std::string& path = paths.front();
        // A failed parse skips writing, because the reason has already been shown.
        written = format.table ? writeTable(*grid, *format.table, path) : WriteFastaOf(*grid, path);
    }
    // The report's grid is freed before the statistics grid is built, so the two tables are not
    // held at once.
    grid.reset();
    // format.table has a value here because CheckExportOptions refuses --statistics with fasta.
    if (written && line.statistics)
        written = writeStatistics(record, line, *format.table, paths.back());
    return written ? 0 : 1;
}

} // namespace sq
