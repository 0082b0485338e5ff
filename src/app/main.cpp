// The entry point of the desktop program: the start-up sequence, the message loop and the
// shutdown, in that order.

#include "app/startarguments.h"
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
#include <cstdio>
#include <optional>
#include <string>

namespace {

// --help and --version are answered before QApplication exists, so they need no display.
std::optional<int> answerWithoutWindow(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const sq::StartArguments start = sq::ReadStartArguments(arguments);
    if (start.help)
        std::fputs(sq::StartUsageText().toLocal8Bit().constData(), stdout);
    else if (start.version)
        std::fputs(sq::VersionText().toLocal8Bit().constData(), stdout);
    else
        return std::nullopt;
    return 0;
}

int usageError(const QString& argument)
{
    std::fprintf(stderr,
                 "Sequora: unknown option %s\nA report whose name starts with \"-\" goes after \"--\"; "
                 "'Sequora --help' lists the options.\n",
                 argument.toLocal8Bit().constData());
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = answerWithoutWindow(argc, argv))
        return *answered;
    sq::GuardedApplication app(argc, argv);
    // QApplication has taken its own options out; whatever else starts with "-" is a mistake.
    const sq::StartArguments start = sq::ReadStartArguments(QCoreApplication::arguments().mid(1));
    if (!start.error.isEmpty())
        return usageError(start.error);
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

    QPointer<sq::MainWindow> mainWindow = new sq::MainWindow();
    mainWindow->show();
    QTimer::singleShot(0, mainWindow, [] { sq::OfferCrashReports(); });
    QTimer::singleShot(0, mainWindow,
                       [mainWindow, reports = start.reports] { mainWindow->openReports(reports); });
    const int result = QApplication::exec();

    if (mainWindow)
        mainWindow->setUpdatesEnabled(true);
    sq::SetLaunchWaitStep({});
    sq::SetScreenCapture(nullptr);
    sq::SetMessageSink(nullptr);
    sq::SetSettingsStore(nullptr);
    sq::RemoveCrashHandlers();
    sq::RemoveExceptionDialog();
    return result;
}
