// The grid's print path at scale: fills a table of ROWS synthetic rows (default one million,
// BLAST-like texts in 14 columns, grouped colours, some rows checked), then times opening the
// grid's preview (page layout included), drawing the first, a middle and the last page on
// screen, and printing PAGES pages to PDF. Prints one "name: value" line per figure.
//
// usage: sq_bench_print_scale [ROWS] [PAGES]   (QT_QPA_PLATFORM=offscreen needs no display)

#include "core/grid/gridtable.h"
#include "gui/common/mainservices.h"
#include "gui/output/gridpagepainter.h"
#include "gui/output/gridpreviewdialog.h"
#include "gui/output/gridprint.h"
#include "gui/results/gridmodel.h"
#include "gui/results/gridview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

double seconds(const QElapsedTimer& timer)
{
    // Converts the timer's nanoseconds to seconds.
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Peak resident memory in kB from the VmHWM line, or 0 if the line is missing.
long peakRssKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

// Every cell is derived from the index alone, with no random numbers, so runs repeat exactly.
std::unique_ptr<sq::GridTable> syntheticTable(std::size_t rows)
{
    std::vector<std::string> captions{"Query Name",    "Query Length", "Subject Name", "Subject Length",
                                      "Score",         "Expect",       "Identities",   "Positives",
                                      "Gaps",          "Frame",        "Query Start",  "Query End",
                                      "Subject Start", "Subject End"};
    auto table = std::make_unique<sq::GridTable>(captions);
    table->reserveRows(rows);
    // One vector of 14 cells is refilled for every row.
    std::vector<std::string> cells(captions.size());
    for (std::size_t i = 0; i < rows; ++i) {
        cells[0] = "query_" + std::to_string(i / 40) + " hypothetical protein";
        cells[1] = std::to_string(300 + i % 700);
        cells[2] = "gi|" + std::to_string(100000 + i) + "|ref|XP_" + std::to_string(i % 99991) + ".1|";
        cells[3] = std::to_string(200 + i % 900);
        cells[4] = std::to_string(40 + i % 400) + ".5";
        cells[5] = "1e-" + std::to_string(i % 180);
        cells[6] = std::to_string(50 + i % 50);
        cells[7] = std::to_string(60 + i % 40);
        cells[8] = std::to_string(i % 7);
        cells[9] = "+" + std::to_string(1 + i % 3);
        cells[10] = std::to_string(1 + i % 50);
        cells[11] = std::to_string(200 + i % 300);
        cells[12] = std::to_string(1 + i % 80);
        cells[13] = std::to_string(150 + i % 400);
        const sq::RowId row = table->appendRow(std::span<const std::string>(cells));
        // Each query spans 40 rows, so the group colour alternates between light yellow and white
        // every 40 rows.
        table->setGroupColour(row, (i / 40) % 2 ? sq::Rgb{255, 255, 192} : sq::White);
        // Rows 0, 97, 194 and so on are checked; one million rows give 10,310 checked rows.
        if (i % 97 == 0)
            table->setChecked(row, true);
    }
    return table;
}

void drawPage(const sq::GridPagePainter& pages, int page)
{
    // A fresh 600×850 image is allocated and filled on each call, so every draw time includes that
    // setup.
    QImage image(600, 850, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1.0, 1.0);
    pages.paintPage(painter, page);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::size_t rows = argc > 1 ? std::stoul(argv[1]) : 1000000;
    const int printPages = argc > 2 ? std::stoi(argv[2]) : 50;

    QElapsedTimer timer;
    timer.start();
    auto table = syntheticTable(rows);
    std::printf("rows: %zu\nfill_s: %.3f\n", rows, seconds(timer));
    sq::ResultsGrid grid;
    grid.setGridModel(new sq::GridModel(table.get(), &grid));
    grid.resize(1000, 600);

    timer.restart();
    // The timed step is constructing the dialog, which includes the page layout. The dialog is
    // deleted before printing starts.
    auto* preview = new sq::GridPreviewDialog(&grid);
    std::printf("preview_open_s: %.4f\npages: %d\n", seconds(timer), preview->pageCount());
    // This page painter is separate from the preview and serves both the on-screen draws and the
    // PDF print. Its pages are numbered from 1, so "last" is pageCount().
    const auto pages = sq::MakeGridPagePainter(&grid, sq::SharedPrinter());
    std::printf("rows_per_page: %d\nscale: %.3f\n", pages->rowsPerPage(), pages->scale());
    for (const auto& [name, page] : {std::pair{"first", 1}, std::pair{"middle", pages->pageCount() / 2},
                                     std::pair{"last", pages->pageCount()}}) {
        timer.restart();
        drawPage(*pages, page);
        std::printf("draw_%s_page_s: %.4f\n", name, seconds(timer));
    }
    delete preview;

    QTemporaryDir folder;
    QPrinter& printer = sq::SharedPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("grid.pdf")));
    timer.restart();
    // The request is for pages 1 to PAGES, and the count actually printed is returned. The
    // per-page figure divides by that count and gives 0 when nothing was printed.
    const int printed = sq::PrintGridPages(printer, *pages, 1, printPages);
    const double printSeconds = seconds(timer);
    std::printf("printed_pages: %d\nprint_s: %.3f\nprint_s_per_page: %.4f\npdf_kb: %lld\npeak_rss_mb: %.1f\n",
                printed, printSeconds, printed > 0 ? printSeconds / printed : 0.0,
                QFileInfo(printer.outputFileName()).size() / 1024, static_cast<double>(peakRssKb()) / 1024.0);
    return 0;
}
