// The entry point of the desktop program: the start-up sequence, the message loop and the
// shutdown, in that order.

#include "core/parser/columnkeywords.h"
#include "core/shell/apptables.h"
#include "core/shell/errorlog.h"
#include "core/shell/formats.h"
#include "core/shell/helpers.h"
#include "core/shell/messages.h"
#include "gui/output/exporthooks.h"
#include "gui/output/printhooks.h"
#include "gui/parse_setup/viewerhooks.h"
#include "gui/shell/form0.h"
#include "gui/shell/formx.h"
#include "gui/shell/mainform.h"
#include "gui/shell/messagewindowsink.h"
#include "gui/shell/screencapture.h"
#include "gui/tools/exceptionhandover.h"
#include "gui/tools/guardedapplication.h"
#include "gui/tools/toolsinstall.h"

#include <QFileInfo>
#include <QPointer>

int main(int argc, char* argv[])
{
    sq::GuardedApplication app(argc, argv);
    sq::InstallExceptionDialog();
    QApplication::setApplicationName(QStringLiteral("Sequora"));
    // No display name: the desktop would add it to every caption, and the main window's
    // caption already begins with the program's name.

    const QString programFolder = QCoreApplication::applicationDirPath();
    sq::InitPaths(programFolder.toStdString());
    sq::InitFormats();
    sq::InitAppNames();
    sq::InitAccounts();
    sq::SetColumnKeywords();
    sq::Nomi_App0[1].executableName =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    sq::EmptyFolder(sq::TempFolderPath());

    sq::MessageWindowSink messages;
    sq::SetMessageSink(&messages);
    sq::MainWindowCapture capture;
    sq::SetScreenCapture(&capture);
    sq::InstallSupportTools();
    sq::InstallViewerHooks();
    sq::InstallExportHooks();
    sq::InstallPrintHooks();

    sq::LoadBusyCursors();
    sq::TForm0::showSplash();

    QPointer<sq::TForm1> mainForm = new sq::TForm1();
    mainForm->show();
    const int result = QApplication::exec();

    if (mainForm)
        mainForm->setUpdatesEnabled(true);
    sq::SetScreenCapture(nullptr);
    sq::SetMessageSink(nullptr);
    sq::RemoveExceptionDialog();
    return result;
}
