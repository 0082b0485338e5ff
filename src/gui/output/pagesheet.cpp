/*
 * Paints the dark background, a black shadow three pixels off, and the white sheet scaled to fit
 * inside a ten-pixel gutter. The drawing function then paints in page points, with its origin at
 * the top-left margin corner. setPaper and setDrawing only store their value and ask for a
 * repaint.
 */
#include "gui/output/pagesheet.h"

#include <QPainter>

#include <algorithm>

namespace sq {
namespace {

constexpr int Gutter = 10;
constexpr int Shadow = 3;

} // namespace

PageSheet::PageSheet(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
    setMinimumSize(60, 60);
}

void PageSheet::setPaper(QSizeF paperPoints, QMarginsF marginsPoints)
{
    m_paper = paperPoints;
    m_margins = marginsPoints;
    update();
}

void PageSheet::setDrawing(std::function<void(QPainter&)> draw)
{
    m_draw = std::move(draw);
    update();
}

void PageSheet::paintEvent(QPaintEvent* /*event*/)
{
    if (m_paper.isEmpty())
        return;
    // Scales to the tighter side. In a 400 by 600 widget, an A4 sheet of 595 by 842 points gets
    // min(380/595, 580/842), about 0.639, which is set by the width.
    const double scale =
        std::min((width() - 2.0 * Gutter) / m_paper.width(), (height() - 2.0 * Gutter) / m_paper.height());
    // A widget smaller than twice the gutter gives a scale of zero or less, and nothing is
    // painted.
    if (scale <= 0)
        return;
    const QSizeF shown = m_paper * scale;
    const QRectF sheet(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    QPainter painter(this);
    painter.fillRect(sheet.translated(Shadow, Shadow), Qt::black);
    painter.fillRect(sheet, Qt::white);
    if (!m_draw)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(sheet.topLeft());
    painter.scale(scale, scale);
    painter.translate(m_margins.left(), m_margins.top());
    m_draw(painter);
}

} // namespace sq
