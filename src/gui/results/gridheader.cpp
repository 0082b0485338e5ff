/*
 * Paints both headers of a results grid by hand. paintSection has the style draw the empty
 * section, then adds the current-cell marking, then the row's check box (vertical) or the sort
 * mark (horizontal), and draws the caption last in the room left. sectionSizeFromContents widens
 * sections for these extras, and contentWidth passes that width on. Sort marks come from the
 * GridTable's sort keys, matched through stored column numbers.
 */
#include "gui/results/gridheader.h"

#include "core/grid/gridtable.h"
#include "gui/results/gridmodel.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>

namespace sq {
namespace {

constexpr int CheckBoxSize = 13;
constexpr int Padding = 3;
// Room at the right of a caption for the sort direction and the key number.
constexpr int SortMarkWidth = 28;

// Null when the header shows another model; paintSortMark then draws nothing.
const GridModel* gridModel(const QAbstractItemModel* model)
{
    return qobject_cast<const GridModel*>(model);
}

} // namespace

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    // Row-number sections have a fixed height of 21 pixels that cannot be resized; only caption
    // sections can be dragged to reorder.
    if (orientation == Qt::Vertical) {
        setDefaultSectionSize(21);
        setMinimumSectionSize(21);
        setSectionResizeMode(QHeaderView::Fixed);
        setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        setFixedHeight(20);
        setSectionsMovable(true);
        setDefaultAlignment(Qt::AlignCenter);
    }
}

GridHeader::~GridHeader() = default;

void GridHeader::setCurrentMarking(bool on)
{
    // The whole viewport is repainted, because the marked section depends on the current index.
    m_currentMarking = on;
    viewport()->update();
}

bool GridHeader::isCurrentSection(int logicalIndex) const
{
    if (!m_currentMarking || selectionModel() == nullptr)
        return false;
    const QModelIndex current = selectionModel()->currentIndex();
    if (!current.isValid())
        return false;
    // A horizontal header marks the current column, a vertical one the current row.
    return orientation() == Qt::Horizontal ? current.column() == logicalIndex : current.row() == logicalIndex;
}

QRect GridHeader::checkBoxRect(const QRect& section) const
{
    // Left-aligned and vertically centred: the section (0, 0, 60, 21) has its centre at y 10,
    // giving the box (3, 4, 13, 13).
    return {section.left() + Padding, section.center().y() - CheckBoxSize / 2, CheckBoxSize, CheckBoxSize};
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // save and restore keep this section's pen and font changes from reaching the next section.
    painter->save();
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    // The style draws only the empty section; the text is drawn below, so it can be red and bold.
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    const bool current = isCurrentSection(logicalIndex);
    QFont font = this->font();
    if (current) {
        painter->fillRect(rect.adjusted(1, 1, -1, -1), palette().color(QPalette::ToolTipBase));
        font.setBold(true);
        painter->setPen(Qt::red);
    } else {
        painter->setPen(palette().color(QPalette::ButtonText));
    }
    painter->setFont(font);
    QRect textRect = rect.adjusted(Padding, 0, -Padding, 0);
    if (orientation() == Qt::Vertical) {
        QStyleOptionButton box;
        box.rect = checkBoxRect(rect);
        // The check state is the model's CheckStateRole header data for the row.
        const bool checked =
            model()->headerData(logicalIndex, Qt::Vertical, Qt::CheckStateRole).toInt() == Qt::Checked;
        box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, this);
        // The row number starts one padding past the box.
        textRect.setLeft(box.rect.right() + Padding);
    } else if (paintSortMark(painter, rect, logicalIndex)) {
        // The caption keeps clear of the mark only when a mark was drawn.
        textRect.setRight(rect.right() - SortMarkWidth);
    }
    const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    painter->drawText(textRect, static_cast<int>(defaultAlignment()), text);
    painter->restore();
}

bool GridHeader::paintSortMark(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const GridModel* grid = gridModel(model());
    if (grid == nullptr)
        return false;
    const auto& keys = grid->table()->sortKeys();
    // Sort keys hold stored columns, so the section's display column (logicalIndex + 1) is
    // converted before the keys are compared.
    const int stored = grid->table()->storedColumn(logicalIndex + 1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].storedColumn != stored)
            continue;
        QStyleOptionHeader arrow;
        arrow.rect = QRect(rect.right() - 14, rect.top() + 4, 10, rect.height() - 8);
        // An ascending key draws the SortDown indicator.
        arrow.sortIndicator = keys[i].ascending ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
        // Key numbers appear only when there are several keys: with two, the first key is labelled
        // 1 and the second 2.
        if (keys.size() > 1) {
            painter->save();
            QFont small = painter->font();
            small.setPointSizeF(small.pointSizeF() * 0.8);
            painter->setFont(small);
            painter->drawText(QRect(rect.right() - 26, rect.top(), 12, rect.height()), Qt::AlignCenter,
                              QString::number(i + 1));
            painter->restore();
        }
        return true;
    }
    return false;
}

int GridHeader::contentWidth(int logicalIndex) const
{
    return sectionSizeFromContents(logicalIndex).width();
}

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    // Widths come from bold text because the current row's number is drawn bold, so marking never
    // clips it; the box and 12 pixels of padding are added.
    if (orientation() == Qt::Vertical) {
        const QString text = model()->headerData(logicalIndex, Qt::Vertical, Qt::DisplayRole).toString();
        QFont bold = font();
        bold.setBold(true);
        size.setWidth(QFontMetrics(bold).horizontalAdvance(text) + CheckBoxSize + 4 * Padding);
    } else {
        // Every caption gets room for a sort mark, whether its column is sorted or not.
        size.setWidth(size.width() + SortMarkWidth);
    }
    return size;
}

} // namespace sq
