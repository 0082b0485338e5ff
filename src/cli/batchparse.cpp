#include "batchparse.h"

#include "tableexport.h"
#ifdef SQ_CLI_GRAPHICS
#include "graphicsexport.h"
#endif
#include "terminalprogress.h"

#include "core/parser/blastalgorithms.h"
#include "core/parser/htmlreport.h"
#include "core/shell/messages.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace sq {

namespace {

constexpr std::string_view BatchOrigin = "ParseOneReport (sequora-parse)";

std::string csvBaseName(const std::string& report, const CommandLine& line)
{
    if (line.outDir.empty())
        return report;
    return (std::filesystem::path(line.outDir) / std::filesystem::path(report).filename()).string();
}

// A new empty file in the temporary folder for an HTML report's text.
std::string makeTemporaryTextFile()
{
    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/sequora-XXXXXX.txt";
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0)
        return {};
    ::close(fd);
    return name;
}

// The picture of every query with hits, after its tables (--graphics).
std::uint8_t writeGraphics(const std::string& textFile, const std::string& report, const CommandLine& line)
{
#ifdef SQ_CLI_GRAPHICS
    return WriteReportGraphics(textFile, csvBaseName(report, line), line);
#else
    (void)textFile;
    ShowErrorMessage(3, "", BatchOrigin, "--graphics: this build of " + report + " has no graphic renderer");
    return 1;
#endif
}

std::uint8_t parseText(const std::string& textFile, const std::string& report, const CommandLine& line,
                       bool showProgress)
{
    TerminalProgress progress(std::filesystem::path(report).filename().string());
    std::uint8_t result = 0;
    if (!line.format.empty()) {
        result =
            ParseAndExport(textFile, csvBaseName(report, line), line, showProgress ? &progress : nullptr);
    } else {
        result = ParseBlastReport(textFile, line.conditions, showProgress ? &progress : nullptr,
                                  line.cutoffIdentities, line.cutoffPositives, line.separator == ';' ? 2 : 1,
                                  line.showRepeatedQueries ? 1 : 0, line.extractAccessions ? 1 : 0,
                                  line.regionalConversion ? 1 : 0, csvBaseName(report, line));
    }
    progress.finish();
    if (result == 0 && line.graphics)
        result = writeGraphics(textFile, report, line);
    return result;
}

} // namespace

std::uint8_t ParseOneReport(const std::string& report, const CommandLine& line, bool showProgress)
{
    if (!IsHtmlReportName(report))
        return parseText(report, report, line, showProgress);
    const std::string textFile = makeTemporaryTextFile();
    if (textFile.empty()) {
        ShowErrorMessage(4, std::to_string(errno), BatchOrigin, "Rewrite: temporary text of " + report);
        return 1;
    }
    std::uint8_t result = 1;
    if (const auto written = WriteHtmlReportText(report, textFile); !written)
        ShowErrorMessage(4, std::to_string(written.error().code), BatchOrigin, written.error().message);
    else
        result = parseText(textFile, report, line, showProgress);
    std::error_code ignored;
    std::filesystem::remove(textFile, ignored);
    return result;
}

} // namespace sq
