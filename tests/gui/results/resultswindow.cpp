// The results window over small hand-made tables: caption and summary texts, the filter bar
// (checked rows, conditions, Enter, counters), sort and group with its counter, check commands
// and copy, column moves while filtered, the active view, and closing.

#include "gui/results/resultswindow.h"
#include "core/grid/gridtable.h"
#include "core/parser/records.h"
#include "gui/common/mainservices.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/results/gridfinddialog.h"
#include "gui/results/gridmenu.h"
#include "gui/results/gridmodel.h"
#include "gui/results/gridpage.h"
#include "gui/results/gridview.h"
#include "gui/results/resultstestsupport.h"
#include "gui/results/resultswindows.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>

using namespace sq;

namespace {

// Query, Score, Expect; queries q1 q1 q2 q3 q3 in load order.
std::unique_ptr<GridTable> smallTable()
{
    auto table = std::make_unique<GridTable>(std::vector<std::string>{"Query", "Score", "Expect"});
    // Scores 50, 20, 35, 10 and 30 are all different, so sorting on Score gives one order only, 10
    // 20 30 35 50. The Query runs give three groups (q1, q2, q3), and the later tests count on
    // both.
    const std::vector<std::vector<std::string>> rows{{"q1", "50", "1e-10"},
                                                     {"q1", "20", "0.5"},
                                                     {"q2", "35", "2e-5"},
                                                     {"q3", "10", "3"},
                                                     {"q3", "30", "0.01"}};
    // Each literal row has exactly three cells, one for each caption, and is passed as a span over
    // its vector.
    for (const auto& row : rows)
        table->appendRow(std::span<const std::string>(row));
    return table;
}

// Reads the vertical header texts, which mark the checks. A checked row shows its number in
// parentheses, for example "(2)", and an unchecked one shows it plain, "2". While a filter is on,
// the numbers count shown rows, not load order.
QStringList rowNumbers(const GridPage& page)
{
    QStringList numbers;
    for (int row = 0; row < page.model()->rowCount(); ++row)
        numbers << page.model()->headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
    return numbers;
}

// ClearAndSelect drops any earlier selection. The current index then moves to the top-left corner
// with NoUpdate, so setting it does not widen or change the rectangle just selected. Menu commands
// and Ctrl+C then work on that rectangle.
void selectCells(ResultsGrid* grid, int top, int left, int bottom, int right)
{
    const QItemSelection selection(grid->model()->index(top, left), grid->model()->index(bottom, right));
    grid->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    grid->selectionModel()->setCurrentIndex(grid->model()->index(top, left), QItemSelectionModel::NoUpdate);
}

} // namespace

// One MainWindow lives for the whole run. Each test gets a new ResultsWindow whose parsed page
// holds smallTable, with a model tester watching that page's model.
class ResultsWindowTest : public QObject
{
    Q_OBJECT

private:
    // Passed to InitTestTables as the program folder, so the paths set up by InitPaths point
    // inside this temporary folder.
    QTemporaryDir m_folder;
    // Created once in initTestCase. Tests look up its exportTableAction and printAction to see how
    // the active view turns them on and off.
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<ResultsWindow> m_window;
    // Checks the model's signals and invariants while tests filter, sort, group and move columns.
    // It holds a pointer to the page's model, so cleanup resets it before the window that owns
    // that model.
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    // Valid only between init and cleanup, while m_window exists.
    GridPage& page() { return *m_window->parsedPage(); }

private slots:
    void initTestCase()
    {
        // The regional formats use '.' for decimals and ',' for thousands. Paths and column
        // keywords are also set before the main window is built.
        test::InitTestTables(m_folder.path());
        m_main = std::make_unique<MainWindow>();
    }

    void cleanupTestCase() { m_main.reset(); }

