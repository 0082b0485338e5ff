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

QPointer<MemoryWindow> g_memoryWindow;
MemoryStatus* g_status = nullptr;
MemoryBlocks* g_blocks = nullptr;

const QString Caption = QStringLiteral("Memory optimization");
constexpr int PauseAfterFullRunMs = 700;
// The progress bar fills with a gradient from sky blue to cream.
const QString ProgressStyle = QStringLiteral(
    "QProgressBar { border: 1px solid #7F9DB9; background: white; text-align: center; }"
    "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #87CEEB, "
    "stop:1 #FFFBF0); }");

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

QLabel* figureLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    return label;
}

} // namespace

MemoryWindow::MemoryWindow(QWidget* parent)
    : ChildWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      jsMaxMem1(std::make_unique<TjsMaxMem>(memoryStatus(), memoryBlocks()))
{
    setObjectName(QStringLiteral("jsMaxMemGOF"));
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
    if (m_runReported) {
        if (ChildWindow* main = MainForm())
            main->MemoryRunChanged(false);
    }
    if (g_memoryWindow == this)
        g_memoryWindow = nullptr;
}

void MemoryWindow::createLayout()
{
    LMDLabel12 = figureLabel(QStringLiteral("LMDLabel12"), this);
    LMDLabel12->setText(QStringLiteral("Status:"));
    QFont bold = LMDLabel12->font();
    bold.setBold(true);
    LMDLabel12->setFont(bold);
    SetTextColour(LMDLabel12, DesktopColour());
    LMDLabel1 = figureLabel(QStringLiteral("LMDLabel1"), this);
    LMDLabel2 = figureLabel(QStringLiteral("LMDLabel2"), this);
    LMDLabel6 = figureLabel(QStringLiteral("LMDLabel6"), this);
    LMDLabel3 = figureLabel(QStringLiteral("LMDLabel3"), this);
    Image1 = figureLabel(QStringLiteral("Image1"), this);
    Image1->setPixmap(UrgentPicture());
    Image1->setAlignment(Qt::AlignCenter);
    LMDLabel4 = figureLabel(QStringLiteral("LMDLabel4"), this);
    LMDLabel4->setText(QStringLiteral("Urgent recovery!"));
    LMDLabel4->setAlignment(Qt::AlignCenter);
    SetTextColour(LMDLabel4, Qt::red);
    LMDProgressFill1 = new QProgressBar(this);
    LMDProgressFill1->setObjectName(QStringLiteral("LMDProgressFill1"));
    LMDProgressFill1->setRange(0, 100);
    LMDProgressFill1->setValue(0);
    LMDProgressFill1->setAlignment(Qt::AlignCenter);
    LMDProgressFill1->setStyleSheet(ProgressStyle);
    dxButton1 = new QPushButton(QStringLiteral("Start"), this);
    dxButton1->setObjectName(QStringLiteral("dxButton1"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    grid->addWidget(LMDLabel12, 0, 0);
    grid->addWidget(LMDLabel1, 1, 0);
    grid->addWidget(LMDLabel2, 2, 0);
    grid->addWidget(LMDLabel6, 3, 0);
    grid->addWidget(LMDLabel3, 4, 0);
    grid->addWidget(Image1, 0, 1, 3, 1);
    grid->addWidget(LMDLabel4, 3, 1, 2, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(1, 110);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(LMDProgressFill1);
    layout->addSpacing(4);
    layout->addWidget(dxButton1, 0, Qt::AlignHCenter);
}

void MemoryWindow::connectSignals()
{
    connect(dxButton1, &QPushButton::clicked, this, &MemoryWindow::dxButton1Click);
    jsMaxMem1->OnProgress = [this](int percent) { jsMaxMem1Progress(percent); };
}

char MemoryWindow::decimalSeparator() const
{
    return RegionalFormats.ProgramFormat.decimalSeparator;
}

bool MemoryWindow::automaticMode() const
{
    return !Image1->isHidden();
}

void MemoryWindow::showOptimization(int mode, int targetPercent)
{
    (void)targetPercent; // the target is fixed when the window is created
    Image1->setVisible(mode == 1);
    LMDLabel4->setVisible(mode == 1);
    if (isHidden()) {
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    }
    FormShow();
    if (isMinimized())
        showNormal();
    raise();
    const bool startedHere = !m_busy;
    if (startedHere) {
        if (mode == 1) {
            FreezeForm(this);
            dxButton1->setEnabled(false);
        }
        m_buttonState = mode;
        QCoreApplication::processEvents();
        dxButton1Click();
    }
    if (mode == 1 && startedHere) {
        QPointer<MemoryWindow> self(this);
        while (self && self->m_busy)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (self) {
            UnfreezeForm(this);
            close();
        }
    }
}

void MemoryWindow::FormShow()
{
    refreshFigures();
}

void MemoryWindow::refreshFigures()
{
    m_freeBefore = jsMaxMem1->FreeMemory();
    const std::uint64_t total = jsMaxMem1->TotalMemory();
    LMDLabel1->setText(fromStd(TotalMemoryLine(total)));
    LMDLabel2->setText(fromStd(FreeMemoryLine(false, m_freeBefore, total, decimalSeparator())));
    resetAfterFigures();
    QCoreApplication::processEvents();
}

void MemoryWindow::resetAfterFigures()
{
    LMDLabel6->setText(fromStd(FreeMemoryAfterPrefix()));
    LMDLabel3->setText(fromStd(ImprovementPrefix(m_target)));
}

void MemoryWindow::setButtonState(int state)
{
    m_buttonState = state;
    dxButton1->setText(state == 2 ? QStringLiteral("Abort") : QStringLiteral("Start"));
}

void MemoryWindow::dxButton1Click()
{
    if (m_buttonState == 1) {
        setBusy(true);
        setButtonState(2);
        jsMaxMem1->CancelDefrag();
        refreshFigures();
        if (automaticMode())
            run();
        else
            startWorker();
    } else {
        jsMaxMem1->CancelDefrag();
        setButtonState(1);
        LMDProgressFill1->setValue(0);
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
                HandOverThreadException(std::current_exception(), "TMyThread0");
            }
        });
        worker->setObjectName(QStringLiteral("TMyThread0"));
        connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        worker->start();
    } catch (const std::exception& failure) {
        ShowErrorMessage(27, "", "dxButton1Click (jsMaxMemGO0)", failure.what());
        setButtonState(1);
        LMDProgressFill1->setValue(0);
        setBusy(false);
    }
}

