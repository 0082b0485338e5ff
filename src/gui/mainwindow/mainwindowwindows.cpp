// MainWindow's handling of child windows as the user meets them: where a new window opens, how a
// window comes to the front (restored, or maximised beside a maximised window), and how the
// active child window publishes its view.

#include "gui/mainwindow/mainwindow.h"

#include "gui/mainwindow/windowlist.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace sq {

namespace {

constexpr auto PlacedMark = "sqPlaced";
// A new window leaves room for this many cascade steps to the bottom right of the workspace.
constexpr int CascadeSteps = 4;

// A window whose size its content fixes keeps that size and is never maximised.
bool hasFixedSize(const QMdiSubWindow* frame)
{
    const QWidget* content = frame->widget();
    return (content && content->minimumSize() == content->maximumSize()) ||
           frame->minimumSize() == frame->maximumSize();
}

bool canMaximise(const QMdiSubWindow* frame)
{
    return frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) && !hasFixedSize(frame);
}

// One cascade step: the height of a title bar, so that every caption stays readable.
int cascadeStep(const QMdiSubWindow* frame)
{
    return frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame) +
           frame->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frame);
}

} // namespace

bool MainWindow::hasMaximisedWindow(const QMdiSubWindow* except) const
{
    for (const QMdiSubWindow* frame : m_mdiArea->subWindowList()) {
        if (frame != except && frame->isVisible() && frame->isMaximized())
            return true;
    }
    return false;
}

void MainWindow::placeNewWindow(QMdiSubWindow* frame, bool maximised)
{
    auto standsNormally = [frame](const QMdiSubWindow* other) {
        return other && other != frame && other->isVisible() && !other->isMinimized() &&
               !other->isMaximized();
    };
    // Cascaded from the window placed last, or else from the window in front, when that one
    // stands in the workspace normally.
    const QMdiSubWindow* previous = m_lastPlaced.data();
    if (!standsNormally(previous)) {
        previous = nullptr;
        for (const QMdiSubWindow* other : m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder)) {
            if (standsNormally(other))
                previous = other;
        }
    }
    m_lastPlaced = frame;
    const QRect area = m_mdiArea->viewport()->rect();
    const int step = cascadeStep(frame);
    QSize size = hasFixedSize(frame) ? frame->sizeHint()
                                     : area.size() - QSize(CascadeSteps * step, CascadeSteps * step);
    size = size.expandedTo(frame->minimumSizeHint()).boundedTo(area.size());
    QPoint origin = previous ? previous->pos() + QPoint(step, step) : QPoint(0, 0);
    if (origin.x() + size.width() > area.width() || origin.y() + size.height() > area.height())
        origin = QPoint(0, 0);
    // A window that opens maximised gets its place too: its restore button brings it there.
    frame->setGeometry(QRect(origin, size));
    if (maximised && canMaximise(frame))
        frame->showMaximized();
}

// A window restored from its icon comes back where the user can reach its title bar.
void MainWindow::keepInsideArea(QMdiSubWindow* frame)
{
    if (frame->isMaximized() || frame->isMinimized())
        return;
    const QRect area = m_mdiArea->viewport()->rect();
    QRect geometry = frame->geometry();
    geometry.setSize(geometry.size().boundedTo(area.size()));
    geometry.moveLeft(std::clamp(geometry.left(), 0, area.width() - geometry.width()));
    geometry.moveTop(std::clamp(geometry.top(), 0, area.height() - geometry.height()));
    if (geometry != frame->geometry())
        frame->setGeometry(geometry);
}

void MainWindow::showChildWindow(ChildWindow* window)
{
    if (!window)
        return;
    QMdiSubWindow* frame = window->mdiFrame();
    if (!frame) {
        // A window standing alone is the window manager's to place and activate.
        if (window->isMinimized())
            window->showNormal();
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    const bool maximised = hasMaximisedWindow(frame);
    if (!frame->property(PlacedMark).toBool()) {
        frame->setProperty(PlacedMark, true);
        placeNewWindow(frame, maximised);
    } else if (maximised && canMaximise(frame)) {
        frame->showMaximized();
    } else if (frame->isMinimized()) {
        frame->showNormal();
        keepInsideArea(frame);
    }
    frame->show();
    window->show();
    frame->raise();
    // A window of fixed size comes to the front at its size; the maximised windows behind it
    // stay maximised.
    const bool keepSize = maximised && !canMaximise(frame);
    if (keepSize)
        m_mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    m_mdiArea->setActiveSubWindow(frame);
    if (keepSize)
        m_mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false);
    // Also when the window was active already: its view and its tab are brought up to date.
    onSubWindowActivated(m_mdiArea->activeSubWindow());
}

void MainWindow::onSubWindowActivated(QMdiSubWindow* frame)
{
    auto* form = frame ? qobject_cast<ChildWindow*>(frame->widget()) : nullptr;
    if (m_activeChild != form) {
        // The window left behind withdraws its view before the new one publishes its own.
        if (ChildWindow* previous = m_activeChild.data())
            previous->activationChanged(false);
        m_activeChild = form;
        if (form)
            form->activationChanged(true);
    }
    if (form)
        m_windowList->selectTabOf(form);
    UpdateOutputCommands();
}

} // namespace sq
