/*
 * Draws one query's graphic summary from a GraphicLayout, reading subject labels and checked
 * states back from the table by stored row. Construction fixes the graphic width and the plot's
 * left edge, and every position then goes through xOf, so query position 0 sits at plotLeft and
 * the query length at plotRight. paintHeader draws the title, then paintKey and paintRuler below
 * it; paintLines draws each line's stripe and label, then calls paintBar for its bars. barAt
 * reverses barRect to hit-test points.
 */
#include "gui/render/graphicrenderer.h"

#include "core/grid/gridtable.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

namespace sq {

namespace {

constexpr int LabelGap = 6;
const QColor TextColour(0x20, 0x20, 0x20);
const QColor StripeColour(0xf2, 0xf4, 0xf7);
const QColor RulerColour(0x55, 0x55, 0x55);
const QColor CheckColour(0x00, 0x00, 0x00);

// Cell texts are bytes read as UTF-8; the size is passed explicitly, so the view need not be
// null-terminated.
QString fromBytes(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont graphicFont(bool bold = false)
{
    // The size is in pixels rather than points, so text keeps its size in the graphic's logical
    // pixels on every painter.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

// Stripes, swatches and arrow heads are drawn as polygons, so drawRect is left for bars alone and
// an SVG holds one rect per HSP.
QPolygonF boxPolygon(const QRectF& r)
{
    return QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
}

// The mark of a reverse bar (minus strand or negative frame): a white line along its middle
// and, when the bar is wide enough, an arrow head pointing left at its start.
void paintReverseMark(QPainter& painter, const QRectF& r, const QColor& colour)
{
    // save and restore keep the caller's pen and brush, which paintBar and paintKey set before
    // calling here.
    painter.save();
    painter.setPen(QPen(QColor(255, 255, 255, 220), 1.5));
    painter.drawLine(QPointF(r.left() + 1, r.center().y()), QPointF(r.right() - 1, r.center().y()));
    // Bars narrower than 8 px get only the middle line, because the 7 px arrow head would cover
    // them. The head reaches 1 px left of the bar and 1.5 px above and below it.
    if (r.width() >= 8) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour.darker(170));
        painter.drawPolygon(
            QPolygonF({QPointF(r.left() - 1, r.center().y()), QPointF(r.left() + 6, r.top() - 1.5),
                       QPointF(r.left() + 6, r.bottom() + 1.5)}));
    }
    painter.restore();
}

} // namespace

// The label column takes 28% of the width, clamped to 120..260 px. For example, width 420 gives
// 117.6, clamped to 120, so plotLeft is 128; width 1000 gives 280, clamped to 260, so plotLeft is
// 268. Widths below MinimumWidth are raised to it.
GraphicRenderer::GraphicRenderer(const GridTable& table, const GraphicLayout& layout, int width)
    : m_table(table), m_layout(layout), m_width(std::max(width, MinimumWidth)),
      m_plotLeft(Margin + std::clamp(m_width * 0.28, 120.0, 260.0))
{
}

QColor GraphicRenderer::classColour(ScoreClass scoreClass)
{
    // The colours are indexed by the enum's order, weakest first, so this table needs exactly
    // ScoreClassCount entries.
    static const std::array<QColor, ScoreClassCount> colours{
        QColor(0x30, 0x30, 0x30), QColor(0x1f, 0x4e, 0xd8), QColor(0x2a, 0x9d, 0x3a),
        QColor(0xb8, 0x3c, 0xc8), QColor(0xe0, 0x2d, 0x2d)};
    return colours[static_cast<std::size_t>(scoreClass)];
}

int GraphicRenderer::headerHeight() const noexcept
{
    // With the constants this is 8 + 18 + 20 + 26 = 72 px.
    return Margin + TitleHeight + KeyHeight + RulerHeight;
}

int GraphicRenderer::fullHeight() const noexcept
{
    // For example, 10 lines give 72 + 10 * 14 + 8 = 220 px.
    return headerHeight() + static_cast<int>(m_layout.lines().size()) * LineHeight + Margin;
}

double GraphicRenderer::lineTop(std::size_t line) const noexcept
{
    return headerHeight() + static_cast<double>(line) * LineHeight;
}

double GraphicRenderer::xOf(double position) const noexcept
{
    // A length below 1 is treated as 1, which keeps the division finite.
    const double length = static_cast<double>(std::max<long long>(m_layout.queryLength(), 1));
    return m_plotLeft + (plotRight() - m_plotLeft) * position / length;
}

QRectF GraphicRenderer::barRect(std::size_t bar) const
{
    const GraphicBar& b = m_layout.bars()[bar];
    // A 1-based inclusive span from..to covers positions from-1 to to. With length 100, the span
    // 1..50 runs from plotLeft to the plot's midpoint.
    const double left = xOf(static_cast<double>(b.from - 1));
    // Every bar is at least 1 px wide, so a one-position HSP on a long query stays visible.
    const double right = std::max(xOf(static_cast<double>(b.to)), left + 1.0);
    // The bar is centred vertically in its line: (14 - 8) / 2 = 3 px below the line's top.
    const double top = lineTop(m_layout.lineOfBar(bar)) + (LineHeight - BarHeight) / 2.0;
    return {left, top, right - left, BarHeight};
}

std::optional<std::size_t> GraphicRenderer::barAt(QPointF point) const
{
    // Points above the lines, or more than 2 px outside the plot, hit nothing. Checking y first
    // also keeps the line index below from going negative.
    if (point.y() < headerHeight() || point.x() < m_plotLeft - 2 || point.x() > plotRight() + 2)
        return std::nullopt;
    const auto line = static_cast<std::size_t>((point.y() - headerHeight()) / LineHeight);
    if (line >= m_layout.lines().size())
        return std::nullopt;
    const GraphicLine& l = m_layout.lines()[line];
    // The scan runs backwards from the line's last bar, because later bars are painted over
    // earlier ones, so the topmost bar under the point wins. Each hit box is widened by 1 px at
    // the sides and 2 px at the top and bottom, which makes thin bars easier to hit.
    for (std::size_t bar = l.first + l.count; bar-- > l.first;)
        if (barRect(bar).adjusted(-1, -2, 1, 2).contains(point))
            return bar;
    return std::nullopt;
}

long long GraphicRenderer::tickStep(long long length) noexcept
{
    // The power grows while ten times it stays within length/10 + 1, and it is capped at 10^12 to
    // avoid overflow. For length 350 the limit is 36, so power stops at 10. Then 350/10 = 35 and
    // 350/20 = 17 both exceed 10, while 350/50 = 7 does not, so the step is 50. For length 1000,
    // power is 100 and 1000/100 = 10 gives a step of 100.
    long long power = 1;
    while (power * 10 <= length / 10 + 1 && power < 1'000'000'000'000LL)
        power *= 10;
    for (const long long factor : {1LL, 2LL, 5LL, 10LL})
        if (length / (power * factor) <= 10)
            return power * factor;
    return power * 10;
}

void GraphicRenderer::paintHeader(QPainter& painter) const
{
    painter.save();
    painter.setFont(graphicFont(true));
    painter.setPen(TextColour);
    const std::size_t subjects = m_layout.lines().size();
    const std::size_t hsps = m_layout.bars().size();
    // The counts pick singular or plural words, for example "1 subject" but "3 HSPs".
    const QString title = QStringLiteral("Query: %1   (length %2; %3 %4, %5 %6)")
                              .arg(fromBytes(m_layout.query()).trimmed())
                              .arg(m_layout.queryLength())
                              .arg(subjects)
                              .arg(subjects == 1 ? QStringLiteral("subject") : QStringLiteral("subjects"))
                              .arg(hsps)
                              .arg(hsps == 1 ? QStringLiteral("HSP") : QStringLiteral("HSPs"));
    const QRectF titleBox(Margin, Margin, m_width - 2 * Margin, TitleHeight);
    // A long query name is cut off with an ellipsis so the title fits between the margins.
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(painter.font()).elidedText(title, Qt::ElideRight, titleBox.width()));
    painter.restore();
    paintKey(painter, Margin + TitleHeight);
    paintRuler(painter, Margin + TitleHeight + KeyHeight);
}

