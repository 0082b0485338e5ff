#pragma once
// ChildWindow: the base of every working window of the program. A ChildWindow lives either inside a
// QMdiSubWindow of the main window's MDI area or stands alone as a top-level window. On top of
// an ordinary widget it carries the busy counters that FreezeWindow/UnfreezeWindow change and the
// two hooks the main window overrides.

#include <QSize>
#include <QWidget>

class QIcon;
class QMdiSubWindow;
class QSoundEffect;

namespace sq {

class BusyPanel;

class ChildWindow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChildWindow)

public:
    explicit ChildWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~ChildWindow() override;

    // Called by the freeze operation with 1 (freeze), 0 (unfreeze) or 77 (some window's busy
    // state changed). Does nothing here; the main window overrides it.
    virtual void BusyChanged(int mode);
    // Called by the memory optimisation window with kind 1 when it opens, 2 when it closes.
    virtual void MemoryWindowChanged(ChildWindow* window, const QString& caption, int kind,
                                     const QIcon& icon);
    // Called by the memory optimisation window when a run starts (true) and when it has ended
    // (false). Does nothing here; the main window overrides it.
    virtual void MemoryRunChanged(bool running);
    // Called by the main window when this window becomes (true) or stops being (false) the
    // active child window. Does nothing here; windows that publish a view override it.
    virtual void activationChanged(bool active);

    // Busy levels in force for this window; on the main window: all windows together.
    [[nodiscard]] int busyCount() const noexcept { return m_busyCount; }
    // Busy levels that asked for the busy sign.
    [[nodiscard]] int overlayDepth() const noexcept { return m_overlayDepth; }
    // The main window's busy levels of its own (unused on other windows).
    [[nodiscard]] int ownBusyCount() const noexcept { return m_ownBusyCount; }
    [[nodiscard]] int ownOverlayDepth() const noexcept { return m_ownOverlayDepth; }
    // True while this window itself is frozen (own levels for the main window).
    [[nodiscard]] bool isBusy() const noexcept;
    // True for the process's main window.
    [[nodiscard]] bool isMainWindow() const noexcept;

    // The sub-window framing this window in the MDI area, or nullptr when it stands alone.
    [[nodiscard]] QMdiSubWindow* mdiFrame() const;
    // What the user sees as the window: the MDI frame, or this widget when it stands alone.
    [[nodiscard]] QWidget* frameWidget();

    // The overlay panel while the busy sign shows, else nullptr.
    [[nodiscard]] BusyPanel* busyPanel() const noexcept { return m_busyPanel; }
    // The refusal sound player; exists only while the window (or, on the main window, the
    // application) is busy.
    [[nodiscard]] QSoundEffect* soundPlayer() const noexcept { return m_soundPlayer; }

protected:
    // A close request reaches closeEvent only when the window is not busy; a busy window
    // refuses it and plays its refusal sound.
    bool event(QEvent* event) override;

private:
    friend class BusyTransitions;

    int m_busyCount = 0;
    int m_overlayDepth = 0;
    int m_ownBusyCount = 0;
    int m_ownOverlayDepth = 0;
    bool m_constraintsSaved = false;
    bool m_flagsSaved = false;
    Qt::WindowFlags m_savedFlags;
    QSize m_savedMinimum;
    QSize m_savedMaximum;
    BusyPanel* m_busyPanel = nullptr;
    QSoundEffect* m_soundPlayer = nullptr;
};

// Freeze operations on a window: one busy level more, one less, all levels ended at once.
void FreezeWindow(QWidget* window);
void UnfreezeWindow(QWidget* window);
void ResetBusyState(QWidget* window);
// The three above as one operation with mode 1, 0 or -1; other modes are ignored.
void ChangeBusyState(QWidget* window, int mode);

// Makes the busy cursor available (called once at start-up).
void LoadBusyCursors();
// Gives the control the default cursor (0) or the busy cursor (1).
void SetBusyCursor(int kind, QWidget* control);

// The main window as the freeze operation sees it; set by the main window while it exists.
[[nodiscard]] ChildWindow* MainWindowInstance();
void SetMainWindowInstance(ChildWindow* mainForm);

} // namespace sq
