/*
 * Routes failures that nothing else handled to a dialog. Installing starts stack recording and
 * sets a flag that both the event-dispatch catch and the worker-thread handover check. Every path
 * ends in showFacts, which opens one modal ExceptionDialog at a time and falls back to a plain
 * message box while one is open. Worker-thread failures are queued onto the application object, so
 * showFacts runs on the thread that owns it.
 */
#include "gui/tools/exceptionhandover.h"

#include "core/base/apptables.h"
#include "core/base/crashreport.h"
#include "gui/tools/exceptiondialog.h"
#include "gui/tools/exceptionreport.h"
#include "gui/tools/exceptionstack.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace sq {
namespace {

bool g_installed = false;
// Set only while a dialog's modal loop runs; a failure raised from inside that loop comes back
// into showFacts and finds it set.
bool g_showing = false;

void showFacts(const ExceptionFacts& facts)
{
    if (g_showing) {
        // No nesting: a failure while the dialog is open gets the plain system message box.
        QMessageBox::critical(nullptr, QString::fromStdString(AppNames[1].title),
                              QString::fromStdString(facts.message));
        return;
    }
    g_showing = true;
    auto* dialog = new ExceptionDialog(facts);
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

void OfferCrashReports()
{
    for (const std::string& pending : PendingCrashReports(ErrorFolderPath())) {
        // The whole report is read into memory before it is moved aside, since the move changes
        // the path it can be read from.
        std::ifstream in(pending, std::ios::binary);
        std::ostringstream report;
        report << in.rdbuf();
        in.close();
        const std::string shown = SetCrashReportAside(pending);
        if (shown.empty())
            continue; // a report that cannot be moved aside would be offered at every start
        showFacts(FactsOfCrashReport(report.str(), shown));
    }
}

void HandOverThreadException(const std::exception_ptr& failure, const std::string& threadDescription)
{
    // LastThrowStack reads a thread-local record, so this must run on the failing worker thread,
    // before anything else throws there.
    ExceptionFacts facts = FactsOf(failure, LastThrowStack());
    facts.fromThread = true;
    facts.threadDescription = threadDescription;
    QCoreApplication* application = QCoreApplication::instance();
    // Without the dialog or an application object there is no thread to hand over to, so the class
    // and message go to standard error and the process ends.
    if (!g_installed || application == nullptr) {
        std::fprintf(stderr, "%s: %s\n", facts.className.c_str(), facts.message.c_str());
        std::terminate();
    }
    // The facts are copied into the lambda, because the local facts are destroyed before the
    // queued call runs on the application's thread.
    QMetaObject::invokeMethod(
        application, [facts] { showFacts(facts); }, Qt::QueuedConnection);
}

} // namespace sq
