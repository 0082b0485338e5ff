/*
 * Prints and previews the graphic summary held by a graphic view. PrintGraphicPages builds a
 * renderer at GraphicFileWidth, scales it to the printable width and paints the header and one
 * slice of subject lines on each page. PrintGraphic runs the print dialog on the shared printer
 * first. PreviewGraphic calls PrintGraphicPages again each time the preview asks for pages.
 */
#include "gui/graphic/graphicprint.h"

#include "gui/common/mainservices.h"
#include "gui/graphic/graphicview.h"
#include "gui/render/graphicfiles.h"
#include "gui/render/graphicrenderer.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace sq {

// Takes the page height, subtracts the header and the renderer margin, then divides by the line
// height. The result is floored at 1, so even a page too short for a line still moves the loop
// forward by one line.
int GraphicLinesPerPage(int headerHeight, double pageHeight)
{
    return std::max(1, static_cast<int>((pageHeight - headerHeight - GraphicRenderer::Margin) /
                                        GraphicRenderer::LineHeight));
}

int PrintGraphicPages(QPrinter& printer, const GridTable& table, const GraphicLayout& layout)
{
    const GraphicRenderer renderer(table, layout, GraphicFileWidth);
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Maps graphic pixels onto the printable width. Dividing the page height by the same factor
    // gives that height in graphic pixels.
    const double scale = page.width() / renderer.width();
    const auto perPage =
        static_cast<std::size_t>(GraphicLinesPerPage(renderer.headerHeight(), page.height() / scale));
    const std::size_t lines = layout.lines().size();
    int printed = 0;
    // The first == 0 test makes an empty layout still print one page carrying the header.
    for (std::size_t first = 0; first == 0 || first < lines; first += perPage) {
        // A new page is asked for only between pages. If it fails, the loop stops and the count
        // returned covers only the pages already painted.
        if (printed > 0 && !printer.newPage())
            break;
        // Saving and restoring the painter makes each page start again from the unscaled,
        // untranslated state.
        painter.save();
        painter.scale(scale, scale);
        renderer.paintHeader(painter);
        // Shifts the graphic up so that line `first` lands directly under the header that was just
        // painted.
        painter.translate(0, -renderer.lineTop(first) + renderer.headerHeight());
        renderer.paintLines(painter, first, first + perPage);
        painter.restore();
        ++printed;
    }
    painter.end();
    return printed;
}

void PrintGraphic(GraphicView* view, QWidget* dialogParent)
{
    if (view == nullptr || view->table() == nullptr)
        return;
    QPrinter& printer = SharedPrinter();
    printer.setCopyCount(1);
    if (!RunPrintDialog(printer, 1, 1, false, dialogParent))
        return;
    PrintGraphicPages(printer, *view->table(), view->layout());
}

void PreviewGraphic(GraphicView* view, QWidget* dialogParent)
{
    if (view == nullptr || view->table() == nullptr)
        return;
    QPrintPreviewDialog dialog(&SharedPrinter(), dialogParent);
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    // The view is captured as a raw pointer, and its table is checked again because the preview
    // can ask for pages at any later time.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [view](QPrinter* printer) {
        if (view->table() != nullptr)
            PrintGraphicPages(*printer, *view->table(), view->layout());
    });
    dialog.resize(900, 700);
    dialog.exec();
}

} // namespace sq
