#pragma once
// The fixed cells of a results grid: the caption row (with the sort direction and, for several
// keys, the key numbers) and the row-number column (with each row's check box). The fixed cells
// of the current row and column are marked in red bold on the hint background.

#include <QHeaderView>

namespace sq {

class GridHeader final : public QHeaderView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridHeader)

public:
    explicit GridHeader(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~GridHeader() override;

    // Whether the current-cell marking is drawn (off for a grid without data rows).
    void setCurrentMarking(bool on);
    // The width a section needs for its caption (or row number and check box).
    [[nodiscard]] int contentWidth(int logicalIndex) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    [[nodiscard]] bool isCurrentSection(int logicalIndex) const;
    // Draws the sort direction (and key number) of a sorted column; false for other columns.
    bool paintSortMark(QPainter* painter, const QRect& rect, int logicalIndex) const;
    [[nodiscard]] QRect checkBoxRect(const QRect& section) const;

    bool m_currentMarking = true;
};

} // namespace sq
