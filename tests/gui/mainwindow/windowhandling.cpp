// Child windows as the user meets them: every window that opens or comes to the front becomes
// the active child with its view and its tab, new windows open cascaded at a useful size (or
// maximised beside a maximised window), windows shown from a tab or the Window menu follow a
// maximised window, Minimize all leaves only icons, and the busy state gives a window back
// exactly its title-bar buttons and size limits.

#include "core/base/apptables.h"
#include "gui/common/childwindow.h"
#include "gui/common/mainservices.h"
#include "gui/common/textfinddialog.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/windowlist.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace sq;

namespace {

// A working window with a rich-text view that it publishes while it is the active child.
class ViewProbe final : public ChildWindow
{
public:
    explicit ViewProbe(const QString& caption) : m_box(new QTextEdit(this))
    {
        setWindowTitle(caption);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_box);
    }
    void activationChanged(bool active) override
    {
        changes.append(active);
        SetActiveViewWidget(active ? m_box : nullptr);
        UpdateOutputCommands();
    }
    [[nodiscard]] QTextEdit* box() const { return m_box; }
    QList<bool> changes;

private:
    QTextEdit* m_box;
};

} // namespace

class WindowHandlingTest final : public QObject
{
    Q_OBJECT

private:
    QPointer<MainWindow> m_main;

    // Opens a window the way the working windows do; `registerFirst` false registers it only
    // after it came to the front, as a late registration must still select its tab.
    ViewProbe* open(const QString& caption, bool registerFirst = true)
    {
        auto* window = new ViewProbe(caption);
        AddChildWindow(window);
        if (registerFirst)
            UpdateWindowEntry(window, caption, 1, QIcon());
        ShowChildWindow(window);
        if (!registerFirst)
            UpdateWindowEntry(window, caption, 1, QIcon());
        return window;
    }

    [[nodiscard]] QAction* action(const char* name) const
    {
        return m_main->findChild<QAction*>(QString::fromLatin1(name));
    }

    [[nodiscard]] QRect area() const { return m_main->mdiArea()->viewport()->rect(); }

