// Saves pictures of the print previews and prints the same views to PDF, for looking at them
// by eye: the Summary page, the grouped Parsed Blast grid (two rows checked) and a row report
// of one parsed report. Run it under a virtual X server with a window manager, so that the
// pictures show the windows as a person sees them.
//
// usage: sq_bench_print_shots OUTPUT_FOLDER REPORT

#include "core/base/apptables.h"
#include "core/base/formats.h"
#include "core/parser/columnkeywords.h"
#include "gui/common/mainservices.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/output/gridpreviewdialog.h"
#include "gui/output/gridprintsettingsdialog.h"
#include "gui/output/printhooks.h"
#include "gui/output/printpreviewwindow.h"
#include "gui/parsing/parsewindow.h"
#include "gui/parsing/viewerhooks.h"
#include "gui/results/gridmenu.h"
#include "gui/results/gridmodel.h"
#include "gui/results/gridpage.h"
#include "gui/results/gridview.h"
#include "gui/results/resultswindow.h"
#include "gui/results/resultswindows.h"
#include "gui/results/rowreportwindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

QString g_pdf;

// The open preview window (rich text or grid), or nullptr.
QWidget* openPreview()
{
    if (sq::PrintPreviewWindow* preview = sq::PrintPreviewWindow::instance(); preview && preview->isVisible())
        return preview;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const bool dialog = qobject_cast<sq::GridPreviewDialog*>(window) ||
                            qobject_cast<sq::GridPrintSettingsDialog*>(window);
        if (dialog && window->isVisible())
            return window;
    }
    return nullptr;
}

// Runs a command of the main window and saves the screen while the window it opens shows.
void shootPreview(sq::MainWindow& main, const QString& path, const char* command = "printPreviewAction")
{
    QTimer poll;
    int shownFor = 0;
    QObject::connect(&poll, &QTimer::timeout, &main, [&] {
        QWidget* preview = openPreview();
        if (!preview || ++shownFor < 30)
            return;
        poll.stop();
        QGuiApplication::primaryScreen()->grabWindow(0).save(path);
        if (qobject_cast<sq::GridPreviewDialog*>(preview)) {
            // The same page when the user enlarges the dialog.
            preview->setGeometry(100, 30, 900, 960);
            QApplication::processEvents();
            preview->grab().save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-large.png")));
        }
        preview->close();
    });
    poll.start(20);
    main.findChild<QAction*>(QString::fromLatin1(command))->trigger();
}

void printTo(sq::MainWindow& main, const QString& path)
{
    g_pdf = path;
    main.findChild<QAction*>(QStringLiteral("printAction"))->trigger();
}

void shootView(sq::MainWindow& main, const QString& prefix)
{
    QApplication::processEvents();
    shootPreview(main, prefix + QStringLiteral("-preview.png"));
    printTo(main, prefix + QStringLiteral(".pdf"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 3)
        return 2;
    QTemporaryDir folder;
    sq::InitFormats();
    sq::InitPaths(folder.path().toStdString() + "/");
    sq::SetColumnKeywords();
    sq::InstallViewerHooks();
    sq::InstallPrintHooks();
    sq::shellHooks().printDialog = [](QPrinter& printer, int, int, bool) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(g_pdf);
        return true;
    };
    sq::MainWindow main;
    main.resize(1280, 1000);
    main.show();
    const QString output = QString::fromLocal8Bit(argv[1]);
    auto* parse = new sq::ParseWindow;
    main.addChildWindow(parse)->show();
    parse->fileBox()->setText(QString::fromLocal8Bit(argv[2]));
    parse->onParseClicked();
    parse->frameWidget()->close();
    if (sq::ResultsWindows().empty() || sq::ResultsWindows().back().isNull())
        return 1;
    sq::ResultsWindow& results = *sq::ResultsWindows().back();
    results.frameWidget()->showMaximized();
    results.pages()->setCurrentWidget(results.summaryPage());
    shootView(main, output + QStringLiteral("/summary"));

    sq::GridPage& page = *results.parsedPage();
    results.pages()->setCurrentWidget(&page);
    page.toggleRowCheck(0);
    page.toggleRowCheck(2);
    shootView(main, output + QStringLiteral("/grid"));
    shootPreview(main, output + QStringLiteral("/grid-settings.png"), "printSetupAction");

    for (int tries = 0; tries < 100 && !results.isActiveResultsWindow(); ++tries) {
        main.activateWindow();
        main.mdiArea()->setActiveSubWindow(results.mdiFrame());
        QThread::msleep(20);
        QApplication::processEvents();
    }
    page.grid()->setFocus();
    page.grid()->setCurrentIndex(page.model()->index(0, 1));
    page.findChild<sq::GridMenu*>()->openRowReport();
    if (!sq::ReportWindows().empty() && sq::ReportWindows().back()) {
        sq::ReportWindows().back()->frameWidget()->showMaximized();
        QApplication::processEvents();
        sq::ReportWindows().back()->SetActiveView(true);
        shootView(main, output + QStringLiteral("/report"));
    }
    return 0;
}
