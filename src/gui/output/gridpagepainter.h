#pragma once
// Draws the pages of a results grid with a QPainter, the same on the preview and on paper: the
// caption row repeated on every page, the row-number column (checked rows in parentheses), the
// shown rows in display order on their group colours, shrunk to the page width when asked,
// with the title, date, time and "n/N" page number around them.
//
// Pagination is arithmetic: every row has the same height, so a page's rows follow from its
// number and laying out a grid of millions of rows costs nothing; only the rows of the page
// being drawn are read.

#include "gui/output/gridprintsettings.h"

#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QSizeF>

#include <vector>

class QPainter;
class QTableView;

namespace sq {

class GridTable;

// A column as it is printed: its display column in the table and its width in points.
struct GridPageColumn
{
    int displayColumn = 0;
    double widthPoints = 0;
};

class GridPagePainter final
{
public:
    GridPagePainter(const GridTable& table, std::vector<GridPageColumn> columns, GridPrintSettings settings);

    // The data columns of a grid view in the order and widths the user sees, hidden ones left out.
    [[nodiscard]] static std::vector<GridPageColumn> viewColumns(const QTableView& view);

    // Lays the pages out on a printable area of this size (points, margins already taken off).
    void layout(QSizeF areaPoints);
    [[nodiscard]] int pageCount() const noexcept { return m_pageCount; }
    [[nodiscard]] int rowsPerPage() const noexcept { return m_rowsPerPage; }
    // The factor the table is drawn with (below 1 when shrunk to the page width).
    [[nodiscard]] double scale() const noexcept { return m_scale; }
    [[nodiscard]] const GridPrintSettings& settings() const noexcept { return m_settings; }

    // Draws a page (1-based). The painter's origin is the top-left corner of the printable area
    // and one unit is one point.
    void paintPage(QPainter& painter, int page) const;

private:
    [[nodiscard]] double rowNumberWidth() const;
    [[nodiscard]] bool hasBand(bool top) const;
    void paintBands(QPainter& painter, int page) const;
    void paintTable(QPainter& painter, int page) const;
    void paintCaptionRow(QPainter& painter, double width) const;
    void paintRow(QPainter& painter, std::size_t shownIndex, double top) const;
    void paintCell(QPainter& painter, const QRectF& cell, const QString& text, const QColor& background,
                   const QColor& ink) const;

    const GridTable& m_table;
    std::vector<GridPageColumn> m_columns;
    GridPrintSettings m_settings;
    QFont m_font;
    QDateTime m_printedAt;
    QSizeF m_area;
    QRectF m_body;
    double m_tableWidth = 0;
    double m_rowHeight = 0;
    double m_bandHeight = 0;
    double m_scale = 1;
    int m_rowsPerPage = 1;
    int m_pageCount = 1;
};

} // namespace sq
