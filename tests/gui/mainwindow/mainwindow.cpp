// The main window: Window menu and tab bar bookkeeping, Close all and the main window's close
// with a busy child, the output commands' enabling, the find commands, hints, the memory
// check and the developer menu of the About window.

#include "gui/mainwindow/mainwindow.h"
#include "core/base/apptables.h"
#include "core/base/hooks.h"
#include "core/platform/memoryblocks.h"
#include "core/platform/memorystatus.h"
#include "gui/common/childwindow.h"
#include "gui/common/errorwindows.h"
#include "gui/common/hintfilter.h"
#include "gui/common/mainservices.h"
#include "gui/common/memorycheck.h"
#include "gui/common/screencapture.h"
#include "gui/common/textfinddialog.h"
#include "gui/mainwindow/splashwindow.h"
#include "gui/mainwindow/windowlist.h"
#include "gui/tools/memorywindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <deque>
#include <functional>

using namespace sq;

namespace {

// 1000 MiB of memory of which a fixed share stays available whatever a run commits.
class LowMemory final : public MemoryStatus, public MemoryBlocks
{
public:
    // Bytes in one MiB (1024 × 1024), so the figures below read as whole MiB.
    static constexpr std::uint64_t MiB = 1048576;
    // With 1000 MiB in total, 150 MiB available is 15 % and 250 MiB is 25 %, the two levels the
    // memory-check test compares.
    [[nodiscard]] std::uint64_t totalPhysical() const override { return 1000 * MiB; }
    [[nodiscard]] std::uint64_t availablePhysical() const override { return available; }
    // The requested size is ignored: each call counts one commit, reports the new count to
    // onCommit, and hands back a fresh one-byte cell. std::deque keeps earlier elements in place
    // when it grows at the end, so every returned pointer stays valid while this object lives.
    [[nodiscard]] void* commit(std::size_t) override
    {
        ++commits;
        if (onCommit)
            onCommit(commits);
        return &cells.emplace_back();
    }
    // Releasing frees nothing and changes no figure, so commits and cells only grow during a test.
    void release(void*, std::size_t) noexcept override {}

    // Committing never lowers this figure, so memory stays short for as long as a test leaves it
    // unchanged.
    std::uint64_t available = 150 * MiB;
    // The first commit reports 1 to onCommit, not 0.
    int commits = 0;
    std::deque<char> cells;
    // May stay empty; commit only calls it when it is set.
    std::function<void(int)> onCommit;
};

} // namespace

// Each test slot runs against a fresh MainWindow made in init and deleted in cleanup, so no window
// state carries over from one test to the next.
class MainWindowTest final : public QObject
{
    Q_OBJECT

private:
    // A QPointer becomes null once the window deletes itself after a close, which the close test
    // waits for and which keeps cleanup from deleting it twice.
    QPointer<MainWindow> m_main;

    // Hosts the optional content in a layout, adds the child to the MDI area, shows the frame that
    // comes back, and registers a Window-menu entry with 1. Tests later pass 2 to
    // UpdateWindowEntry, which removes the entry and its tab.
    ChildWindow* addChild(const QString& caption, QWidget* content = nullptr)
    {
        auto* child = new ChildWindow();
        child->setWindowTitle(caption);
        if (content) {
            auto* layout = new QVBoxLayout(child);
            layout->addWidget(content);
        }
        child->resize(300, 200);
        AddChildWindow(child)->show();
        UpdateWindowEntry(child, caption, 1, QIcon());
        return child;
    }

    // Skips the WindowList::FixedItems commands at the top of the Window menu and returns only the
    // texts of the window entries after them.
    QStringList windowItems() const
    {
        QStringList items;
        const QList<QAction*> actions = m_main->windowMenu()->actions();
        for (qsizetype i = WindowList::FixedItems; i < actions.size(); ++i)
            items << actions.at(i)->text();
        return items;
    }

