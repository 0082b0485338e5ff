/*
 * Keeps the Window menu items and the tab bar in step with the registered child windows.
 * UpdateWindowEntry dispatches to addWindow or removeWindow. Items are found again by their
 * formatted caption, while tabs are found by position in m_tabWindows, which is kept in tab order.
 * Each tab follows its window's title changes and is removed when the window is destroyed. Item
 * clicks and tab clicks both end in showRequested, which leaves the activation itself to the
 * receiver.
 */
#include "gui/mainwindow/windowlist.h"

#include "gui/common/childwindow.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>

namespace sq {

namespace {

// Compared by text to find the placeholder, so it must match what addNoneItem adds.
QString noneCaption()
{
    return QStringLiteral("&(none)");
}

// A tab reads "&" as a mnemonic mark; a caption's "&" is shown as such.
QString tabText(const QString& caption)
{
    QString text = caption;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// Starts with the placeholder item and a hidden tab bar, since no window is registered yet.
WindowList::WindowList(QMenu* windowMenu, QTabBar* tabBar, QMdiArea* mdiArea, QObject* parent)
    : QObject(parent), m_windowMenu(windowMenu), m_tabBar(tabBar), m_mdiArea(mdiArea)
{
    addNoneItem();
    m_tabBar->setVisible(false);
    connect(m_tabBar, &QTabBar::tabBarClicked, this, &WindowList::activateTab);
}

// E.g. "R&D" becomes "< R&&D &>"; the trailing "&>" gives the item a mnemonic on ">".
QString WindowList::itemCaption(const QString& windowCaption)
{
    QString doubled = windowCaption;
    doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("< ") + doubled + QStringLiteral(" &>");
}

void WindowList::UpdateWindowEntry(ChildWindow* window, const QString& caption, int kind, const QIcon& icon)
{
    if (kind == 1)
        addWindow(window, caption, icon);
    else if (kind == 2)
        removeWindow(window, caption);
}

void WindowList::addWindow(ChildWindow* window, const QString& caption, const QIcon& icon)
{
    QList<QAction*> items = m_windowMenu->actions();
    // The placeholder, when present, sits right after the fixed items and is deleted before the
    // first real item is added; deleting the action also removes it from the menu.
    if (items.size() > FixedItems && items.at(FixedItems)->text() == noneCaption())
        delete items.at(FixedItems);
    QAction* item = m_windowMenu->addAction(icon, itemCaption(caption));
    connect(item, &QAction::triggered, this, [this, item] { onWindowEntryTriggered(item); });
    // A null window gets a menu item but no tab.
    if (!window)
        return;
    const int tab = m_tabBar->addTab(icon, tabText(caption));
    m_tabBar->setTabToolTip(tab, caption);
    m_tabWindows.append(window);
    // The tab follows later caption changes and leaves with its window.
    QObject* key = window;
    connect(window, &QWidget::windowTitleChanged, this, [this, key](const QString& title) {
        const qsizetype index = m_tabWindows.indexOf(key);
        if (index >= 0)
            m_tabBar->setTabText(static_cast<int>(index), tabText(title));
    });
    // removeTab does nothing if removeWindow has already taken the tab.
    connect(window, &QObject::destroyed, this, [this, key] { removeTab(key); });
    // Threshold 0: the bar shows when wished and at least one tab exists.
    updateTabBarVisibility(0);
}

void WindowList::removeWindow(ChildWindow* window, const QString& caption)
{
    const QList<QAction*> items = m_windowMenu->actions();
    const QString wanted = itemCaption(caption);
    // Only the first item with a matching caption is removed, so two windows with equal captions
    // lose one item per call.
    for (qsizetype i = FixedItems; i < items.size(); ++i) {
        if (items.at(i)->text() == wanted) {
            delete items.at(i);
            break;
        }
    }
    removeTab(window);
    // Back to the fixed items only, so the placeholder returns.
    if (m_windowMenu->actions().size() == FixedItems)
        addNoneItem();
}

void WindowList::removeTab(QObject* window)
{
    const qsizetype index = m_tabWindows.indexOf(window);
    if (index >= 0) {
        m_tabWindows.removeAt(index);
        // The same index serves both, as the list and the tabs are kept in step.
        m_tabBar->removeTab(static_cast<int>(index));
    }
    updateTabBarVisibility(0);
}

void WindowList::addNoneItem()
{
    QAction* none = m_windowMenu->addAction(noneCaption());
    none->setEnabled(false);
}

void WindowList::setTabBarWished(bool wished)
{
    m_tabBarWished = wished;
    updateTabBarVisibility(0);
}

void WindowList::updateTabBarVisibility(int threshold)
{
    m_tabBar->setVisible(m_tabBarWished && m_tabBar->count() > threshold);
}

void WindowList::onWindowEntryTriggered(QAction* item)
{
    // The disabled placeholder never leads to a window.
    if (!item || !item->isEnabled())
        return;
    // The first match by caption wins, so windows with equal titles all lead to the first one
    // listed.
    for (QMdiSubWindow* frame : m_mdiArea->subWindowList()) {
        auto* form = qobject_cast<ChildWindow*>(frame->widget());
        if (!form || itemCaption(form->windowTitle()) != item->text())
            continue;
        emit showRequested(form);
        return;
    }
    // A window of its own beside the MDI area (the memory optimisation window).
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<ChildWindow*>(widget);
        // The top-level search skips the main window.
        if (!form || form->isMainWindow() || itemCaption(form->windowTitle()) != item->text())
            continue;
        emit showRequested(form);
        return;
    }
}

void WindowList::activateTab(int index)
{
    // A click outside any tab gives -1 and is ignored.
    if (index < 0 || index >= m_tabWindows.size())
        return;
    // Null if the object is no longer a ChildWindow, as during destruction.
    auto* form = qobject_cast<ChildWindow*>(m_tabWindows.at(index));
    if (form)
        emit showRequested(form);
}

void WindowList::selectTabOf(ChildWindow* window)
{
    // A window without a tab leaves the current tab unchanged.
    const qsizetype index = m_tabWindows.indexOf(static_cast<QObject*>(window));
    if (index >= 0)
        m_tabBar->setCurrentIndex(static_cast<int>(index));
}

} // namespace sq