    void init()
    {
        // Built straight through the constructor, unlike closingReleasesRecordAndSlot, which gets
        // its window from CreateResultsWindow and a slot number.
        m_window = std::make_unique<ResultsWindow>(-1);
        // With WA_DeleteOnClose off, closing the window does not delete it. The unique_ptr stays
        // its only owner, and the reset in cleanup deletes it exactly once.
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        page().setTable(smallTable());
        // Attached after setTable, so the tester starts from the loaded five rows.
        m_tester = std::make_unique<QAbstractItemModelTester>(page().model());
        m_window->showPage(&page(), ResultsWindow::ParsedTabImage);
        // Refreshes the "Selected" counter for the new table before any test reads it.
        page().UpdateSelectedLabel();
    }

    void cleanup()
    {
        // The tester goes first because it points at the model owned by the window's page.
        m_tester.reset();
        m_window.reset();
    }

    void captionShowsTimeAndLongDate()
    {
        const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 3));
        // The C locale pads hours, minutes and seconds to two digits (9:05:03 becomes "09:05:03").
        // The date follows two spaces later in parentheses, with no leading zero on the day and
        // the month written in full.
        QCOMPARE(ResultsWindow::captionFor(when, QLocale::c()),
                 QStringLiteral("Parsing generated on 09:05:03  (7 March 2026)"));
    }

    // Two reports' windows are told apart by the file name before the time.
    void titleNamesTheReportFile_data()
    {
        // A full path gives only its file name, then " - ", then the time. An empty name leaves
        // just the time.
        QTest::addColumn<QString>("reportFile");
        QTest::addColumn<QString>("title");
        QTest::newRow("path") << QStringLiteral("/data/blastp_multiquery.txt")
                              << QStringLiteral("blastp_multiquery.txt - 10:50:00");
        QTest::newRow("no file yet") << QString() << QStringLiteral("10:50:00");
    }

    void titleNamesTheReportFile()
    {
        QFETCH(QString, reportFile);
        QFETCH(QString, title);
        const QDateTime when(QDate(2026, 3, 7), QTime(10, 50, 0));
        QCOMPARE(ResultsWindow::titleFor(reportFile, when), title);
    }

    void summaryTexts()
    {
        // Each option maps to one summary line. For example, showRepeatedQueries = false reads as
        // "Yes" under "Don't show repeated query names", Semicolon mode reads as Type ";", and the
        // cutoffs 55 and 60 gain " %".
        ReportFile options;
        options.FileName = "/data/run.txt";
        options.Options.conditions = "";
        options.Options.csvMode = CsvMode::Semicolon;
        options.Options.showRepeatedQueries = false;
        options.Options.regionalConversion = true;
        options.Options.cutoffIdentities = 55;
        options.Options.cutoffPositives = 60;
        m_window->WriteSummary(options);
        const QString expected =
            QStringLiteral("Summary Report\n") + m_window->summaryCaption() +
            QStringLiteral("\n\n\n\n"
                           "\tBlast output filename: \t/data/run.txt\n\n"
                           "\tExtract Accession Numbers (if any): \tYes\n"
                           "\tSave output as multi CSV files: \tType \";\"\n"
                           "\tDon't show repeated query names: \tYes\n"
                           "\tPermanent convertion using 'Local Regional Settings': \tYes\n\n"
                           "\tWarnings: \t(none)\n"
                           "\tCutoff Identities: \t55 %\n"
                           "\tCutoff Positives: \t60 %");
        QCOMPARE(m_window->summaryBox()->toPlainText(), expected);
        // The first fragment of the first block is the "Summary Report" title, checked for 14 pt
        // bold.
        const QTextCharFormat title =
            m_window->summaryBox()->document()->begin().begin().fragment().charFormat();
        QCOMPARE(title.fontPointSize(), 14.0);
        QCOMPARE(title.fontWeight(), int(QFont::Bold));
        // Writing the summary leaves the parsed grid as the active view and marks the summary
        // fresh. Switching to the summary page makes the text box active and clears the fresh
        // flag.
        QCOMPARE(ActiveViewWidget(), page().grid());
        QVERIFY(m_window->isSummaryFresh());
        m_window->pages()->setCurrentWidget(m_window->summaryPage());
        QCOMPARE(ActiveViewWidget(), m_window->summaryBox());
        QVERIFY(!m_window->isSummaryFresh());
    }

    void activeViewFollowsPagesAndDeactivation()
    {
        m_window->showPage(m_window->statisticsPage(), ResultsWindow::StatisticsTabImage);
        QCOMPARE(ActiveViewWidget(), m_window->statisticsPage()->grid());
        m_window->pages()->setCurrentWidget(&page());
        QCOMPARE(ActiveViewWidget(), page().grid());
        // Export of the table is enabled while a grid is the active view and disabled once the
        // summary box is. Print stays enabled until SetActiveView(false) leaves no active view.
        auto* table = m_main->findChild<QAction*>(QStringLiteral("exportTableAction"));
        QVERIFY(table != nullptr && table->isEnabled());
        m_window->showPage(m_window->summaryPage(), 0);
        QCOMPARE(ActiveViewWidget(), m_window->summaryBox());
        QVERIFY(!table->isEnabled());
        QVERIFY(m_main->findChild<QAction*>(QStringLiteral("printAction"))->isEnabled());
        m_window->SetActiveView(false);
        QCOMPARE(ActiveViewWidget(), nullptr);
        QVERIFY(!m_main->findChild<QAction*>(QStringLiteral("printAction"))->isEnabled());
    }

    void checkedFilterKeepsCheckedRows()
    {
        // Checks rows 1 and 3 by load order, so the counter reads 2 of 5.
        page().toggleRowCheck(0);
        page().toggleRowCheck(2);
        QCOMPARE(page().selectedLabel()->text(), QStringLiteral("Selected:    2 / 5"));
        // Index 0 of the filter column list filters on the check marks. It takes no condition, so
        // the condition box is disabled.
        page().filterColumnList()->setCurrentIndex(0);
        page().onFilterColumnChanged();
        QVERIFY(!page().conditionBox()->isEnabled());
        // The first click keeps the two checked rows, now numbered (1) and (2) as shown rows, and
        // the counter becomes "2 / 2 (Filtered)". The second click removes the filter: all five
        // rows return and load rows 1 and 3 are still checked.
        page().applyFilterBox()->click();
        QCOMPARE(rowNumbers(page()), (QStringList{QStringLiteral("(1)"), QStringLiteral("(2)")}));
        QCOMPARE(page().selectedLabel()->text(), QStringLiteral("Selected:    2 / 2  (Filtered)"));
        QVERIFY(!page().conditionBox()->isEnabled());
        page().applyFilterBox()->click();
        QCOMPARE(rowNumbers(page()),
                 (QStringList{QStringLiteral("(1)"), QStringLiteral("2"), QStringLiteral("(3)"),
                              QStringLiteral("4"), QStringLiteral("5")}));
    }

    void clickOnRowNumberTogglesItsCheck()
    {
        m_window->show();
        QHeaderView* numbers = page().grid()->verticalHeader();
        // The point is half the header's width across and 5 pixels into section 1, so the click
        // lands inside the second row and not on its border.
        const QPoint second(numbers->width() / 2, numbers->sectionViewportPosition(1) + 5);
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(rowNumbers(page()).value(1), QStringLiteral("(2)"));
        QCOMPARE(page().selectedLabel()->text(), QStringLiteral("Selected:    1 / 5"));
        // A click on the row number toggles the check but leaves the row unselected. A second
        // click at the same point clears the check again.
        QVERIFY(!page().grid()->selectionModel()->isRowSelected(1, {}));
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(rowNumbers(page()).value(1), QStringLiteral("2"));
    }

    void captionClicksSortAndKeepRowsChecked()
    {
        m_window->show();
        page().toggleRowCheck(0);
        // Current cell is row 0, Score, the value 50, which is also the checked row.
        page().grid()->setCurrentIndex(page().model()->index(0, 1));
        QHeaderView* captions = page().grid()->horizontalHeader();
        const QPoint score(captions->sectionViewportPosition(1) + 5, captions->height() / 2);
        // The first click on the Score caption sorts ascending: 10 20 30 35 50. The current cell
        // follows its value 50 to the last row, and the check follows it there, shown as "(5)".
        // The second click sorts descending, so 50 and "(1)" come first, and neither click selects
        // the column.
        QTest::mouseClick(captions->viewport(), Qt::LeftButton, {}, score);
        auto column = [this](int modelColumn) {
            QStringList texts;
            for (int row = 0; row < page().model()->rowCount(); ++row)
                texts << page().model()->index(row, modelColumn).data().toString();
            return texts;
        };
        QCOMPARE(page().grid()->currentIndex().data().toString(), QStringLiteral("50"));
        QCOMPARE(column(1), (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                                         QStringLiteral("35"), QStringLiteral("50")}));
        QCOMPARE(rowNumbers(page()).value(4), QStringLiteral("(5)"));
        QTest::mouseClick(captions->viewport(), Qt::LeftButton, {}, score);
        QCOMPARE(column(1).value(0), QStringLiteral("50"));
        QCOMPARE(rowNumbers(page()).value(0), QStringLiteral("(1)"));
        QVERIFY(!page().grid()->selectionModel()->isColumnSelected(1, {}));
    }

    void conditionFilterAndItsUndoing_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("shown");
        // On Score (50, 20, 35, 10, 30): ">20 & <40" keeps 35 and 30. "10;20" keeps those two
        // values. "=<30" behaves as "<30" and keeps 20 and 10, where "<=30" would give three. "_0"
        // matches any one character followed by 0, which is every score but 35.
        QTest::newRow("comparison") << QStringLiteral(">20 & <40") << 2;
        QTest::newRow("or") << QStringLiteral("10;20") << 2;
        QTest::newRow("leading equals dropped") << QStringLiteral("=<30") << 2;
        QTest::newRow("wildcard underscore") << QStringLiteral("_0") << 4;
    }

    void conditionFilterAndItsUndoing()
    {
        QFETCH(QString, condition);
        QFETCH(int, shown);
        page().filterColumnList()->setCurrentText(QStringLiteral("Score"));
        page().onFilterColumnChanged();
        page().conditionBox()->setText(condition);
        // Enter in the condition box applies the filter. While it is on, the sort/group list is
        // disabled.
        QTest::keyClick(page().conditionBox(), Qt::Key_Return);
        QCOMPARE(page().model()->rowCount(), shown);
        QVERIFY(!page().sortGroupList()->isEnabled());
        QVERIFY(page().selectedLabel()->text().endsWith(QStringLiteral("  (Filtered)")));
        // Any edit of the condition, here one added space, unchecks the apply box. All five rows
        // come back and sorting and grouping are allowed again.
        page().conditionBox()->setText(condition + QLatin1Char(' '));
        QVERIFY(!page().applyFilterBox()->isChecked());
        QCOMPARE(page().model()->rowCount(), 5);
        QVERIFY(page().sortGroupList()->isEnabled());
    }

    void enterOnEmptyGridIsNotConsumed()
    {
        // Replaces the table with one that has a caption and no rows.
        page().setTable(std::make_unique<GridTable>(std::vector<std::string>{"Query"}));
        page().setEmptyState();
        // On an empty grid Enter is not consumed (false is returned), and the apply box cannot be
        // used.
        QVERIFY(!page().onConditionKeyPressed(Qt::Key_Return));
        QVERIFY(!page().applyFilterBox()->isEnabled());
    }

    void groupingCountsRunsAndFilteredGroups()
    {
        // Grouping on Query finds the runs q1 q1 / q2 / q3 q3, so three groups. Rows 0 and 1 share
        // one light background colour, each channel at least 150.
        page().sortGroupList()->setCurrentText(QStringLiteral("Query"));
        page().onSortGroupChanged();
        QCOMPARE(page().groupsLabel()->text(), QStringLiteral("Groups count:    3"));
        const QColor first = page().model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>();
        QCOMPARE(page().model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), first);
        QVERIFY(first.red() >= 150 && first.green() >= 150 && first.blue() >= 150);

        page().filterColumnList()->setCurrentText(QStringLiteral("Query"));
        page().onFilterColumnChanged();
        // The filter "q1;q2" leaves three rows in two groups. The second click on the apply box
        // removes the filter again.
        page().conditionBox()->setText(QStringLiteral("q1;q2"));
        page().applyFilterBox()->click();
        QCOMPARE(page().groupsLabel()->text(), QStringLiteral("Groups count:    2"));
        page().applyFilterBox()->click();

        // Index 0 of the sort/group list ends grouping: the counter drops to 0 and backgrounds
        // turn white.
        page().sortGroupList()->setCurrentIndex(0);
        page().onSortGroupChanged();
        QCOMPARE(page().groupsLabel()->text(), QStringLiteral("Groups count:    0"));
        QCOMPARE(page().model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    }

    void checkCommandsBySelectionGroupAndAll()
    {
        GridMenu* menu = page().findChild<GridMenu*>();
        page().sortGroupList()->setCurrentText(QStringLiteral("Query"));
        page().onSortGroupChanged();
        selectCells(page().grid(), 1, 1, 2, 2);
        // checkSelection checks each row that has a selected cell: rows 1 and 2, shown as (2) and
        // (3).
        menu->checkSelection(true);
        QCOMPARE(rowNumbers(page()),
                 (QStringList{QStringLiteral("1"), QStringLiteral("(2)"), QStringLiteral("(3)"),
                              QStringLiteral("4"), QStringLiteral("5")}));
        menu->checkAllShown(false);
        selectCells(page().grid(), 1, 0, 2, 0);
        // Selected Query cells in rows 1 and 2 hold q1 and q2. checkSelectedGroups checks every
        // row of both groups: two q1 rows plus one q2 row, so 3 of 5.
        menu->checkSelectedGroups(true);
        QCOMPARE(page().selectedLabel()->text(), QStringLiteral("Selected:    3 / 5"));

        menu->checkAllShown(false);
        page().filterColumnList()->setCurrentText(QStringLiteral("Query"));
        page().onFilterColumnChanged();
        page().conditionBox()->setText(QStringLiteral("q3"));
        page().applyFilterBox()->click();
        // With the filter "q3" on, checkAllShown checks only the two shown q3 rows. Once the
        // filter is off, the counter reads 2 of 5.
        menu->checkAllShown(true);
        page().applyFilterBox()->click();
        QCOMPARE(page().selectedLabel()->text(), QStringLiteral("Selected:    2 / 5"));
    }

    void menuEnablingFollowsGrouping()
    {
        GridMenu* menu = page().findChild<GridMenu*>();
        menu->updateItems();
        // Without grouping, both the group check command and the FASTA command are disabled.
        // updateItems must run again after grouping before the menu reflects it.
        QCOMPARE(menu->reportAction()->text(), QStringLiteral("Parsed Blast Report"));
        QVERIFY(!menu->checkGroupsAction()->isEnabled());
        QVERIFY(!menu->fastaAction()->isEnabled());
        page().sortGroupList()->setCurrentText(QStringLiteral("Query"));
        page().onSortGroupChanged();
        menu->updateItems();
        QVERIFY(menu->checkGroupsAction()->isEnabled());
    }

    void hintsOnlyForCellsTooNarrow()
    {
        page().grid()->setColumnWidth(0, 200);
        QCOMPARE(page().model()->index(0, 0).data(Qt::ToolTipRole), QVariant());
        // The header's minimum section size is lowered to 1 so that a 3-pixel width is really
        // applied. At 200 pixels "q1" fits and there is no tooltip; at 3 pixels the tooltip is the
        // cell text.
        page().grid()->horizontalHeader()->setMinimumSectionSize(1);
        page().grid()->setColumnWidth(0, 3);
        QCOMPARE(page().model()->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("q1"));
    }

    void copyKeysAndSwallowedCutKeys()
    {
        selectCells(page().grid(), 0, 0, 1, 2);
        QApplication::clipboard()->clear();
        QTest::keyClick(page().grid(), Qt::Key_C, Qt::ControlModifier);
        // The copy holds rows 0–1 and columns 0–2: cells split by tabs, each row ended by CR LF.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("q1\t50\t1e-10\r\nq1\t20\t0.5\r\n"));
        // Ctrl+X and Shift+Delete, the usual cut keys, change no cell.
        QTest::keyClick(page().grid(), Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(page().grid(), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(page().model()->index(0, 0).data().toString(), QStringLiteral("q1"));
    }

    void columnMoveRefusedWhileFiltered()
    {
        QHeaderView* header = page().grid()->horizontalHeader();
        page().filterColumnList()->setCurrentIndex(0);
        page().onFilterColumnChanged();
        // The filter on checks is applied and nothing is checked. While it is on, moving a section
        // is refused and caption(1) still names Query.
        page().applyFilterBox()->click();
        header->moveSection(2, 0);
        QCOMPARE(page().table()->caption(1), std::string("Query"));
        page().applyFilterBox()->click();
        // Unfiltered, moving the third section to the front changes the table itself: caption(1)
        // becomes Expect. The header keeps logical index 0 at visual 0, so model column 0 now
        // shows Expect.
        header->moveSection(2, 0);
        QCOMPARE(page().table()->caption(1), std::string("Expect"));
        QCOMPARE(header->logicalIndex(0), 0);
        QCOMPARE(page().model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Expect"));
    }

    void gridFindMovesToMatchesAndDetaches()
    {
        GridFindDialog::showFor(page().grid(), QStringLiteral("Find text in Parsing"));
        GridFindDialog* dialog = GridFindDialog::instance();
        QCOMPARE(dialog->attachedGrid(), page().grid());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Find text in Parsing"));
        dialog->findTextBox()->setText(QStringLiteral("q3"));
        // q3 sits in rows 3 and 4 of column 0, so two findNext calls step to those cells. A third
        // call reports that no more were found, and a text found nowhere gives "Could not find
        // text".
        dialog->findNext();
        QCOMPARE(page().grid()->currentIndex(), page().model()->index(3, 0));
        dialog->findNext();
        QCOMPARE(page().grid()->currentIndex(), page().model()->index(4, 0));
        dialog->findNext();
        QCOMPARE(dialog->statusText(), QStringLiteral("No more occurences of text q3"));
        dialog->findTextBox()->setText(QStringLiteral("zz"));
        dialog->findNext();
        QCOMPARE(dialog->statusText(), QStringLiteral("Could not find text"));
        // Detaching from a grid the dialog is not attached to leaves it open. Detaching from its
        // own grid hides it and clears attachedGrid.
        GridFindDialog::detachFrom({m_window->statisticsPage()->grid()});
        QVERIFY(dialog->isVisible());
        GridFindDialog::detachFrom({page().grid()});
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->attachedGrid(), nullptr);
    }

    void closingReleasesRecordAndSlot()
    {
        auto record = std::make_shared<ParseRecord>();
        record->Rows.resize(3);
        // Unlike init, this window is made through the slot list, so closing its frame deletes it.
        // The QPointer turns null once that happens, and QTRY_VERIFY waits for it.
        const int slot = CreateResultsWindow();
        QPointer<ResultsWindow> window = ResultsWindowAt(slot);
        window->setParseRecord(record);
        window->parsedPage()->setTable(smallTable());
        window->parsedPage()->filterColumnList()->setCurrentIndex(0);
        // A filter is active when the window is closed.
        window->parsedPage()->applyFilterBox()->click();
        UnfreezeWindow(window.data());
        QVERIFY(window->frameWidget()->close());
        QTRY_VERIFY(window.isNull());
        // Closing resets the shared record: ParseState becomes -1, its rows are emptied, and the
        // slot is freed.
        QCOMPARE(record->ParseState, -1);
        QVERIFY(record->Rows.empty());
        QVERIFY(ResultsWindowAt(slot) == nullptr);
        const int next = CreateResultsWindow();
        // The next window takes slot + 1, so the freed slot number is not handed out again right
        // away. That window is closed too, so none is left behind.
        QCOMPARE(next, slot + 1);
        UnfreezeWindow(ResultsWindowAt(next));
        ResultsWindowAt(next)->frameWidget()->close();
    }
};

QTEST_MAIN(ResultsWindowTest)
#include "resultswindow.moc"
