/*
 * Catches any failure escaping an event handler in notify. With the dialog installed, the failure
 * is shown with the thread's last recorded throw stack and the event is reported unhandled;
 * otherwise it is rethrown.
 */
#include "gui/tools/guardedapplication.h"

#include "gui/tools/exceptionhandover.h"
#include "gui/tools/exceptionstack.h"

namespace sq {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

GuardedApplication::~GuardedApplication() = default;

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (!ExceptionDialogInstalled())
            throw;
        ShowExceptionDialog(std::current_exception(), LastThrowStack());
        return false;
    }
}

} // namespace sq
