#pragma once
// The list of registered child windows as the main window shows it twice: as items at the
// bottom of the Window menu (after the six window commands and a separator) and as tabs of
// the tab bar. Holds the single disabled "&(none)" item while no window is registered.

#include <QList>
#include <QObject>

class QAction;
class QIcon;
class QMdiArea;
class QMenu;
class QTabBar;

namespace sq {

class ChildWindow;

class WindowList final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowList)

public:
    // The Window menu must already hold its six commands and the separator.
    WindowList(QMenu* windowMenu, QTabBar* tabBar, QMdiArea* mdiArea, QObject* parent);

    // Kind 1 adds the window, kind 2 removes it; other kinds do nothing.
    void UpdateWindowEntry(ChildWindow* window, const QString& caption, int kind, const QIcon& icon);

    // The user's wish for the tab bar (the "Windows bar" toggle).
    void setTabBarWished(bool wished);
    [[nodiscard]] bool tabBarWished() const noexcept { return m_tabBarWished; }

    // The caption of a window's item: "&" doubled, between "< " and " &>".
    [[nodiscard]] static QString itemCaption(const QString& windowCaption);

    // Brings the window whose item caption matches the item to the front.
    void onWindowEntryTriggered(QAction* item);

    // Selects the tab of the active window.
    void selectTabOf(ChildWindow* window);

    static constexpr int FixedItems = 7;

signals:
    // A window item or a tab asks for its window to come to the front.
    void showRequested(ChildWindow* window);

private:
    void addWindow(ChildWindow* window, const QString& caption, const QIcon& icon);
    void removeWindow(ChildWindow* window, const QString& caption);
    void removeTab(QObject* window);
    void addNoneItem();
    // Visible when wished and holding more than `threshold` tabs.
    void updateTabBarVisibility(int threshold);
    void activateTab(int index);

    QMenu* m_windowMenu;
    QTabBar* m_tabBar;
    QMdiArea* m_mdiArea;
    // The windows of the tabs, in tab order; kept as plain objects so that a window being
    // destroyed can still be found and its tab removed.
    QList<QObject*> m_tabWindows;
    bool m_tabBarWished = true;
};

} // namespace sq
