// Printing: the rich-text print preview (print at once, page ranges, a cancelled print dialog,
// the preview window's shape and its single instance) and the grid's pages (caption row on
// every page, checked rows in parentheses, the "n/N" footer, the date, the preview dialog),
// each printed to PDF and read back with pdftotext.

#include "core/base/apptables.h"
#include "core/grid/gridtable.h"
#include "core/parser/records.h"
#include "core/platform/settingsstore.h"
#include "gui/common/mainservices.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/output/gridpagepainter.h"
#include "gui/output/gridpreviewdialog.h"
#include "gui/output/gridprint.h"
#include "gui/output/gridprintsettingsdialog.h"
#include "gui/output/pagethumbnails.h"
#include "gui/output/printhooks.h"
#include "gui/output/printpreviewwindow.h"
#include "gui/results/gridmodel.h"
#include "gui/results/gridview.h"
#include "gui/results/resultstestsupport.h"
#include "gui/results/rowreportwindow.h"
#include "gui/results/summarytext.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using namespace sq;

namespace {

// What the injected print dialog answers: confirm or cancel, all pages or a range.
struct DialogAnswer
{
    bool confirm = true;
    int from = 0; // 0: all pages
    int to = 0;
};

struct DialogCall
{
    int minPage = 0;
    int maxPage = 0;
    int previewPages = -1; // pages of the open preview while the dialog ran, -1 without one
};

// The texts of a PDF's pages, one entry per page.
QStringList pdfPages(const QString& path)
{
    QProcess reader;
    // -layout keeps the text positions of each page, and "-" sends the text to standard output.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // The 60-second wait keeps a stuck reader from hanging the test. A failure returns an empty
    // list, so the page-count checks fail instead of passing.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so the split leaves one empty piece after the
    // last page, which is dropped below.
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A table whose rows come in groups of five on alternating colours; rows 4 and 9 are checked.
std::unique_ptr<GridTable> groupedTable(int rows)
{
    // Four captions; each row's cells are built from its index i, so a test can tell exactly which
    // rows reached a page.
    auto table = std::make_unique<GridTable>(
        std::vector<std::string>{"Query Name", "Subject Name", "Identities", "Expect"});
    for (int i = 0; i < rows; ++i) {
        // Rows fall into groups of five by query: i = 0..4 give query_0 and i = 15..19 give
        // query_3, while subject_i is unique per row.
        const std::vector<std::string> cells{"query_" + std::to_string(i / 5), "subject_" + std::to_string(i),
                                             std::to_string(50 + i % 50), "1e-" + std::to_string(i % 90)};
        const RowId row = table->appendRow(std::span<const std::string>(cells));
        // Groups alternate colour by (i / 5) % 2: rows 0–4 are White and rows 5–9 are the pale
        // yellow.
        table->setGroupColour(row, (i / 5) % 2 ? Rgb{255, 255, 192} : White);
    }
    // Indexes 3 and 8 are the fourth and ninth appended rows, which the grid test expects to find
    // printed as "(4)" and "(9)".
    table->setChecked(3, true);
    table->setChecked(8, true);
    return table;
}

// A row report with one line per field, long enough for two pages.
std::unique_ptr<GridTable> wideTable()
{
    std::vector<std::string> captions;
    std::vector<std::string> cells;
    // Ninety captions and cells make up one row, so the report runs to at least two pages, with
    // value_1 near the start and value_90 near the end.
    for (int c = 1; c <= 90; ++c) {
        captions.push_back("Field " + std::to_string(c));
        cells.push_back("value_" + std::to_string(c));
    }
    auto table = std::make_unique<GridTable>(captions);
    table->appendRow(std::span<const std::string>(cells));
    return table;
}

// The request keeps a pointer to the table, so the caller keeps the table alive for as long as the
// report window built from it.
RowReportRequest reportRequest(const GridTable& table)
{
    RowReportRequest request;
    request.resultsCaption = QStringLiteral("Parsing generated on 10:00:00  (1 May 2026)");
    request.title = QStringLiteral("Row report");
    request.rowKey = QStringLiteral("0");
    request.table = &table;
    request.tabCaption = QStringLiteral("Parsed Blast");
    request.row = 0;
    request.shownRow = 1;
    request.keyFields = {QString(), QStringLiteral("Field 1"), QStringLiteral("Field 2"), QString()};
    return request;
}

} // namespace

class PrintingTest final : public QObject
{
    Q_OBJECT

private:
    // QPointer becomes null if the window is destroyed elsewhere, and deleting a null pointer in
    // cleanupTestCase does nothing.
    QPointer<MainWindow> m_main;
    // Holds the test tables and the printed PDF, and is removed with everything in it when the
    // test object goes away.
    QTemporaryDir m_folder;
    QString m_pdf;
    DialogAnswer m_answer;
    // One entry for each time the injected dialog ran since the last answerPrintDialog call.
    QList<DialogCall> m_calls;

