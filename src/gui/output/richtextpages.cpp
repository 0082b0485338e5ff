/*
 * Paginates a clone of a document in its source screen's pixels. The page layout's point sizes are
 * converted to those pixels, and the clone wraps at the printable width. Each page is cut from the
 * one tall layout by shifting and clipping, and print scales the result to the printer's
 * resolution.
 */
#include "gui/output/richtextpages.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace sq {
namespace {

QRectF toPixels(const QRectF& points, double dpi)
{
    // At 96 dpi the factor is 96/72 = 1.333, so 72 pt become 96 px.
    const double factor = dpi / 72.0;
    return {points.topLeft() * factor, points.size() * factor};
}

} // namespace

RichTextPages::RichTextPages(const QTextDocument& source, double sourceDpi, const QPageLayout& page)
    : m_document(source.clone()), m_dpi(sourceDpi > 0 ? sourceDpi : 96.0)
{
    m_paper = toPixels(page.fullRect(QPageLayout::Point), m_dpi).size();
    m_area = toPixels(page.paintRect(QPageLayout::Point), m_dpi);
    m_document->setDocumentMargin(0);
    // On paper every line wraps at the page's width, even where the box on screen does not
    // wrap: a line cut at the margin would lose its end.
    QTextOption option = m_document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_document->setDefaultTextOption(option);
    m_document->setPageSize(m_area.size());
}

RichTextPages::~RichTextPages() = default;

int RichTextPages::pageCount() const
{
    return std::max(1, m_document->pageCount());
}

void RichTextPages::paintPage(QPainter& painter, int page) const
{
    // With an area height of 1000, page 3 spans 2000 to 3000: it is shifted up by 2000 and
    // clipped, so neighbouring pages stay off the sheet.
    const QRectF sheet(QPointF(0, (page - 1) * m_area.height()), m_area.size());
    painter.save();
    painter.translate(0, -sheet.top());
    painter.setClipRect(sheet, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = sheet;
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();
}

int RichTextPages::print(QPrinter& printer, int from, int to) const
{
    // Asking for 0..99 on 4 pages prints 1..4; an empty range or a printer the painter cannot
    // begin on returns 0.
    from = std::max(1, from);
    to = std::min(to, pageCount());
    if (from > to)
        return 0;
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    painter.scale(printer.logicalDpiX() / m_dpi, printer.logicalDpiY() / m_dpi);
    int printed = 0;
    for (int page = from; page <= to; ++page) {
        // If a new sheet cannot be started, printing stops and the count so far is returned.
        if (page > from && !printer.newPage())
            break;
        paintPage(painter, page);
        ++printed;
    }
    painter.end();
    return printed;
}

} // namespace sq
