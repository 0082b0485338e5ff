// The parse driver: checks that a file looks like a complete BLAST report (its line breaks, a
// database header near its start, final statistics near its end), then runs the scanner.

#include "core/parser/parsedriver.h"

#include "core/base/hooks.h"
#include "core/base/messages.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/completepart.h"
#include "core/parser/parsecontext.h"
#include "core/parser/xmlreport.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sq {

namespace {

constexpr std::string_view DriverOrigin = "ParseReport (parser/parsedriver.cpp)";
constexpr std::size_t CheckWindow = 15000;
// How far from the end of a cut-off report its last whole HSP is looked for.
constexpr std::size_t CutOffWindow = 1 << 20;
// The question whether to read the complete part of a cut-off report.
constexpr int CutOffQuestion = 40;

// Reads up to `size` bytes at offset; answers the error number of a failed read.
Expected<std::string> readWindow(int fd, std::int64_t offset, std::size_t size = CheckWindow)
{
    std::string window(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, window.data() + got, size - got,
                                  static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Failure{errno, {}};
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    window.resize(got);
    return window;
}

// Where the last unit of a report starts: a query header, a hit title or an alignment line.
std::size_t lastUnitStart(std::string_view tail)
{
    std::size_t last = 0;
    for (const std::string_view marker : {"\nQuery=", "\n>", "\nSbjct"})
        if (const std::size_t at = tail.rfind(marker); at != std::string_view::npos)
            last = std::max(last, at);
    return last;
}

// The lines after a query's Matrix line are its last figures ("Gap Penalties: ...", "S2: ...");
// anything else there, even part of a line, is the start of a next query that was cut off: its
// program line, reference, request id or query line.
bool onlyFiguresFollow(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        const bool blank = line.find_first_not_of(" \t\r") == std::string_view::npos;
        const bool nextQuery =
            line.starts_with("Reference") || line.starts_with("RID:") || line.starts_with("Query=");
        if (!blank && (nextQuery || line.find(':') == std::string_view::npos))
            return false;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return true;
}

// A finished report ends every query with its statistics: after its last alignment (or its last
// query, when that one found nothing) come the Lambda table and then the Matrix line, in both
// layouts. The older layout repeats these after every query, so finding them anywhere near the
// end is not enough: a report cut inside its last query still holds the previous query's.
bool closesWithStatistics(std::string_view tail)
{
    const std::size_t lambda = tail.find("\nLambda", lastUnitStart(tail));
    if (lambda == std::string_view::npos)
        return false;
    const std::size_t matrix = tail.find("\nMatrix:", lambda);
    if (matrix == std::string_view::npos)
        return false;
    const std::size_t matrixEnd = tail.find('\n', matrix + 1);
    return matrixEnd == std::string_view::npos || onlyFiguresFollow(tail.substr(matrixEnd + 1));
}

// What the head and tail checks found: where the text after the head's "Database:" line starts,
// whether the report closes with its final statistics, and whether it compares two sequences.
struct HeadAndTail
{
    std::int64_t headEnd = 0;
    bool complete = true;
    bool twoSequences = false;
};

// A report of two sequences compared (bl2seq, and BLAST+ releases given a subject sequence)
// names no database and lists no hits: the subject's title (">name", or BLAST+'s "Subject=")
// comes first, then an HSP's score line. Answers where the title starts, or npos.
std::size_t twoSequencesStart(std::string_view head)
{
    if (head.find("\nSequences producing significant alignments") != std::string_view::npos)
        return std::string_view::npos;
    std::size_t title = head.starts_with(">") || head.starts_with("Subject=") ? 0 : head.find("\n>");
    title = std::min(title, head.find("\nSubject="));
    if (title == std::string_view::npos || head.find(" Score =", title) == std::string_view::npos)
        return std::string_view::npos;
    return title;
}

// The head and tail checks: a "Database:" line near the start and final statistics near the end.
// A file that cannot be read, or has no "Database:" line, is a failure; a cut-off report is not.
Expected<HeadAndTail> checkHeadAndTail(const std::string& fileName, const std::string& shownName)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Failure{errno, "Could not open " + shownName};
    Expected<std::string> head = readWindow(fd, 0);
    Expected<std::string> tail = std::string();
    const std::size_t database = head ? head->find("\nDatabase:") : std::string::npos;
    const bool twoSequences = head && database == std::string::npos;
    const std::size_t p = twoSequences ? twoSequencesStart(*head) : database;
    if (p != std::string::npos) {
        const std::int64_t size = ::lseek(fd, 0, SEEK_END);
        // The window starts past the head's own "\nDa", so that match cannot count again.
        const std::int64_t start = std::max<std::int64_t>(size - static_cast<std::int64_t>(CheckWindow),
                                                          static_cast<std::int64_t>(p) + 3);
        tail = size < 0 ? Expected<std::string>(Failure{errno, {}}) : readWindow(fd, start);
    }
    int error = !head ? head.error().code : (!tail ? tail.error().code : 0);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return Failure{error, "Could not read " + shownName};
    if (p == std::string::npos)
        return Failure{0, "File: " + shownName, 7, "No Database found"};
    if (twoSequences)
        return HeadAndTail{static_cast<std::int64_t>(p), closesWithStatistics(*tail), true};
    return HeadAndTail{static_cast<std::int64_t>(p) + 3, closesWithStatistics(*tail)};
}

// Where the whole HSPs of a cut-off report end (-1: none found, or the file cannot be read);
// the search stays past the head's "Database:" line.
std::int64_t findCompletePart(const std::string& fileName, std::int64_t headEnd)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const std::int64_t size = ::lseek(fd, 0, SEEK_END);
    const std::int64_t start = std::max(size - static_cast<std::int64_t>(CutOffWindow), headEnd);
    const Expected<std::string> read =
        size < 0 ? Expected<std::string>(Failure{errno, {}}) : readWindow(fd, start, CutOffWindow);
    ::close(fd);
    if (!read)
        return -1;
    const std::string& tail = *read;
    // The older layout ends each query with its figures: a report cut in the first line of the
    // next query is whole up to that line.
    const std::size_t lastLine = tail.rfind('\n');
    if (lastLine != std::string::npos && lastLine + 1 < tail.size() &&
        closesWithStatistics(std::string_view(tail).substr(0, lastLine + 1)))
        return start + static_cast<std::int64_t>(lastLine) + 1;
    return CompletePartEnd(tail, start);
}

