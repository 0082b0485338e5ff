// The busy state of windows: nested freezes and resets with the application-wide count, the
// overlay and its picture, the frozen frame, refused closes with their sounds, the floating
// busy window of the main window and the input filter.

#include "gui/common/busyinputfilter.h"
#include "gui/common/busypanel.h"
#include "gui/common/busywindow.h"
#include "gui/common/childwindow.h"
#include "gui/common/mainservices.h"
#include "gui/mainwindow/mainwindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTest>

using namespace sq;

// init creates a new main window and cleanup deletes it, so every test starts with all busy counts
// at zero.
class BusyStateTest final : public QObject
{
    Q_OBJECT

private:
    // A QPointer turns null if the window is destroyed elsewhere; deleting a null pointer in
    // cleanup does nothing.
    QPointer<MainWindow> m_main;

    // A working window with one button, in the main window's MDI area.
    ChildWindow* addChild(const QString& caption)
    {
        auto* child = new ChildWindow();
        child->setWindowTitle(caption);
        auto* button = new QPushButton(QStringLiteral("Go"), child);
        button->setObjectName(QStringLiteral("button"));
        button->setGeometry(10, 10, 80, 30);
        child->resize(300, 200);
        // The child is added to the main window's MDI area and shown there before any test freezes
        // it.
        AddChildWindow(child)->show();
        return child;
    }

    QAction* action(const char* name) const { return m_main->findChild<QAction*>(QString::fromLatin1(name)); }

    // sendEvent still passes through application event filters, so a press swallowed by the busy
    // filter gives no click. The result is true only when exactly one clicked signal came.
    static bool click(QWidget* target)
    {
        QSignalSpy clicked(qobject_cast<QPushButton*>(target), &QPushButton::clicked);
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        return clicked.count() == 1;
    }

private Q_SLOTS:
    void init()
    {
        m_main = new MainWindow();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }

    // data() gives the raw pointer behind the QPointer, which is null if the window is already
    // gone.
    void cleanup() { delete m_main.data(); }

    void nestedFreezesKeepTheSignUntilTheLastUnfreeze()
    {
        ChildWindow* child = addChild(QStringLiteral("Results"));
        FreezeWindow(child);
        FreezeWindow(child);
        UnfreezeWindow(child);
        // Two freezes and one unfreeze leave one level, and the busy sign stays.
        QCOMPARE(child->busyCount(), 1);
        QVERIFY(child->busyPanel());
        QVERIFY(child->busyPanel()->busyPicture());
        // The panel covers the whole child window.
        QCOMPARE(child->busyPanel()->geometry(), child->rect());
        // The main window's count is the application-wide total over all busy windows.
        QCOMPARE(m_main->busyCount(), 1);
        // While any window is busy, exiting and closing all windows are disabled.
        QVERIFY(!action("exitAction")->isEnabled());
        QVERIFY(!action("closeAllAction")->isEnabled());
        UnfreezeWindow(child);
        QCOMPARE(child->busyCount(), 0);
        QVERIFY(!child->busyPanel());
        QCOMPARE(m_main->busyCount(), 0);
        QVERIFY(action("exitAction")->isEnabled());
        QVERIFY(action("exitToolAction")->isEnabled());
        QVERIFY(action("closeAllAction")->isEnabled());
    }

    void resetEndsEveryLevelAndLowersTheApplicationCount()
    {
        ChildWindow* first = addChild(QStringLiteral("First"));
        ChildWindow* second = addChild(QStringLiteral("Second"));
        FreezeWindow(second);
        for (int i = 0; i < 3; ++i)
            FreezeWindow(first);
        // One level on the second window plus three on the first gives 4.
        QCOMPARE(m_main->busyCount(), 4);
        // A reset drops all three of the first window's levels at once: 4 − 3 = 1.
        ResetBusyState(first);
        QCOMPARE(first->busyCount(), 0);
        QCOMPARE(first->overlayDepth(), 0);
        QVERIFY(!first->busyPanel());
        QCOMPARE(m_main->busyCount(), 1);
        // An unpaired unfreeze leaves the window at 0 but still lowers the application count.
        UnfreezeWindow(first);
        QCOMPARE(first->busyCount(), 0);
        QCOMPARE(m_main->busyCount(), 0);
        QCOMPARE(second->busyCount(), 1);
        ResetBusyState(second);
        // The application count stays at 0 rather than going below it, even though the second
        // window gave back a level.
        QCOMPARE(m_main->busyCount(), 0);
    }

    void unfreezeWindowsEndsTheBusyStateOfEveryChild()
    {
        ChildWindow* first = addChild(QStringLiteral("First"));
        ChildWindow* second = addChild(QStringLiteral("Second"));
        FreezeWindow(first);
        FreezeWindow(second);
        FreezeWindow(second);
        // The menu command resets every child, whatever its depth.
        action("unfreezeWindowsAction")->trigger();
        QCOMPARE(first->busyCount(), 0);
        QCOMPARE(second->busyCount(), 0);
        QCOMPARE(m_main->busyCount(), 0);
        QVERIFY(action("closeAllAction")->isEnabled());
    }

    void aWindowDestroyedWhileBusyGivesBackItsLevels()
    {
        ChildWindow* child = addChild(QStringLiteral("Doomed"));
        FreezeWindow(child);
        FreezeWindow(child);
        // Destroying a busy window gives back both of its levels, so the commands are enabled
        // again.
        delete child;
        QCOMPARE(m_main->busyCount(), 0);
        QVERIFY(action("exitAction")->isEnabled());
    }

