#pragma once
// The base of the windows that publish a view as ActiveView (results and report windows): it
// follows the window's activation, inside the MDI area or alone, and closes the window in the
// common order: release, withdraw the view, leave the window list, empty the window's slot.

#include "gui/common/childwindow.h"

#include <QPointer>

#include <vector>

namespace sq {

class ViewWindow : public ChildWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ViewWindow)

public:
    explicit ViewWindow(int slot, QWidget* parent = nullptr);

    [[nodiscard]] int slot() const noexcept { return m_slot; }
    // Publishes (on) or withdraws (off) the window's current view as ActiveView.
    virtual void SetActiveView(bool on) = 0;
    // Inside the workspace the main window tells the window when it becomes or stops being the
    // active child: it publishes or withdraws its view then.
    void activationChanged(bool active) override;

protected:
    // What the window lets go of when it closes, before its view is withdrawn.
    virtual void releaseOnClose() {}
    // Empties the window's slot in the list of its kind.
    virtual void clearSlot(int slot) = 0;
    // True once, for the SetActiveView(false) of closing: the find dialogs are detached then.
    [[nodiscard]] bool takeClosing() noexcept;

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int m_slot;
    bool m_closing = false;
};

// Empties one slot of a window list; slots are never reused.
template <typename Window> void ClearWindowSlot(std::vector<QPointer<Window>>& windows, int slot)
{
    if (slot >= 0 && static_cast<std::size_t>(slot) < windows.size())
        windows[static_cast<std::size_t>(slot)] = nullptr;
}

} // namespace sq