// A cut-off report is read up to the end of its whole HSPs when the caller allows it, or the
// user says so: answers where they end, or -1 when the parse stops here.
std::int64_t completePartToRead(const ParseContext& ctx, std::int64_t headEnd)
{
    const CutOffReports mode = ctx.options.cutOffReports;
    if (mode == CutOffReports::Refuse)
        return -1;
    const std::int64_t end = findCompletePart(ctx.fileName, headEnd);
    if (end < 0)
        return -1;
    if (mode == CutOffReports::Ask &&
        ShowErrorMessage(CutOffQuestion, "", DriverOrigin, "File: " + ctx.shownName) != 1)
        return -1;
    return end;
}

void emptyRecord(ParseRecord& record)
{
    std::vector<HspRow>().swap(record.Rows);
    for (QueryStatistics& statistic : record.Report.Statistics)
        std::vector<StatisticPair>().swap(statistic.pairs);
    std::vector<QueryStatistics>().swap(record.Report.Statistics);
}

// Reads the report with the scanner, or with the XML reader (xml), and completes its CSV files.
std::uint8_t runScan(ParseContext& ctx, bool xml)
{
    ctx.bytesRead = 0;
    std::uint8_t result = 1;
    if (xml) {
        result = ReadXmlReport(ctx);
    } else {
        if (const int error = ctx.report.open(ctx.fileName); error != 0)
            return ReportParseFailure(ctx, Failure{error, "Could not open " + ctx.shownName}, DriverOrigin);
        if (ctx.cutOff)
            ctx.report.limitTo(ctx.completeEnd);
        ctx.fileSize = ctx.report.fileSize();
        result = ScanReport(ctx);
    }
    // A CSV file that cannot be completed is a failed parse, not a success.
    if (result == 0 && ctx.csv.isOpen()) {
        if (const int error = ctx.csv.close(); error != 0) {
            const std::string note = DiscardCsvRun(ctx);
            result = ReportParseFailure(ctx, Failure{error, "Could not close " + ctx.csvFileName + note},
                                        DriverOrigin);
        } else {
            ctx.csvFilesDone.push_back(ctx.csvFileName);
        }
    }
    // Whatever ended a failed parse, none of its CSV files stays behind.
    if (result != 0)
        static_cast<void>(DiscardCsvRun(ctx));
    const int closeError = xml ? 0 : ctx.report.close();
    if (result != 0) {
        emptyRecord(*ctx.record);
        return 1;
    }
    if (closeError != 0)
        return ReportParseFailure(ctx, Failure{closeError, "Could not close " + ctx.shownName}, DriverOrigin);
    return result;
}