    // Call this before each print: it sets what the dialog will answer, forgets earlier calls, and
    // deletes the previous PDF so that stale output cannot pass for a new print.
    void answerPrintDialog(DialogAnswer answer)
    {
        m_answer = answer;
        m_calls.clear();
        QFile::remove(m_pdf);
    }

    // The model is parented to the grid and goes with it; the caller owns the grid and must keep
    // the table alive longer than the grid.
    ResultsGrid* makeGrid(GridTable* table)
    {
        auto* grid = new ResultsGrid;
        grid->setGridModel(new GridModel(table, grid));
        grid->resize(600, 400);
        return grid;
    }

    // Shows a working window in the MDI area, active, with its view published.
    QMdiSubWindow* showChild(ChildWindow* child, QWidget* view)
    {
        QMdiSubWindow* frame = AddChildWindow(child);
        frame->show();
        m_main->activateWindow();
        m_main->mdiArea()->setActiveSubWindow(frame);
        // QTRY_COMPARE returns from the function it sits in when it fails, so it is wrapped in a
        // void lambda inside this pointer-returning helper.
        [&] { QTRY_COMPARE(m_main->mdiArea()->activeSubWindow(), frame); }();
        // Publishing the view and refreshing the output commands is what lets the main window's
        // print actions act on this view.
        SetActiveViewWidget(view);
        UpdateOutputCommands();
        return frame;
    }

    // Undoes showChild in reverse order: the view is unpublished and the commands refreshed before
    // the frame closes.
    void closeChild(QMdiSubWindow* frame)
    {
        SetActiveViewWidget(nullptr);
        UpdateOutputCommands();
        frame->close();
    }

    // Replaced in init for every test; cleanup unsets it first, so the store is never left
    // pointing at a destroyed object between tests.
    std::unique_ptr<MemorySettingsStore> m_settings;

private Q_SLOTS:
    void initTestCase()
    {
        test::InitTestTables(m_folder.path());
        InitAppNames();
        // Skipping in initTestCase skips every test, since each one reads its PDF back with
        // pdftotext.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils, scripts/deps.sh) is not installed");
        m_pdf = m_folder.filePath(QStringLiteral("printed.pdf"));
        // Hooks are reset and installed first, and printDialog is assigned after that, so the
        // test's dialog is the one in place for every print.
        shellHooks() = ShellHooks();
        InstallPrintHooks();
        // Stands in for the print dialog. It records the page bounds it was offered and the page
        // count of any open preview, sends output to the PDF, and sets a range only when from > 0.
        // It returns the confirm answer and ignores the last argument.
        shellHooks().printDialog = [this](QPrinter& printer, int minPage, int maxPage, bool) {
            const PrintPreviewWindow* open = PrintPreviewWindow::instance();
            m_calls.append({minPage, maxPage, open ? open->pageCount() : -1});
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_pdf);
            if (m_answer.from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(m_answer.from, m_answer.to);
            }
            return m_answer.confirm;
        };
        // The main window is created after the hooks are in place, so its actions print through
        // the injected dialog.
        m_main = new MainWindow();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }

