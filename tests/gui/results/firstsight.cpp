// What a results window shows at first sight: long columns start readable, the column lists
// open as wide as their captions with the whole caption as hint, a link cell opens its link
// once per click and never on a double click, the Summary page's values start in one column
// with readable labels, and the grid menus carry their pictures.

#include "core/grid/gridtable.h"
#include "core/parser/records.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/results/gridpage.h"
#include "gui/results/gridview.h"
#include "gui/results/resultstestsupport.h"
#include "gui/results/resultswindow.h"
#include "gui/results/richline.h"
#include "gui/results/summarytext.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <memory>

using namespace sq;

namespace {

// Builds a one-row grid holding two long texts, a score and a link. Before each test it shows the
// grid on the parsed page of a 900 by 500 results window, and the tests inspect what is drawn. The
// grid checks compare column widths with font metrics, and test the column lists' widths and
// tooltips and how clicks and double clicks on the link cell map to linkClicked. The summary check
// writes a summary and compares where each "\tlabel\tvalue" block's value starts; the menu check
// lists actions without icons. One MainWindow lives for the whole run, while each test gets its
// own results window.
const std::string LongSubject(70, 'S');
const std::string Link = "http://www.ncbi.nlm.nih.gov/protein/12345";

std::unique_ptr<GridTable> tableWithLongTexts()
{
    auto table = std::make_unique<GridTable>(
        std::vector<std::string>{"Query", "Subject", "Subject Aligned Sequence", "Score", "Links"});
    // The subject has 70 characters and the aligned sequence 60, both long texts; the score "50"
    // in column 3 stays short.
    const std::vector<std::string> row{"q1", LongSubject, std::string(60, 'A'), "50", Link};
    table->appendRow(std::span<const std::string>(row));
    return table;
}

// The x position at which a paragraph's text from `from` on is laid out.
qreal xOf(const QTextBlock& block, int from)
{
    // Reads only the first line, so the block must already be laid out; the summary test forces
    // that with blockBoundingRect.
    return block.layout()->lineAt(0).cursorToX(from);
}

} // namespace

class FirstSightTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<ResultsWindow> m_window;

    GridPage& page() { return *m_window->parsedPage(); }

