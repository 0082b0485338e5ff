#pragma once
// The results grid widget: a table view over a GridModel with the program's fixed cells, its
// keyboard rules (cutting keys swallowed, Home and End go to the first and last row), column
// moves carried into the table, the mouse position kept for hints, and the selection and
// current cell handed to the table before every command.

#include <QTableView>

#include <functional>

class QTimer;

namespace sq {

class GridHeader;
class GridModel;
class GridTable;

class ResultsGrid final : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResultsGrid)

public:
    explicit ResultsGrid(QWidget* parent = nullptr);
    ~ResultsGrid() override;

    void setGridModel(GridModel* model);
    [[nodiscard]] GridModel* gridModel() const noexcept { return m_model; }
    [[nodiscard]] GridTable* table() const;
    [[nodiscard]] bool hasDataRows() const;

    // Decides whether a column may move now (no filter applied, data rows present).
    void setColumnMoveGuard(std::function<bool()> guard);
    // Copies the view's selection and current cell into the table.
    void syncSelectionToTable();
    // Puts the view's current cell where the table's current row now is, after a new order.
    void followTableCurrentCell();
    // Fits the row-number column to its texts.
    void fitRowNumberColumn();
    // Sizes the data columns: to their texts when the longest has at most maxFitLength
    // characters, else to a readable width of LongColumnCharacters average characters (or the
    // caption, when that is wider).
    void sizeColumns(std::size_t maxFitLength);
    static constexpr int LongColumnCharacters = 30;
    [[nodiscard]] GridHeader* captionHeader() const;
    [[nodiscard]] GridHeader* rowHeader() const;

signals:
    void copyRequested();
    void rowCheckClicked(int row);
    void captionClicked(int modelColumn, bool shift);
    void linkClicked(const QString& linkText);
    void columnMovedByUser();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void onSectionMoved(int logicalIndex, int oldVisual, int newVisual);
    void refreshFocus();
    [[nodiscard]] bool isSwallowedKey(const QKeyEvent* event) const;

    GridModel* m_model = nullptr;
    // A click on a link opens it once the double-click time has passed without a second
    // click: a double click opens the row report alone.
    QTimer* m_linkTimer = nullptr;
    QString m_pendingLink;
    bool m_inDoubleClick = false;
    std::function<bool()> m_columnMoveGuard;
    bool m_undoingMove = false;
};

} // namespace sq
