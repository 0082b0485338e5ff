/*
 * Implements ViewWindow's activation following and its close order. closeEvent sets m_closing just
 * before SetActiveView(false), so a subclass can tell a close from an ordinary deactivation by
 * calling takeClosing.
 */
#include "gui/results/viewwindow.h"

#include "gui/common/mainservices.h"

#include <QCloseEvent>

namespace sq {

ViewWindow::ViewWindow(int slot, QWidget* parent) : ChildWindow(parent), m_slot(slot)
{
}

// Reading the flag clears it, so it is true for one call only.
bool ViewWindow::takeClosing() noexcept
{
    const bool closing = m_closing;
    m_closing = false;
    return closing;
}

void ViewWindow::closeEvent(QCloseEvent* event)
{
    FreezeWindow(this);
    releaseOnClose();
    m_closing = true;
    SetActiveView(false);
    UpdateWindowEntry(this, windowTitle(), 2, windowIcon());
    UnfreezeWindow(this);
    // Runs last, after the window list entry is updated.
    clearSlot(m_slot);
    event->accept();
}

void ViewWindow::changeEvent(QEvent* event)
{
    ChildWindow::changeEvent(event);
    // Only a window without an MDI frame reacts here; inside the workspace, activationChanged does
    // the same job.
    if (event->type() == QEvent::ActivationChange && mdiFrame() == nullptr)
        SetActiveView(isActiveWindow());
}

void ViewWindow::activationChanged(bool active)
{
    SetActiveView(active);
}

} // namespace sq