void MemoryWindow::run()
{
    const std::uint64_t before = jsMaxMem1->FreeMemory();
    const std::uint64_t total = jsMaxMem1->TotalMemory();
    m_freeBefore = before;
    m_cycleRunning = true;
    reportRunState();
    if (m_target == -1)
        jsMaxMem1->DefragAllMemory();
    else
        jsMaxMem1->RunDefragCycle(TargetMegabytes(total, m_target));
    m_cycleRunning = false;
    const std::uint64_t after = jsMaxMem1->FreeMemory();
    LMDLabel6->setText(fromStd(FreeMemoryLine(true, after, total, decimalSeparator())));
    LMDLabel3->setText(fromStd(ImprovementLine(m_target, before, after, total, decimalSeparator())));
    setButtonState(1);
    LMDProgressFill1->setValue(100);
    QCoreApplication::processEvents();
    const auto finish = [this] {
        setBusy(false);
        emit runFinished();
    };
    if (m_target == -1) {
        // The window shows the finished run a moment before it can close or start again.
        dxButton1->setEnabled(false);
        QTimer::singleShot(PauseAfterFullRunMs, this, [this, finish] {
            dxButton1->setEnabled(!automaticMode());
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
    if (running == m_runReported)
        return;
    m_runReported = running;
    if (ChildWindow* main = MainForm())
        main->MemoryRunChanged(running);
}

void MemoryWindow::jsMaxMem1Progress(int percent)
{
    LMDProgressFill1->setValue(percent);
    QCoreApplication::processEvents();
}

void MemoryWindow::closeEvent(QCloseEvent* event)
{
    if (m_busy || m_cycleRunning) {
        event->ignore();
        return;
    }
    ChildWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    jsMaxMem1->CancelDefrag();
    QCoreApplication::processEvents();
    if (m_registered) {
        if (ChildWindow* main = MainForm())
            main->MemoryWindowChanged(this, windowTitle(), 2, windowIcon());
        m_registered = false;
    }
    if (g_memoryWindow == this)
        g_memoryWindow = nullptr;
}

void ShowMemoryOptimization(int mode, int targetPercent)
{
    if (mode != 1 && mode != 2)
        return;
    MemoryWindow* window = g_memoryWindow.data();
    if (window == nullptr) {
        window = new MemoryWindow(MainForm());
        g_memoryWindow = window;
        window->m_target = targetPercent;
        window->m_busy = false;
        if (ChildWindow* main = MainForm()) {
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
