// Measures the Excel workbook writer on synthetic rows shaped like a BLAST table: 20 columns
// (row number, ten numbers, six texts drawn from pools of repeated names, three texts new in
// every row), written plain and with looks (a group colour every 7 rows). Prints one
// "name: value" line per figure: seconds of CPU time, peak resident memory, the file's size,
// the distinct texts kept. Peak memory is the process's, so the plain run goes first.
//
// Usage: sq_bench_xls_scale [ROWS] [DISTINCT_COLUMNS] [OUT_FILE]
//   ROWS              data rows (default 1000000)
//   DISTINCT_COLUMNS  how many of the text columns hold a new text in every row (0-3, default 3)

#include "core/export/xlsworkbook.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

class BlastLikeSource final : public sq::TableSource
{
public:
    BlastLikeSource(std::size_t rows, int distinctColumns) : m_rows(rows), m_distinct(distinctColumns)
    {
        std::mt19937 random(11);
        const std::size_t poolSizes[] = {1000, 1000, 5000, 5000, 50, 10};
        for (const std::size_t size : poolSizes) {
            std::vector<std::string> pool;
            for (std::size_t i = 0; i < size; ++i)
                pool.push_back("name " + std::to_string(random()) + " of a hit from the database " +
                               std::to_string(i));
            m_pools.push_back(std::move(pool));
        }
        for (int i = 0; i < 4096; ++i)
            m_colours.push_back({static_cast<std::uint8_t>(150 + random() % 106),
                                 static_cast<std::uint8_t>(150 + random() % 106),
                                 static_cast<std::uint8_t>(150 + random() % 106)});
    }

    [[nodiscard]] std::size_t rowCount() const override { return m_rows + 1; }
    [[nodiscard]] int columnCount() const override { return 20; }

    [[nodiscard]] std::string_view text(std::size_t row, int column, std::string& scratch) const override
    {
        if (row == 0)
            return scratch = "Column " + std::to_string(column);
        if (column >= 1 && column <= 10)
            return number(scratch, row * static_cast<std::size_t>(column));
        if (column >= 11 && column <= 16) {
            const auto& pool = m_pools[static_cast<std::size_t>(column - 11)];
            return pool[(row / 3 + static_cast<std::size_t>(column)) % pool.size()];
        }
        if (column >= 17 && column - 17 < m_distinct) {
            scratch = "gi|";
            number(m_digits, row * 7919 + static_cast<std::size_t>(column));
            scratch += m_digits;
            scratch += "|ref|XP_ACGTTGCAACGTTGCA";
            return scratch;
        }
        return column == 0 ? number(scratch, row) : "shared text";
    }

    [[nodiscard]] std::optional<double> number(std::size_t row, int column) const override
    {
        if (row == 0 || column > 10)
            return std::nullopt;
        return static_cast<double>(row * static_cast<std::size_t>(std::max(column, 1)));
    }

    [[nodiscard]] sq::CellLook look(std::size_t row, int column) const override
    {
        sq::CellLook look;
        if (row == 0)
            look.bold = true;
        else if (column > 0)
            look.background = m_colours[(row / 7) % m_colours.size()];
        if (column > 0 && column <= 10)
            look.horizontal = sq::HorizontalAlign::Right;
        return look;
    }

    [[nodiscard]] int columnWidth(int column) const override { return 64 + 4 * column; }

private:
    static std::string_view number(std::string& scratch, std::size_t value)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        scratch.assign(digits, end);
        return scratch;
    }

    std::size_t m_rows;
    int m_distinct;
    std::vector<std::vector<std::string>> m_pools;
    std::vector<sq::Rgb> m_colours;
    mutable std::string m_digits;
};

double CpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t rows = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
    const int distinct = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::string path = argc > 3 ? argv[3] : "/tmp/sq_bench_xls_scale.xls";
    const BlastLikeSource source(rows, distinct);
    std::printf("rows: %zu\ncolumns: 20\ndistinct_text_columns: %d\n", rows, distinct);
    std::printf("peak_rss_before_mb: %.1f\n", static_cast<double>(PeakKilobytes()) / 1024.0);
    for (const bool looks : {false, true}) {
        const char* name = looks ? "looks" : "plain";
        const double start = CpuSeconds();
        const auto written = sq::WriteXlsWorkbook(source, path, looks);
        if (!written) {
            std::fprintf(stderr, "write failed: %s\n", written.error().message.c_str());
            return 1;
        }
        struct stat info
        {
        };
        ::stat(path.c_str(), &info);
        std::printf("%s_cpu_s: %.2f\n", name, CpuSeconds() - start);
        std::printf("%s_peak_rss_mb: %.1f\n", name, static_cast<double>(PeakKilobytes()) / 1024.0);
        std::printf("%s_file_mb: %.1f\n", name, static_cast<double>(info.st_size) / 1048576.0);
        std::printf("%s_sheets: %zu\n", name, written.value().sheets);
    }
    std::remove(path.c_str());
    return 0;
}
