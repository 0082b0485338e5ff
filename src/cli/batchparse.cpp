/*
 * Parses one report for the command-line tool and answers 0 on success or 1 on failure. With
 * --force and no export format, earlier CSV files are removed first. An HTML report is reduced to
 * a text copy in a temporary folder, while XML and text reports are read as they are. With no
 * export format the parse writes CSV files and prints a summary; with a format the rows go to the
 * shared output table or to ParseAndExport. Graphics follow when asked for. Output names go to the
 * --out folder, beside the report, or to the bare name in the working folder.
 */
#include "batchparse.h"

#include "tableexport.h"
#ifdef SQ_CLI_GRAPHICS
#include "graphicsexport.h"
#endif
#include "outputtable.h"
#include "standardinput.h"
#include "terminalprogress.h"

#include "core/base/messages.h"
#include "core/base/textutil.h"
#include "core/parser/csvfileset.h"
#include "core/parser/htmlreport.h"
#include "core/parser/htmltextcopy.h"
#include "core/parser/parsedriver.h"
#include "core/parser/records.h"
#include "core/parser/xmlreport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sys/stat.h>

namespace sq {

namespace {

// Passed as the origin of every error message here.
constexpr std::string_view BatchOrigin = "ParseOneReport (cli/batchparse.cpp)";

void printSummary(const std::string& report, const ParseTally& tally, double seconds)
{
    // Gives, for example, "a.txt: 1 query, 3 rows in " plus the file description and ", 0.42 s";
    // with no CSV file it says no row was kept.
    std::string line = report + (tally.cutOff ? " (cut off)" : "") + ": " + std::to_string(tally.queries) +
                       (tally.queries == 1 ? " query, " : " queries, ");
    if (tally.csvFiles.empty())
        line += "no row kept, no file written";
    else
        line += std::to_string(tally.rows) + (tally.rows == 1 ? " row in " : " rows in ") +
                DescribeCsvFiles(tally.csvFiles);
    char time[32];
    // snprintf truncates rather than overflow the buffer.
    std::snprintf(time, sizeof time, ", %.2f s\n", seconds);
    line += time;
    std::fputs(line.c_str(), stdout);
    // Flushed so that the line appears before the next report's progress.
    std::fflush(stdout);
}

// The picture of every query with hits, after its tables (--graphics).
std::uint8_t writeGraphics(const std::string& textFile, const std::string& report, const CommandLine& line)
{
#ifdef SQ_CLI_GRAPHICS
    // Without SQ_CLI_GRAPHICS the request fails with an error and 1.
    return WriteReportGraphics(textFile, CsvBaseName(report, line), line);
#else
    (void)textFile;
    ShowErrorMessage(3, "", BatchOrigin, "--graphics: this build of " + report + " has no graphic renderer");
    return 1;
#endif
}

std::uint8_t parseText(const std::string& textFile, const std::string& report, const CommandLine& line,
                       bool showProgress, OutputTable* output)
{
    const auto start = std::chrono::steady_clock::now();
    const std::string shown = ShownReportName(report);
    // Standard input is labelled with its shown name; a file only by its name without folders.
    TerminalProgress progress(report == "-" ? shown : std::filesystem::path(report).filename().string());
    // Export path: graphics run only when the export answered 0.
    if (!line.format.empty()) {
        const ReportNames names{shown, CsvBaseName(report, line)};
        ParseProgress* shownProgress = showProgress ? &progress : nullptr;
        std::uint8_t exported = output != nullptr ? output->add(textFile, names, shownProgress)
                                                  : ParseAndExport(textFile, names, line, shownProgress);
        progress.finish();
        if (exported == 0 && line.graphics)
            exported = writeGraphics(textFile, report, line);
        return exported;
    }
    // CSV path: a failed parse answers 1 without a summary; the time reported covers the parse
    // from the start of this function.
    ParseRecord record;
    const Expected<ParseTally> tally =
        ParseReport(textFile, ParseOptionsOf(line), record, ReportNames{shown, CsvBaseName(report, line)},
                    showProgress ? &progress : nullptr);
    progress.finish();
    if (!tally)
        return 1;
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (!line.quiet)
        printSummary(shown, *tally, seconds.count());
    return line.graphics ? writeGraphics(textFile, report, line) : 0;
}

// The files of an earlier run, when --force allows removing them.
std::uint8_t removeEarlierFiles(const std::string& report, const CommandLine& line)
{
    // Only CSV runs with --force remove anything; export runs leave files alone.
    if (!line.force || !line.format.empty())
        return 0;
    if (const auto removed = RemoveCsvFiles(FindCsvFiles(CsvBaseName(report, line))); !removed) {
        ShowErrorMessage(4, std::to_string(removed.error().code), BatchOrigin, removed.error().message);
        return 1;
    }
    return 0;
}

std::uint8_t parseHtml(const std::string& source, const std::string& report, const CommandLine& line,
                       bool showProgress, OutputTable* output)
{
    // TMPDIR is used when set and not empty, otherwise /tmp.
    const char* dir = std::getenv("TMPDIR");
    HtmlTextCopy textCopy;
    if (const auto written = textCopy.writeInFolder(source, dir != nullptr && *dir != '\0' ? dir : "/tmp");
        !written) {
        ShowErrorMessage(4, std::to_string(written.error().code), BatchOrigin, written.error().message);
        return 1;
    }
    // textCopy lives until parseText returns, so its path stays valid throughout the parse.
    return parseText(textCopy.path(), report, line, showProgress, output);
}

std::uint8_t parseReport(const std::string& report, const std::string& source, const CommandLine& line,
                         bool showProgress, OutputTable* output)
{
    // A failed removal stops the report before any parse.
    if (removeEarlierFiles(report, line) != 0)
        return 1;
    // An XML report is read as it is, whatever its name says.
    if (!IsHtmlReportName(report) || IsXmlReportFile(source))
        return parseText(source, report, line, showProgress, output);
    // The reduction reads the whole file: a device or a pipe is refused before it.
    struct stat status;
    // A failing stat does not refuse here; the name passes on to parseHtml.
    if (::stat(source.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        ShowErrorMessage(7, "Not a regular file", BatchOrigin, "File: " + report);
        return 1;
    }
    return parseHtml(source, report, line, showProgress, output);
}

// Whether the outputs of a report may go beside it: a regular file in an ordinary folder (not
// a name under /dev or /proc, such as /dev/stdin, whose folder is no place for our files).
bool writableBeside(const std::string& report)
{
    namespace fs = std::filesystem;
    std::error_code failure;
    // The error_code overload turns a missing or special file into false instead of throwing.
    if (report == "-" || !fs::is_regular_file(report, failure))
        return false;
    const fs::path parent = fs::path(report).parent_path();
    // A report with no folder, such as "r.txt", checks ".".
    const std::string folder =
        fs::weakly_canonical(fs::absolute(parent.empty() ? "." : parent), failure).string();
    // The appended "/" keeps a folder such as "/device" from matching "/dev".
    for (const std::string_view system : {"/dev", "/proc", "/sys"})
        if (folder == system || folder.starts_with(std::string(system) + "/"))
            return false;
    return true;
}

// A table that does not fit in memory ends its report with the catalogue's message; the files
// under way are removed as the stack unwinds.
std::uint8_t reportOutOfMemory(const std::string& report, const CommandLine& line)
{
    // Ends the progress line first so the message does not share it.
    TerminalProgress::EndLine();
    ShowErrorMessage(7, "Out of Memory, increase your swap file size", BatchOrigin,
                     "File: " + ShownReportName(report) + "\nThere was not enough memory to " +
                         (line.format.empty() ? "parse this report; its unfinished file was removed."
                                              : "hold its table; no file was written for it."));
    return 1;
}

} // namespace

std::string ShownReportName(const std::string& report)
{
    return report == "-" ? StandardInputName : report;
}

std::string CsvBaseName(const std::string& report, const CommandLine& line)
{
    // With an output folder "o", "-" gives "o/stdin"; outside it the whole report path serves as
    // the base when the folder is usable, otherwise the bare name in the working folder.
    const std::string name = report == "-" ? "stdin" : std::filesystem::path(report).filename().string();
    if (!line.outDir.empty())
        return (std::filesystem::path(line.outDir) / name).string();
    return writableBeside(report) ? report : name;
}

std::uint8_t ParseOneReport(const std::string& report, const std::string& source, const CommandLine& line,
                            bool showProgress, OutputTable* output)
{
    // Only bad_alloc is caught; any other exception passes to the caller.
    try {
        return parseReport(report, source, line, showProgress, output);
    } catch (const std::bad_alloc&) {
        return reportOutOfMemory(report, line);
    }
}

} // namespace sq
