/*
 * Runs the memory optimisation window. A single instance is tracked by a guarded pointer. It reads
 * free and total memory through replaceable status and block sources, runs a MemoryCycle on the
 * user-interface thread and shows the figures before and after the run. ShowMemoryOptimization
 * creates the window, registers it with the main window and calls showOptimization. In mode 2 that
 * waits for Start; in mode 1 it presses Start itself, waits in a nested event loop and then closes
 * the window. onStartClicked switches between starting and aborting through m_buttonState, run
 * performs the cycle and writes the result lines, and reportRunState keeps the main window told
 * whether a run is under way.
 */
#include "gui/tools/memorywindow.h"

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/platform/memoryfigures.h"
#include "gui/common/busypanel.h"
#include "gui/tools/exceptionhandover.h"
#include "gui/tools/toolpictures.h"
#include "gui/tools/toolstyle.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace sq {
namespace {

// Guarded pointer: it turns null by itself when the window, deleted on close, is destroyed, so the
// next ShowMemoryOptimization call creates a fresh window.
QPointer<MemoryWindow> g_memoryWindow;
// Sources set by SetMemoryBackend; while they are nullptr the machine's own status and blocks are
// used. The window never deletes them.
MemoryStatus* g_status = nullptr;
MemoryBlocks* g_blocks = nullptr;

const QString Caption = QStringLiteral("Memory optimization");
// Pause after a run over all memory (target -1) before the button is enabled again and runFinished
// is emitted.
constexpr int PauseAfterFullRunMs = 700;
// The progress bar fills with a gradient from sky blue to cream.
const QString ProgressStyle = QStringLiteral(
    "QProgressBar { border: 1px solid #7F9DB9; background: white; text-align: center; }"
    "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #87CEEB, "
    "stop:1 #FFFBF0); }");

// Resolved at each call. The constructor passes the result to its MemoryCycle, so a window uses
// the backend in effect when it was created.
MemoryStatus& memoryStatus()
{
    return g_status != nullptr ? *g_status : systemMemoryStatus();
}

MemoryBlocks& memoryBlocks()
{
    return g_blocks != nullptr ? *g_blocks : systemMemoryBlocks();
}

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// Label named for lookup by object name; most of these get their text later from refreshFigures,
// resetAfterFigures or run.
QLabel* figureLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    return label;
}

} // namespace

// m_memoryCycle is built in the initialiser list, so it exists before connectSignals attaches the
// progress callback to it.
MemoryWindow::MemoryWindow(QWidget* parent)
    : ChildWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      m_memoryCycle(std::make_unique<MemoryCycle>(memoryStatus(), memoryBlocks()))
{
    setObjectName(QStringLiteral("memoryWindow"));
    // Deleted on close, which clears g_memoryWindow through the QPointer as well as through
    // closeEvent and the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Caption);
    setWindowIcon(MemoryIcon());
    setFont(ToolFont());
    createLayout();
    connectSignals();
    setFixedSize(440, 190);
}

MemoryWindow::~MemoryWindow()
{
    // If the main window was last told that a run is under way, it is told the run ended, so it is
    // not left in the running state once the window is gone.
    if (m_runReported) {
        if (ChildWindow* main = MainWindowInstance())
            main->MemoryRunChanged(false);
    }
    if (g_memoryWindow == this)
        g_memoryWindow = nullptr;
}

