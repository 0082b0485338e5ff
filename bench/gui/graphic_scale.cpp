// The graphic summary at scale: for one query of many HSPs, prints the first paint of the
// Graphic view (the layout worked out and the lines in sight painted), the mean paint after a
// scroll by one page, and the time to write the whole query as SVG. Without a report the query
// is made up (HSPS HSPs over HSPS / 3 subjects); with a report (parsed as the parse window
// does) the query with the most HSPs is drawn.

#include "core/base/apptables.h"
#include "core/base/formats.h"
#include "core/grid/gridtable.h"
#include "core/parser/columnkeywords.h"
#include "core/parser/parsedriver.h"
#include "core/parser/records.h"
#include "gui/graphic/graphicview.h"
#include "gui/render/graphicfiles.h"
#include "gui/render/graphiclayout.h"
#include "gui/results/tableloader.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>

namespace {

// Runs the callable once and returns the elapsed steady-clock time in milliseconds.
double milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::unique_ptr<sq::GridTable> madeUpQuery(std::size_t hsps)
{
    // Only the seven columns the graphic reads are present. Every row gets the query "big query",
    // so largestQuery picks that query.
    auto table = std::make_unique<sq::GridTable>(std::vector<std::string>{
        "Query", "Subject", "Score Text", "Expect", "Strand", "Length Query", "Position Query"});
    std::mt19937 random(7);
    const long long length = 50'000;
    for (std::size_t i = 0; i < hsps; ++i) {
        // The start lies in 1 to 49,600 and the end 30 to 389 past it, so the end is at most
        // 49,989, inside the 50,000 query length.
        const long long start = 1 + static_cast<long long>(random() % (length - 400));
        const long long end = start + 30 + static_cast<long long>(random() % 360);
        const bool minus = random() % 2 == 0;
        const std::vector<std::string> row{
            "big query",
            "subject_" + std::to_string(i % std::max<std::size_t>(hsps / 3, 1)),
            std::to_string(20 + random() % 400) + " bits (" + std::to_string(i) + ")",
            "1e-" + std::to_string(random() % 90),
            minus ? "Plus/Minus" : "Plus/Plus",
            std::to_string(length),
            minus ? std::to_string(end) + "-" + std::to_string(start) + " (1)"
                  : std::to_string(start) + "-" + std::to_string(end) + " (1)"};
        table->appendRow(std::span<const std::string>(row));
    }
    return table;
}

std::unique_ptr<sq::GridTable> parsedReport(const std::string& report)
{
    sq::ParsedTableBuilder builder(1, 1);
    sq::ParseOptions options;
    options.regionalConversion = true;
    sq::ParseRecord record;
    // A failed parse gives nullptr, and main then exits with 1.
    if (!sq::ParseReport(report, options, record, {}, nullptr, &builder))
        return nullptr;
    return builder.finish();
}

// The query with the most shown rows.
std::string largestQuery(const sq::GridTable& table)
{
    // std::map keeps the queries in key order and only a strictly larger count replaces the best,
    // so on a tie the first query in that order wins. An empty table gives an empty string.
    std::map<std::string, std::size_t> counts;
    for (const sq::RowId row : table.shownRows())
        ++counts[std::string(sq::GraphicLayout::queryOfRow(table, row))];
    std::string best;
    std::size_t most = 0;
    for (const auto& [query, count] : counts)
        if (count > most) {
            best = query;
            most = count;
        }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    sq::InitFormats();
    sq::InitPaths(folder.path().toStdString() + "/");
    sq::SetColumnKeywords();
    const std::size_t hsps = argc > 2 ? std::stoul(argv[2]) : 10'000;
    // A first argument of "-" or no argument selects the made-up query. HSPS, the second argument,
    // defaults to 10,000 and is used only in that case.
    const bool fromReport = argc > 1 && std::string(argv[1]) != "-";
    std::unique_ptr<sq::GridTable> table = fromReport ? parsedReport(argv[1]) : madeUpQuery(hsps);
    if (!table)
        return 1;
    const std::string query = largestQuery(*table);

    sq::GraphicView view;
    view.resize(1200, 800);
    view.show();
    // The window is shown and pending events are handled before timing starts, so showing the
    // window does not count toward the first paint.
    QApplication::processEvents();
    const double first = milliseconds([&] {
        view.showQuery(table.get(), query);
        // repaint() paints at once rather than queuing, so the measured time includes the
        // painting.
        view.viewport()->repaint();
    });
    std::printf("rows: %zu\n", table->rowCount());
    std::printf("hsps: %zu\n", view.layout().bars().size());
    std::printf("subjects: %zu\n", view.layout().lines().size());
    std::printf("first_paint_ms: %.2f\n", first);
    constexpr int Scrolls = 50;
    QScrollBar* bar = view.verticalScrollBar();
    const double scrolling = milliseconds([&] {
        for (int i = 0; i < Scrolls; ++i) {
            // Each step moves down one page. When the next page would pass the maximum, the bar
            // wraps to 0, so all 50 scrolls paint even on a short layout.
            bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0
                                                                          : bar->value() + bar->pageStep());
            view.viewport()->repaint();
        }
    });
    std::printf("scroll_paint_ms: %.2f\n", scrolling / Scrolls);
    QString failure;
    const double svg = milliseconds([&] {
        // An empty failure message means the SVG was written, and main returns 0 only in that
        // case.
        failure = sq::WriteGraphicSvg(*table, view.layout(), folder.filePath(QStringLiteral("g.svg")));
    });
    std::printf("svg_s: %.3f\n", svg / 1000.0);
    return failure.isEmpty() ? 0 : 1;
}
