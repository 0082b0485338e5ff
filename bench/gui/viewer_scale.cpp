// Drives a results window offscreen on one report and prints one "name: value" line per
// figure: the parse (its rows streamed into the grid's table as the parse window does), the
// load of that table into the window, sorts by a numeric and a text column, a filter
// with a comparison, grouping by Query, scrolling to the end, and the peak memory. Beside each
// timed step its processor seconds (name_cpu_s; the parse also its system part, parse_sys_s);
// parse_to_table_s runs from the start of the parse to the first painted table.

#include "core/base/apptables.h"
#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/grid/gridtable.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/parsedriver.h"
#include "core/parser/records.h"
#include "gui/results/gridpage.h"
#include "gui/results/gridview.h"
#include "gui/results/resultswindow.h"
#include "gui/results/resultswindows.h"
#include "gui/results/tableloader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

// The process's own processor time (user and system) so far, and its system part.
struct CpuTime
{
    double total = 0;
    double system = 0;
};

CpuTime cpuNow()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto toSeconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return {toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime), toSeconds(usage.ru_stime)};
}

void print(const char* name, double value)
{
    std::printf("%s: %.3f\n", name, value);
}

// Runs the work and prints its wall-clock seconds under the name, its processor seconds under
// name_cpu and, when asked, the system part under name_sys; answers the wall-clock seconds.
double timed(const std::string& name, const std::function<void()>& work, bool withSystem = false)
{
    const CpuTime cpuStart = cpuNow();
    const auto start = std::chrono::steady_clock::now();
    work();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const CpuTime cpuEnd = cpuNow();
    std::string base = name;
    if (base.ends_with("_s"))
        base.resize(base.size() - 2);
    print(name.c_str(), wall);
    print((base + "_cpu_s").c_str(), cpuEnd.total - cpuStart.total);
    if (withSystem)
        print((base + "_sys_s").c_str(), cpuEnd.system - cpuStart.system);
    return wall;
}

// The resident memory now, from the kernel's status of the process.
double currentRssMb()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0;
    char line[256];
    double kilobytes = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmRSS: %lf", &kilobytes) == 1)
            break;
    }
    std::fclose(status);
    return kilobytes / 1024.0;
}

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

int column(sq::GridTable& table, const char* caption)
{
    return table.findColumn(caption) - 1;
}

void filterBy(sq::GridPage& page, const QString& caption, const QString& condition)
{
    page.filterColumnList()->setCurrentText(caption);
    page.onFilterColumnChanged();
    page.conditionBox()->setText(condition);
    page.onApplyFilterClicked(true);
}

void scrollToEnd(sq::ResultsGrid& grid)
{
    grid.scrollToBottom();
    grid.viewport()->repaint();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: sq_bench_viewer_scale REPORT\n");
        return 2;
    }
    const std::string report = argv[1];
    QTemporaryDir folder;
    sq::InitFormats();
    sq::InitPaths(folder.path().toStdString() + "/");
    sq::SetColumnKeywords();

    bool parsed = false;
    sq::ParsedTableBuilder builder(1, 1);
    sq::ParseOptions options;
    options.conditions = "LIEF";
    options.regionalConversion = true;
    auto record = std::make_shared<sq::ParseRecord>();
    const CpuTime cpuStart = cpuNow();
    double toTable = timed(
        "parse_s",
        [&] { parsed = static_cast<bool>(sq::ParseReport(report, options, *record, {}, nullptr, &builder)); },
        true);
    if (!parsed)
        return 1;
    print("parsed_rss_mb", currentRssMb());
    print("parsed_peak_rss_mb", peakRssMb());
    toTable += timed("load_s", [&] { sq::LoadParsedTable(record, builder.finish()); });
    print("loaded_rss_mb", currentRssMb());
    print("loaded_peak_rss_mb", peakRssMb());
    sq::ResultsWindow* window = sq::ResultsWindows().back().data();
    window->resize(1200, 800);
    sq::GridPage& page = *window->parsedPage();
    sq::GridTable& table = *page.table();
    // The table as the user first sees it: the window shown with its grid painted.
    toTable += timed("first_paint_s", [&] {
        window->show();
        page.grid()->viewport()->repaint();
        QApplication::processEvents();
    });
    print("parse_to_table_s", toTable);
    print("parse_to_table_cpu_s", cpuNow().total - cpuStart.total);
    std::printf("rows: %zu\n", table.rowCount());
    print("table_mb", static_cast<double>(table.memoryBytes()) / (1024.0 * 1024.0));
    timed("sort_number_s", [&] { page.captionSort(column(table, "Score"), false); });
    timed("sort_text_s", [&] { page.captionSort(column(table, "Subject"), false); });
    timed("filter_s", [&] { filterBy(page, QStringLiteral("Score"), QStringLiteral(">50")); });
    std::printf("filtered_rows: %zu\n", table.shownRowCount());
    page.applyFilterBox()->setChecked(false);
    page.onApplyFilterClicked(false);
    page.sortGroupList()->setCurrentText(QStringLiteral("Query"));
    timed("group_s", [&] { page.onSortGroupChanged(); });
    timed("scroll_end_s", [&] { scrollToEnd(*page.grid()); });
    print("peak_rss_mb", peakRssMb());
    print("report_mb", static_cast<double>(std::filesystem::file_size(report)) / (1024.0 * 1024.0));
    window->close();
    return 0;
}
