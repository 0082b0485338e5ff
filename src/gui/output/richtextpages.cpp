#include "gui/output/richtextpages.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>

namespace sq {

RichTextPages::RichTextPages(const QTextDocument& source, QPrinter& printer) : m_document(source.clone())
{
    // Laid out for the printer itself, so that fonts and line breaks are those of the paper.
    m_document->documentLayout()->setPaintDevice(&printer);
    m_document->setDocumentMargin(0);
    m_pageSize = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    m_document->setPageSize(m_pageSize);
}

RichTextPages::~RichTextPages() = default;

int RichTextPages::pageCount() const
{
    return std::max(1, m_document->pageCount());
}

void RichTextPages::paintPage(QPainter& painter, int page) const
{
    const QRectF sheet(QPointF(0, (page - 1) * m_pageSize.height()), m_pageSize);
    painter.save();
    painter.translate(0, -sheet.top());
    painter.setClipRect(sheet);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = sheet;
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();
}

int RichTextPages::print(QPrinter& printer, int from, int to) const
{
    from = std::max(1, from);
    to = std::min(to, pageCount());
    if (from > to)
        return 0;
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    int printed = 0;
    for (int page = from; page <= to; ++page) {
        if (page > from && !printer.newPage())
            break;
        paintPage(painter, page);
        ++printed;
    }
    painter.end();
    return printed;
}

} // namespace sq
