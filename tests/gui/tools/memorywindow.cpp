// The memory optimisation window with injected memory figures and a fake block backend: the
// interactive run through its worker thread, abort, the refused close during a run, and the
// automatic run that closes itself.

#include "gui/tools/memorywindow.h"
#include "core/base/formats.h"
#include "core/platform/memoryblocks.h"
#include "core/platform/memorystatus.h"
#include "gui/common/childwindow.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <deque>
#include <functional>
#include <set>

using namespace sq;

namespace {

// One block of the fake backend, and the unit of the figures worked out below.
constexpr std::uint64_t MiB = 1048576;

// 1000 MiB of memory; each held block takes one MiB of the available memory, and a release
// gives back a little more, so a run shows an improvement.
class FakeMemory final : public MemoryStatus, public MemoryBlocks
{
public:
    [[nodiscard]] std::uint64_t totalPhysical() const override { return 1000 * MiB; }
    // Each live block takes one MiB off the available memory, so commits push the free figure down
    // during a run.
    [[nodiscard]] std::uint64_t availablePhysical() const override { return available - live.size() * MiB; }
    // The size is ignored. Each block is a new deque cell, whose address stays valid as more cells
    // are appended, so the live set can hold it.
    [[nodiscard]] void* commit(std::size_t) override
    {
        void* block = &cells.emplace_back();
        live.insert(block);
        ++commits;
        // Called after the block is counted and recorded, with the running count, so a hook can
        // act at an exact commit.
        if (onCommit)
            onCommit(commits);
        return block;
    }
    void release(void* block, std::size_t) noexcept override
    {
        live.erase(block);
        // Each release gives 256 KiB more than the MiB the block took. After n releases the free
        // memory is 500 MiB + n × 256 KiB.
        available += MiB / 4;
    }

    // 500 MiB is 524288000 bytes, 50% of the total: the "before" figure.
    std::uint64_t available = 500 * MiB;
    std::set<void*> live;
    std::deque<char> cells;
    int commits = 0;
    std::function<void(int)> onCommit;
};

// Stands in for the main window: records how the memory window registers itself.
class RecordingMain final : public ChildWindow
{
    Q_OBJECT

public:
    // Keeps every registration in call order so the test can check what kinds were sent and that
    // the same window was passed each time.
    void MemoryWindowChanged(ChildWindow* window, const QString& caption, int kind, const QIcon&) override
    {
        changes.append({window, caption, kind});
    }
    struct Change
    {
        ChildWindow* window;
        QString caption;
        int kind;
    };
    QList<Change> changes;
};

QString text(MemoryWindow* window, const char* name)
{
    return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

QPushButton* button(MemoryWindow* window)
{
    return window->findChild<QPushButton*>(QStringLiteral("startButton"));
}

} // namespace

class MemoryWindowTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void interactiveRunShowsBeforeAndAfterFigures();
    void closeIsRefusedDuringARunAndAbortEndsIt();
    void automaticRunTargetsItsShareAndClosesItself();
    void automaticRunIsBusyAndRegistersWithTheMainWindow();

private:
    // A fresh backend for each test, so commits and the free memory start from the values above.
    std::unique_ptr<FakeMemory> m_memory;
};

void MemoryWindowTest::init()
{
    // A fixed decimal separator keeps the formatted texts compared below the same on every
    // machine.
    RegionalFormats.ProgramFormat.decimalSeparator = '.';
    m_memory = std::make_unique<FakeMemory>();
    SetMemoryBackend(m_memory.get(), m_memory.get());
}

void MemoryWindowTest::cleanup()
{
    if (MemoryWindow* window = MemoryOptimizationWindow()) {
        // Waits for a run still going to end before the window is deleted.
        QTRY_VERIFY(!window->busy());
        delete window;
    }
    // Every committed block must have been released by the end of each test.
    QVERIFY(m_memory->live.empty());
    // Unhooks the backend before the next init replaces the object.
    SetMemoryBackend(nullptr, nullptr);
}

