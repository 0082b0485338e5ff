/*
 * Lays out and draws the printed pages of a GridTable. The constructor fixes the font and the row
 * and band heights, prepends the row-number column and sums the table width. layout then takes the
 * printable area, reserves a top or bottom band only when something is placed there, and works out
 * the shrink factor and the rows per page. paintPage draws the bands in unscaled points, then the
 * table translated to the body and scaled, reading only that page's rows. layout must run before
 * paintPage, since the area, body and scale come from it.
 */
#include "gui/output/gridpagepainter.h"

#include "core/grid/gridtable.h"
#include "gui/common/textcodec.h"
#include "gui/results/gridmodel.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace sq {
namespace {

// Room around a cell's text and the line width of the borders, in points.
constexpr double CellPadding = 2.0;
constexpr double BorderWidth = 0.3;
// The caption row and the row-number column are always filled with this grey on paper, whatever
// the palette of the screen.
const QColor FixedColour(240, 240, 240);
const QColor BorderColour(160, 160, 160);

// The chosen family is tried first, then the fallbacks in order; the size is set in whole pixels,
// at least 1, so 0.4 points still gives a font 1 unit high.
QFont printFont(const GridPrintSettings& settings)
{
    QFont font;
    font.setFamilies(
        {settings.fontFamily, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    // Pixels of the painter are points here (see paintPage), so the size is given in them.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(settings.fontPoints))));
    return font;
}

Qt::Alignment alignmentOf(PagePlace place)
{
    switch (place) {
    case PagePlace::TopLeft:
    case PagePlace::BottomLeft:
        return Qt::AlignLeft;
    case PagePlace::TopRight:
    case PagePlace::BottomRight:
        return Qt::AlignRight;
    // None and the two centre places give centred text; put skips None before this matters.
    default:
        return Qt::AlignHCenter;
    }
}

bool isTop(PagePlace place)
{
    return place == PagePlace::TopLeft || place == PagePlace::TopCentre || place == PagePlace::TopRight;
}

} // namespace

GridPagePainter::GridPagePainter(const GridTable& table, std::vector<GridPageColumn> columns,
                                 GridPrintSettings settings)
    : m_table(table), m_columns(std::move(columns)), m_settings(std::move(settings)),
      m_font(printFont(m_settings)), m_printedAt(QDateTime::currentDateTime())
{
    const QFontMetricsF metrics(m_font);
    // The row height is the font height plus padding above and below, rounded up: a 12.4-point
    // line gives ceil(16.4) = 17.
    m_rowHeight = std::ceil(metrics.height() + 2 * CellPadding);
    m_bandHeight = std::ceil(metrics.height() * 1.8);
    // The row-number column goes in front as display column 0, which paintRow draws as row
    // numbers, and its width is part of the table width.
    m_columns.insert(m_columns.begin(), GridPageColumn{0, rowNumberWidth()});
    for (const GridPageColumn& column : m_columns)
        m_tableWidth += column.widthPoints;
}

std::vector<GridPageColumn> GridPagePainter::viewColumns(const QTableView& view)
{
    std::vector<GridPageColumn> columns;
    const QHeaderView* header = view.horizontalHeader();
    // Screen pixels become points by 72/dpi: at 96 dpi a 120-pixel column is 90 points. The max
    // keeps a zero dpi from dividing by zero.
    const double pointsPerPixel = 72.0 / std::max(1, view.logicalDpiX());
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || header->isSectionHidden(logical) || header->sectionSize(logical) <= 0)
            continue;
        // Display columns are 1-based here, leaving 0 for the row numbers.
        columns.push_back({logical + 1, header->sectionSize(logical) * pointsPerPixel});
    }
    return columns;
}

double GridPagePainter::rowNumberWidth() const
{
    // Room for the widest number in parentheses, as a checked row shows it.
    const QString widest =
        QStringLiteral("(%1)").arg(QString(QString::number(m_table.rowCount()).size(), u'8'));
    return std::ceil(QFontMetricsF(m_font).horizontalAdvance(widest) + 3 * CellPadding);
}

bool GridPagePainter::hasBand(bool top) const
{
    // The title needs both text and a place, while date, time and page number count whenever they
    // have a place, so a band is reserved on a side that has any of them.
    const bool title = !m_settings.title.isEmpty() && m_settings.titlePlace != PagePlace::None;
    for (const auto& [place, shown] :
         {std::pair{m_settings.titlePlace, title}, std::pair{m_settings.datePlace, true},
          std::pair{m_settings.timePlace, true}, std::pair{m_settings.pageNumberPlace, true}}) {
        if (shown && place != PagePlace::None && isTop(place) == top)
            return true;
    }
    return false;
}

void GridPagePainter::layout(QSizeF areaPoints)
{
    m_area = areaPoints;
    const double top = hasBand(true) ? m_bandHeight : 0;
    const double bottom = hasBand(false) ? m_bandHeight : 0;
    m_body = QRectF(0, top, areaPoints.width(), std::max(0.0, areaPoints.height() - top - bottom));
    m_scale = 1;
    // Shrinking only ever scales down: a 1000-point table on a 500-point body gets 0.5, and a
    // narrower table stays at 1.
    if (m_settings.shrinkToFit && m_tableWidth > m_body.width() && m_tableWidth > 0)
        m_scale = m_body.width() / m_tableWidth;
    // Rows are counted in unscaled units, so a smaller scale fits more rows; a repeated caption
    // row takes one row of room.
    const double rowsRoom = m_body.height() / m_scale - (m_settings.repeatCaptionRow ? m_rowHeight : 0);
    // At least one row per page, even when the body is too short for one. With 700 points of body
    // at scale 1, 17-point rows and a repeated caption: (700 - 17) / 17 = 40.2, so 40 rows.
    m_rowsPerPage = std::max(1, static_cast<int>(std::floor(rowsRoom / m_rowHeight)));
    const std::size_t rows = m_table.shownRowCount();
    const std::size_t perPage = static_cast<std::size_t>(m_rowsPerPage);
    // Ceiling division, capped at INT32_MAX and at least 1, so an empty table still has one page;
    // 81 rows at 40 per page give 3 pages.
    m_pageCount =
        std::max<int>(1, static_cast<int>(std::min<std::size_t>((rows + perPage - 1) / perPage, INT32_MAX)));
}

