// Measures the table writers on a synthetic results grid shaped like a BLASTN parse, grouped by
// Query as a freshly loaded grid is: builds the grid, then writes it once in each format.
// Prints one "name: value" line per figure: rows, grid_rss_mb (resident memory the grid added),
// <format>_s and <format>_cpu_s (wall-clock and processor seconds of each write; the machine
// may be shared), <format>_peak_rss_mb (the process's peak while writing), peak_rss_mb (the
// highest of them), export_added_pct (what the writers added to the grid's memory at most) and
// text_export_added_pct (the same for the text formats alone). The .xlsx writer keeps its
// worksheet in a temporary file until it zips it into the workbook: its file is written once,
// at the end.
//
// Usage: sq_bench_export_scale ROWS FOLDER   (the files are written into FOLDER and deleted)

#include "core/export/gridsource.h"
#include "core/export/tablewriters.h"
#include "core/grid/gridtable.h"
#include "core/grid/sortandgroup.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> Captions = {"Query",
                                           "Query Accnum",
                                           "Subject",
                                           "Subject Accnum",
                                           "Score",
                                           "Score Text",
                                           "Expect",
                                           "Identities %",
                                           "Identities Text",
                                           "Gaps %",
                                           "Gaps Text",
                                           "Strand",
                                           "Length Query",
                                           "Length Subject",
                                           "Position Query",
                                           "Position Subject",
                                           "Query Aligned Sequence",
                                           "Consensus Aligned Sequence",
                                           "Subject Aligned Sequence",
                                           "Warnings",
                                           "Blast_ID"};

// A figure of /proc/self/status in kB (VmRSS, VmHWM).
long statusKb(const char* name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name, 0) == 0)
            return std::stol(line.substr(std::string(name).size()));
    return -1;
}

double mb(long kb)
{
    return static_cast<double>(kb) / 1024.0;
}

// Resets the peak resident memory to the current one, so the next VmHWM is the export's.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::string sequence(std::mt19937& random, std::size_t length)
{
    static constexpr std::string_view Bases = "ACGT";
    std::string text(length, 'A');
    for (char& c : text)
        c = Bases[random() % 4];
    return text;
}

std::vector<std::string> makeRow(std::mt19937& random, std::size_t id)
{
    const std::size_t query = id / 1000;
    const std::size_t length = 60 + random() % 60;
    const int bits = 40 + static_cast<int>(random() % 160);
    const std::string position = std::to_string(1 + random() % 900) + "-" + std::to_string(length + 900);
    return {"query_" + std::to_string(query) + " synthetic read of the benchmark",
            "QRY" + std::to_string(query),
            "gi|" + std::to_string(100000 + random() % 900000) + "|ref|NC_" +
                std::to_string(random() % 99999) + ".1| Synthetic organism chromosome " +
                std::to_string(random() % 20),
            "NC_" + std::to_string(random() % 99999),
            std::to_string(bits) + ".3",
            std::to_string(bits) + ".3 bits (" + std::to_string(bits * 2) + ")",
            std::to_string(1 + random() % 9) + "e-" + std::to_string(random() % 60),
            std::to_string(80 + random() % 21),
            std::to_string(length - 3) + "/" + std::to_string(length) + " (95%)",
            "0",
            "0/" + std::to_string(length) + " (0%)",
            random() % 2 ? "Plus / Plus" : "Plus / Minus",
            std::to_string(length + 900),
            std::to_string(10000 + random() % 90000),
            position,
            position,
            sequence(random, length),
            std::string(length, '|'),
            sequence(random, length),
            "",
            std::to_string(id + 1)};
}

sq::GridTable makeGrid(std::size_t rows)
{
    std::mt19937 random(42);
    sq::GridTable grid(Captions);
    grid.reserveRows(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        const std::vector<std::string> cells = makeRow(random, i);
        grid.appendRow(std::span<const std::string>(cells));
    }
    sq::SortAndGroup(grid, "Query", 7, sq::ExtraSortKeys::ExpectThenScore);
    return grid;
}

