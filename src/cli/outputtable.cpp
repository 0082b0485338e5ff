/*
 * Collects the parsed table of each report for -o and writes all of them as one file once every
 * report has been read. add parses a report into a grid and keeps it under the report's file name.
 * write picks a named file or standard output, and after success prints a summary on standard
 * error unless quiet is set. Standard output is fed through a temporary file, so the whole table
 * is written there before any byte is sent.
 */
#include "outputtable.h"

#include "mergedtable.h"
#include "tableexport.h"

#include "core/base/messages.h"
#include "core/export/gridsource.h"
#include "core/export/tablewriters.h"
#include "core/parser/parsedriver.h"
#include "core/parser/records.h"
#include "core/platform/pendingfiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace sq {

namespace {

constexpr std::string_view OutputOrigin = "OutputTable::write (cli/outputtable.cpp)";

// Sends a complete file to standard output: 0, or the error number.
int sendToStandardOutput(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // EIO stands in when open failed without setting errno.
    if (fd < 0)
        return errno != 0 ? errno : EIO;
    std::vector<char> buffer(std::size_t{1} << 20);
    int error = 0;
    while (error == 0) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        // A read of 0 is the end of the file and ends the copy without error.
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        // write may take only part of the chunk, so it is repeated until the chunk is done. A
        // write of 0 bytes counts as EIO.
        for (ssize_t done = 0; done < got && error == 0;) {
            const ssize_t put =
                ::write(STDOUT_FILENO, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                error = put < 0 ? errno : EIO;
            else
                done += put;
        }
    }
    ::close(fd);
    return error;
}

} // namespace

OutputTable::OutputTable(const CommandLine& line) : m_line(line)
{
}

OutputTable::~OutputTable() = default;

std::string OutputTable::shownName() const
{
    return m_line.output == "-" ? "standard output" : m_line.output;
}

std::uint8_t OutputTable::add(const std::string& textFile, const ReportNames& names, ParseProgress* progress)
{
    ParseRecord record;
    std::unique_ptr<GridTable> grid = ParseToGrid(textFile, names, m_line, progress, record);
    if (grid == nullptr)
        return 1;
    // The "Report" column names the report by its file name.
    const std::string name = std::filesystem::path(names.shownName).filename().string();
    // Only the file name part is kept: "/data/run1.txt" gives "run1.txt". When there is no file
    // name part, the whole shown name is used.
    m_tables.emplace_back(name.empty() ? names.shownName : name, std::move(grid));
    return 0;
}

bool OutputTable::writeTo(const std::string& path)
{
    const std::optional<TableFormat> format = TableFormatNamed(m_line.format);
    // A format name that is not a table format goes to WriteFastaOf with the first kept table
    // only. With no tables this succeeds without writing.
    if (!format)
        return m_tables.empty() || WriteFastaOf(*m_tables.front().second, path);
    std::vector<MergedTableSource::Part> parts;
    for (const auto& [report, grid] : m_tables)
        parts.emplace_back(report, std::make_unique<GridTableSource>(*grid, ResultsGridLooks()));
    // The report column is chosen by the number of reports on the command line, not by the number
    // of tables kept.
    const MergedTableSource merged(std::move(parts), m_line.reports.size() > 1);
    if (const auto written = WriteTable(*format, merged, path); !written) {
        ShowErrorMessage(10, TableStepName(*format), OutputOrigin, written.error().message);
        return false;
    }
    return true;
}

bool OutputTable::writeToStandardOutput()
{
    const char* dir = std::getenv("TMPDIR");
    // TMPDIR is used when it is set and not empty, else /tmp. mkstemp fills in the XXXXXX.
    std::string name = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/sequora-table-XXXXXX";
    int slot = -1;
    {
        // Created and remembered together, so an interruption never leaves it behind.
        const PendingFiles::Hold hold;
        const int fd = ::mkstemp(name.data());
        if (fd < 0) {
            ShowErrorMessage(4, std::to_string(errno), OutputOrigin, "Rewrite: " + name);
            return false;
        }
        ::close(fd);
        slot = PendingFiles::Add(name);
    }
    bool sent = writeTo(name);
    if (sent) {
        if (const int error = sendToStandardOutput(name); error != 0) {
            ShowErrorMessage(4, std::to_string(error), OutputOrigin,
                             std::string("Writing to standard output: ") + std::strerror(error));
            sent = false;
        }
    }
    ::unlink(name.c_str());
    PendingFiles::Release(slot);
    return sent;
}

std::uint8_t OutputTable::write(double seconds)
{
    // Either writer has already shown its failure.
    if (!(m_line.output == "-" ? writeToStandardOutput() : writeTo(m_line.output)))
        return 1;
    if (!m_line.quiet) {
        // The count sums rowCount of each kept grid.
        std::size_t rows = 0;
        for (const auto& table : m_tables)
            rows += table.second->rowCount();
        std::fprintf(stderr, "%s: %zu %s of %zu %s, %.2f s\n", shownName().c_str(), rows,
                     rows == 1 ? "row" : "rows", m_tables.size(), m_tables.size() == 1 ? "report" : "reports",
                     seconds);
    }
    return 0;
}

} // namespace sq
