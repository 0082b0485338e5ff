/*
 * Moves windows into and out of the busy state. Each ChildWindow keeps a busy count and an overlay
 * depth. The main window keeps its own level in the m_own fields and uses m_busyCount as the
 * application-wide count, which every change to any window also adjusts. apply updates the counts
 * and then acts only on edges: the first level fixes the frame and shows the panel and sign, and
 * the last level removes the sign and then restores the frame.
 */
#include "gui/common/busytransitions.h"

#include "gui/common/busypanel.h"
#include "gui/common/busywindow.h"
#include "gui/common/childwindow.h"

#include <QApplication>
#include <QCursor>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QSoundEffect>

namespace sq {

namespace {

QCursor& busyCursor()
{
    static QCursor cursor(Qt::WaitCursor);
    return cursor;
}

} // namespace

void ChangeBusyState(QWidget* window, int mode)
{
    // Any mode other than 1 (freeze), 0 (unfreeze) or -1 (reset) is ignored, as is a widget that
    // is not a ChildWindow or a missing main window.
    if (mode < -1 || mode > 1)
        return;
    auto* form = qobject_cast<ChildWindow*>(window);
    ChildWindow* mainForm = MainWindowInstance();
    if (!form || !mainForm)
        return;
    BusyTransitions::apply(*form, *mainForm, mode);
}

void FreezeWindow(QWidget* window)
{
    ChangeBusyState(window, 1);
}

void UnfreezeWindow(QWidget* window)
{
    ChangeBusyState(window, 0);
}

void ResetBusyState(QWidget* window)
{
    ChangeBusyState(window, -1);
}

void LoadBusyCursors()
{
    busyCursor() = QCursor(Qt::WaitCursor);
}

void SetBusyCursor(int kind, QWidget* control)
{
    if (!control)
        return;
    if (kind == 1)
        control->setCursor(busyCursor());
    else
        control->unsetCursor();
}

void BusyTransitions::apply(ChildWindow& form, ChildWindow& mainForm, int mode)
{
    const bool isMain = &form == &mainForm;
    int& count = isMain ? form.m_ownBusyCount : form.m_busyCount;
    int& depth = isMain ? form.m_ownOverlayDepth : form.m_overlayDepth;
    const int oldCount = count;
    const int oldDepth = depth;
    int released = 0;
    if (mode == 1) {
        ++count;
        ++depth;
    } else if (mode == 0) {
        count = count > 0 ? count - 1 : 0;
        depth = depth > 0 ? depth - 1 : 0;
    } else {
        // A reset remembers how many levels it drops, so the application count loses only this
        // window's share.
        released = count;
        count = 0;
        depth = 0;
    }
    if (count == 0)
        depth = 0;
    const int newCount = count;
    const int newDepth = depth;

    // E.g. freezing a window at count 0 takes both values from 0 to 1, so block and then showSign
    // run; a second freeze only raises the counts; the second unfreeze then runs hideSign and
    // release.
    if (oldCount == 0 && newCount > 0)
        block(form, isMain);
    if (oldDepth == 0 && newDepth > 0)
        showSign(form, isMain);
    if (oldDepth > 0 && newDepth == 0)
        hideSign(form, isMain);
    if (oldCount > 0 && newCount == 0)
        release(form, isMain);

    changeApplicationCount(mainForm, mode, released);
    mainForm.BusyChanged(77);
    // Pending paint and layout events are handled now, before the caller's work continues.
    QCoreApplication::processEvents();
}

void BusyTransitions::forget(ChildWindow& form, ChildWindow& mainForm)
{
    // Clears a non-main window's levels and removes them from the application count, without
    // touching its frame, panel or cursor.
    if (&form == &mainForm || form.m_busyCount == 0)
        return;
    const int released = form.m_busyCount;
    form.m_busyCount = 0;
    form.m_overlayDepth = 0;
    changeApplicationCount(mainForm, -1, released);
    mainForm.BusyChanged(77);
}

void BusyTransitions::block(ChildWindow& form, bool isMain)
{
    QWidget* frame = form.frameWidget();
    // A maximised or minimised window cannot be resized by the user anyway; fixing its size
    // would only make the window manager (or the MDI area) give up that state.
    const bool sized =
        !(frame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    // Records whether the size was fixed, so that release restores only what block changed.
    form.m_constraintsSaved = sized;
    if (sized) {
        form.m_savedMinimum = frame->minimumSize();
        form.m_savedMaximum = frame->maximumSize();
        frame->setFixedSize(frame->size());
    }
    // Changing the flags of a shown top-level window would re-create it, so only an MDI frame
    // loses its maximise button; a top-level window is held by its fixed size alone.
    form.m_flagsSaved = false;
    if (QMdiSubWindow* sub = form.mdiFrame(); sub && sized) {
        form.m_savedFlags = sub->windowFlags();
        form.m_flagsSaved = true;
        sub->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    }
    if (!isMain && !form.m_soundPlayer)
        form.m_soundPlayer = new QSoundEffect(&form);
}

void BusyTransitions::release(ChildWindow& form, bool isMain)
{
    QWidget* frame = form.frameWidget();
    if (form.m_constraintsSaved) {
        frame->setMinimumSize(form.m_savedMinimum);
        frame->setMaximumSize(form.m_savedMaximum);
        form.m_constraintsSaved = false;
    }
    if (QMdiSubWindow* sub = form.mdiFrame(); sub && form.m_flagsSaved) {
        sub->setWindowFlags(form.m_savedFlags);
        // The frame works out its title-bar buttons again only when it is resized.
        QResizeEvent resize(sub->size(), sub->size());
        QCoreApplication::sendEvent(sub, &resize);
        sub->update();
    }
    form.m_flagsSaved = false;
    if (!isMain) {
        delete form.m_soundPlayer;
        form.m_soundPlayer = nullptr;
    }
    SetBusyCursor(0, &form);
}

void BusyTransitions::showSign(ChildWindow& form, bool isMain)
{
    SetBusyCursor(1, &form);
    // Deleting any earlier panel first keeps a single overlay on each window.
    delete form.m_busyPanel;
    form.m_busyPanel = new BusyPanel(&form);
    // The form's address makes each window's panel name distinct.
    form.m_busyPanel->setObjectName(QStringLiteral("busyPanel_%1").arg(reinterpret_cast<quintptr>(&form)));
    if (isMain)
        BusyWindow::open();
    else
        form.m_busyPanel->showBusyPicture();
}

void BusyTransitions::hideSign(ChildWindow& form, bool isMain)
{
    delete form.m_busyPanel;
    form.m_busyPanel = nullptr;
    if (isMain)
        BusyWindow::closeInstance();
}

void BusyTransitions::changeApplicationCount(ChildWindow& mainForm, int mode, int released)
{
    const int oldCount = mainForm.m_busyCount;
    if (mode == 1) {
        ++mainForm.m_busyCount;
    } else if (mode == 0) {
        mainForm.m_busyCount = mainForm.m_busyCount > 0 ? mainForm.m_busyCount - 1 : 0;
    } else {
        mainForm.m_busyCount -= released;
        // When a reset drops more levels than the count held, the main window's own levels are
        // cleared as well.
        if (mainForm.m_busyCount < 0) {
            mainForm.m_busyCount = 0;
            mainForm.m_ownBusyCount = 0;
            mainForm.m_ownOverlayDepth = 0;
        }
    }
    // The main window's sound player is created when the application count leaves zero and deleted
    // when the count returns to zero.
    if (oldCount == 0 && mainForm.m_busyCount > 0 && !mainForm.m_soundPlayer)
        mainForm.m_soundPlayer = new QSoundEffect(&mainForm);
    if (oldCount > 0 && mainForm.m_busyCount == 0) {
        delete mainForm.m_soundPlayer;
        mainForm.m_soundPlayer = nullptr;
    }
}

} // namespace sq
