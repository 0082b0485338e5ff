/*
 * Extends QTableView with GridHeader headers and a GridDelegate, as a read-only grid with
 * contiguous selection. Header clicks do not select. A row-number click emits rowCheckClicked and
 * a caption click emits captionClicked with the Shift state, for the page to act on. View rows and
 * columns are 0-based, while the table counts from 1; syncSelectionToTable and
 * followTableCurrentCell convert between the two in opposite directions. A dragged column snaps
 * back in the header and is moved in the model instead, when the guard allows. A click on a link
 * waits on a single-shot timer so that a double click can cancel it.
 */
#include "gui/results/gridview.h"

#include "core/grid/gridtable.h"
#include "gui/results/griddelegate.h"
#include "gui/results/gridheader.h"
#include "gui/results/gridmodel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <utility>

namespace sq {
namespace {

// Room the item delegate leaves around a cell's text.
constexpr int CellPadding = 4;

} // namespace

ResultsGrid::ResultsGrid(QWidget* parent) : QTableView(parent)
{
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    setItemDelegate(new GridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setMouseTracking(true);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // A click on a row number checks the row and a click on a caption sorts: neither selects.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        // Removing the view's own header connections stops header presses and drags from selecting
        // rows or columns.
        disconnect(header, &QHeaderView::sectionPressed, this, nullptr);
        disconnect(header, &QHeaderView::sectionEntered, this, nullptr);
    }
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, &ResultsGrid::rowCheckClicked);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // The Shift state is read at the moment of the click.
        emit captionClicked(section, QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &ResultsGrid::onSectionMoved);
    m_linkTimer = new QTimer(this);
    m_linkTimer->setSingleShot(true);
    // The timer fires once per started click and sends the link stored at that click.
    connect(m_linkTimer, &QTimer::timeout, this, [this] { emit linkClicked(m_pendingLink); });
}

ResultsGrid::~ResultsGrid() = default;

void ResultsGrid::setGridModel(GridModel* model)
{
    m_model = model;
    setModel(model);
    // A cell shows its whole text as a hint only when the text does not fit the cell.
    model->setHintCheck([this](const QModelIndex& index, const QString& text) {
        if (text.isEmpty())
            return false;
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
            return true;
        // For example, text 90 px wide plus 8 px padding in a 95 px column gets a hint. Any text
        // with a line break always gets one, and empty text never does.
        return fontMetrics().horizontalAdvance(text) + 2 * CellPadding > columnWidth(index.column());
    });
}

GridTable* ResultsGrid::table() const
{
    return m_model != nullptr ? m_model->table() : nullptr;
}

bool ResultsGrid::hasDataRows() const
{
    return table() != nullptr && table()->rowCount() > 0;
}

GridHeader* ResultsGrid::captionHeader() const
{
    // The cast holds because the constructor installs a GridHeader on both sides.
    return static_cast<GridHeader*>(horizontalHeader());
}

GridHeader* ResultsGrid::rowHeader() const
{
    return static_cast<GridHeader*>(verticalHeader());
}

void ResultsGrid::setColumnMoveGuard(std::function<bool()> guard)
{
    m_columnMoveGuard = std::move(guard);
}

void ResultsGrid::syncSelectionToTable()
{
    GridTable* grid = table();
    if (grid == nullptr)
        return;
    std::vector<CellRange> ranges;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        // View (0,0) becomes table (1,1). The current cell is written before the selection ranges.
        ranges.push_back(CellRange{static_cast<std::size_t>(range.top()) + 1,
                                   static_cast<std::size_t>(range.bottom()) + 1, range.left() + 1,
                                   range.right() + 1});
    }
    const QModelIndex current = currentIndex();
    if (current.isValid())
        grid->setCurrentCell(GridCell{static_cast<std::size_t>(current.row()) + 1, current.column() + 1});
    grid->setSelection(std::move(ranges));
}

void ResultsGrid::followTableCurrentCell()
{
    GridTable* grid = table();
    if (grid == nullptr || grid->shownRowCount() == 0)
        return;
    const GridCell cell = grid->currentCell();
    // A zero row or column has no view cell, since view indices are table numbers minus one.
    if (cell.row == 0 || cell.column == 0)
        return;
    const QModelIndex target = model()->index(static_cast<int>(cell.row) - 1, cell.column - 1);
    // The horizontal scroll position is saved and restored, so only the vertical scroll follows
    // the current cell.
    const int horizontal = horizontalScrollBar()->value();
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    scrollTo(target);
    horizontalScrollBar()->setValue(horizontal);
}

void ResultsGrid::fitRowNumberColumn()
{
    // At least 20 px, even when the header's own hint is narrower.
    verticalHeader()->setFixedWidth(std::max(verticalHeader()->sizeHint().width(), 20));
    verticalHeader()->viewport()->update();
}