    void cleanupTestCase() { delete m_main.data(); }

    // Every test starts from the default print settings, not from those a dialog kept before.
    void init()
    {
        // A fresh in-memory store and portrait orientation, so settings kept by an earlier dialog
        // are not seen here.
        m_settings = std::make_unique<MemorySettingsStore>();
        SetSettingsStore(m_settings.get());
        SetPortraitFlag(1);
    }

    void cleanup() { SetSettingsStore(nullptr); }

    void summaryPrintsAtOnceOnOnePage()
    {
        QTextEdit box;
        ReportFile options;
        options.FileName = "/data/reports/tblastx_results.txt";
        WriteSummaryText(&box, QStringLiteral("Parsing generated on 10:00:00  (1 May 2026)"), options);
        const QString before = box.toHtml();
        // The default answer confirms and prints all pages.
        answerPrintDialog({});
        // Mode 1 prints without leaving a preview window. A preview still exists while the dialog
        // runs, because previewPages is read from PrintPreviewWindow::instance() inside the hook
        // and is expected to equal maxPage.
        ShowRichTextPreview(1, &box);
        QVERIFY(!PrintPreviewWindow::instance());
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].minPage, 1);
        QCOMPARE(m_calls[0].maxPage, m_calls[0].previewPages);
        const QStringList pages = pdfPages(m_pdf);
        QCOMPARE(pages.size(), m_calls[0].previewPages);
        QVERIFY2(pages.join(QString()).contains(QStringLiteral("tblastx_results.txt")),
                 qPrintable(pages.join(u'|')));
        // No page number or other footer is added to a document.
        QVERIFY(!pages[0].contains(QStringLiteral("1/1")));
        // Printing must leave the document's content unchanged.
        QCOMPARE(box.toHtml(), before);
    }

    void aLineTooLongForThePageWrapsInsteadOfBeingCut()
    {
        QTextEdit box;
        box.setLineWrapMode(QTextEdit::NoWrap);
        // Each piece is ten characters, e.g. i = 7 gives "MKVLA00007", so forty pieces make one
        // 400-character unbroken line.
        QString sequence;
        for (int i = 0; i < 40; ++i)
            sequence += QStringLiteral("MKVLA%1").arg(i, 5, 10, QLatin1Char('0'));
        box.setPlainText(sequence);
        answerPrintDialog({});
        ShowRichTextPreview(1, &box);
        QString printed = pdfPages(m_pdf).join(QString());
        // Removing newlines and spaces lets a wrapped line still match, while a cut line would
        // lose characters and fail.
        printed.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        QVERIFY2(printed.contains(sequence), qPrintable(printed));
    }

    void reportPrintsEveryPageOrTheChosenRange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("portrait");
        QTest::newRow("all pages") << 0 << 0 << true;
        QTest::newRow("page 2 to 2") << 2 << 2 << true;
        QTest::newRow("landscape, all pages") << 0 << 0 << false;
    }

    void reportPrintsEveryPageOrTheChosenRange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, portrait);
        // Orientation is set before the report is built, so its pages are laid out in that
        // orientation.
        SetPortraitFlag(portrait ? 1 : 0);
        const auto table = wideTable();
        RowReportWindow report(-1, reportRequest(*table));
        answerPrintDialog({true, from, to});
        ShowRichTextPreview(1, report.document());
        QCOMPARE(m_calls.size(), 1);
        const int total = m_calls[0].previewPages;
        QVERIFY2(total >= 2, "the report must need two pages");
        const QStringList pages = pdfPages(m_pdf);
        // A range prints to - from + 1 pages, e.g. 2..2 gives one page, and all pages gives the
        // preview's count.
        QCOMPARE(pages.size(), from > 0 ? to - from + 1 : total);
        const QString all = pages.join(QString());
        // The trailing space or newline keeps value_10 through value_19 from matching; value_1 is
        // expected only when the first page is printed.
        QCOMPARE(all.contains(QStringLiteral("value_1 ")) || all.contains(QStringLiteral("value_1\n")),
                 from == 0);
        QVERIFY(all.contains(QStringLiteral("value_90")));
    }

    void cancellingThePrintDialogPrintsNothingAndLeavesNoWindow()
    {
        const auto table = wideTable();
        RowReportWindow report(-1, reportRequest(*table));
        answerPrintDialog({false});
        ShowRichTextPreview(1, report.document());
        QCOMPARE(m_calls.size(), 1);
        // The PDF was deleted in answerPrintDialog, so its absence shows the cancelled dialog
        // produced no output.
        QVERIFY(!QFile::exists(m_pdf));
        QVERIFY(!PrintPreviewWindow::instance());
        // Flushing deferred deletes removes any window scheduled with deleteLater before the
        // top-level windows are searched.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<PrintPreviewWindow*>(window));
    }

    void thePreviewWindowShowsThePagesAndPrintsFromItsButton_data()
    {
        QTest::addColumn<int>("portraitFlag");
        QTest::addColumn<int>("width");
        // The expected window width depends on orientation: 430 for portrait and 520 for
        // landscape, with the height checks shared.
        QTest::newRow("portrait") << 1 << 430;
        QTest::newRow("landscape") << 0 << 520;
    }

    // Mode 2 opens the preview modally, so the call at the end blocks, and everything observed is
    // gathered from a timer while the window runs.
    void thePreviewWindowShowsThePagesAndPrintsFromItsButton()
    {
        QFETCH(int, portraitFlag);
        QFETCH(int, width);
        SetPortraitFlag(portraitFlag);
        const auto table = wideTable();
        RowReportWindow report(-1, reportRequest(*table));
        answerPrintDialog({});
        // What the open window shows, read while it runs modally; the checks follow its close.
        struct Seen
        {
            bool visible = false;
            bool onTop = false;
            QString caption;
            QSize size, minimum;
            double zoom = 0;
            int pages = 0;
            QString firstLabel, lastLabel, lastThumbnail;
            int thumbnails = 0;
            bool secondRequestIgnored = false;
        } seen;
        // Opening the window processes events on the way, so the check waits until it shows.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            PrintPreviewWindow* preview = PrintPreviewWindow::instance();
            // Polling continues until the window exists and is shown; until then the tick does
            // nothing.
            if (!preview || !preview->isVisible())
                return;
            poll.stop();
            seen.visible = preview->isVisible();
            seen.onTop = preview->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            seen.caption = preview->windowTitle();
            seen.size = preview->size();
            seen.minimum = preview->minimumSize();
            seen.zoom = preview->preview()->zoomFactor();
            seen.pages = preview->pageCount();
            seen.firstLabel = preview->pageLabel()->text();
            seen.thumbnails = preview->thumbnails()->count();
            seen.lastThumbnail = preview->thumbnails()->item(seen.thumbnails - 1)->text();
            // Choosing the last thumbnail shows the last page.
            preview->thumbnails()->setCurrentRow(seen.thumbnails - 1);
            // Processing events lets the page label follow the newly chosen thumbnail before it is
            // read.
            QCoreApplication::processEvents();
            seen.lastLabel = preview->pageLabel()->text();
            // A second request while this one is open does nothing.
            ShowRichTextPreview(2, report.document());
            ShowRichTextPreview(1, report.document());
            // Neither nested request may replace the window or reach the print dialog, so m_calls
            // is still empty at this point.
            seen.secondRequestIgnored = PrintPreviewWindow::instance() == preview && m_calls.isEmpty();
            // Clicking Print runs the injected dialog once, which is the single call expected
            // after the window closes.
            for (QPushButton* button : preview->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("Print"))
                    button->click();
            }
            // Closing ends the modal run, which lets the outer ShowRichTextPreview return.
            if (PrintPreviewWindow::instance())
                PrintPreviewWindow::instance()->close();
        });
        poll.start();
        ShowRichTextPreview(2, report.document());
        QVERIFY(!PrintPreviewWindow::instance());
        QVERIFY(seen.visible && seen.onTop);
        QCOMPARE(seen.caption, QStringLiteral("Print Preview"));
        QCOMPARE(seen.size, QSize(width, 475));
        QCOMPARE(seen.minimum, QSize(width, 175));
        // QCOMPARE compares doubles with a fuzzy comparison, so the exact 0.32 factor is matched
        // within rounding.
        QCOMPARE(seen.zoom, 0.32);
        QVERIFY(seen.pages >= 2);
        QCOMPARE(seen.firstLabel, QStringLiteral("Page 1/%1").arg(seen.pages));
        QCOMPARE(seen.thumbnails, seen.pages);
        QCOMPARE(seen.lastThumbnail, QString::number(seen.pages));
        QCOMPARE(seen.lastLabel, QStringLiteral("Page %1/%1").arg(seen.pages));
        QVERIFY(seen.secondRequestIgnored);
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(pdfPages(m_pdf).size(), seen.pages);
    }

    void gridPagesRepeatTheCaptionsAndNumberThePages_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("all pages") << 0 << 0;
        QTest::newRow("page 2 to 2") << 2 << 2;
    }

    void gridPagesRepeatTheCaptionsAndNumberThePages()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        const auto table = groupedTable(300);
        std::unique_ptr<ResultsGrid> grid(makeGrid(table.get()));
        // Placing the date at the bottom left puts it into the footer text checked on every page.
        PrintSettingsOf(grid.get()).datePlace = PagePlace::BottomLeft;
        answerPrintDialog({true, from, to});
        const int printed = PrintGrid(grid.get());
        QCOMPARE(m_calls.size(), 1);
        // The grid offers the dialog an upper bound of 1000000 instead of its real page count.
        QCOMPARE(m_calls[0].maxPage, 1000000);
        // A separate painter on the same printer gives the expected page count: ceil(300 /
        // rowsPerPage), e.g. 6 pages at 50 rows per page.
        const auto painter = MakeGridPagePainter(grid.get(), SharedPrinter());
        const int total = painter->pageCount();
        QVERIFY(total >= 3);
        QCOMPARE(total, (300 + painter->rowsPerPage() - 1) / painter->rowsPerPage());
        const QStringList pages = pdfPages(m_pdf);
        QCOMPARE(pages.size(), printed);
        QCOMPARE(printed, from > 0 ? 1 : total);
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        for (int i = 0; i < pages.size(); ++i) {
            // Footer numbers start at the first printed page, so the range 2..2 expects "2/total"
            // on its only page.
            const int number = (from > 0 ? from : 1) + i;
            QVERIFY2(pages[i].contains(QStringLiteral("Query Name")), qPrintable(pages[i]));
            QVERIFY(pages[i].contains(QStringLiteral("%1/%2").arg(number).arg(total)));
            QVERIFY(pages[i].contains(today));
        }
        if (from == 0) {
            // Checked rows show their numbers in parentheses; the last row ends the last page.
            QVERIFY(pages[0].contains(QStringLiteral("(4)")) && pages[0].contains(QStringLiteral("(9)")));
            QVERIFY(pages.last().contains(QStringLiteral("subject_299")));
        }
    }

    void gridPagesFollowTheShownRowsInDisplayOrder()
    {
        const auto table = groupedTable(40);
        // Only query_3's rows, i = 15..19, stay shown, so subject_14 and subject_20 lie just
        // outside the filter.
        table->applyFilter(1, "query_3");
        std::unique_ptr<ResultsGrid> grid(makeGrid(table.get()));
        answerPrintDialog({});
        QCOMPARE(PrintGrid(grid.get()), 1);
        const QStringList pages = pdfPages(m_pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains(QStringLiteral("subject_15")) &&
                pages[0].contains(QStringLiteral("subject_19")));
        QVERIFY(!pages[0].contains(QStringLiteral("subject_14")) &&
                !pages[0].contains(QStringLiteral("subject_20")));
    }

    void theGridPreviewDialogStepsThroughThePages()
    {
        const auto table = groupedTable(300);
        std::unique_ptr<ResultsGrid> grid(makeGrid(table.get()));
        GridPreviewDialog dialog(grid.get());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Preview"));
        QCOMPARE(dialog.geometry(), QRect(100, 100, 350, 300));
        QStringList texts;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            texts << button->text();
        for (const char* text : {"Previous", "Next", "Print", "Close"})
            QVERIFY(texts.contains(QString::fromLatin1(text)));
        QVERIFY(dialog.pageCount() >= 3);
        // Out-of-range requests are clamped: pageCount + 5 shows the last page, and 0 shows the
        // first.
        dialog.showPage(dialog.pageCount() + 5);
        QCOMPARE(dialog.currentPage(), dialog.pageCount());
        dialog.showPage(0);
        QCOMPARE(dialog.currentPage(), 1);
    }

    void theGridPrintSetupIsKeptWithTheGridAndSetsTheOrientation()
    {
        const auto table = groupedTable(30);
        auto* child = new ChildWindow();
        ResultsGrid* grid = makeGrid(table.get());
        (new QVBoxLayout(child))->addWidget(grid);
        QMdiSubWindow* frame = showChild(child, grid);
        QTimer poll;
        // The setup dialog runs modally when the action is triggered, so a timer finds it among
        // the top-level windows, fills in the title, chooses Landscape and accepts.
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<GridPrintSettingsDialog*>(window);
                if (!dialog || !dialog->isVisible())
                    continue;
                poll.stop();
                dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Hits of the week"));
                for (QRadioButton* button : dialog->findChildren<QRadioButton*>()) {
                    if (button->text() == QStringLiteral("Landscape"))
                        button->setChecked(true);
                }
                dialog->accept();
            }
        });
        poll.start(10);
        m_main->findChild<QAction*>(QStringLiteral("printSetupAction"))->trigger();
        // Orientation is stored globally, while the title is stored with this grid's print
        // settings.
        QCOMPARE(PortraitFlag(), 0);
        QCOMPARE(PrintSettingsOf(grid).title, QStringLiteral("Hits of the week"));
        // The grid of a later window starts with the chosen orientation, not with the title.
        const std::unique_ptr<ResultsGrid> later(makeGrid(table.get()));
        QCOMPARE(PrintSettingsOf(later.get()).orientation, QPageLayout::Landscape);
        QVERIFY(PrintSettingsOf(later.get()).title.isEmpty());

        answerPrintDialog({});
        m_main->findChild<QAction*>(QStringLiteral("printAction"))->trigger();
        const QStringList pages = pdfPages(m_pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains(QStringLiteral("Hits of the week")));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {m_pdf});
        QVERIFY(info.waitForFinished(30000));
        // pdfinfo reports the page size in points; 842 x 595 is A4 in landscape.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("842 x 595")));
        closeChild(frame);
    }

    void theMainWindowsPrintCommandsReachTheirPrinters()
    {
        auto* child = new ChildWindow();
        auto* box = new QTextEdit(child);
        box->setPlainText(QStringLiteral("A line to print"));
        (new QVBoxLayout(child))->addWidget(box);
        QMdiSubWindow* frame = showChild(child, box);
        QAction* print = m_main->findChild<QAction*>(QStringLiteral("printAction"));
        // The action is enabled because showChild published the text box as the active view.
        QVERIFY(print->isEnabled());
        answerPrintDialog({});
        print->trigger();
        QCOMPARE(m_calls.size(), 1);
        QVERIFY(pdfPages(m_pdf).join(QString()).contains(QStringLiteral("A line to print")));
        closeChild(frame);
    }
};

QTEST_MAIN(PrintingTest)
#include "printing.moc"
