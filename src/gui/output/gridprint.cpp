/*
 * Prints a results grid through the shared printer. PrintGrid sets the page from the grid's
 * settings and the portrait flag, runs the print dialog, freezes the grid's owning window, builds
 * a page painter for the chosen page and prints the range that was asked for. The preview uses
 * ApplyGridPageLayout and MakeGridPagePainter too, so the preview and the print lay out pages the
 * same way.
 */
#include "gui/output/gridprint.h"

#include "gui/common/childwindow.h"
#include "gui/common/mainservices.h"
#include "gui/results/gridview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace sq {
namespace {

// The highest page number the print dialog offers for a grid.
constexpr int LastDialogPage = 1000000;

} // namespace

QWidget* OwningWindow(QWidget* widget)
{
    // Climbs the parents to the first ChildWindow; returns nullptr when the widget is inside none.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<ChildWindow*>(w))
            return w;
    }
    return nullptr;
}

void ApplyGridPageLayout(QPrinter& printer, const GridPrintSettings& settings)
{
    printer.setDocName(QStringLiteral("Table"));
    printer.setFullPage(false);
    printer.setPageOrientation(settings.orientation);
    printer.setPageMargins(settings.marginsMm, QPageLayout::Millimeter);
}

std::unique_ptr<GridPagePainter> MakeGridPagePainter(QAbstractItemView* grid, const QPrinter& printer)
{
    auto* view = qobject_cast<ResultsGrid*>(grid);
    if (!view || !view->table())
        return nullptr;
    auto pages = std::make_unique<GridPagePainter>(*view->table(), GridPagePainter::viewColumns(*view),
                                                   PrintSettingsOf(grid));
    // The painter is laid out on the paint rectangle in points, which is the page inside its
    // margins.
    pages->layout(printer.pageLayout().paintRect(QPageLayout::Point).size());
    return pages;
}

int PrintGridPages(QPrinter& printer, const GridPagePainter& pages, int from, int to)
{
    // The range is clipped to the pages that exist; a range that starts past the last page prints
    // nothing and returns 0.
    from = std::max(1, from);
    to = std::min(to, pages.pageCount());
    if (from > to)
        return 0;
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    // Device pixels per point; scaling by this makes one painter unit one point, as paintPage
    // expects: at 600 dpi a point is 8.33 pixels.
    const double unit = printer.logicalDpiX() / 72.0;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    int printed = 0;
    for (int page = from; page <= to; ++page) {
        // Each page after the first starts a new sheet; if newPage fails, the job ends and only
        // the pages printed so far are counted.
        if (page > from && !printer.newPage())
            break;
        painter.save();
        painter.scale(unit, printer.logicalDpiY() / 72.0);
        pages.paintPage(painter, page);
        painter.restore();
        ++printed;
        // A long job keeps the windows painted; the busy state keeps the user out meanwhile.
        if (sinceEvents.elapsed() > 100) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    }
    painter.end();
    return printed;
}

int PrintGrid(QAbstractItemView* grid, QWidget* dialogParent)
{
    QPrinter& printer = SharedPrinter();
    GridPrintSettings& settings = PrintSettingsOf(grid);
    // The portrait flag decides the orientation the dialog opens with; the orientation the user
    // picks is stored back after the dialog.
    settings.orientation = PortraitFlag() == 1 ? QPageLayout::Portrait : QPageLayout::Landscape;
    ApplyGridPageLayout(printer, settings);
    printer.setCopyCount(1);
    if (!RunPrintDialog(printer, 1, LastDialogPage, true, dialogParent))
        return 0;
    settings.orientation = printer.pageLayout().orientation();
    QWidget* form = OwningWindow(grid);
    FreezeWindow(form);
    int printed = 0;
    if (const auto pages = MakeGridPagePainter(grid, printer)) {
        // Any choice other than a page range prints every page; the dialog's from and to numbers
        // are passed as given, and PrintGridPages clips them.
        const bool all = printer.printRange() != QPrinter::PageRange;
        printed = PrintGridPages(printer, *pages, all ? 1 : printer.fromPage(),
                                 all ? pages->pageCount() : printer.toPage());
    }
    UnfreezeWindow(form);
    return printed;
}

} // namespace sq
