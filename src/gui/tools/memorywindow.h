#pragma once
// MemoryWindow: the memory optimisation window. It shows the total and free memory before and
// after a run and drives a MemoryCycle cycle. Interactively ("Memory optimization") it waits for
// "Start" and offers "Abort" during the run; automatically (the memory check before long work,
// the parser's retry when its rows cannot grow) it runs at once, with its button disabled,
// and closes itself. The cycle always runs on the user-interface thread, which stays
// responsive by processing pending events in every progress step.

#include "core/platform/memorycycle.h"
#include "gui/common/childwindow.h"

#include <cstdint>
#include <memory>
#include <utility>

class QLabel;
class QProgressBar;
class QPushButton;

namespace sq {

class MemoryWindow final : public ChildWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MemoryWindow)

public:
    explicit MemoryWindow(QWidget* parent = nullptr);
    ~MemoryWindow() override;

    // Mode 1: automatic run over targetPercent of memory (-1: all of it), then close.
    // Mode 2: the interactive window, idle with "Start".
    void showOptimization(int mode, int targetPercent);

    void onShown();
    void onStartClicked();
    void onCycleProgress(int percent);

    [[nodiscard]] bool busy() const noexcept { return m_busy; }
    [[nodiscard]] MemoryCycle& component() noexcept { return *m_memoryCycle; }

signals:
    // A run has ended (also after an abort) and the window is idle again.
    void runFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend void ShowMemoryOptimization(int mode, int targetPercent);

    void createLayout();
    void connectSignals();
    void refreshFigures();
    void setButtonState(int state);
    void resetAfterFigures();
    // Starts the interactive run from a worker thread that hands it back to this thread.
    void startWorker();
    void run();
    [[nodiscard]] bool automaticMode() const;
    void setBusy(bool busy);
    // Tells the main window whether a run is in progress: from the start until the busy flag
    // is clear and the cycle has returned (an abort clears the flag inside the cycle).
    void reportRunState();
    [[nodiscard]] char decimalSeparator() const;

    QLabel* m_statusLabel = nullptr;
    QLabel* m_totalLabel = nullptr;
    QLabel* m_freeBeforeLabel = nullptr;
    QLabel* m_freeAfterLabel = nullptr;
    QLabel* m_improvementLabel = nullptr;
    QLabel* m_urgentPicture = nullptr;
    QLabel* m_urgentLabel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_startButton = nullptr;
    std::unique_ptr<MemoryCycle> m_memoryCycle;

    std::uint64_t m_freeBefore = 0;
    bool m_busy = false;
    bool m_cycleRunning = false;
    bool m_runReported = false;
    int m_target = -1;
    int m_buttonState = 1;
    bool m_registered = false;
};

// Opens (or reuses) the single memory optimisation window; see MemoryWindow::showOptimization.
void ShowMemoryOptimization(int mode, int targetPercent);
// The open memory optimisation window, or nullptr.
[[nodiscard]] MemoryWindow* MemoryOptimizationWindow();

// The memory figures and blocks every memory optimisation window uses from now on; nullptr
// restores the machine's own. Tests inject fakes here.
void SetMemoryBackend(MemoryStatus* status, MemoryBlocks* blocks);
// Free and total physical memory in bytes, as the memory check measures them.
[[nodiscard]] std::pair<std::uint64_t, std::uint64_t> MemoryFiguresNow();

} // namespace sq