// A device or a pipe could be read for ever (/dev/zero has no line break): only files and
// folders (which fail at once) are opened.
bool isFileOrFolder(const std::string& fileName)
{
    struct stat status;
    return ::stat(fileName.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode);
}

// The checks of a text report before the scan: its line breaks, its head and its tail. Answers
// 1 when the parse stops here (the failure has been shown).
std::uint8_t checkTextReport(ParseContext& ctx)
{
    const Expected<std::string_view> lineBreak = DetectLineBreaks(ctx.fileName);
    if (!lineBreak)
        return ReportParseFailure(
            ctx, Failure{lineBreak.error().code, "Could not read the line breaks of " + ctx.shownName},
            DriverOrigin);
    ctx.lineBreak = *lineBreak;
    const Expected<HeadAndTail> checked = checkHeadAndTail(ctx.fileName, ctx.shownName);
    if (!checked)
        return ReportParseFailure(ctx, checked.error(), DriverOrigin);
    ctx.twoSequences = checked->twoSequences;
    if (checked->complete)
        return 0;
    Failure truncated{0, "File: " + ctx.shownName, 7, "The Output file seems to be truncated"};
    ShowFailure(truncated, DriverOrigin);
    ctx.completeEnd = completePartToRead(ctx, checked->headEnd);
    if (ctx.completeEnd < 0) {
        ctx.failure = std::move(truncated);
        return 1;
    }
    ctx.cutOff = true;
    return 0;
}

} // namespace

void ReleaseParseRecord(ParseRecord& record)
{
    emptyRecord(record);
    record.ParseState = -1;
}

Expected<std::string_view> DetectLineBreaks(const std::string& fileName)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Failure{errno, "Could not open " + fileName};
    char last = '\r';
    char block[4096];
    int error = 0;
    for (bool done = false; !done;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            break;
        }
        done = n == 0;
        for (ssize_t i = 0; i < n && !done; ++i) {
            last = block[i];
            done = last == '\r' || last == '\n';
        }
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return Failure{error, "Could not read the line breaks of " + fileName};
    return last == '\r' ? std::string_view("\r\n") : std::string_view("\n");
}

Expected<ParseTally> ParseReport(const std::string& fileName, const ParseOptions& options,
                                 ParseRecord& record, const ReportNames& names, ParseProgress* progress,
                                 ParsedRowSink* sink)
{
    ParseContext ctx;
    ctx.fileName = fileName;
    ctx.options = options;
    ctx.progress = progress;
    ctx.shownName = names.shownName.empty() ? fileName : names.shownName;
    ctx.csvBaseName = names.csvBaseName.empty() ? fileName : names.csvBaseName;
    ctx.rowSink = sink;
    ctx.record = &record;
    record = ParseRecord{};
    CheckMemory(ColumnKeywords.statistics.memoryThreshold);

    if (!isFileOrFolder(fileName)) {
        ReportParseFailure(ctx, Failure{0, "File: " + ctx.shownName, 7, "Not a regular file"}, DriverOrigin);
        return ctx.failure;
    }
    // An XML report, whatever its name, goes to the XML reader.
    const bool xml = IsXmlReportFile(fileName);
    if ((!xml && checkTextReport(ctx) != 0) || runScan(ctx, xml) != 0)
        return ctx.failure;
    return ParseTally{ctx.queriesRead, ctx.csvRowsWritten, ctx.csvFilesDone, ctx.cutOff};
}

} // namespace sq