    void aFrozenFrameCannotBeResizedOrMaximised()
    {
        ChildWindow* child = addChild(QStringLiteral("Frame"));
        QMdiSubWindow* frame = child->mdiFrame();
        frame->setMinimumSize(120, 90);
        const QSize maximum = frame->maximumSize();
        QVERIFY(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        FreezeWindow(child);
        // While frozen, the minimum and maximum sizes both equal the current size, and the
        // maximise button is removed.
        QCOMPARE(frame->minimumSize(), frame->size());
        QCOMPARE(frame->maximumSize(), frame->size());
        QVERIFY(!frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        UnfreezeWindow(child);
        // Unfreezing restores the earlier minimum of 120×90 and the saved maximum.
        QCOMPARE(frame->minimumSize(), QSize(120, 90));
        QCOMPARE(frame->maximumSize(), maximum);
        QVERIFY(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }

    void busyWindowsRefuseToCloseWithTheirSounds()
    {
        ChildWindow* child = addChild(QStringLiteral("Parse"));
        QPointer<QMdiSubWindow> frame = child->mdiFrame();
        FreezeWindow(child);
        // The close is refused, and the frame still exists and stays visible.
        QVERIFY(!frame->close());
        QVERIFY(frame && frame->isVisible());
        QVERIFY(child->soundPlayer());
        QVERIFY(child->soundPlayer()->source().toString().endsWith(QStringLiteral("BusyWindowSound.wav")));
        // The main window also refuses to close while a child is busy, with its own sound.
        QVERIFY(!m_main->close());
        QVERIFY(m_main->isVisible());
        QVERIFY(
            m_main->soundPlayer()->source().toString().endsWith(QStringLiteral("BusyMainWindowSound.wav")));
        UnfreezeWindow(child);
        // The sound players exist only during the busy state.
        QVERIFY(!child->soundPlayer());
        QVERIFY(!m_main->soundPlayer());
        QVERIFY(frame->close());
        // Waits because the closed frame is destroyed only after the event loop runs.
        QTRY_VERIFY(!frame);
    }

    void freezingTheMainWindowShowsTheFloatingBusyWindow()
    {
        // Freezing the main window itself shows one 230×55 floating busy window, centred on the
        // primary screen.
        FreezeWindow(m_main);
        BusyWindow* busy = BusyWindow::instance();
        QVERIFY(busy);
        QVERIFY(busy->isVisible());
        QCOMPARE(busy->size(), QSize(230, 55));
        QCOMPARE(busy->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
        // ownBusyCount counts levels on the main window alone; busyCount is the application total.
        QCOMPARE(m_main->ownBusyCount(), 1);
        QCOMPARE(m_main->busyCount(), 1);
        UnfreezeWindow(m_main);
        QVERIFY(!BusyWindow::instance());
        QCOMPARE(m_main->busyCount(), 0);
    }

    void theInputFilterDeadensOnlyBusyWindows()
    {
        ChildWindow* busy = addChild(QStringLiteral("Busy"));
        ChildWindow* idle = addChild(QStringLiteral("Idle"));
        auto* busyButton = busy->findChild<QPushButton*>(QStringLiteral("button"));
        auto* idleButton = idle->findChild<QPushButton*>(QStringLiteral("button"));
        // Before the freeze the button clicks normally, which shows the later refusal comes from
        // the busy state.
        QVERIFY(click(busyButton));
        FreezeWindow(busy);
        QVERIFY(!click(busyButton));
        QVERIFY(click(idleButton));
        // The main window's own menus and commands are dead while any window is busy.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // swallows is static, so the filter's decision can be tested directly for any object and
        // event.
        QVERIFY(BusyInputFilter::swallows(m_main->findChild<QMenuBar*>(), &press));
        QEvent shortcut(QEvent::Shortcut);
        QVERIFY(BusyInputFilter::swallows(action("findTextAction"), &shortcut));
        // Releases always pass, so that nothing stays pressed.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QVERIFY(!BusyInputFilter::swallows(busyButton, &release));
        QKeyEvent keyUp(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
        QVERIFY(!BusyInputFilter::swallows(busyButton, &keyUp));
        QKeyEvent keyDown(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QVERIFY(BusyInputFilter::swallows(busyButton, &keyDown));
        // The frame of a busy window can still be dragged by its title bar.
        QVERIFY(!BusyInputFilter::swallows(busy->mdiFrame(), &press));
        UnfreezeWindow(busy);
        QVERIFY(click(busyButton));
        // After the unfreeze the main window's menus take input again.
        QVERIFY(!BusyInputFilter::swallows(m_main->findChild<QMenuBar*>(), &press));
    }

    void otherModesAndForeignWindowsAreIgnored()
    {
        ChildWindow* child = addChild(QStringLiteral("Child"));
        // A mode this function does not handle leaves every count unchanged.
        ChangeBusyState(child, 2);
        QWidget plain;
        // A plain widget that is neither a child window nor the main window is ignored, and so is
        // null.
        FreezeWindow(&plain);
        FreezeWindow(nullptr);
        QCOMPARE(child->busyCount(), 0);
        QCOMPARE(m_main->busyCount(), 0);
    }
};

QTEST_MAIN(BusyStateTest)
#include "busystate.moc"
