#include "gui/tools/exceptionhandover.h"

#include "core/shell/apptables.h"
#include "gui/tools/exceptiondialog.h"
#include "gui/tools/exceptionreport.h"
#include "gui/tools/exceptionstack.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>

#include <cstdio>

namespace sq {
namespace {

bool g_installed = false;
bool g_showing = false;

void showFacts(const ExceptionFacts& facts)
{
    if (g_showing) {
        // No nesting: a failure while the dialog is open gets the plain system message box.
        QMessageBox::critical(nullptr, QString::fromStdString(Nomi_App0[1].title),
                              QString::fromStdString(facts.message));
        return;
    }
    g_showing = true;
    auto* dialog = new TExceptionDialogMail(facts);
    dialog->showModal();
    g_showing = false;
}

} // namespace

void InstallExceptionDialog()
{
    (void)StartStackRecording();
    g_installed = true;
}

void RemoveExceptionDialog()
{
    g_installed = false;
    StopStackRecording();
}

bool ExceptionDialogInstalled()
{
    return g_installed;
}

void ShowExceptionDialog(const std::exception_ptr& failure, const ThrowStack& stack)
{
    showFacts(FactsOf(failure, stack));
}

void HandOverThreadException(const std::exception_ptr& failure, const std::string& threadDescription)
{
    ExceptionFacts facts = FactsOf(failure, LastThrowStack());
    facts.fromThread = true;
    facts.threadDescription = threadDescription;
    QCoreApplication* application = QCoreApplication::instance();
    if (!g_installed || application == nullptr) {
        std::fprintf(stderr, "%s: %s\n", facts.className.c_str(), facts.message.c_str());
        std::terminate();
    }
    QMetaObject::invokeMethod(
        application, [facts] { showFacts(facts); }, Qt::QueuedConnection);
}

} // namespace sq
