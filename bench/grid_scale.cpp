// Measures the results table on synthetic rows shaped like a BLASTN parse: loading, sorting
// by a number and by a text, a comparison filter and grouping by Query, for 10,000 and
// 1,000,000 rows. Prints one "name: value" line per figure.

#include "core/grid/gridtable.h"
#include "core/grid/sortandgroup.h"

#include <array>
#include <chrono>
#include <cstdio>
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
    static constexpr std::string_view Bases = "ACGT";
    std::string text(length, 'A');
    for (char& c : text)
        c = Bases[random() % 4];
    return text;
}

// The cells of one synthetic HSP row; the report would hold about the same text.
std::vector<std::string> makeRow(std::mt19937& random, std::size_t id)
{
    const std::size_t query = id / 1000;
    const std::size_t length = 60 + random() % 60;
    const int bits = 40 + static_cast<int>(random() % 160);
    const std::string qs = sequence(random, length);
    const std::string ss = sequence(random, length);
    std::string consensus(length, '|');
    const std::string position = std::to_string(1 + random() % 900) + "-" + std::to_string(length + 900);
    std::string alignment = "Query  1    " + qs + "  " + std::to_string(length) + "\r\n            " +
                            consensus + "\r\nSbjct  1    " + ss + "  " + std::to_string(length);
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

void measure(std::size_t rows)
{
    std::mt19937 random(42);
    sq::GridTable grid(Captions);
    grid.reserveRows(rows);
    double loadSeconds = 0;
    std::size_t textBytes = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        const std::vector<std::string> cells = makeRow(random, i);
        for (const std::string& cell : cells)
            textBytes += cell.size();
        const auto start = Clock::now();
        grid.appendRow(std::span<const std::string>(cells));
        loadSeconds += seconds(start);
    }
    std::printf("rows: %zu\n", rows);
    std::printf("text_mb: %.1f\n", static_cast<double>(textBytes) / 1e6);
    std::printf("load_s: %.3f\n", loadSeconds);

    auto start = Clock::now();
    sq::LoadSortMode = 1;
    const std::size_t groups = sq::SortAndGroup(grid, "Query");
    std::printf("group_s: %.3f\n", seconds(start));
    std::printf("groups: %zu\n", groups);

    start = Clock::now();
    grid.clearSortKeys();
    grid.addSortKey(grid.findColumn("Score"), false);
    grid.sort();
    grid.renumberShownRows();
    std::printf("sort_number_s: %.3f\n", seconds(start));

    start = Clock::now();
    grid.clearSortKeys();
    grid.addSortKey(grid.findColumn("Subject"), true);
    grid.sort();
    grid.renumberShownRows();
    std::printf("sort_text_s: %.3f\n", seconds(start));

    start = Clock::now();
    grid.applyFilter(grid.findColumn("Identities %"), ">90 & <99");
    grid.renumberShownRows();
    std::printf("filter_s: %.3f\n", seconds(start));
    std::printf("filter_shown: %zu\n", grid.shownRowCount());

    start = Clock::now();
    grid.removeFilter();
    grid.renumberShownRows();
    std::printf("unfilter_s: %.3f\n", seconds(start));
}

} // namespace

int main()
{
    measure(10'000);
    measure(1'000'000);
    std::printf("peak_rss_mb: %.1f\n", static_cast<double>(peakRssKb()) / 1024.0);
    return 0;
}
