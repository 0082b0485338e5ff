/*
 * Keeps the process-wide main window pointer and gives every working window its busy behaviour.
 * Construction installs the busy input filter once a main window is registered. Destruction hands
 * any busy levels back through BusyTransitions::forget. A close request is refused while the
 * window is busy. The pointer is a QPointer, so it reads nullptr once the main window is
 * destroyed, and the virtual hooks do nothing here.
 */
#include "gui/common/childwindow.h"

#include "gui/common/busyinputfilter.h"
#include "gui/common/busytransitions.h"
#include "gui/common/programsounds.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSoundEffect>

namespace sq {

namespace {

QPointer<ChildWindow>& mainFormReference()
{
    static QPointer<ChildWindow> reference;
    return reference;
}

} // namespace

ChildWindow* MainWindowInstance()
{
    return mainFormReference().data();
}

void SetMainWindowInstance(ChildWindow* mainForm)
{
    mainFormReference() = mainForm;
    if (mainForm)
        BusyInputFilter::install();
}

ChildWindow::ChildWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    if (MainWindowInstance())
        BusyInputFilter::install();
}

ChildWindow::~ChildWindow()
{
    if (ChildWindow* mainForm = MainWindowInstance())
        BusyTransitions::forget(*this, *mainForm);
}

void ChildWindow::BusyChanged(int /*mode*/)
{
}

void ChildWindow::MemoryWindowChanged(ChildWindow* /*window*/, const QString& /*caption*/, int /*kind*/,
                                      const QIcon& /*icon*/)
{
}

void ChildWindow::MemoryRunChanged(bool /*running*/)
{
}

void ChildWindow::activationChanged(bool /*active*/)
{
}

bool ChildWindow::isMainWindow() const noexcept
{
    return MainWindowInstance() == this;
}

bool ChildWindow::isBusy() const noexcept
{
    // The main window's m_busyCount sums every window's levels, so only its own levels tell
    // whether it is frozen itself.
    return isMainWindow() ? m_ownBusyCount > 0 : m_busyCount > 0;
}

QMdiSubWindow* ChildWindow::mdiFrame() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

QWidget* ChildWindow::frameWidget()
{
    if (QMdiSubWindow* frame = mdiFrame())
        return frame;
    return this;
}

bool ChildWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Close) {
        // The main window may close only when no window at all is busy; any other window
        // only when it is idle itself.
        const bool main = isMainWindow();
        if (m_busyCount > 0) {
            // Ignoring the event and returning true ends it here, so closeEvent never runs; with
            // no sound player the refusal is silent.
            event->ignore();
            if (m_soundPlayer) {
                m_soundPlayer->setSource(ProgramSoundUrl(main ? ProgramSound::BusyMainWindowSound
                                                              : ProgramSound::BusyWindowSound));
                m_soundPlayer->play();
            }
            return true;
        }
    }
    // An idle window's close, and every other event, go through the ordinary QWidget handling.
    return QWidget::event(event);
}

} // namespace sq
