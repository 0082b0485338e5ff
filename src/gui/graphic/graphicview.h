#pragma once
// The scrolling view of one query's graphic summary: the title, key and ruler stay at the top,
// the subject lines scroll beneath them and only the lines in sight are painted. Hovering a bar
// shows its subject, score, expect, identities and positions; a click or a double click on a
// bar is handed on with the bar's stored row.

#include "gui/render/graphiclayout.h"

#include <QAbstractScrollArea>

#include <optional>

class QTimer;

namespace sq {

class GridTable;
class GraphicRenderer;

class GraphicView final : public QAbstractScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GraphicView)

public:
    explicit GraphicView(QWidget* parent = nullptr);
    ~GraphicView() override;

    // Shows the graphic of a query of the table (the table must outlive the view's use of it).
    void showQuery(const GridTable* table, const std::string& query);
    void clear();
    [[nodiscard]] const GridTable* table() const noexcept { return m_table; }
    [[nodiscard]] const GraphicLayout& layout() const noexcept { return m_layout; }
    // The renderer at the view's present width.
    [[nodiscard]] GraphicRenderer renderer() const;
    // The bar under a point of the viewport, if any.
    [[nodiscard]] std::optional<std::size_t> barAtViewport(QPoint point) const;
    // The hint text of a bar.
    [[nodiscard]] QString barHint(std::size_t bar) const;

signals:
    void barClicked(sq::RowId row);
    void barDoubleClicked(sq::RowId row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void updateScrollRange();
    [[nodiscard]] QPointF toGraphic(QPoint viewportPoint) const;

    const GridTable* m_table = nullptr;
    GraphicLayout m_layout;
    QTimer* m_clickTimer = nullptr;
    std::optional<RowId> m_pendingClick;
    bool m_afterDoubleClick = false; // the release that ends a double click is no click
};

} // namespace sq
