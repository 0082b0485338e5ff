#include "batchparse.h"

#include "tableexport.h"
#ifdef SQ_CLI_GRAPHICS
#include "graphicsexport.h"
#endif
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

constexpr std::string_view BatchOrigin = "ParseOneReport (cli/batchparse.cpp)";

void printSummary(const std::string& report, const ParseTally& tally, double seconds)
{
    std::string line = report + (tally.cutOff ? " (cut off)" : "") + ": " + std::to_string(tally.queries) +
                       (tally.queries == 1 ? " query, " : " queries, ");
    if (tally.csvFiles.empty())
        line += "no row kept, no file written";
    else
        line += std::to_string(tally.rows) + (tally.rows == 1 ? " row in " : " rows in ") +
                DescribeCsvFiles(tally.csvFiles);
    char time[32];
    std::snprintf(time, sizeof time, ", %.2f s\n", seconds);
    line += time;
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

// The picture of every query with hits, after its tables (--graphics).
std::uint8_t writeGraphics(const std::string& textFile, const std::string& report, const CommandLine& line)
{
#ifdef SQ_CLI_GRAPHICS
    return WriteReportGraphics(textFile, CsvBaseName(report, line), line);
#else
    (void)textFile;
    ShowErrorMessage(3, "", BatchOrigin, "--graphics: this build of " + report + " has no graphic renderer");
    return 1;
#endif
}

std::uint8_t parseText(const std::string& textFile, const std::string& report, const CommandLine& line,
                       bool showProgress)
{
    const auto start = std::chrono::steady_clock::now();
    TerminalProgress progress(std::filesystem::path(report).filename().string());
    if (!line.format.empty()) {
        std::uint8_t exported =
            ParseAndExport(textFile, CsvBaseName(report, line), line, showProgress ? &progress : nullptr);
        progress.finish();
        if (exported == 0 && line.graphics)
            exported = writeGraphics(textFile, report, line);
        return exported;
    }
    ParseRecord record;
    const Expected<ParseTally> tally =
        ParseReport(textFile, ParseOptionsOf(line), record, ReportNames{report, CsvBaseName(report, line)},
                    showProgress ? &progress : nullptr);
    progress.finish();
    if (!tally)
        return 1;
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (!line.quiet)
        printSummary(report, *tally, seconds.count());
    return line.graphics ? writeGraphics(textFile, report, line) : 0;
}

// The files of an earlier run, when --force allows removing them.
std::uint8_t removeEarlierFiles(const std::string& report, const CommandLine& line)
{
    if (!line.force || !line.format.empty())
        return 0;
    if (const auto removed = RemoveCsvFiles(FindCsvFiles(CsvBaseName(report, line))); !removed) {
        ShowErrorMessage(4, std::to_string(removed.error().code), BatchOrigin, removed.error().message);
        return 1;
    }
    return 0;
}

std::uint8_t parseHtml(const std::string& report, const CommandLine& line, bool showProgress)
{
    const char* dir = std::getenv("TMPDIR");
    HtmlTextCopy textCopy;
    if (const auto written = textCopy.writeInFolder(report, dir != nullptr && *dir != '\0' ? dir : "/tmp");
        !written) {
        ShowErrorMessage(4, std::to_string(written.error().code), BatchOrigin, written.error().message);
        return 1;
    }
    return parseText(textCopy.path(), report, line, showProgress);
}

std::uint8_t parseReport(const std::string& report, const CommandLine& line, bool showProgress)
{
    if (removeEarlierFiles(report, line) != 0)
        return 1;
    // An XML report is read as it is, whatever its name says.
    if (!IsHtmlReportName(report) || IsXmlReportFile(report))
        return parseText(report, report, line, showProgress);
    // The reduction reads the whole file: a device or a pipe is refused before it.
    struct stat status;
    if (::stat(report.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        ShowErrorMessage(7, "Not a regular file", BatchOrigin, "File: " + report);
        return 1;
    }
    return parseHtml(report, line, showProgress);
}

// A table that does not fit in memory ends its report with the catalogue's message; the files
// under way are removed as the stack unwinds.
std::uint8_t reportOutOfMemory(const std::string& report, const CommandLine& line)
{
    TerminalProgress::EndLine();
    ShowErrorMessage(7, "Out of Memory, increase your swap file size", BatchOrigin,
                     "File: " + report + "\nThere was not enough memory to " +
                         (line.format.empty() ? "parse this report; its unfinished file was removed."
                                              : "hold its table; no file was written for it."));
    return 1;
}

} // namespace

std::string CsvBaseName(const std::string& report, const CommandLine& line)
{
    if (line.outDir.empty())
        return report;
    return (std::filesystem::path(line.outDir) / std::filesystem::path(report).filename()).string();
}

std::uint8_t ParseOneReport(const std::string& report, const CommandLine& line, bool showProgress)
{
    try {
        return parseReport(report, line, showProgress);
    } catch (const std::bad_alloc&) {
        return reportOutOfMemory(report, line);
    }
}

} // namespace sq