    // The real memory optimisation window over the given memory.
    static void useMemoryWindow(LowMemory& memory)
    {
        // One LowMemory serves as both the status and the block backend. Because it is a local
        // object, each test that calls this sets the backend back to null before returning.
        SetMemoryBackend(&memory, &memory);
        // Wires the hooks to the real memory window, since init resets every hook to its default.
        shellHooks().showMemoryOptimization = [](int mode, int target) {
            ShowMemoryOptimization(mode, target);
        };
        shellHooks().memoryFigures = [] { return MemoryFiguresNow(); };
    }

    // Looks the action up by object name; a misspelt name yields null and the test crashes on it.
    QAction* action(const char* name) const { return m_main->findChild<QAction*>(QString::fromLatin1(name)); }

    // The main window is activated first so that the MDI area can give the child focus; activation
    // may arrive late, hence the retrying compare.
    void activate(ChildWindow* child)
    {
        m_main->activateWindow();
        m_main->mdiArea()->setActiveSubWindow(child->mdiFrame());
        QTRY_COMPARE(m_main->mdiArea()->activeSubWindow(), child->mdiFrame());
    }

private Q_SLOTS:
    void initTestCase() { InitAppNames(); }

    // Resetting the hooks keeps lambdas from an earlier test, which capture that test's locals,
    // from being called later.
    void init()
    {
        shellHooks() = ShellHooks();
        m_main = new MainWindow();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }

    // data() is null if the window already deleted itself, and deleting null does nothing.
    void cleanup() { delete m_main.data(); }

    // An empty Window menu holds a single disabled placeholder, and the tab bar stays hidden. Each
    // ampersand in a caption is doubled in the menu and in the tab so that it shows as written.
    void theWindowMenuListsWindowsWithTheirAmpersandsShown()
    {
        QCOMPARE(windowItems(), QStringList{QStringLiteral("&(none)")});
        QVERIFY(!m_main->windowMenu()->actions().last()->isEnabled());
        QVERIFY(m_main->tabBar()->isHidden());
        ChildWindow* first = addChild(QStringLiteral("Salt & Pepper"));
        ChildWindow* second = addChild(QStringLiteral("Results"));
        QCOMPARE(windowItems(),
                 (QStringList{QStringLiteral("< Salt && Pepper &>"), QStringLiteral("< Results &>")}));
        QCOMPARE(m_main->tabBar()->count(), 2);
        QCOMPARE(m_main->tabBar()->tabText(0), QStringLiteral("Salt && Pepper"));
        QVERIFY(!m_main->tabBar()->isHidden());

        activate(second);
        // With the second child active, triggering the first listed entry activates the first
        // child.
        m_main->windowMenu()->actions().at(WindowList::FixedItems)->trigger();
        QTRY_COMPARE(m_main->mdiArea()->activeSubWindow(), first->mdiFrame());

        // The tab follows the caption.
        second->setWindowTitle(QStringLiteral("Renamed"));
        QCOMPARE(m_main->tabBar()->tabText(1), QStringLiteral("Renamed"));

        // Removing both entries with 2 brings back the disabled placeholder and hides the tab bar
        // again.
        UpdateWindowEntry(first, QStringLiteral("Salt & Pepper"), 2, QIcon());
        QCOMPARE(windowItems(), QStringList{QStringLiteral("< Results &>")});
        QCOMPARE(m_main->tabBar()->count(), 1);
        UpdateWindowEntry(second, QStringLiteral("Results"), 2, QIcon());
        QCOMPARE(windowItems(), QStringList{QStringLiteral("&(none)")});
        QVERIFY(!m_main->windowMenu()->actions().last()->isEnabled());
        QVERIFY(m_main->tabBar()->isHidden());
    }

