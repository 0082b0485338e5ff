#pragma once
// Draws one query's graphic summary on any QPainter (the page, a PNG, an SVG, the printer):
// a title, the key of the bit-score colours, a ruler of the query's length with ticks, then
// one line per subject with its label and a bar per HSP at its query span. Reverse HSPs carry
// a white middle line and an arrow head pointing left; checked rows are outlined. Only bars are
// drawn as rectangles (stripes, swatches and marks are polygons), so a written SVG holds one
// <rect> per drawn HSP. Coordinates are logical pixels of a graphic of the given width; line
// i lies at lineTop(i).

#include "gui/render/graphiclayout.h"

#include <QColor>
#include <QRectF>

#include <optional>

class QPainter;

namespace sq {

class GraphicRenderer final
{
public:
    static constexpr int Margin = 8;
    static constexpr int TitleHeight = 18;
    static constexpr int KeyHeight = 20;
    static constexpr int RulerHeight = 26;
    static constexpr int LineHeight = 14;
    static constexpr int BarHeight = 8;
    static constexpr int MinimumWidth = 420;

    GraphicRenderer(const GridTable& table, const GraphicLayout& layout, int width);

    [[nodiscard]] static QColor classColour(ScoreClass scoreClass);

    [[nodiscard]] int width() const noexcept { return m_width; }
    [[nodiscard]] int headerHeight() const noexcept;
    [[nodiscard]] int fullHeight() const noexcept;
    [[nodiscard]] double lineTop(std::size_t line) const noexcept;
    [[nodiscard]] double plotLeft() const noexcept { return m_plotLeft; }
    [[nodiscard]] double plotRight() const noexcept { return m_width - Margin; }
    // A bar's rectangle in graphic coordinates.
    [[nodiscard]] QRectF barRect(std::size_t bar) const;
    // The topmost bar under a point in graphic coordinates.
    [[nodiscard]] std::optional<std::size_t> barAt(QPointF point) const;
    // Ruler step: 1, 2 or 5 times a power of ten giving at most about ten major ticks.
    [[nodiscard]] static long long tickStep(long long length) noexcept;

    // Title, key and ruler, at the top (y 0 .. headerHeight).
    void paintHeader(QPainter& painter) const;
    // Lines [first, end) at their lineTop.
    void paintLines(QPainter& painter, std::size_t first, std::size_t end) const;
    // The whole graphic.
    void paintAll(QPainter& painter) const;

private:
    void paintKey(QPainter& painter, double top) const;
    void paintRuler(QPainter& painter, double top) const;
    void paintLine(QPainter& painter, std::size_t line) const;
    void paintBar(QPainter& painter, std::size_t bar) const;
    [[nodiscard]] double xOf(double position) const noexcept;

    const GridTable& m_table;
    const GraphicLayout& m_layout;
    int m_width;
    double m_plotLeft;
};

} // namespace sq
