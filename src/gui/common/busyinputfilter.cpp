#include "gui/common/busyinputfilter.h"

#include "gui/common/childwindow.h"

#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>

namespace sq {

namespace {

// Input, menu and activation events; releases are left out on purpose.
bool isExamined(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::WindowActivate:
        return true;
    default:
        return false;
    }
}

// The frame of an MDI window stands for its title bar: a busy window can still be moved
// with the left button, and its close box only meets a refused close.
bool isFrameDrag(QObject* watched, const QEvent* event)
{
    if (!qobject_cast<QMdiSubWindow*>(watched))
        return false;
    if (event->type() == QEvent::MouseMove)
        return true;
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

// The widget an event belongs to: the object itself, or for an action or shortcut the widget
// that owns it.
QWidget* targetWidget(QObject* watched)
{
    for (QObject* object = watched; object; object = object->parent()) {
        if (auto* widget = qobject_cast<QWidget*>(object))
            return widget;
    }
    return nullptr;
}

} // namespace

BusyInputFilter::BusyInputFilter(QObject* parent) : QObject(parent)
{
}

void BusyInputFilter::install()
{
    static QPointer<BusyInputFilter> filter;
    if (filter || !qApp)
        return;
    filter = new BusyInputFilter(qApp);
    qApp->installEventFilter(filter);
}

ChildWindow* BusyInputFilter::owningForm(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) {
            if (auto* form = qobject_cast<ChildWindow*>(frame->widget()))
                return form;
        }
        if (auto* form = qobject_cast<ChildWindow*>(w))
            return form;
        if (w->isWindow() && qobject_cast<QDialog*>(w))
            return nullptr;
    }
    return nullptr;
}

bool BusyInputFilter::swallows(QObject* watched, const QEvent* event)
{
    if (!isExamined(event->type()) || isFrameDrag(watched, event))
        return false;
    const ChildWindow* form = owningForm(targetWidget(watched));
    if (!form)
        return false;
    // On the main window the busy count is the application-wide one: while any window is
    // busy its menus, tool bars and keys are dead.
    return form->ownBusyCount() != 0 || form->busyCount() != 0;
}

bool BusyInputFilter::eventFilter(QObject* watched, QEvent* event)
{
    return swallows(watched, event);
}

} // namespace sq
