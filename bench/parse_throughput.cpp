// Parses one report in memory (or into CSV files with --csv) and prints the time taken and
// the rows kept, one "name: value" line each. Run by bench/parse_throughput.sh.

#include "core/base/formats.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/parsedriver.h"
#include "core/parser/records.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sq_bench_parse_throughput REPORT [--csv OUTBASE]\n");
        return 2;
    }
    const std::string report = argv[1];
    const bool csv = argc >= 4 && std::strcmp(argv[2], "--csv") == 0;
    const std::string base = csv ? argv[3] : std::string();
    sq::InitFormats();
    sq::SetColumnKeywords();
    const auto start = std::chrono::steady_clock::now();
    sq::ParseOptions options;
    options.conditions = "LIEF";
    options.cutoffIdentities = 60;
    options.cutoffPositives = 60;
    options.csvMode = csv ? sq::CsvMode::Comma : sq::CsvMode::None;
    options.regionalConversion = true;
    sq::ParseRecord record;
    const int result = sq::ParseReport(report, options, record, sq::ReportNames{{}, base}) ? 0 : 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double megabytes = static_cast<double>(std::filesystem::file_size(report)) / 1e6;
    std::size_t rows = 0;
    if (result == 0 && !record.Rows.empty())
        rows = record.Rows.size() - 1;
    std::printf("%s_result: %d\n", csv ? "csv" : "memory", result);
    std::printf("%s_seconds: %.3f\n", csv ? "csv" : "memory", seconds);
    std::printf("%s_mb_per_s: %.1f\n", csv ? "csv" : "memory", megabytes / seconds);
    if (!csv)
        std::printf("memory_rows: %zu\n", rows);
    // The rows are not freed one by one: the run ends here.
    std::fflush(stdout);
    std::_Exit(result);
}