void GraphicRenderer::paintKey(QPainter& painter, double top) const
{
    painter.save();
    painter.setFont(graphicFont());
    const QFontMetricsF metrics(painter.font());
    double x = Margin;
    const double swatchTop = top + (KeyHeight - BarHeight) / 2.0;
    painter.setPen(TextColour);
    painter.drawText(QRectF(x, top, 120, KeyHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Bit score:"));
    // x moves along the key: past the label text, then past each swatch (22 px plus a 4 px gap
    // before its text) and its text with two gaps.
    x += metrics.horizontalAdvance(QStringLiteral("Bit score:")) + LabelGap;
    for (int c = 0; c < ScoreClassCount; ++c) {
        const auto scoreClass = static_cast<ScoreClass>(c);
        const QRectF swatch(x, swatchTop, 22, BarHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(classColour(scoreClass));
        painter.drawPolygon(boxPolygon(swatch));
        const QString text = fromBytes(ScoreClassText(scoreClass));
        painter.setPen(TextColour);
        painter.drawText(QRectF(x + 26, top, 60, KeyHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += 26 + metrics.horizontalAdvance(text) + 2 * LabelGap;
    }
    // The reverse sample uses the ruler's grey rather than any class colour, since reverse bars
    // can be of any class.
    const QRectF reverse(x + LabelGap, swatchTop, 22, BarHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(RulerColour);
    painter.drawPolygon(boxPolygon(reverse));
    paintReverseMark(painter, reverse, RulerColour);
    painter.setPen(TextColour);
    painter.drawText(QRectF(reverse.right() + 4, top, 200, KeyHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("minus strand / frame"));
    painter.restore();
}

void GraphicRenderer::paintRuler(QPainter& painter, double top) const
{
    painter.save();
    painter.setFont(graphicFont());
    painter.setPen(QPen(RulerColour, 1));
    const double axis = top + RulerHeight - 8;
    painter.drawLine(QPointF(m_plotLeft, axis), QPointF(plotRight(), axis));
    const long long length = std::max<long long>(m_layout.queryLength(), 1);
    const long long step = tickStep(length);
    // Minor ticks split a step into fifths when the step is at least 10 and a multiple of 5, and
    // into halves otherwise. For example, step 50 gives 10, step 2 gives 1, and step 1 gives 0,
    // which means no minor ticks.
    const long long minor = step >= 10 && step % 5 == 0 ? step / 5 : step / 2;
    // Minor ticks are drawn only if they would sit at least 4 px apart.
    if (minor > 0 &&
        (plotRight() - m_plotLeft) * static_cast<double>(minor) / static_cast<double>(length) >= 4)
        for (long long at = minor; at < length; at += minor)
            painter.drawLine(QPointF(xOf(static_cast<double>(at)), axis),
                             QPointF(xOf(static_cast<double>(at)), axis + 3));
    const QFontMetricsF metrics(painter.font());
    double lastRight = -1e9;
    for (long long at = 0; at <= length; at += step) {
        // Position 0 is labelled 1, because query positions are 1-based.
        const long long label = std::max<long long>(at, 1);
        const double x = xOf(static_cast<double>(at));
        painter.drawLine(QPointF(x, axis - 4), QPointF(x, axis + 4));
        const QString text = QString::number(label);
        const double w = metrics.horizontalAdvance(text);
        // The clamp lets the first label start half its width left of the axis and keeps the last
        // label inside plotRight.
        const double left = std::clamp(x - w / 2, m_plotLeft - w / 2, plotRight() - w);
        // A label is skipped if it would come within 4 px of the previous one, or if it lies
        // within 0.3 of a step of the end. This leaves room for the end label drawn below.
        if (left > lastRight + 4 && static_cast<double>(length - at) / static_cast<double>(step) > 0.3) {
            painter.drawText(QPointF(left, axis - 6), text);
            lastRight = left + w;
        }
    }
    // The query length is always marked at the right end, and labelled unless it would overlap the
    // last drawn label.
    const QString end = QString::number(length);
    const double endLeft = plotRight() - metrics.horizontalAdvance(end);
    if (endLeft > lastRight + 4)
        painter.drawText(QPointF(endLeft, axis - 6), end);
    painter.drawLine(QPointF(plotRight(), axis - 4), QPointF(plotRight(), axis + 4));
    painter.restore();
}

void GraphicRenderer::paintLines(QPainter& painter, std::size_t first, std::size_t end) const
{
    // end is clamped to the line count, so callers may pass a larger visible range.
    end = std::min(end, m_layout.lines().size());
    painter.save();
    painter.setFont(graphicFont());
    for (std::size_t line = first; line < end; ++line)
        paintLine(painter, line);
    painter.restore();
}

void GraphicRenderer::paintLine(QPainter& painter, std::size_t line) const
{
    const GraphicLine& l = m_layout.lines()[line];
    const double top = lineTop(line);
    // Every second line gets a light stripe behind its label and bars.
    if (line % 2 == 1) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(StripeColour);
        painter.drawPolygon(boxPolygon(QRectF(Margin, top, m_width - 2 * Margin, LineHeight)));
    }
    const int subject = m_layout.columns().subject;
    // The label is the subject cell of the line's first row, cut off with an ellipsis to fit left
    // of the plot.
    const QString label = fromBytes(m_table.cellText(l.firstRow, subject)).trimmed();
    const QRectF labelBox(Margin + 2, top, m_plotLeft - Margin - LabelGap - 2, LineHeight);
    painter.setPen(TextColour);
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(painter.font()).elidedText(label, Qt::ElideRight, labelBox.width()));
    for (std::size_t bar = l.first; bar < l.first + l.count; ++bar)
        paintBar(painter, bar);
}

void GraphicRenderer::paintBar(QPainter& painter, std::size_t bar) const
{
    const GraphicBar& b = m_layout.bars()[bar];
    const QRectF r = barRect(bar);
    const bool checked = m_table.isChecked(b.row);
    painter.setPen(checked ? QPen(CheckColour, 1.5) : QPen(Qt::NoPen));
    painter.setBrush(classColour(b.scoreClass));
    // Checked rows get a 1.5 px black outline, and their bar grows 1.5 px up and down. This is the
    // only drawRect call, so each drawn HSP makes one rect.
    painter.drawRect(checked ? r.adjusted(0, -1.5, 0, 1.5) : r);
    if (b.reverse)
        paintReverseMark(painter, r, classColour(b.scoreClass));
}

void GraphicRenderer::paintAll(QPainter& painter) const
{
    paintHeader(painter);
    paintLines(painter, 0, m_layout.lines().size());
}

} // namespace sq