    void clickTab(int index)
    {
        QTabBar* tabs = m_main->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

private Q_SLOTS:
    void initTestCase() { InitAppNames(); }

    void init()
    {
        shellHooks() = ShellHooks();
        m_main = new MainWindow();
        m_main->setWindowState(Qt::WindowNoState);
        m_main->setGeometry(0, 0, 1200, 900);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }

    void cleanup() { delete m_main.data(); }

    void aNewWindowIsTheActiveChildWithItsViewAndTab_data()
    {
        QTest::addColumn<bool>("registerFirst");
        QTest::newRow("registered before it shows") << true;
        QTest::newRow("registered after it shows") << false;
    }

    void aNewWindowIsTheActiveChildWithItsViewAndTab()
    {
        QFETCH(bool, registerFirst);
        ViewProbe* results = open(QStringLiteral("Results"));
        QCOMPARE(ActiveViewWidget(), results->box());
        ViewProbe* report = open(QStringLiteral("Report"), registerFirst);
        QCOMPARE(m_main->mdiArea()->activeSubWindow(), report->mdiFrame());
        QCOMPARE(ActiveViewWidget(), report->box());
        QCOMPARE(results->changes, (QList<bool>{true, false}));
        QCOMPARE(report->changes, QList<bool>{true});
        QCOMPARE(m_main->tabBar()->currentIndex(), 1);
        for (const char* name : {"findTextAction", "printSetupAction", "printPreviewAction", "printAction",
                                 "exportDocumentAction"})
            QVERIFY2(action(name)->isEnabled(), name);

        // Bringing a window back that is active already changes nothing but keeps it current.
        ShowChildWindow(report);
        QCOMPARE(report->changes, QList<bool>{true});
        clickTab(0);
        QCOMPARE(ActiveViewWidget(), results->box());
        QCOMPARE(m_main->tabBar()->currentIndex(), 0);
    }

    void newWindowsOpenCascadedAtAUsefulSize()
    {
        ViewProbe* first = open(QStringLiteral("First"));
        ViewProbe* second = open(QStringLiteral("Second"));
        const QRect workspace = area();
        for (ViewProbe* window : {first, second}) {
            const QRect frame = window->mdiFrame()->geometry();
            QVERIFY(workspace.contains(frame));
            QVERIFY2(frame.width() > workspace.width() * 2 / 3 && frame.height() > workspace.height() / 2,
                     qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
        }
        const QPoint step = second->mdiFrame()->pos() - first->mdiFrame()->pos();
        QVERIFY(step.x() > 0 && step.y() > 0);
        QCOMPARE(second->mdiFrame()->size(), first->mdiFrame()->size());
        // Bringing an older window to the front does not make the next one cover the last.
        ShowChildWindow(first);
        ViewProbe* third = open(QStringLiteral("Third"));
        QCOMPARE(third->mdiFrame()->pos() - second->mdiFrame()->pos(), step);
    }

    void aNewWindowOpensMaximisedBesideAMaximisedWindow()
    {
        ViewProbe* first = open(QStringLiteral("First"));
        first->mdiFrame()->showMaximized();
        ViewProbe* second = open(QStringLiteral("Second"));
        QVERIFY(second->mdiFrame()->isMaximized());
        QCOMPARE(m_main->mdiArea()->activeSubWindow(), second->mdiFrame());
        // Restored, it stands in the workspace at a useful size.
        second->mdiFrame()->showNormal();
        const QRect restored = second->mdiFrame()->geometry();
        QVERIFY(area().contains(restored));
        QVERIFY(restored.width() > area().width() * 2 / 3);
    }

    void windowsShownByTabOrMenuFollowAMaximisedWindow_data()
    {
        QTest::addColumn<bool>("byTab");
        QTest::newRow("tab") << true;
        QTest::newRow("Window menu") << false;
    }

    void windowsShownByTabOrMenuFollowAMaximisedWindow()
    {
        QFETCH(bool, byTab);
        ViewProbe* first = open(QStringLiteral("First"));
        ViewProbe* second = open(QStringLiteral("Second"));
        second->mdiFrame()->showMinimized();
        first->mdiFrame()->showMaximized();
        ShowChildWindow(first);
        if (byTab)
            clickTab(1);
        else
            m_main->windowMenu()->actions().at(WindowList::FixedItems + 1)->trigger();
        QCOMPARE(m_main->mdiArea()->activeSubWindow(), second->mdiFrame());
        QVERIFY(second->mdiFrame()->isMaximized());
        QCOMPARE(ActiveViewWidget(), second->box());
    }

    void aWindowOfFixedSizeComesToTheFrontWithoutRestoringTheMaximisedOne()
    {
        ViewProbe* results = open(QStringLiteral("Results"));
        auto* parse = new ViewProbe(QStringLiteral("Parse"));
        parse->setFixedSize(300, 250);
        AddChildWindow(parse);
        UpdateWindowEntry(parse, QStringLiteral("Parse"), 1, QIcon());
        ShowChildWindow(parse);
        results->mdiFrame()->showMaximized();
        ShowChildWindow(results);
        clickTab(1);
        QCOMPARE(m_main->mdiArea()->activeSubWindow(), parse->mdiFrame());
        QVERIFY(!parse->mdiFrame()->isMaximized());
        QVERIFY(results->mdiFrame()->isMaximized());
        QVERIFY(area().contains(parse->mdiFrame()->geometry()));
    }

    void minimizeAllLeavesEveryWindowAnIconAlsoBesideAMaximisedOne()
    {
        QList<ViewProbe*> windows;
        for (const QString& caption : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            windows.append(open(caption));
        windows.first()->mdiFrame()->showMaximized();
        ShowChildWindow(windows.first());
        action("minimizeAllAction")->trigger();
        for (ViewProbe* window : windows) {
            QVERIFY2(window->mdiFrame()->isMinimized(), qPrintable(window->windowTitle()));
            QVERIFY(!window->mdiFrame()->isMaximized());
        }
        // Shown again from its tab while nothing is maximised: restored, inside the workspace.
        clickTab(2);
        QVERIFY(!windows.last()->mdiFrame()->isMinimized());
        QVERIFY(area().contains(windows.last()->mdiFrame()->geometry()));
    }

    void theBusyStateGivesBackTheTitleBarButtonsAndSizeLimits_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal window") << false;
        QTest::newRow("maximised window") << true;
    }

    void theBusyStateGivesBackTheTitleBarButtonsAndSizeLimits()
    {
        QFETCH(bool, maximised);
        ViewProbe* window = open(QStringLiteral("Results"));
        QMdiSubWindow* frame = window->mdiFrame();
        if (maximised)
            frame->showMaximized();
        const Qt::WindowFlags flags = frame->windowFlags();
        const QSize minimum = frame->minimumSize();
        const QSize maximum = frame->maximumSize();
        FreezeWindow(window);
        QCOMPARE(frame->isMaximized(), maximised);
        UnfreezeWindow(window);
        QCOMPARE(frame->windowFlags(), flags);
        QVERIFY(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(frame->minimumSize(), minimum);
        QCOMPARE(frame->maximumSize(), maximum);
        QCOMPARE(frame->isMaximized(), maximised);
        QVERIFY(frame->isVisible());
        if (maximised) {
            // Still following the workspace: a maximised window fills it after a resize too.
            m_main->resize(1000, 700);
            QTRY_COMPARE(frame->size(), area().size());
        }
    }

    void theFindDialogShowsItsLabelWithAMnemonic()
    {
        auto* label = m_main->textFindDialog()->findChild<QLabel*>(QStringLiteral("findWhatLabel"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Fi&nd what:"));
        // With a buddy the "&" marks the mnemonic instead of showing as such.
        QVERIFY(qobject_cast<QLineEdit*>(label->buddy()));
    }

    void theMainWindowStaysMaximisedThroughItsBusyState()
    {
        m_main->setWindowState(Qt::WindowMaximized);
        const QSize minimum = m_main->minimumSize();
        const QSize maximum = m_main->maximumSize();
        FreezeWindow(m_main);
        QVERIFY(m_main->isMaximized());
        QVERIFY(m_main->minimumSize() != m_main->maximumSize());
        UnfreezeWindow(m_main);
        QVERIFY(m_main->isMaximized());
        QCOMPARE(m_main->minimumSize(), minimum);
        QCOMPARE(m_main->maximumSize(), maximum);
    }
};

QTEST_MAIN(WindowHandlingTest)
#include "windowhandling.moc"