void ResultsGrid::sizeColumns(std::size_t maxFitLength)
{
    GridTable* grid = table();
    if (grid == nullptr)
        return;
    const QFontMetrics metrics(font());
    // Table column 0 has no view column, so table column c sizes view column c-1.
    for (int column = 1; column < grid->columnCount(); ++column) {
        const int captionWidth = captionHeader()->contentWidth(column - 1);
        const std::size_t longest = grid->longestText(column);
        int width = std::max(captionWidth, metrics.averageCharWidth() * LongColumnCharacters);
        // For example, a 10 px 'W' and a longest text of 12 characters give 10*12*3/4+10 = 100 px,
        // or the caption width if that is wider. Longer texts get 30 average characters or the
        // caption width.
        if (longest <= maxFitLength)
            width = std::max(captionWidth,
                             metrics.horizontalAdvance(QLatin1Char('W')) * static_cast<int>(longest) * 3 / 4 +
                                 10);
        setColumnWidth(column - 1, width);
    }
}

bool ResultsGrid::isSwallowedKey(const QKeyEvent* event) const
{
    // The keypad flag is masked so that Shift+Delete from the keypad also matches; X is swallowed
    // whatever the modifiers.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_X)
        return true;
    return event->key() == Qt::Key_Delete && modifiers == Qt::ShiftModifier;
}

void ResultsGrid::keyPressEvent(QKeyEvent* event)
{
    if (isSwallowedKey(event) || event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        emit copyRequested();
        return;
    }
    const bool home = event->key() == Qt::Key_Home;
    // Home and End jump to the first and last row and keep the column. With no current cell, the
    // column falls back to 0.
    if ((home || event->key() == Qt::Key_End) && model() != nullptr && model()->rowCount() > 0) {
        const int row = home ? 0 : model()->rowCount() - 1;
        const int column = std::max(0, currentIndex().column());
        setCurrentIndex(model()->index(row, column));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ResultsGrid::mouseMoveEvent(QMouseEvent* event)
{
    // The pointer position is stored in this widget's coordinates as "x,y" in the helpKeyword
    // property, for example "120,45".
    const QPoint position = mapFromGlobal(event->globalPosition().toPoint());
    setProperty("helpKeyword",
                QString::number(position.x()) + QLatin1Char(',') + QString::number(position.y()));
    QTableView::mouseMoveEvent(event);
}

void ResultsGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // The release that ends a double click is no click of its own.
    const bool endsDoubleClick = std::exchange(m_inDoubleClick, false);
    // Only a plain left click may open a link.
    if (endsDoubleClick || event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    const QString text = index.data(Qt::DisplayRole).toString();
    // While a link is pending, further clicks start nothing.
    if (!GridModel::looksLikeLink(text) || m_linkTimer->isActive())
        return;
    m_pendingLink = text;
    m_linkTimer->start(QApplication::doubleClickInterval());
}

void ResultsGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Stopping the timer drops the pending link, so a double click on a link does not open it.
    m_linkTimer->stop();
    m_inDoubleClick = true;
    QTableView::mouseDoubleClickEvent(event);
}

void ResultsGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    refreshFocus();
}

// After a resize the grid takes the focus once and hands it back, so that keyboard input keeps
// reaching the control that had it; a control that cannot take the focus ends the round.
void ResultsGrid::refreshFocus()
{
    QWidget* window = this->window();
    QWidget* remembered = window->focusWidget();
    if (remembered == nullptr || !isVisible())
        return;
    // Focus moves to the parent, then to the grid, then back to the remembered widget. The round
    // stops at the first step that is null, hidden or unable to take focus.
    for (QWidget* step : {parentWidget(), static_cast<QWidget*>(this), remembered}) {
        if (step == nullptr || step->focusPolicy() == Qt::NoFocus || !step->isVisible())
            return;
        step->setFocus(Qt::OtherFocusReason);
    }
}

void ResultsGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Both headers repaint so their marking follows the new current cell.
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}

void ResultsGrid::onSectionMoved(int logicalIndex, int oldVisual, int newVisual)
{
    Q_UNUSED(logicalIndex)
    if (m_undoingMove)
        return;
    m_undoingMove = true;
    // The header always returns to its original order, so the column order lives only in the model
    // and table.
    horizontalHeader()->moveSection(newVisual, oldVisual);
    m_undoingMove = false;
    // When there is no model or the guard refuses, the drag leaves no trace.
    if (m_model == nullptr || (m_columnMoveGuard && !m_columnMoveGuard()))
        return;
    syncSelectionToTable();
    // The current cell is followed, and columnMovedByUser emitted, only when the model accepts the
    // move.
    if (m_model->moveColumn(oldVisual, newVisual)) {
        followTableCurrentCell();
        emit columnMovedByUser();
    }
}

} // namespace sq