void MemoryWindow::createLayout()
{
    m_statusLabel = figureLabel(QStringLiteral("statusLabel"), this);
    m_statusLabel->setText(QStringLiteral("Status:"));
    QFont bold = m_statusLabel->font();
    bold.setBold(true);
    m_statusLabel->setFont(bold);
    SetTextColour(m_statusLabel, DesktopColour());
    m_totalLabel = figureLabel(QStringLiteral("totalMemoryLabel"), this);
    m_freeBeforeLabel = figureLabel(QStringLiteral("freeBeforeLabel"), this);
    m_freeAfterLabel = figureLabel(QStringLiteral("freeAfterLabel"), this);
    m_improvementLabel = figureLabel(QStringLiteral("improvementLabel"), this);
    m_urgentPicture = figureLabel(QStringLiteral("urgentPicture"), this);
    m_urgentPicture->setPixmap(UrgentPicture());
    m_urgentPicture->setAlignment(Qt::AlignCenter);
    m_urgentLabel = figureLabel(QStringLiteral("urgentLabel"), this);
    m_urgentLabel->setText(QStringLiteral("Urgent recovery!"));
    m_urgentLabel->setAlignment(Qt::AlignCenter);
    SetTextColour(m_urgentLabel, Qt::red);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setAlignment(Qt::AlignCenter);
    m_progressBar->setStyleSheet(ProgressStyle);
    m_startButton = new QPushButton(QStringLiteral("Start"), this);
    m_startButton->setObjectName(QStringLiteral("startButton"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    grid->addWidget(m_statusLabel, 0, 0);
    grid->addWidget(m_totalLabel, 1, 0);
    grid->addWidget(m_freeBeforeLabel, 2, 0);
    grid->addWidget(m_freeAfterLabel, 3, 0);
    grid->addWidget(m_improvementLabel, 4, 0);
    grid->addWidget(m_urgentPicture, 0, 1, 3, 1);
    grid->addWidget(m_urgentLabel, 3, 1, 2, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(1, 110);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(m_progressBar);
    layout->addSpacing(4);
    layout->addWidget(m_startButton, 0, Qt::AlignHCenter);
}

void MemoryWindow::connectSignals()
{
    connect(m_startButton, &QPushButton::clicked, this, &MemoryWindow::onStartClicked);
    m_memoryCycle->OnProgress = [this](int percent) { onCycleProgress(percent); };
}

char MemoryWindow::decimalSeparator() const
{
    return RegionalFormats.ProgramFormat.decimalSeparator;
}

bool MemoryWindow::automaticMode() const
{
    // Mode 1 shows the urgent picture, so its visibility doubles as the automatic-mode flag read
    // by onStartClicked and run.
    return !m_urgentPicture->isHidden();
}

// The target is not taken from here: ShowMemoryOptimization sets m_target only when it creates the
// window, so a later call keeps the first target.
void MemoryWindow::showOptimization(int mode, int targetPercent)
{
    (void)targetPercent; // the target is fixed when the window is created
    m_urgentPicture->setVisible(mode == 1);
    m_urgentLabel->setVisible(mode == 1);
    // Centred on its screen only while hidden; a window already shown keeps the position the user
    // gave it.
    if (isHidden()) {
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    }
    onShown();
    if (isMinimized())
        showNormal();
    raise();
    // A call during a run only brings the window forward; it neither starts a second run nor waits
    // for the current one.
    const bool startedHere = !m_busy;
    if (startedHere) {
        if (mode == 1) {
            FreezeWindow(this);
            m_startButton->setEnabled(false);
        }
        // The mode doubles as the button state. With 1, onStartClicked starts a run. With 2, it
        // takes the abort branch, which on an idle window only resets the window to Start,
        // progress 0 and empty result lines.
        m_buttonState = mode;
        QCoreApplication::processEvents();
        onStartClicked();
    }
    if (mode == 1 && startedHere) {
        // Nested event loop until the run clears m_busy, including the pause after a full run; the
        // QPointer ends the wait if the window is destroyed while events are processed.
        QPointer<MemoryWindow> self(this);
        while (self && self->m_busy)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (self) {
            UnfreezeWindow(this);
            close();
        }
    }
}

void MemoryWindow::onShown()
{
    refreshFigures();
}

void MemoryWindow::refreshFigures()
{
    // Measured again by run at its start; this value only feeds the line shown before the run.
    m_freeBefore = m_memoryCycle->FreeMemory();
    const std::uint64_t total = m_memoryCycle->TotalMemory();
    m_totalLabel->setText(fromStd(TotalMemoryLine(total)));
    m_freeBeforeLabel->setText(fromStd(FreeMemoryLine(false, m_freeBefore, total, decimalSeparator())));
    resetAfterFigures();
    // Lets the new text paint before a possibly long run starts.
    QCoreApplication::processEvents();
}

void MemoryWindow::resetAfterFigures()
{
    m_freeAfterLabel->setText(fromStd(FreeMemoryAfterPrefix()));
    m_improvementLabel->setText(fromStd(ImprovementPrefix(m_target)));
}

void MemoryWindow::setButtonState(int state)
{
    m_buttonState = state;
    m_startButton->setText(state == 2 ? QStringLiteral("Abort") : QStringLiteral("Start"));
}

void MemoryWindow::onStartClicked()
{
    // CancelDefrag is called before every start. Automatic mode runs the cycle inside this call,
    // so showOptimization continues only after it. Interactive mode goes through startWorker, so
    // this click handler returns first.
    if (m_buttonState == 1) {
        setBusy(true);
        setButtonState(2);
        m_memoryCycle->CancelDefrag();
        refreshFigures();
        if (automaticMode())
            run();
        else
            startWorker();
    } else {
        // Abort: this usually arrives from the event processing in onCycleProgress while the cycle
        // runs. The busy flag clears now, but m_cycleRunning stays set until run's cycle call
        // returns.
        m_memoryCycle->CancelDefrag();
        setButtonState(1);
        m_progressBar->setValue(0);
        resetAfterFigures();
        setBusy(false);
    }
    QCoreApplication::processEvents();
}

void MemoryWindow::startWorker()
{
    try {
        QThread* worker = QThread::create([this] {
            try {
                // The thread does no work of its own: it hands the run back to this window's
                // thread and waits for it, so the run starts after the button handler returned.
                QMetaObject::invokeMethod(
                    this, [this] { run(); }, Qt::BlockingQueuedConnection);
            } catch (...) {
                HandOverThreadException(std::current_exception(), "MemoryCycleThread");
            }
        });
        // The thread deletes itself after its lambda returns, which is only after run has
        // finished, because the invocation blocks until then.
        worker->setObjectName(QStringLiteral("MemoryCycleThread"));
        connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        worker->start();
    } catch (const std::exception& failure) {
        // The thread could not be started: the window returns to idle as after an abort.
        ShowErrorMessage(27, "", "startWorker (gui/tools/memorywindow.cpp)", failure.what());
        setButtonState(1);
        m_progressBar->setValue(0);
        setBusy(false);
    }
}

void MemoryWindow::run()
{
    const std::uint64_t before = m_memoryCycle->FreeMemory();
    const std::uint64_t total = m_memoryCycle->TotalMemory();
    m_freeBefore = before;
    m_cycleRunning = true;
    reportRunState();
    // -1 selects a run over all memory; any other target is turned by TargetMegabytes into an
    // amount taken from the total.
    if (m_target == -1)
        m_memoryCycle->DefragAllMemory();
    else
        m_memoryCycle->RunDefragCycle(TargetMegabytes(total, m_target));
    // Cleared before finish calls setBusy(false), so reportRunState then sees both flags down and
    // reports the end.
    m_cycleRunning = false;
    const std::uint64_t after = m_memoryCycle->FreeMemory();
    m_freeAfterLabel->setText(fromStd(FreeMemoryLine(true, after, total, decimalSeparator())));
    m_improvementLabel->setText(fromStd(ImprovementLine(m_target, before, after, total, decimalSeparator())));
    setButtonState(1);
    m_progressBar->setValue(100);
    QCoreApplication::processEvents();
    const auto finish = [this] {
        setBusy(false);
        emit runFinished();
    };
    // During the pause m_busy stays true, so closeEvent refuses to close and showOptimization
    // keeps waiting. The timer's context is this window, so the callback is dropped if the window
    // is destroyed meanwhile. In automatic mode the button stays disabled.
    if (m_target == -1) {
        // The window shows the finished run a moment before it can close or start again.
        m_startButton->setEnabled(false);
        QTimer::singleShot(PauseAfterFullRunMs, this, [this, finish] {
            m_startButton->setEnabled(!automaticMode());
            finish();
        });
    } else {
        finish();
    }
}

void MemoryWindow::setBusy(bool busy)
{
    m_busy = busy;
    reportRunState();
}

void MemoryWindow::reportRunState()
{
    const bool running = m_busy || m_cycleRunning;
    // Only changes are sent. For example, an abort clears m_busy while m_cycleRunning is still
    // true, so nothing is sent until finish clears both and false is reported once.
    if (running == m_runReported)
        return;
    m_runReported = running;
    if (ChildWindow* main = MainWindowInstance())
        main->MemoryRunChanged(running);
}

void MemoryWindow::onCycleProgress(int percent)
{
    // Called by the cycle at each step. Processing events here is what keeps the window, including
    // its Abort button, responsive during the run.
    m_progressBar->setValue(percent);
    QCoreApplication::processEvents();
}

void MemoryWindow::closeEvent(QCloseEvent* event)
{
    // Refused while a run or its pause lasts, so the window, deleted on close, cannot be destroyed
    // under the running cycle.
    if (m_busy || m_cycleRunning) {
        event->ignore();
        return;
    }
    ChildWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    m_memoryCycle->CancelDefrag();
    QCoreApplication::processEvents();
    // Unregisters with code 2 only a window that was registered with code 1 when created, and only
    // once.
    if (m_registered) {
        if (ChildWindow* main = MainWindowInstance())
            main->MemoryWindowChanged(this, windowTitle(), 2, windowIcon());
        m_registered = false;
    }
    if (g_memoryWindow == this)
        g_memoryWindow = nullptr;
}

void ShowMemoryOptimization(int mode, int targetPercent)
{
    // Any mode other than 1 or 2 is ignored.
    if (mode != 1 && mode != 2)
        return;
    MemoryWindow* window = g_memoryWindow.data();
    if (window == nullptr) {
        window = new MemoryWindow(MainWindowInstance());
        g_memoryWindow = window;
        window->m_target = targetPercent;
        window->m_busy = false;
        // Registered only when a main window exists; m_registered records it for closeEvent.
        if (ChildWindow* main = MainWindowInstance()) {
            main->MemoryWindowChanged(window, window->windowTitle(), 1, window->windowIcon());
            window->m_registered = true;
        }
    }
    window->showOptimization(mode, targetPercent);
}

MemoryWindow* MemoryOptimizationWindow()
{
    return g_memoryWindow.data();
}

// Takes effect for windows created afterwards and for MemoryFiguresNow; passing nullptr restores
// the machine's sources.
void SetMemoryBackend(MemoryStatus* status, MemoryBlocks* blocks)
{
    g_status = status;
    g_blocks = blocks;
}

std::pair<std::uint64_t, std::uint64_t> MemoryFiguresNow()
{
    const MemoryStatus& status = memoryStatus();
    return {status.availablePhysical(), status.totalPhysical()};
}

} // namespace sq
