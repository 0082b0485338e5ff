// Saves pictures of the viewer's windows for looking at by eye: the parse window, then for each
// report given the pages of its results window (grouped, some rows checked, filtered; its
// statistics, summary and graphic) and one row report. Runs under any platform plugin
// (offscreen or a virtual X server).
//
// usage: sq_bench_viewer_shots OUTPUT_FOLDER REPORT...

#include "core/base/apptables.h"
#include "core/base/formats.h"
#include "core/grid/gridtable.h"
#include "core/parser/columnkeywords.h"
#include "gui/graphic/graphicpage.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/parsing/parsewindow.h"
#include "gui/parsing/viewerhooks.h"
#include "gui/results/gridmenu.h"
#include "gui/results/gridmodel.h"
#include "gui/results/gridpage.h"
#include "gui/results/gridview.h"
#include "gui/results/resultswindow.h"
#include "gui/results/resultswindows.h"
#include "gui/results/rowreport.h"
#include "gui/results/rowreportwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Lets pending events run first so the grab shows the widgets as they were last changed, then
// writes the window's picture to the path.
void save(QWidget* window, const QString& path)
{
    QApplication::processEvents();
    window->grab().save(path);
}

// Works through one results window in a fixed order: it checks rows 0 and 2 and saves the grid,
// clicks the apply-filter box on the first filter column and saves, then saves the statistics
// page, the summary page and the graphic page, and last opens a row report. Each picture is of the
// whole main window, so every page is made current before its save.
void shootResults(sq::MainWindow& main, sq::ResultsWindow& results, const QString& prefix)
{
    results.frameWidget()->showMaximized();
    sq::GridPage& page = *results.parsedPage();
    page.toggleRowCheck(0);
    page.toggleRowCheck(2);
    save(&main, prefix + QStringLiteral("-parsed.png"));
    page.filterColumnList()->setCurrentIndex(0);
    page.onFilterColumnChanged();
    // Clicking the box switches the filter on; the second click below switches it off again before
    // the other pages are shown.
    page.applyFilterBox()->click();
    save(&main, prefix + QStringLiteral("-filtered.png"));
    page.applyFilterBox()->click();
    results.pages()->setCurrentWidget(results.statisticsPage());
    save(&main, prefix + QStringLiteral("-statistics.png"));
    results.pages()->setCurrentWidget(results.summaryPage());
    save(&main, prefix + QStringLiteral("-summary.png"));
    // The graphic page is saved only when it is one of the tabs, since indexOf answers -1
    // otherwise.
    if (results.pages()->indexOf(results.graphicPage()) >= 0) {
        results.pages()->setCurrentWidget(results.graphicPage());
        save(&main, prefix + QStringLiteral("-graphic.png"));
    }
    results.pages()->setCurrentWidget(&page);
    // The cell at row 0, column 1 becomes current before the grid's menu opens the row report.
    page.grid()->setCurrentIndex(page.model()->index(0, 1));
    page.findChild<sq::GridMenu*>()->openRowReport();
    // Guards both an empty list and a last entry that is null before maximizing the report's
    // frame.
    if (!sq::ReportWindows().empty() && sq::ReportWindows().back())
        sq::ReportWindows().back()->frameWidget()->showMaximized();
    save(&main, prefix + QStringLiteral("-report.png"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Needs an output folder and at least one report; it fails with 2 and prints nothing.
    if (argc < 3)
        return 2;
    QTemporaryDir folder;
    sq::InitFormats();
    sq::InitPaths(folder.path().toStdString() + "/");
    sq::SetColumnKeywords();
    sq::InstallViewerHooks();
    sq::MainWindow main;
    main.resize(1280, 1000);
    main.show();
    const QString output = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        auto* parse = new sq::ParseWindow;
        main.addChildWindow(parse)->show();
        parse->fileBox()->setText(QString::fromLocal8Bit(argv[i]));
        // The parse window is saved only once, for the first report, before its parse runs.
        if (i == 2)
            save(&main, output + QStringLiteral("/parse-window.png"));
        parse->onParseClicked();
        parse->frameWidget()->close();
        // Goes on to the next report when there is no results window or the last one is null.
        if (sq::ResultsWindows().empty() || sq::ResultsWindows().back().isNull())
            continue;
        // The prefix is the output folder plus the report's base name, so with "out" and
        // "data/hits.txt" the first shot is "out/hits-parsed.png".
        shootResults(main, *sq::ResultsWindows().back(),
                     output + QLatin1Char('/') + QFileInfo(QString::fromLocal8Bit(argv[i])).baseName());
    }
    return 0;
}
