/*
 * A scroll area that paints a GraphicLayout through a GraphicRenderer, rebuilt on each use at the
 * viewport's current width. The header is painted without scrolling, and the scroll bar value
 * shifts only the subject lines beneath it. Viewport points are mapped into graphic coordinates
 * the same way, so the bar under the mouse drives the cursor, the tooltip and the clicks. A single
 * click is held back for the double-click interval by a one-shot timer. A double click cancels it,
 * and m_afterDoubleClick swallows the release that ends the double click.
 */
#include "gui/graphic/graphicview.h"

#include "core/grid/gridtable.h"
#include "gui/render/graphicrenderer.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <utility>

namespace sq {

namespace {

// Decodes the cell's bytes as UTF-8 and trims whitespace at both ends.
QString fromBytes(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
}

} // namespace

GraphicView::GraphicView(QWidget* parent) : QAbstractScrollArea(parent), m_clickTimer(new QTimer(this))
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(GraphicRenderer::LineHeight);
    m_clickTimer->setSingleShot(true);
    // Emits the row stored by the last release, then clears it so a later timeout with nothing
    // pending emits nothing.
    connect(m_clickTimer, &QTimer::timeout, this, [this] {
        if (m_pendingClick)
            emit barClicked(*m_pendingClick);
        m_pendingClick.reset();
    });
}

GraphicView::~GraphicView() = default;

void GraphicView::showQuery(const GridTable* table, const std::string& query)
{
    m_table = table;
    // A null table gives an empty layout. The scroll bar is reset before the range is recomputed.
    m_layout = table != nullptr ? GraphicLayout(*table, query) : GraphicLayout();
    verticalScrollBar()->setValue(0);
    updateScrollRange();
    viewport()->update();
}

void GraphicView::clear()
{
    m_table = nullptr;
    m_layout = GraphicLayout();
    updateScrollRange();
    viewport()->update();
}

GraphicRenderer GraphicView::renderer() const
{
    // With no table set, the renderer gets a function-local static table with no columns, so a
    // renderer can always be built.
    static const GridTable empty(std::vector<std::string>{});
    return {m_table != nullptr ? *m_table : empty, m_layout, viewport()->width()};
}

void GraphicView::updateScrollRange()
{
    const GraphicRenderer r = renderer();
    // The page step is the visible height below the header, but never less than one line.
    const int page = std::max(viewport()->height() - r.headerHeight(), GraphicRenderer::LineHeight);
    verticalScrollBar()->setPageStep(page);
    // The largest scroll value is the height of all lines minus one page, clamped to 0 when
    // everything fits. Example: fullHeight 1000, header 100 and a 500-pixel viewport give a page
    // of 400 and a range of 0 to 500.
    verticalScrollBar()->setRange(0, std::max(0, r.fullHeight() - r.headerHeight() - page));
}

QPointF GraphicView::toGraphic(QPoint viewportPoint) const
{
    const int header = renderer().headerHeight();
    // Points in the header are not shifted by the scroll value, because the header is painted at a
    // fixed place.
    if (viewportPoint.y() < header)
        return {static_cast<double>(viewportPoint.x()), static_cast<double>(viewportPoint.y())};
    return {static_cast<double>(viewportPoint.x()),
            static_cast<double>(viewportPoint.y() + verticalScrollBar()->value())};
}

std::optional<std::size_t> GraphicView::barAtViewport(QPoint point) const
{
    if (m_table == nullptr)
        return std::nullopt;
    return renderer().barAt(toGraphic(point));
}

void GraphicView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    if (m_table == nullptr || m_layout.bars().empty()) {
        painter.drawText(viewport()->rect(), Qt::AlignCenter, QStringLiteral("No hits to draw."));
        return;
    }
    const GraphicRenderer r = renderer();
    const int header = r.headerHeight();
    const int scroll = verticalScrollBar()->value();
    // Finds the first visible line from the scroll offset. The end adds the viewport's height in
    // lines plus 2, to cover lines cut off at the top and bottom. For example, a scroll of 2.5
    // lines gives first = 2.
    const auto first = static_cast<std::size_t>(scroll / GraphicRenderer::LineHeight);
    const auto end = first + static_cast<std::size_t>(viewport()->height() / GraphicRenderer::LineHeight + 2);
    painter.save();
    // Clips to the area below the header so scrolled lines cannot paint into it. The header strip
    // is then filled with the base colour and the header is painted on top.
    painter.setClipRect(QRect(0, header, viewport()->width(), viewport()->height() - header));
    painter.translate(0, -scroll);
    r.paintLines(painter, first, end);
    painter.restore();
    painter.fillRect(QRect(0, 0, viewport()->width(), header), palette().base());
    r.paintHeader(painter);
}

void GraphicView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

QString GraphicView::barHint(std::size_t bar) const
{
    const RowId row = m_layout.bars()[bar].row;
    const GraphicColumns& c = m_layout.columns();
    const auto cell = [&](int column) {
        // A column index of 0 or below is taken as absent and gives an empty string.
        return column > 0 ? fromBytes(m_table->cellText(row, column)) : QString();
    };
    QStringList lines{cell(c.subject)};
    // The score uses the score text column when there is one, else the plain score column.
    lines << QStringLiteral("Score: %1").arg(cell(c.scoreText > 0 ? c.scoreText : c.score))
          << QStringLiteral("Expect: %1").arg(cell(c.expect));
    if (c.identitiesText > 0)
        lines << QStringLiteral("Identities: %1").arg(cell(c.identitiesText));
    if (c.positivesText > 0)
        lines << QStringLiteral("Positives: %1").arg(cell(c.positivesText));
    lines << QStringLiteral("Query: %1").arg(cell(c.positionQuery));
    return lines.join(QLatin1Char('\n'));
}

bool GraphicView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto bar = barAtViewport(help->pos()))
            QToolTip::showText(help->globalPos(), barHint(*bar), viewport());
        else
            QToolTip::hideText();
        // Tooltip events are always consumed here, and the tip is hidden whenever no bar is under
        // the point.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void GraphicView::mouseMoveEvent(QMouseEvent* event)
{
    viewport()->setCursor(barAtViewport(event->pos()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QAbstractScrollArea::mouseMoveEvent(event);
}

void GraphicView::mouseReleaseEvent(QMouseEvent* event)
{
    // Releases of other buttons are dropped without reaching the base class.
    if (event->button() != Qt::LeftButton)
        return;
    const auto bar = barAtViewport(event->pos());
    // Reads and clears the flag at once, so only the one release that ends a double click is
    // skipped.
    if (std::exchange(m_afterDoubleClick, false) || !bar)
        return;
    m_pendingClick = m_layout.bars()[*bar].row;
    // Restarting the timer replaces any click that is still pending.
    m_clickTimer->start(QApplication::doubleClickInterval());
}

void GraphicView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The pending click is cancelled before the button check, so a double click with any button
    // drops it.
    m_clickTimer->stop();
    m_pendingClick.reset();
    if (event->button() != Qt::LeftButton)
        return;
    m_afterDoubleClick = true;
    if (const auto bar = barAtViewport(event->pos()))
        emit barDoubleClicked(m_layout.bars()[*bar].row);
}

} // namespace sq
