// Measures the results table on synthetic rows shaped like a BLASTN parse: loading, sorting
// by a number and by a text, a comparison filter and grouping by Query, for 10,000 and
// 1,000,000 rows. Prints one "name: value" line per figure.

#include "core/grid/gridfind.h"
#include "core/grid/gridtable.h"
#include "core/grid/sortandgroup.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The columns in the order that makeRow fills them, 22 in all. Besides the three aligned-sequence
// columns there is a separate "Alignment" column, so any caption added or moved here must be added
// or moved in makeRow's list as well.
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
                                           "Alignment",
                                           "Query Aligned Sequence",
                                           "Consensus Aligned Sequence",
                                           "Subject Aligned Sequence",
                                           "Warnings",
                                           "Blast_ID"};

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Reads the process's peak resident memory as the number after the six-character "VmHWM:" prefix.
// std::stol skips the leading spaces and stops at " kB". The result is -1 when the line is absent.
// Nothing here resets the peak, so the single figure in main is the highest over both runs.
long peakRssKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

std::string sequence(std::mt19937& random, std::size_t length)
{
    // Each character is one of the four bases, picked with random() % 4, which gives an index from
    // 0 to 3.
    static constexpr std::string_view Bases = "ACGT";
    std::string text(length, 'A');
    for (char& c : text)
        c = Bases[random() % 4];
    return text;
}

// The cells of one synthetic HSP row; the report would hold about the same text.
std::vector<std::string> makeRow(std::mt19937& random, std::size_t id)
{
    // Every 1,000 consecutive ids share one query, so 10,000 rows carry 10 distinct Query texts
    // and 1,000,000 rows carry 1,000.
    const std::size_t query = id / 1000;
    // The length runs from 60 to 119. It sets the sequence sizes, the Length Query value (length +
    // 900) and the end of each position.
    const std::size_t length = 60 + random() % 60;
    const int bits = 40 + static_cast<int>(random() % 160);
    const std::string qs = sequence(random, length);
    const std::string ss = sequence(random, length);
    std::string consensus(length, '|');
    const std::string position = std::to_string(1 + random() % 900) + "-" + std::to_string(length + 900);
    // This cell repeats both sequences and the consensus on three lines joined by "\r\n", so every
    // row holds its sequence text twice.
    std::string alignment = "Query  1    " + qs + "  " + std::to_string(length) + "\r\n            " +
                            consensus + "\r\nSbjct  1    " + ss + "  " + std::to_string(length);
    // The elements of a braced list are evaluated left to right. Each row therefore draws its
    // random numbers in a fixed order, and with the fixed seed every run builds the same rows.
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
            alignment,
            qs,
            consensus,
            ss,
            "",
            std::to_string(id + 1)};
}

// Runs one step and prints its wall-clock and processor seconds (the machine may be shared).
template <typename Step> void timed(const char* name, Step step)
{
    // Wall-clock and processor time are taken side by side. On a shared machine the wall figure
    // can grow while the processor figure stays steady.
    const auto start = Clock::now();
    const std::clock_t cpu = std::clock();
    step();
    const double cpuSeconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    std::printf("%s_s: %.3f\n%s_cpu_s: %.3f\n", name, seconds(start), name, cpuSeconds);
}

void sortBy(sq::GridTable& grid, const char* caption, bool ascending)
{
    // Earlier keys are cleared so that the named column is the only sort key. Each timed sort also
    // includes renumbering the shown rows.
    grid.clearSortKeys();
    grid.addSortKey(grid.findColumn(caption), ascending);
    grid.sort();
    grid.renumberShownRows();
}

void measure(std::size_t rows)
{
    // The same seed is used on every call, so the 10,000-row table is identical to the first
    // 10,000 rows of the million-row table.
    std::mt19937 random(42);
    sq::GridTable grid(Captions);
    grid.reserveRows(rows);
    // Rows are made in chunks, outside the clocks, then appended as the loader appends them.
    constexpr std::size_t Chunk = 10'000;
    double loadSeconds = 0;
    double loadCpuSeconds = 0;
    std::size_t textBytes = 0;
    std::vector<std::vector<std::string>> chunk;
    // Only appendRow sits inside the clocks. Making the rows and summing their bytes into text_mb
    // happen outside, and std::min shortens the last chunk when rows is not a multiple of Chunk.
    for (std::size_t first = 0; first < rows; first += Chunk) {
        chunk.clear();
        for (std::size_t i = first; i < std::min(rows, first + Chunk); ++i) {
            chunk.push_back(makeRow(random, i));
            for (const std::string& cell : chunk.back())
                textBytes += cell.size();
        }
        const auto start = Clock::now();
        const std::clock_t cpu = std::clock();
        for (const std::vector<std::string>& cells : chunk)
            grid.appendRow(std::span<const std::string>(cells));
        loadCpuSeconds += static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
        loadSeconds += seconds(start);
    }
    std::printf("rows: %zu\n", rows);
    std::printf("text_mb: %.1f\n", static_cast<double>(textBytes) / 1e6);
    std::printf("load_s: %.3f\nload_cpu_s: %.3f\n", loadSeconds, loadCpuSeconds);
    std::printf("table_mb: %.1f\n", static_cast<double>(grid.memoryBytes()) / 1e6);

    // The steps run in a fixed order on one table: group, then two sorts, then the filter and its
    // removal. Each step starts from the order the previous one left.
    std::size_t groups = 0;
    timed("group", [&] { groups = sq::SortAndGroup(grid, "Query", sq::ExtraSortKeys::ExpectThenScore); });
    std::printf("groups: %zu\n", groups);
    timed("sort_number", [&] { sortBy(grid, "Score", false); });
    timed("sort_text", [&] { sortBy(grid, "Subject", true); });
    timed("filter", [&] {
        // Identities % holds 80 to 100, so this filter keeps the values 91 to 98.
        grid.applyFilter(grid.findColumn("Identities %"), ">90 & <99");
        grid.renumberShownRows();
    });
    std::printf("filter_shown: %zu\n", grid.shownRowCount());
    timed("unfilter", [&] {
        grid.removeFilter();
        grid.renumberShownRows();
    });
    // A search that visits every cell: the text is in none of them.
    timed("find_all_cells", [&] {
        // The searched text occurs in no cell, so the whole grid is visited and find_found should
        // print 0.
        const auto found = sq::FindInGrid(grid, "no such text", sq::GridFindOptions{}, std::nullopt);
        std::printf("find_found: %d\n", found ? 1 : 0);
    });
}

} // namespace

int main()
{
    measure(10'000);
    measure(1'000'000);
    std::printf("peak_rss_mb: %.1f\n", static_cast<double>(peakRssKb()) / 1024.0);
    return 0;
}
