/*
 * Builds the small image of one HSP: a Query ruler and a Subject ruler, each with the aligned span
 * marked. rulerOf reads a length and a span for each ruler from the row's cells, and HspMapImage
 * gives up with a null image unless both rulers can be read. The bar colour comes from the row's
 * bar in the graphic layout of its query; if the row has no bar there, it comes from the row's own
 * score text. paintRuler then draws each ruler into a 2x image.
 */
#include "gui/render/hspmap.h"

#include "core/grid/gridtable.h"
#include "core/grid/querycoverage.h"
#include "gui/render/graphiclayout.h"
#include "gui/render/graphicrenderer.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace sq {

namespace {

constexpr int RulerRow = 26;
constexpr int LabelWidth = 56;

struct MapRuler
{
    QString label;
    long long length = 0;
    QuerySpan span;
    bool reverse = false; // the report counts the span downwards (minus strand or frame)
};

// Column number 0 means the column is absent, as in GraphicColumns.
std::optional<MapRuler> rulerOf(const GridTable& table, RowId row, int lengthColumn, int positionColumn,
                                const QString& label)
{
    if (lengthColumn <= 0 || positionColumn <= 0)
        return std::nullopt;
    const std::optional<QuerySpan> span = ReadQuerySpan(table.cellText(row, positionColumn));
    const long long length = static_cast<long long>(LeadingNumber(table.cellText(row, lengthColumn)));
    if (!span || length < 1)
        return std::nullopt;
    const std::string_view position = table.cellText(row, positionColumn);
    // The span counts downwards when its first number exceeds the number after the first '-'. If
    // the text has no '-', npos + 1 wraps to 0, so the whole text is compared with itself and
    // reverse is false.
    const bool reverse = LeadingNumber(position) > LeadingNumber(position.substr(position.find('-') + 1));
    // The ruler is made at least as long as the span's end, so the marked span never runs past the
    // ruler.
    return MapRuler{label, std::max(length, span->to), *span, reverse};
}

void paintRuler(QPainter& painter, const MapRuler& ruler, double top, double width, const QColor& colour,
                bool reverse)
{
    const double left = LabelWidth;
    // 30 px is kept right of the axis for the length text drawn at right + 4.
    const double right = width - 30;
    const auto x = [&](double position) {
        return left + (right - left) * position / static_cast<double>(ruler.length);
    };
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.drawText(QRectF(0, top, LabelWidth - 6, 16), Qt::AlignRight | Qt::AlignVCenter, ruler.label);
    const double axis = top + 8;
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
    painter.drawLine(QPointF(left, axis), QPointF(right, axis));
    const long long step = GraphicRenderer::tickStep(ruler.length);
    // Inner ticks only: positions 0 and the full length are left unticked.
    for (long long at = step; at < ruler.length; at += step)
        painter.drawLine(QPointF(x(static_cast<double>(at)), axis - 2),
                         QPointF(x(static_cast<double>(at)), axis + 2));
    painter.drawText(QPointF(right + 4, axis + 4), QString::number(ruler.length));
    const QRectF bar(
        x(static_cast<double>(ruler.span.from - 1)), axis - 4,
        std::max(2.0, x(static_cast<double>(ruler.span.to)) - x(static_cast<double>(ruler.span.from - 1))),
        8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRect(bar);
    if (reverse) {
        painter.setPen(QPen(QColor(255, 255, 255, 220), 1.5));
        painter.drawLine(QPointF(bar.left() + 1, bar.center().y()),
                         QPointF(bar.right() - 1, bar.center().y()));
    }
    painter.setPen(QColor(0x20, 0x20, 0x20));
    const QString span = QStringLiteral("%1-%2").arg(ruler.span.from).arg(ruler.span.to);
    // The span text is centred under the bar in a box 60 px wider on each side, so short bars
    // still get a readable text.
    painter.drawText(QRectF(bar.left() - 60, axis + 5, bar.width() + 120, 13),
                     Qt::AlignHCenter | Qt::AlignTop, span);
}

} // namespace

QImage HspMapImage(const GridTable& table, RowId row, int width)
{
    const GraphicColumns c = GraphicColumns::of(table);
    // The subject columns are found by exact caption; the scan starts at column 1, so 0 means
    // absent.
    const int lengthSubject = [&] {
        for (int column = 1; column < table.columnCount(); ++column)
            if (table.caption(column) == "Length Subject")
                return column;
        return 0;
    }();
    const int positionSubject = [&] {
        for (int column = 1; column < table.columnCount(); ++column)
            if (table.caption(column) == "Position Subject")
                return column;
        return 0;
    }();
    const auto query = rulerOf(table, row, c.lengthQuery, c.positionQuery, QStringLiteral("Query"));
    const auto subject = rulerOf(table, row, lengthSubject, positionSubject, QStringLiteral("Subject"));
    if (!query || !subject)
        return {};
    const GraphicLayout layout(table, GraphicLayout::queryOfRow(table, row));
    const auto bar = std::find_if(layout.bars().begin(), layout.bars().end(),
                                  [row](const GraphicBar& b) { return b.row == row; });
    // Rows that the layout has no bar for are coloured from the leading number of their score
    // text, with the same class rule.
    const QColor colour = GraphicRenderer::classColour(
        bar != layout.bars().end() ? bar->scoreClass
                                   : ScoreClassOf(LeadingNumber(table.cellText(row, c.scoreText))));
    // The image is 2x in pixels with device pixel ratio 2, so the drawing code works in logical
    // pixels. The height is (2 * 26 + 8) = 60 logical px.
    constexpr int Scale = 2;
    QImage image(width * Scale, (2 * RulerRow + 8) * Scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(10);
    painter.setFont(font);
    paintRuler(painter, *query, 4, width, colour, query->reverse);
    paintRuler(painter, *subject, 4 + RulerRow, width, colour, subject->reverse);
    return image;
}

} // namespace sq