private slots:
    void initTestCase()
    {
        test::InitTestTables(m_folder.path());
        m_main = std::make_unique<MainWindow>();
    }

    // The main window is destroyed after the last results window, which cleanup has already reset.
    void cleanupTestCase() { m_main.reset(); }

    void init()
    {
        m_window = std::make_unique<ResultsWindow>(-1);
        // Slot -1, and no deletion on close, so the unique_ptr stays the only owner and cleanup
        // deletes the window.
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        page().setTable(tableWithLongTexts());
        page().grid()->sizeColumns(50);
        m_window->showPage(&page(), ResultsWindow::ParsedTabImage);
        m_window->resize(900, 500);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    void aColumnOfLongTextsStartsAtAReadableWidth()
    {
        ResultsGrid* grid = page().grid();
        const QFontMetrics metrics(grid->font());
        // Readable width is the average character width times LongColumnCharacters. The
        // 70-character subject must reach it, yet stay narrower than its full text.
        const int readable = metrics.averageCharWidth() * ResultsGrid::LongColumnCharacters;
        const int subject = grid->columnWidth(1);
        QVERIFY2(subject >= readable, qPrintable(QString::number(subject)));
        // Still not fitted to its longest text.
        QVERIFY(subject < metrics.horizontalAdvance(QString::fromStdString(LongSubject)));
        // A short column is fitted to its texts as before, far narrower.
        QVERIFY(grid->columnWidth(3) < readable);
    }

    void columnListsOpenAsWideAsTheirCaptionsAndHintTheWholeCaption()
    {
        for (QComboBox* list : {page().filterColumnList(), page().sortGroupList()}) {
            // Both lists open at 105 pixels while their drop-down views are wider than the longest
            // caption. The selected caption becomes the tooltip.
            QCOMPARE(list->width(), 105);
            const int caption =
                list->view()->fontMetrics().horizontalAdvance(QStringLiteral("Subject Aligned Sequence"));
            QVERIFY(list->view()->minimumWidth() > caption);
            list->setCurrentIndex(list->findText(QStringLiteral("Subject Aligned Sequence")));
            QCOMPARE(list->toolTip(), QStringLiteral("Subject Aligned Sequence"));
        }
    }

    void aLinkCellOpensItsLinkOncePerClickAndNotOnADoubleClick()
    {
        ResultsGrid* grid = page().grid();
        QSignalSpy links(grid, &ResultsGrid::linkClicked);
        QSignalSpy doubleClicks(grid, &QAbstractItemView::doubleClicked);
        // Centre of row 0, column 4, the link cell.
        const QPoint cell = grid->visualRect(grid->model()->index(0, 4)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        // Awaited, since the signal may come after mouseClick returns.
        QTRY_COMPARE(links.count(), 1);
        QCOMPARE(links.at(0).at(0).toString(), QString::fromStdString(Link));

        links.clear();
        // As the window system sends it: press, release, double click, release.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(doubleClicks.count(), 1);
        // Waiting past the double-click interval gives any delayed single-click link time to fire,
        // and none may.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QCOMPARE(links.count(), 0);
    }

    void summaryValuesStartInOneColumnWithReadableLabels()
    {
        // Only the file name and the conditions are filled in before the summary is written from
        // this ReportFile.
        ReportFile options;
        options.FileName = "/data/reports/blastp_run.txt";
        options.Options.conditions = "LIEF";
        m_window->WriteSummary(options);
        QTextEdit* box = m_window->summaryBox();
        m_window->pages()->setCurrentWidget(m_window->summaryPage());
        QTRY_VERIFY(box->isVisible());
        // The layout is read only once the box is visible and its viewport is wider than 600
        // pixels.
        QTRY_VERIFY(box->viewport()->width() > 600);
        QList<qreal> valueStarts;
        QColor labelColour;
        for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            // Only blocks of the form "\tlabel\tvalue" count. For example, "\tFile:\tx" gives
            // secondTab 6, and its value starts at position 7.
            const qsizetype secondTab = text.indexOf(QLatin1Char('\t'), 1);
            if (!text.startsWith(QLatin1Char('\t')) || secondTab < 0)
                continue;
            // Asking for the bounding rect forces the block's layout, so xOf has a first line to
            // measure.
            box->document()->documentLayout()->blockBoundingRect(block);
            valueStarts.append(xOf(block, static_cast<int>(secondTab) + 1));
            // The label ends before the value's column.
            QVERIFY2(xOf(block, static_cast<int>(secondTab)) < valueStarts.last(),
                     qPrintable(QStringLiteral("%1 %2 %3")
                                    .arg(text)
                                    .arg(xOf(block, static_cast<int>(secondTab)))
                                    .arg(valueStarts.last())));
            // The colour of the block's first fragment, the label; the colour from the last
            // matching block is the one compared below.
            labelColour = block.begin().fragment().charFormat().foreground().color();
        }
        // Eight label/value lines, and every value starts at the same x.
        QCOMPARE(valueStarts.size(), 8);
        for (const qreal start : valueStarts)
            QCOMPARE(start, valueStarts.first());
        const QList<qreal> stops = SummaryTabStops(box);
        // The second tab stop, where the values start, lies at least 105 from the left.
        QVERIFY(stops.at(1) >= 105);
        // Silver, shaded until it reads on the page's background.
        QCOMPARE(labelColour, ReadableOn(QColor(192, 192, 192), box->palette().color(QPalette::Base)));
        QVERIFY(labelColour.lightness() < 192);
        // On a dark base silver already reads, so it comes back unchanged.
        QCOMPARE(ReadableOn(QColor(192, 192, 192), QColor(40, 40, 40)), QColor(192, 192, 192));
    }

    void gridAndTextMenusCarryTheirPictures()
    {
        auto* menu = page().findChild<QMenu*>();
        QVERIFY(menu);
        QStringList withoutPicture;
        for (QAction* action : menu->actions()) {
            // Separators and actions with an icon are skipped; the rest must be exactly these
            // four, in menu order.
            if (!action->isSeparator() && action->icon().isNull())
                withoutPicture << action->text();
        }
        QCOMPARE(withoutPicture,
                 (QStringList{QStringLiteral("<free>"), QStringLiteral("Copy in FASTA format"),
                              QStringLiteral("Check selected groups"),
                              QStringLiteral("Uncheck selected groups")}));
        // The summary menu is looked up among the window's direct children, apart from the grid's
        // menu found under the page.
        auto* summaryMenu = m_window->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(summaryMenu);
        QVERIFY(!summaryMenu->actions().first()->icon().isNull());
        QVERIFY(!m_window->windowIcon().isNull());
    }
};

QTEST_MAIN(FirstSightTest)
#include "firstsight.moc"