// What reading the source alone costs (one pass over every cell), apart from the writers.
void sourceFigures(const sq::TableSource& source)
{
    const auto pass = [&source](const char* name, auto readCell) {
        const auto start = Clock::now();
        std::size_t sum = 0;
        for (std::size_t row = 0; row < source.rowCount(); ++row)
            for (int column = 0; column < source.columnCount(); ++column)
                sum += readCell(row, column);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("%s_s: %.2f\n", name, seconds + static_cast<double>(sum % 2) * 1e-9);
    };
    std::string scratch;
    pass("source_texts",
         [&](std::size_t row, int column) { return source.text(row, column, scratch).size(); });
    pass("source_numbers", [&](std::size_t row, int column) {
        return static_cast<std::size_t>(source.number(row, column).has_value());
    });
    pass("source_looks", [&](std::size_t row, int column) {
        return static_cast<std::size_t>(source.look(row, column).background.red);
    });
}

struct Format
{
    const char* name;
    sq::TableFormat format;
    const char* extension;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ROWS FOLDER\n", argv[0]);
        return 2;
    }
    const std::size_t rows = std::strtoul(argv[1], nullptr, 10);
    const std::string folder = argv[2];
    const long before = statusKb("VmRSS:");
    const sq::GridTable grid = makeGrid(rows);
    const long gridKb = statusKb("VmRSS:") - before;
    std::printf("rows: %zu\ngrid_rss_mb: %.1f\n", rows, mb(gridKb));

    sq::GridSourceOptions options;
    options.captionLook.background = sq::Rgb{212, 208, 200};
    options.rowNumberLook.background = sq::Rgb{212, 208, 200};
    options.rowNumberLook.horizontal = sq::HorizontalAlign::Right;
    const Format formats[] = {
        {"txt", sq::TableFormat::Text, "txt"},   {"csv", sq::TableFormat::CsvComma, "csv"},
        {"xls", sq::TableFormat::Xls, "xls"},    {"xls_enhanced", sq::TableFormat::XlsEnhanced, "xls"},
        {"html", sq::TableFormat::Html, "html"}, {"xml", sq::TableFormat::Xml, "xml"},
        {"xlsx", sq::TableFormat::Xlsx, "xlsx"}, {"xlsx_enhanced", sq::TableFormat::XlsxEnhanced, "xlsx"}};
    sourceFigures(sq::GridTableSource(grid, options));
    long peakKb = 0;
    long textPeakKb = 0; // the text formats alone (the workbooks keep tables of their own)
    for (const Format& format : formats) {
        const std::string path = folder + "/export." + format.extension;
        resetPeak();
        const auto start = Clock::now();
        const std::clock_t cpu = std::clock();
        const auto written = sq::WriteTable(format.format, sq::GridTableSource(grid, options), path);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const long formatPeak = statusKb("VmHWM:");
        peakKb = std::max(peakKb, formatPeak);
        if (format.format != sq::TableFormat::Xls && format.format != sq::TableFormat::XlsEnhanced &&
            format.format != sq::TableFormat::Xlsx && format.format != sq::TableFormat::XlsxEnhanced)
            textPeakKb = std::max(textPeakKb, formatPeak);
        if (!written) {
            std::printf("%s_failed: %s\n", format.name, written.error().message.c_str());
            continue;
        }
        const double cpuSeconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
        std::printf("%s_s: %.2f\n%s_cpu_s: %.2f\n%s_peak_rss_mb: %.1f\n", format.name, seconds, format.name,
                    cpuSeconds, format.name, mb(formatPeak));
        std::remove(path.c_str());
    }
    std::printf("peak_rss_mb: %.1f\n", mb(peakKb));
    const auto addedPct = [&](long peak) {
        return gridKb > 0 ? 100.0 * static_cast<double>(peak - before - gridKb) / static_cast<double>(gridKb)
                          : 0.0;
    };
    std::printf("export_added_pct: %.1f\ntext_export_added_pct: %.1f\n", addedPct(peakKb),
                addedPct(textPeakKb));
    return 0;
}
