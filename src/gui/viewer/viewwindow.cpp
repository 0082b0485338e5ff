/*
 * A viewer window that holds a results slot and tells the shell whether it is the active view. On
 * its own it follows its activation changes; inside an MDI area it follows the WindowActive state
 * of its frame, connected once on the first show. Closing withdraws the active view, updates the
 * window menu, clears the slot and leaves a one-shot closing mark that takeClosing reads and
 * resets.
 */
#include "gui/viewer/viewwindow.h"

#include "gui/shell/mainservices.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

namespace sq {

ViewWindow::ViewWindow(int slot, QWidget* parent) : TFormX(parent), m_slot(slot)
{
}

// Reads and resets in one call, so the closing mark is seen by exactly one caller.
bool ViewWindow::takeClosing() noexcept
{
    const bool closing = m_closing;
    m_closing = false;
    return closing;
}

void ViewWindow::closeEvent(QCloseEvent* event)
{
    // The steps run between FreezeForm and UnfreezeForm on this window. m_closing is set before
    // SetActiveView(false), and the slot is cleared only after the menu update.
    FreezeForm(this);
    releaseOnClose();
    m_closing = true;
    SetActiveView(false);
    Stato_menu_finestre(this, windowTitle(), 2, windowIcon());
    UnfreezeForm(this);
    clearSlot(m_slot);
    event->accept();
}

void ViewWindow::changeEvent(QEvent* event)
{
    TFormX::changeEvent(event);
    // Only a window outside an MDI area gets this; inside one, the frame's state change drives
    // SetActiveView instead.
    if (event->type() == QEvent::ActivationChange && mdiFrame() == nullptr)
        SetActiveView(isActiveWindow());
}

void ViewWindow::showEvent(QShowEvent* event)
{
    TFormX::showEvent(event);
    followFrameActivation();
}

// Inside the MDI area the window's frame, not the window, becomes active: its state changes
// tell the window when to publish or withdraw its view.
void ViewWindow::followFrameActivation()
{
    QMdiSubWindow* frame = mdiFrame();
    // m_frameFollowed keeps a second show from adding a second connection, which would report each
    // change twice.
    if (frame == nullptr || m_frameFollowed)
        return;
    m_frameFollowed = true;
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                // Only a change of the WindowActive flag is passed on; other state changes, such
                // as maximising, leave the active view alone.
                const bool was = before.testFlag(Qt::WindowActive);
                const bool is = now.testFlag(Qt::WindowActive);
                if (was != is)
                    SetActiveView(is);
            });
}

} // namespace sq
