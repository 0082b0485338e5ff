#pragma once
// A sheet of paper on screen: the white page with its shadow, scaled to fit the widget, and
// whatever a drawing function puts on its printable area (one unit is one point).

#include <QMarginsF>
#include <QSizeF>
#include <QWidget>

#include <functional>

namespace sq {

class PageSheet final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageSheet)

public:
    explicit PageSheet(QWidget* parent = nullptr);

    // Paper size and margins in points; the drawing function's origin is the margins' corner.
    void setPaper(QSizeF paperPoints, QMarginsF marginsPoints);
    void setDrawing(std::function<void(QPainter&)> draw);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF m_paper{595, 842};
    QMarginsF m_margins;
    std::function<void(QPainter&)> m_draw;
};

} // namespace sq