    // The tab bar shows only when the windows-bar wish is on and a child is listed. Once the last
    // entry is removed, turning the wish off and on again leaves it hidden.
    void theTabBarFollowsTheWindowsBarWish()
    {
        action("windowsBarAction")->trigger();
        QVERIFY(!action("windowsBarAction")->isChecked());
        ChildWindow* child = addChild(QStringLiteral("One"));
        QVERIFY(m_main->tabBar()->isHidden());
        action("windowsBarAction")->trigger();
        QVERIFY(!m_main->tabBar()->isHidden());
        UpdateWindowEntry(child, QStringLiteral("One"), 2, QIcon());
        action("windowsBarAction")->trigger();
        action("windowsBarAction")->trigger();
        QVERIFY(m_main->tabBar()->isHidden());
    }

    // Close all closes the idle child later, hence the retrying check, but keeps the frozen one
    // and records the refusal, which also makes the main window refuse to close. After unfreezing,
    // the next Close all clears the flag and closes the child.
    void closeAllKeepsABusyChildAndTheMainWindowOpen()
    {
        QPointer<ChildWindow> idle = addChild(QStringLiteral("Idle"));
        QPointer<ChildWindow> busy = addChild(QStringLiteral("Busy"));
        FreezeWindow(busy);
        m_main->closeAll();
        QVERIFY(m_main->closeRefused());
        QTRY_VERIFY(!idle);
        QVERIFY(busy && busy->isVisible());
        QVERIFY(!m_main->close());
        QVERIFY(busy);
        UnfreezeWindow(busy);
        m_main->closeAll();
        QVERIFY(!m_main->closeRefused());
        QTRY_VERIFY(!busy);
    }

    // Both parse commands share one window: the creation hook runs once and the busy count comes
    // back to zero. Deleting the window's widget lets the next trigger create it again.
    void singleInstanceWindowsOpenOnceInTheMdiArea()
    {
        int created = 0;
        shellHooks().createParseWindow = [&created]() -> ChildWindow* {
            ++created;
            return new ChildWindow();
        };
        action("parseAction")->trigger();
        action("parseToolAction")->trigger();
        QCOMPARE(created, 1);
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
        QCOMPARE(m_main->busyCount(), 0);
        delete m_main->mdiArea()->subWindowList().first()->widget();
        action("parseAction")->trigger();
        QCOMPARE(created, 2);
    }

    // An idle close releases the window lists exactly once and clears the instance and the error
    // windows; the child and the main window are deleted afterwards, hence the retrying checks.
    void closingTheIdleMainWindowReleasesEverything()
    {
        int released = 0;
        shellHooks().releaseWindowLists = [&released] { ++released; };
        QPointer<ChildWindow> child = addChild(QStringLiteral("Results"));
        QVERIFY(m_main->close());
        QCOMPARE(released, 1);
        QVERIFY(!MainWindowInstance());
        QVERIFY(ErrorWindows().isEmpty());
        QTRY_VERIFY(!child);
        QTRY_VERIFY(!m_main);
    }

