// The entry point of the desktop program: the start-up sequence, the message loop and the
// shutdown, in that order.

#include "core/base/apptables.h"
#include "core/base/crashreport.h"
#include "core/base/errorlog.h"
#include "core/base/formats.h"
#include "core/base/helpers.h"
#include "core/base/messages.h"
#include "core/parser/columnkeywords.h"
#include "core/platform/process.h"
#include "gui/common/childwindow.h"
#include "gui/common/desktopsettings.h"
#include "gui/common/messagewindowsink.h"
#include "gui/common/screencapture.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/splashwindow.h"
#include "gui/output/exporthooks.h"
#include "gui/output/printhooks.h"
#include "gui/parsing/viewerhooks.h"
#include "gui/tools/exceptionhandover.h"
#include "gui/tools/guardedapplication.h"
#include "gui/tools/toolsinstall.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <string>

namespace {

// The reports named on the command line; Qt has taken its own options out.
QStringList reportArguments()
{
    QStringList reports;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (!argument.startsWith(QLatin1Char('-')))
            reports.append(argument);
    }
    return reports;
}

} // namespace

int main(int argc, char* argv[])
{
    sq::GuardedApplication app(argc, argv);
    sq::InstallExceptionDialog();
    QApplication::setApplicationName(QStringLiteral("Sequora"));
    // No display name: the desktop would add it to every caption, and the main window's
    // caption already begins with the program's name.

    const QString programFolder = QCoreApplication::applicationDirPath();
    const bool dataFolderFound = sq::InitPaths(programFolder.toStdString());
    sq::InitFormats();
    sq::InitAppNames();
    sq::InitAccounts();
    sq::SetColumnKeywords();
    sq::AppNames[1].executableName =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    sq::EmptyFolder(sq::TempFolderPath());
    (void)sq::InstallCrashHandlers(
        {sq::ErrorFolderPath(),
         sq::AppNames[1].title + " v" + sq::ReadVersionNumbers(sq::ExecutableFilePath(), 3),
         sq::ExecutableFilePath()});

    // While a launch is watched, the windows keep painting (the caller is in the busy state).
    sq::SetLaunchWaitStep([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); });
    sq::MessageWindowSink messages;
    sq::SetMessageSink(&messages);
    sq::DesktopSettings desktopSettings;
    sq::SetSettingsStore(&desktopSettings);
    if (!dataFolderFound)
        sq::ShowErrorMessage(4, std::to_string(ENOENT), "main (app/main.cpp)",
                             "CreateDir: no private folder for TMP and Exception Errors (set HOME or "
                             "XDG_RUNTIME_DIR)");
    sq::MainWindowCapture capture;
    sq::SetScreenCapture(&capture);
    sq::InstallSupportTools();
    sq::InstallViewerHooks();
    sq::InstallExportHooks();
    sq::InstallPrintHooks();

    sq::LoadBusyCursors();
    sq::SplashWindow::showSplash();

    QPointer<sq::MainWindow> mainForm = new sq::MainWindow();
    mainForm->show();
    QTimer::singleShot(0, mainForm, [] { sq::OfferCrashReports(); });
    QTimer::singleShot(0, mainForm,
                       [mainForm, reports = reportArguments()] { mainForm->openReports(reports); });
    const int result = QApplication::exec();

    if (mainForm)
        mainForm->setUpdatesEnabled(true);
    sq::SetLaunchWaitStep({});
    sq::SetScreenCapture(nullptr);
    sq::SetMessageSink(nullptr);
    sq::SetSettingsStore(nullptr);
    sq::RemoveCrashHandlers();
    sq::RemoveExceptionDialog();
    return result;
}
