// The "Graphic" page of a loaded results window: it appears beside the grids, follows the query
// of the grid's current row, hands a clicked bar to the grid, makes the image export and print
// commands available, and the export window's "Image" page writes the shown query's graphic.

#include "gui/graphic/graphicpage.h"
#include "core/grid/gridtable.h"
#include "core/parser/parsedriver.h"
#include "core/parser/records.h"
#include "gui/common/mainservices.h"
#include "gui/graphic/graphicprint.h"
#include "gui/graphic/graphicview.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/output/exportwindow.h"
#include "gui/output/filesaveedit.h"
#include "gui/render/graphicrenderer.h"
#include "gui/render/hspmap.h"
#include "gui/results/gridmenu.h"
#include "gui/results/gridpage.h"
#include "gui/results/gridview.h"
#include "gui/results/resultstestsupport.h"
#include "gui/results/resultswindow.h"
#include "gui/results/resultswindows.h"
#include "gui/results/rowreport.h"
#include "gui/results/rowreportwindow.h"
#include "gui/results/tableloader.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace sq;

// One main window serves the whole test case. Each test loads a report into a new results window,
// and cleanup closes it.
class GraphicPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    std::unique_ptr<MainWindow> m_main;
    // Points to the results window of the most recent load; null between tests.
    ResultsWindow* m_window = nullptr;

    [[nodiscard]] GraphicView* view() const { return m_window->graphicPage()->view(); }

    void load(const char* report)
    {
        // Catches any message shown while loading; the load fails the test if one appears.
        test::MessageRecorder messages;
        const std::string file = std::string(SQ_TEST_DATA_DIR) + "/blastplus/" + report;
        ParseOptions options;
        options.regionalConversion = true;
        auto record = std::make_shared<ParseRecord>();
        QVERIFY(ParseReport(file, options, *record));
        LoadParsedTable(record);
        // The newest entry of ResultsWindows is the window just loaded.
        m_window = ResultsWindows().back().data();
        m_window->resize(1000, 640);
        m_window->show();
        QTRY_VERIFY(m_window->isVisible());
        QVERIFY(messages.messages.empty());
    }

    void showGraphic()
    {
        m_window->pages()->setCurrentWidget(m_window->graphicPage());
        // Waits because the page becomes visible only after events are processed.
        QTRY_VERIFY(view()->isVisible());
    }

    // Keeps a picture of the main window for a look by eye when SQ_SHOT_DIR names a folder.
    void keepShot(const QString& name) const
    {
        // Shots are taken only when SQ_SHOT_DIR is set; otherwise this does nothing.
        const QString folder = qEnvironmentVariable("SQ_SHOT_DIR");
        if (!folder.isEmpty())
            m_main->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        test::InitTestTables(m_folder.path());
        m_main = std::make_unique<MainWindow>();
        m_main->resize(1200, 800);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        // Replaced so that exports in these tests do not start an outside viewer; it reports every
        // file as started.
        ExportWindow::setFileOpener([](const std::string&) { return LaunchResult::Started; });
    }

    void cleanup()
    {
        if (m_window != nullptr)
            m_window->close();
        m_window = nullptr;
    }

    void cleanupTestCase() { m_main.reset(); }

    void followsTheGridAndHandsBarsBack()
    {
        load("blastn_multiquery.txt");
        const int graphicTab = m_window->pages()->indexOf(m_window->graphicPage());
        QVERIFY(m_window->pages()->isTabVisible(graphicTab));
        QCOMPARE(m_window->pages()->tabText(graphicTab), QStringLiteral("Graphic"));
        GridTable& table = *m_window->parsedPage()->table();
        ResultsGrid* grid = m_window->parsedPage()->grid();
        // The graphic follows the query of the grid's current row, so the last shown row is made
        // current.
        const int lastShown = static_cast<int>(table.shownRowCount()) - 1;
        grid->setCurrentIndex(grid->model()->index(lastShown, 0));
        // Grid rows are shown positions, so shownRow maps the position to a row id before its
        // query is read.
        const std::string lastQuery(GraphicLayout::queryOfRow(table, table.shownRow(std::size_t(lastShown))));
        showGraphic();
        QCOMPARE(m_window->graphicPage()->currentQuery(), lastQuery);
        QVERIFY(m_window->graphicPage()->queryList()->count() >= 2);
        keepShot(QStringLiteral("blastn"));
        // The graphic view becomes the active view, which enables the image export and print
        // commands.
        QCOMPARE(ActiveViewWidget(), static_cast<QWidget*>(view()));
        QVERIFY(m_main->findChild<QAction*>(QStringLiteral("exportImageAction"))->isEnabled());
        QVERIFY(m_main->findChild<QAction*>(QStringLiteral("printAction"))->isEnabled());

        // The last bar of the first line: a click makes its row the grid's current row.
        m_window->graphicPage()->queryList()->setCurrentIndex(0);
        const GraphicLayout& layout = view()->layout();
        QVERIFY(!layout.bars().empty());
        // The first line's bars come first, so its last bar has index count − 1.
        const std::size_t bar = layout.lines()[0].count - 1;
        const QRectF rect = view()->renderer().barRect(bar);
        const QPoint at = rect.center().toPoint();
        QCOMPARE(view()->barAtViewport(at), std::optional<std::size_t>(bar));
        QVERIFY(view()->barHint(bar).contains(QStringLiteral("Expect: ")));
        // A single click switches back to the parsed grid and makes the bar's row the current row.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(m_window->pages()->currentWidget(), static_cast<QWidget*>(m_window->parsedPage()));
        QCOMPARE(table.shownRow(static_cast<std::size_t>(grid->currentIndex().row())),
                 layout.bars()[bar].row);

        // A double click opens the bar's row report, with the map of its HSP under the key fields.
        showGraphic();
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(!ReportWindows().empty());
        RowReportWindow* report = ReportWindows().back().data();
        QVERIFY(report != nullptr);
        auto* box = report->findChild<QTextEdit*>();
        // The object replacement character marks an image embedded in the report text, here the
        // HSP map.
        QVERIFY(box->toPlainText().contains(QChar::ObjectReplacementCharacter));
        QVERIFY(!HspMapImage(table, layout.bars()[bar].row).isNull());
        keepShot(QStringLiteral("rowreport"));
        report->close();
    }

    // The menu command on a loaded report: one checked block per query group, shown on the
    // graphic as outlined bars; the Statistics grid does not offer it.
    void checkBestHitOfEachQuery()
    {
        load("blastn_multiquery.txt");
        GridPage* parsed = m_window->parsedPage();
        auto* menu = parsed->findChild<GridMenu*>();
        // updateItems must run before the action's visibility and enabled state are read.
        menu->updateItems();
        QVERIFY(menu->checkBestHitsAction()->isVisible() && menu->checkBestHitsAction()->isEnabled());
        menu->checkBestHits();
        const GridTable& table = *parsed->table();
        std::vector<std::string> queries;
        // Collects the queries of checked rows in shown order, dropping repeats in a row. Equality
        // with queriesOf then means exactly one checked block per query, in query order.
        for (std::size_t shown = 0; shown < table.shownRowCount(); ++shown) {
            const RowId row = table.shownRow(shown);
            if (!table.isChecked(row))
                continue;
            const std::string query(GraphicLayout::queryOfRow(table, row));
            if (queries.empty() || queries.back() != query)
                queries.push_back(query);
        }
        QCOMPARE(queries, GraphicLayout::queriesOf(table));
        // The label starts with the number of checked rows that are shown.
        QVERIFY(parsed->selectedLabel()->text().startsWith(
            QStringLiteral("Selected:    %1 /").arg(table.checkedShownCount())));
        auto* statisticsMenu = m_window->statisticsPage()->findChild<GridMenu*>();
        statisticsMenu->updateItems();
        // The Statistics grid hides the command.
        QVERIFY(!statisticsMenu->checkBestHitsAction()->isVisible());
    }

    void hiddenAndReverseHspsOfATranslatedSearch()
    {
        load("tblastx.txt");
        GridPage* parsed = m_window->parsedPage();
        showGraphic();
        const std::size_t all = view()->layout().bars().size();
        QVERIFY(all > 1);
        keepShot(QStringLiteral("tblastx"));
        QVERIFY(std::any_of(view()->layout().bars().begin(), view()->layout().bars().end(),
                            [](const GraphicBar& b) { return b.reverse; }));
        const GridTable& table = *parsed->table();
        // Keeping only forward frames removes the reverse HSPs. The graphic is refreshed by hand
        // so the layout picks up the filter.
        parsed->table()->applyFilter(table.findColumn("Frame"), "+?/+?");
        m_window->graphicPage()->refresh(parsed->table(), std::nullopt);
        QVERIFY(view()->layout().bars().size() < all);
        QVERIFY(std::none_of(view()->layout().bars().begin(), view()->layout().bars().end(),
                             [](const GraphicBar& b) { return b.reverse; }));
        // The filter is switched off again before the window is closed.
        parsed->switchFilterOff();
    }

    void imagePageWritesTheShownQuery_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("png") << 0 << QStringLiteral("graphic.png");
        QTest::newRow("svg") << 1 << QStringLiteral("graphic.svg");
    }
    void imagePageWritesTheShownQuery()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        load("blastn_minus_strand.txt");
        showGraphic();
        auto* window = new ExportWindow(view(), 4);
        // Opened from the graphic view, the export window starts on the Image page and hides the
        // Table page.
        QCOMPARE(window->pages()->currentIndex(), int(ExportWindow::ImagePage));
        QVERIFY(!window->pages()->isTabVisible(ExportWindow::TablePage));
        window->imageTypeList()->setCurrentIndex(type);
        // The default extension follows the chosen image type, the last three letters of the file
        // name.
        QCOMPARE(window->imageFile()->defaultExtension(), name.right(3));
        const QString target = m_folder.filePath(name);
        window->imageFile()->setFileName(target);
        test::MessageRecorder recorder(1);
        window->exportImage();
        // Exactly one message, code 38, follows the write, and the export window then closes
        // itself.
        QCOMPARE(recorder.messages.size(), std::size_t{1});
        QCOMPARE(recorder.messages[0].code, 38);
        QTRY_VERIFY(ExportWindow::instance() == nullptr);
        if (const QString folder = qEnvironmentVariable("SQ_SHOT_DIR"); !folder.isEmpty())
            QFile::copy(target, folder + QLatin1Char('/') + name);
        const QImage image(target);
        QVERIFY(!image.isNull());
        if (type == 0)
            QCOMPARE(image.width(), 2 * 1000);

        // The same file again: the overwrite question, answered "No", leaves it alone.
        test::MessageRecorder refuse(2);
        auto* again = new ExportWindow(view(), 4);
        again->imageTypeList()->setCurrentIndex(type);
        again->imageFile()->setFileName(target);
        again->exportImage();
        QCOMPARE(refuse.messages.size(), std::size_t{1});
        // Code 11 is the overwrite question, as in the message window test.
        QCOMPARE(refuse.messages[0].code, 11);
        // After the refusal the export window stays open, so it is closed by hand.
        again->close();
        QTRY_VERIFY(ExportWindow::instance() == nullptr);
    }

    void printsOnPagesWithTheHeaderRepeated()
    {
        load("blastn_multiquery.txt");
        showGraphic();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_folder.filePath(QStringLiteral("graphic.pdf")));
        // The whole multiquery graphic fits on one page.
        QCOMPARE(PrintGraphicPages(printer, *view()->table(), view()->layout()), 1);
        // A height of 60 plus the margin plus ten line heights gives ten lines. A height too small
        // for one line still gives one.
        QCOMPARE(GraphicLinesPerPage(60, 60 + GraphicRenderer::Margin + 10 * GraphicRenderer::LineHeight),
                 10);
        QCOMPARE(GraphicLinesPerPage(60, 10), 1);
    }
};

QTEST_MAIN(GraphicPageTest)
#include "graphicpage.moc"