void MemoryWindowTest::interactiveRunShowsBeforeAndAfterFigures()
{
    // With 2 the window opens idle and waits for Start, as the checks below show.
    ShowMemoryOptimization(2, -1);
    MemoryWindow* window = MemoryOptimizationWindow();
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), QStringLiteral("Memory optimization"));
    QCOMPARE(button(window)->text(), QStringLiteral("Start"));
    QVERIFY(button(window)->isEnabled());
    QVERIFY(!window->busy());
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("urgentLabel"))->isHidden());
    // 1000 MiB is 1048576000 bytes, written without separators.
    QCOMPARE(text(window, "totalMemoryLabel"), QStringLiteral("Total Memory:  1048576000"));
    QCOMPARE(text(window, "freeBeforeLabel"), QStringLiteral("Free Memory (before):  524288000  (50%)"));
    // The after and improvement figures stay empty until a run ends.
    QCOMPARE(text(window, "freeAfterLabel"), QStringLiteral("Free Memory (after):  "));
    QCOMPARE(text(window, "improvementLabel"), QStringLiteral("Improvement:  "));

    QSignalSpy finished(window, &MemoryWindow::runFinished);
    button(window)->click();
    QCOMPARE(button(window)->text(), QStringLiteral("Abort"));
    QCOMPARE(m_memory->commits, 0); // the run starts once the click has been handled
    QTRY_COMPARE(finished.count(), 1);
    // 500 MiB available, a tenth of 1000 MiB kept: 400 blocks, each release gives 256 KiB back.
    QCOMPARE(m_memory->commits, 400);
    // 400 releases × 256 KiB = 100 MiB, so 600 MiB = 629145600 bytes, 60% of the total and 10
    // points above the 50% before.
    QCOMPARE(text(window, "freeAfterLabel"), QStringLiteral("Free Memory (after):  629145600  (60%)"));
    QCOMPARE(text(window, "improvementLabel"), QStringLiteral("Improvement:  10%"));
    QCOMPARE(window->findChild<QProgressBar*>()->value(), 100);
    QCOMPARE(button(window)->text(), QStringLiteral("Start"));
    QVERIFY(!window->busy());

    // Showing again while the window is open reuses it.
    ShowMemoryOptimization(2, -1); // the open window is reused
    QCOMPARE(MemoryOptimizationWindow(), window);
}

void MemoryWindowTest::closeIsRefusedDuringARunAndAbortEndsIt()
{
    ShowMemoryOptimization(2, -1);
    QPointer<MemoryWindow> window = MemoryOptimizationWindow();
    bool closedDuringRun = true;
    // At the 50th commit, the hook tries to close the window and then presses Abort.
    m_memory->onCommit = [&](int commits) {
        if (commits != 50)
            return;
        closedDuringRun = window->close();
        button(window)->click(); // "Abort"
    };
    QSignalSpy finished(window.data(), &MemoryWindow::runFinished);
    button(window)->click();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!closedDuringRun);
    // The run stops right after the abort, with no further commits.
    QCOMPARE(m_memory->commits, 50);
    QCOMPARE(button(window)->text(), QStringLiteral("Start"));
    // 50 releases give back 12.5 MiB, so the free memory is 512.5 MiB = 537395200 bytes, which
    // starts with 5.
    QVERIFY(text(window, "freeAfterLabel").startsWith(QStringLiteral("Free Memory (after):  5")));
    // With no run going, close is accepted, the window is deleted and it leaves the registry.
    QVERIFY(window->close());
    QTRY_VERIFY(window.isNull());
    QVERIFY(MemoryOptimizationWindow() == nullptr);
}

void MemoryWindowTest::automaticRunTargetsItsShareAndClosesItself()
{
    bool buttonEnabledDuringRun = true;
    QString urgent;
    // Inspects the window at the first commit, while the automatic run is under way.
    m_memory->onCommit = [&](int commits) {
        if (commits != 1)
            return;
        MemoryWindow* window = MemoryOptimizationWindow();
        buttonEnabledDuringRun = button(window)->isEnabled();
        const QLabel* label = window->findChild<QLabel*>(QStringLiteral("urgentLabel"));
        urgent = label->isVisible() ? label->text() : QString();
    };
    ShowMemoryOptimization(1, 20); // returns when the run is over
    // The 200 blocks are 20% of the 1000 MiB total, the share passed as the second argument.
    QCOMPARE(m_memory->commits, 200);
    QVERIFY(!buttonEnabledDuringRun);
    QCOMPARE(urgent, QStringLiteral("Urgent recovery!"));
    // The window closes itself through the event loop after the run, so the check has to poll.
    QTRY_VERIFY(MemoryOptimizationWindow() == nullptr);
}

void MemoryWindowTest::automaticRunIsBusyAndRegistersWithTheMainWindow()
{
    RecordingMain main;
    // The stacked RecordingMain is registered only for the run and unregistered before it goes out
    // of scope.
    SetMainWindowInstance(&main);
    int busyDuringRun = 0;
    m_memory->onCommit = [&](int) { busyDuringRun = MemoryOptimizationWindow()->busyCount(); };
    ShowMemoryOptimization(1, -1);
    SetMainWindowInstance(nullptr);
    // During an automatic run, the window counts itself busy once; afterwards the main window's
    // count is back to zero.
    QCOMPARE(busyDuringRun, 1);
    QCOMPARE(main.busyCount(), 0);
    // Two registrations for the same window, of kind 1 and then kind 2, the second one carrying
    // the window's title.
    QCOMPARE(main.changes.size(), 2);
    QCOMPARE(main.changes[0].kind, 1);
    QCOMPARE(main.changes[1].kind, 2);
    QCOMPARE(main.changes[0].window, main.changes[1].window);
    QCOMPARE(main.changes[1].caption, QStringLiteral("Memory optimization"));
    QVERIFY(MemoryOptimizationWindow() == nullptr);
}

QTEST_MAIN(MemoryWindowTest)
#include "memorywindow.moc"