    // The saved picture has the main window's size, and writing into a folder that does not exist
    // returns false.
    void theScreenPictureIsAJpegOfTheMainWindow()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("shot.SnapShot.jpg"));
        MainWindowCapture capture;
        QVERIFY(capture.saveMainWindowJpeg(path.toStdString()));
        QImage picture(path, "JPG");
        QCOMPARE(picture.size(), m_main->size());
        QVERIFY(!MainWindowCapture::writeJpeg(
            picture, folder.filePath(QStringLiteral("no/such/folder.jpg")).toStdString()));
    }

    // No view disables all of them; a table view adds the table and sequence exports; a text edit
    // adds the document export. The image export stays disabled in all three cases.
    void outputCommandsFollowTheActiveView()
    {
        QTableView grid;
        QTextEdit box;
        const QList<const char*> shared{"printSetupAction", "printPreviewAction", "printAction",
                                        "findTextAction", "exportToolAction"};
        struct Case
        {
            QWidget* view;
            bool shared, table, document;
        };
        for (const Case& c : {Case{nullptr, false, false, false}, Case{&grid, true, true, false},
                              Case{&box, true, false, true}}) {
            SetActiveViewWidget(c.view);
            UpdateOutputCommands();
            for (const char* name : shared)
                QCOMPARE(action(name)->isEnabled(), c.shared);
            QCOMPARE(action("exportTableAction")->isEnabled(), c.table);
            QCOMPARE(action("exportSequencesAction")->isEnabled(), c.table);
            QCOMPARE(action("exportDocumentAction")->isEnabled(), c.document);
            QVERIFY(!action("exportImageAction")->isEnabled());
        }
        // grid and box are locals destroyed at the end of this scope, so the active view is
        // cleared before they go.
        SetActiveViewWidget(nullptr);
    }

    // The expected title is the caption cut before its bracket: of the two spaces in front of the
    // bracket, one trailing space remains.
    void theGridFindTitleNamesTheWindowBeforeItsBracket()
    {
        QString title;
        shellHooks().showGridFind = [&title](QAbstractItemView*, const QString& text) { title = text; };
        auto* grid = new QTableView();
        ChildWindow* child = addChild(QStringLiteral("Parsing generated on 12:34:56  (1 May 2008)"), grid);
        activate(child);
        SetActiveViewWidget(grid);
        UpdateOutputCommands();
        action("findTextAction")->trigger();
        QCOMPARE(title, QStringLiteral("Find text in Parsing generated on 12:34:56 "));
        // Nothing happens while the active window is busy.
        title.clear();
        // While the active window is frozen, the find command does nothing, so the hook never
        // runs.
        FreezeWindow(child);
        action("findTextAction")->trigger();
        QVERIFY(title.isEmpty());
        UnfreezeWindow(child);
        SetActiveViewWidget(nullptr);
    }

    // With match case on, "alpha" is found at 0, and the capitalised word at 11 is skipped. "alpha
    // beta\n" takes 11 characters and "Alpha gamma " 12 more, so the next match starts at 23.
    void theTextSearchFindsSuccessiveMatchesThenSaysSo()
    {
        auto* box = new QTextEdit();
        box->setPlainText(QStringLiteral("alpha beta\nAlpha gamma alpha"));
        ChildWindow* child = addChild(QStringLiteral("Report"), box);
        activate(child);
        SetActiveViewWidget(box);
        UpdateOutputCommands();
        action("findTextAction")->trigger();
        QVERIFY(m_main->textFindDialog()->isVisible());
        QCOMPARE(RichFindTarget(), box);
        m_main->textFindDialog()->setFindText(QStringLiteral("alpha"));
        m_main->textFindDialog()->setMatchCase(true);

        m_main->findNextInRichText();
        QCOMPARE(box->textCursor().selectionStart(), 0);
        m_main->findNextInRichText();
        QCOMPARE(box->textCursor().selectionStart(), 23);
        QCOMPARE(box->textCursor().selectedText(), QStringLiteral("alpha"));

        // Answers the information message as soon as it shows.
        QString shown;
        // The third search finds nothing and opens a modal message that blocks the call. This
        // timer polls every 10 ms, reads the message, then stops and accepts it so the call can
        // return.
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&shown, &answer] {
            if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = message->text();
                answer.stop();
                message->accept();
            }
        });
        answer.start(10);
        m_main->findNextInRichText();
        QCOMPARE(shown, QStringLiteral("No other matches found."));
        // The failed search leaves the last selection in place and the child's busy count back at
        // zero.
        QCOMPARE(box->textCursor().selectionStart(), 23);
        QCOMPARE(child->busyCount(), 0);
        SetActiveViewWidget(nullptr);
    }

    // In "ab AB ab" the matches begin at 0, 3 and 6. The expected values equal those positions
    // plus one, with 0 when nothing is found; for example, starting down at 2 with match case
    // skips "AB" and gives 7.
    void searchPositions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("found");
        const QString text = QStringLiteral("ab AB ab");
        QTest::newRow("down from the start") << text << 1 << true << true << 1;
        QTest::newRow("down past the first") << text << 2 << true << true << 7;
        QTest::newRow("down ignoring case") << text << 2 << true << false << 4;
        QTest::newRow("up from the last") << text << 6 << false << true << 1;
        QTest::newRow("up ignoring case") << text << 6 << false << false << 4;
        QTest::newRow("none left") << text << 8 << true << true << 0;
    }

    void searchPositions()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(bool, down);
        QFETCH(bool, matchCase);
        QFETCH(int, found);
        QCOMPARE(TextFindDialog::search(text, QStringLiteral("ab"), start, down, matchCase), found);
    }

    // A 3001-character hint is cut to 3000 characters and gets a line break and an ellipsis; one
    // of exactly 3000 is kept whole. For a width of 850 the expected maximum width is 1000.
    void hintsAreCutAndAlignedSequencesGetTheGridWindow()
    {
        const HintInfo longHint = PrepareHint(QString(3001, QLatin1Char('x')), nullptr, QPoint(), 850);
        QCOMPARE(longHint.text, QString(3000, QLatin1Char('x')) + QStringLiteral("\r\n..."));
        QCOMPARE(longHint.maxWidth, 1000);
        QCOMPARE(PrepareHint(QString(3000, QLatin1Char('x')), nullptr, QPoint(), 850).text.size(), 3000);

        QStandardItemModel model(3, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("Query"), QStringLiteral("Query Aligned Sequence")});
        QTableView grid;
        grid.setModel(&model);
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Points in the centres of row 1 of each column: only the aligned-sequence column gets the
        // grid-cell hint window.
        const QPoint inSequence = grid.visualRect(model.index(1, 1)).center();
        const QPoint inQuery = grid.visualRect(model.index(1, 0)).center();
        QCOMPARE(PrepareHint(QStringLiteral("hint"), grid.viewport(), inSequence, 800).kind,
                 HintWindowKind::GridCell);
        QCOMPARE(PrepareHint(QStringLiteral("hint"), grid.viewport(), inQuery, 800).kind,
                 HintWindowKind::Plain);
        // One data row is enough for the monospaced hint; without data rows there is none.
        model.setRowCount(1);
        const QPoint inOnlyRow = grid.visualRect(model.index(0, 1)).center();
        QCOMPARE(PrepareHint(QStringLiteral("hint"), grid.viewport(), inOnlyRow, 800).kind,
                 HintWindowKind::GridCell);
        model.setRowCount(0);
        QCOMPARE(PrepareHint(QStringLiteral("hint"), grid.viewport(), inOnlyRow, 800).kind,
                 HintWindowKind::Plain);
    }

    // The real memory optimisation window over memory figures that stay low: one automatic
    // run, not two, although the run closes its own window.
    void theMemoryCheckRunsTheOptimisationOnceWhenMemoryStaysShort()
    {
        // The callback fires on the first commit only, so windowsOpened counts runs that commit at
        // all.
        LowMemory memory;
        useMemoryWindow(memory);
        int windowsOpened = 0;
        memory.onCommit = [&](int commits) {
            if (commits == 1)
                ++windowsOpened;
        };
        // At 15 % available the check runs the optimisation once; the run closes its own window,
        // so the pointer goes null only after a wait.
        CheckMemory(-2);
        QVERIFY(memory.commits > 0);
        QCOMPARE(windowsOpened, 1);
        QCOMPARE(memory.commits, 200); // 20 % of 1000 MiB
        QTRY_VERIFY(MemoryOptimizationWindow() == nullptr);
        QVERIFY(action("memoryAction")->isEnabled());
        // A second check at 25 % commits nothing more, so the count stays at 200.
        memory.available = 250 * LowMemory::MiB; // 25 %: nothing to do
        CheckMemory(-2);
        QCOMPARE(memory.commits, 200);
        SetMemoryBackend(nullptr, nullptr);
    }

    // Closing the main window during a manual run would free the memory window inside its own
    // cycle: every way of closing is refused until the cycle has returned, even after "Abort".
    void theMainWindowStaysWhileAManualMemoryRunGoesOn()
    {
        LowMemory memory;
        useMemoryWindow(memory);
        action("memoryAction")->trigger();
        QPointer<MemoryWindow> window = MemoryOptimizationWindow();
        QVERIFY(window);
        auto* button = window->findChild<QPushButton*>(QStringLiteral("startButton"));
        QList<bool> closeCommands;
        QList<bool> closed;
        // At commits 10 and 20, during the run, the callback records whether any close command is
        // enabled and tries to close the main window. At 20 it also presses the button, which
        // aborts.
        memory.onCommit = [&](int commits) {
            if (commits != 10 && commits != 20)
                return;
            closeCommands << (action("exitAction")->isEnabled() || action("exitToolAction")->isEnabled() ||
                              action("closeAllAction")->isEnabled());
            if (commits == 20)
                button->click(); // "Abort": the cycle still has to return
            closed << m_main->close();
        };
        // The spy is connected before the run starts so that the single runFinished signal is
        // counted.
        QSignalSpy finished(window.data(), &MemoryWindow::runFinished);
        button->click();
        QTRY_COMPARE(finished.count(), 1);
        // Both samples show every close command disabled and every close refused; after the run,
        // the commands are enabled again and the window is still there for the test to delete.
        QCOMPARE(closeCommands, (QList<bool>{false, false}));
        QCOMPARE(closed, (QList<bool>{false, false}));
        QVERIFY(window);
        QVERIFY(m_main->isVisible());
        QVERIFY(action("exitAction")->isEnabled());
        QVERIFY(action("closeAllAction")->isEnabled());
        delete window.data();
        SetMemoryBackend(nullptr, nullptr);
    }

    // The memory window stands beside the MDI area; its Window menu item brings it back.
    void theWindowMenuItemBringsTheMemoryWindowToTheFront()
    {
        // The memory window is listed as the only Window-menu entry; triggering it restores the
        // window from minimised.
        LowMemory memory;
        useMemoryWindow(memory);
        action("memoryAction")->trigger();
        QPointer<MemoryWindow> window = MemoryOptimizationWindow();
        QVERIFY(window);
        QCOMPARE(windowItems(), QStringList{QStringLiteral("< Memory optimization &>")});
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        m_main->windowMenu()->actions().at(WindowList::FixedItems)->trigger();
        QTRY_VERIFY(!window->isMinimized());
        QVERIFY(window->isVisible());
        delete window.data();
        SetMemoryBackend(nullptr, nullptr);
    }

    // The corner gesture does nothing on the splash screen. In the About window, Shift alone does
    // nothing, while Shift with Control toggles the developer menu on and then off.
    void theAboutCornerTogglesTheDeveloperMenuOnlyInTheAboutWindow()
    {
        SplashWindow* splash = SplashWindow::showSplash();
        QVERIFY(splash->creditsTransparent());
        splash->cornerPressed(Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(!m_main->developerMenuVisible());
        splash->close();
        QTRY_VERIFY(!SplashWindow::instance());

        SplashWindow* about = SplashWindow::showAbout();
        QVERIFY(!about->creditsTransparent());
        QVERIFY(about->titleLine().startsWith(QStringLiteral("Sequora v")));
        about->cornerPressed(Qt::LeftButton, Qt::ShiftModifier);
        QVERIFY(!m_main->developerMenuVisible());
        about->cornerPressed(Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(m_main->developerMenuVisible());
        about->cornerPressed(Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(!m_main->developerMenuVisible());
        about->close();
        QTRY_VERIFY(!SplashWindow::instance());
    }
};

// QTEST_MAIN builds the application and runs every private slot, with init and cleanup around each
// one; the moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "mainwindow.moc"
