/*
 * Base window class that keeps a process-wide guarded pointer to the main window and refuses to
 * close while busy. Setting a main window, or constructing any TFormX once one is set, calls
 * BusyInputFilter::install(). On destruction, any busy levels still held are handed back through
 * BusyTransitions::forget. The empty virtual hooks do nothing here and are left for subclasses to
 * override.
 */
#include "gui/shell/formx.h"

#include "gui/shell/busyinputfilter.h"
#include "gui/shell/busytransitions.h"
#include "gui/shell/programsounds.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSoundEffect>

namespace sq {

namespace {

QPointer<TFormX>& mainFormReference()
{
    static QPointer<TFormX> reference;
    return reference;
}

} // namespace

TFormX* MainForm()
{
    return mainFormReference().data();
}

void SetMainForm(TFormX* mainForm)
{
    mainFormReference() = mainForm;
    if (mainForm)
        BusyInputFilter::install();
}

TFormX::TFormX(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    if (MainForm())
        BusyInputFilter::install();
}

TFormX::~TFormX()
{
    if (TFormX* mainForm = MainForm())
        BusyTransitions::forget(*this, *mainForm);
}

void TFormX::BusyChanged(int /*mode*/)
{
}

void TFormX::MemoryWindowChanged(TFormX* /*window*/, const QString& /*caption*/, int /*kind*/,
                                 const QIcon& /*icon*/)
{
}

void TFormX::activationChanged(bool /*active*/)
{
}

bool TFormX::isMainForm() const noexcept
{
    return MainForm() == this;
}

bool TFormX::isBusy() const noexcept
{
    // On the main window m_busyCount holds the application-wide count, so isBusy reads
    // m_ownBusyCount there to ask about the main window alone.
    return isMainForm() ? m_ownBusyCount > 0 : m_busyCount > 0;
}

QMdiSubWindow* TFormX::mdiFrame() const
{
    // Null when the form is not hosted in an MDI subwindow.
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

QWidget* TFormX::frameWidget()
{
    // Geometry and state changes should go to the MDI frame when there is one, not to the inner
    // form.
    if (QMdiSubWindow* frame = mdiFrame())
        return frame;
    return this;
}

bool TFormX::event(QEvent* event)
{
    if (event->type() == QEvent::Close) {
        // The main window may close only when no window at all is busy; any other window
        // only when it is idle itself.
        const bool main = isMainForm();
        if (m_busyCount > 0) {
            // Ignoring the event and returning true without calling QWidget::event keeps the
            // window open. The refusal sound plays only if a player was set.
            event->ignore();
            if (m_soundPlayer) {
                m_soundPlayer->setSource(
                    ProgramSoundUrl(main ? ProgramSound::BusyAudio2 : ProgramSound::BusyAudio1));
                m_soundPlayer->play();
            }
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace sq