void GridPagePainter::paintPage(QPainter& painter, int page) const
{
    painter.save();
    painter.setFont(m_font);
    paintBands(painter, page);
    paintTable(painter, page);
    painter.restore();
}

void GridPagePainter::paintBands(QPainter& painter, int page) const
{
    const auto put = [&](PagePlace place, const QString& text) {
        if (place == PagePlace::None || text.isEmpty())
            return;
        // Bands use the whole area, unscaled: the top band at 0 and the bottom band flush with the
        // foot of the area.
        const double y = isTop(place) ? 0 : m_area.height() - m_bandHeight;
        const QRectF band(0, y, m_area.width(), m_bandHeight);
        painter.drawText(band, static_cast<int>(alignmentOf(place) | Qt::AlignVCenter | Qt::TextSingleLine),
                         text);
    };
    painter.setPen(Qt::black);
    put(m_settings.titlePlace, m_settings.title);
    // Date and time come from m_printedAt, set when the painter was built, so every page shows the
    // same moment.
    put(m_settings.datePlace, m_printedAt.toString(m_settings.dateFormat));
    put(m_settings.timePlace, m_printedAt.toString(m_settings.timeFormat));
    // The page number is written as page, separator and count, such as "2/5" when the separator is
    // "/".
    put(m_settings.pageNumberPlace,
        QString::number(page) + m_settings.pageSeparator + QString::number(m_pageCount));
}

void GridPagePainter::paintTable(QPainter& painter, int page) const
{
    painter.save();
    painter.translate(m_body.topLeft());
    painter.scale(m_scale, m_scale);
    // The drawing width is the table width or the body width in scaled units, whichever is
    // smaller; the clip keeps columns beyond it off the margins.
    const double width = std::min(m_tableWidth, m_body.width() / m_scale);
    painter.setClipRect(QRectF(0, 0, width, m_body.height() / m_scale));
    double y = 0;
    // Page 1 always starts with the caption row; later pages show it only when it is repeated.
    if (m_settings.repeatCaptionRow || page == 1) {
        paintCaptionRow(painter, width);
        y = m_rowHeight;
    }
    // A page's rows follow from its number: page 3 at 40 rows per page shows shown rows 80 to 119,
    // cut at the end of the table.
    const std::size_t first = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(m_rowsPerPage);
    const std::size_t last =
        std::min(m_table.shownRowCount(), first + static_cast<std::size_t>(m_rowsPerPage));
    for (std::size_t shown = first; shown < last; ++shown, y += m_rowHeight)
        paintRow(painter, shown, y);
    painter.restore();
}

void GridPagePainter::paintCaptionRow(QPainter& painter, double width) const
{
    double x = 0;
    for (const GridPageColumn& column : m_columns) {
        const QRectF cell(x, 0, column.widthPoints, m_rowHeight);
        paintCell(painter, cell, fromReportBytes(m_table.caption(column.displayColumn)), FixedColour,
                  Qt::black);
        x += column.widthPoints;
        // Caption cells stop once the drawing width is reached; paintRow draws every column and
        // relies on the clip.
        if (x >= width)
            break;
    }
}

void GridPagePainter::paintRow(QPainter& painter, std::size_t shownIndex, double top) const
{
    const RowId row = m_table.shownRow(shownIndex);
    const Rgb group = m_table.GroupColour(row);
    const QColor background(group.red, group.green, group.blue);
    double x = 0;
    for (const GridPageColumn& column : m_columns) {
        const QRectF cell(x, top, column.widthPoints, m_rowHeight);
        if (column.displayColumn == 0) {
            paintCell(painter, cell, QString::fromStdString(m_table.rowNumberText(row)), FixedColour,
                      Qt::black);
        } else {
            const QString text = fromReportBytes(m_table.cellText(row, column.displayColumn));
            // Text that GridModel::looksLikeLink accepts is drawn in blue; other data cells are
            // black on the row's group colour.
            paintCell(painter, cell, text, background,
                      GridModel::looksLikeLink(text) ? QColor(Qt::blue) : Qt::black);
        }
        x += column.widthPoints;
    }
}

void GridPagePainter::paintCell(QPainter& painter, const QRectF& cell, const QString& text,
                                const QColor& background, const QColor& ink) const
{
    painter.fillRect(cell, background);
    if (m_settings.borders) {
        painter.setPen(QPen(BorderColour, BorderWidth));
        painter.drawRect(cell);
    }
    if (text.isEmpty())
        return;
    // Padding is applied only left and right; the text is shortened with an ellipsis to fit the
    // room and then drawn without clipping to the cell.
    const QRectF room = cell.adjusted(CellPadding, 0, -CellPadding, 0);
    const QString shown = QFontMetricsF(m_font).elidedText(text, Qt::ElideRight, room.width());
    painter.setPen(ink);
    painter.drawText(
        room, static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip),
        shown);
}

} // namespace sq
