/*
 * Turns every tool-tip event into a shown hint. HintFilter catches the event, and hintTextOf takes
 * the text from a grid cell's ToolTipRole or from the widget's own tool tip. PrepareHint then
 * shortens the text, computes a maximum width and picks the hint kind. A column caption containing
 * the parser's alignment or aligned-sequence caption selects the grid kind, shown in a monospace
 * font; anything else gets the sans-serif one.
 */
#include "gui/common/hintfilter.h"

#include "core/parser/columnkeywords.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>

#include <cmath>

namespace sq {

namespace {

// The grid a hint belongs to: the view itself or the view of a viewport.
QAbstractItemView* gridOf(QWidget* widget)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(widget))
        return view;
    if (widget)
        return qobject_cast<QAbstractItemView*>(widget->parentWidget());
    return nullptr;
}

QString columnCaption(const QAbstractItemView& grid, int column)
{
    const QAbstractItemModel* model = grid.model();
    QString caption = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (caption.isEmpty())
        caption = model->data(model->index(0, column), Qt::DisplayRole).toString();
    return caption;
}

bool isSequenceColumn(const QAbstractItemView& grid, QPoint position)
{
    const QAbstractItemModel* model = grid.model();
    // The model holds the data rows only (the caption row is its header): one row is enough.
    if (!model || model->rowCount() < 1)
        return false;
    int column = 0;
    const QWidget* area = grid.viewport();
    // Only a point strictly inside the viewport is looked up; any other point keeps column 0, and
    // an empty spot gives column -1, which the next check rejects.
    if (position.x() > 0 && position.x() < area->width() && position.y() > 0 && position.y() < area->height())
        column = grid.indexAt(position).column();
    if (column < 0 || column >= model->columnCount())
        return false;
    const QString caption = columnCaption(grid, column).toUpper();
    const QString alignment = QString::fromStdString(ColumnKeywords.captions.alignment).toUpper();
    const QString aligned = QString::fromStdString(ColumnKeywords.captions.alignedSequence).toUpper();
    // Matching is case-insensitive and by substring; an empty keyword is skipped, since every
    // caption would contain it.
    return (!alignment.isEmpty() && caption.contains(alignment)) ||
           (!aligned.isEmpty() && caption.contains(aligned));
}

QString hintTextOf(QWidget* widget, QPoint position)
{
    if (QAbstractItemView* grid = gridOf(widget); grid && widget == grid->viewport() && grid->model())
        return grid->model()->data(grid->indexAt(position), Qt::ToolTipRole).toString();
    return widget->toolTip();
}

} // namespace

HintInfo PrepareHint(const QString& text, QWidget* widget, QPoint position, int screenWidth)
{
    HintInfo hint;
    hint.text = text;
    if (hint.text.size() > MaxHintLength)
        hint.text = hint.text.left(MaxHintLength) + QStringLiteral("\r\n...");
    // Wider than the screen on purpose, so long lines are not wrapped early.
    hint.maxWidth = static_cast<int>(std::lround(screenWidth * 100.0 / 85.0));
    if (const QAbstractItemView* grid = gridOf(widget); grid && isSequenceColumn(*grid, position))
        hint.kind = HintWindowKind::GridCell;
    return hint;
}

HintFilter::HintFilter(QObject* parent) : QObject(parent)
{
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = hintTextOf(widget, help->pos());
    // Returning false for an empty text leaves the event to Qt's own handling.
    if (text.isEmpty())
        return false;
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    // Without any screen, a width of 1024 is assumed.
    const HintInfo hint = PrepareHint(text, widget, help->pos(), screen ? screen->geometry().width() : 1024);
    QFont font(hint.kind == HintWindowKind::GridCell ? QStringLiteral("Courier New")
                                                     : QStringLiteral("Tahoma"));
    font.setStyleHint(hint.kind == HintWindowKind::GridCell ? QFont::Monospace : QFont::SansSerif);
    QToolTip::setFont(font);
    QToolTip::showText(help->globalPos(), hint.text, widget, QRect(), HintHideTimeout);
    return true;
}

} // namespace sq
