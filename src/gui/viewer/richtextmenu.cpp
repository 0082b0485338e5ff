/*
 * A right-click menu for a QTextEdit with two commands, copy and select all. The box is switched
 * to a custom context menu, and each request pops this menu up at the click. Before the menu
 * shows, the owning form is shown and Copy is enabled only while text is selected. Copying runs
 * between FreezeForm and UnfreezeForm on the owning form. The box must outlive the menu, which
 * uses it in every slot.
 */
#include "gui/viewer/richtextmenu.h"

#include "gui/shell/busyinputfilter.h"
#include "gui/shell/formx.h"
#include "gui/shell/mainservices.h"
#include "gui/shell/shellicons.h"

#include <QTextEdit>

namespace sq {

RichTextMenu::RichTextMenu(QTextEdit* box, QWidget* parent) : QMenu(parent), m_box(box)
{
    createActions();
    connectSignals();
}

RichTextMenu::~RichTextMenu() = default;

void RichTextMenu::createActions()
{
    m_copy = addAction(shellIcon(ShellIcon::Copy), QStringLiteral("Copy to clipboard"));
    // The shortcut is shown beside the command in the menu.
    m_copy->setShortcut(QKeySequence::Copy);
    m_selectAll = addAction(QStringLiteral("Select all"));
}

void RichTextMenu::connectSignals()
{
    // Without CustomContextMenu the box shows its own built-in menu and never emits
    // customContextMenuRequested.
    m_box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_box, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { popup(m_box->viewport()->mapToGlobal(position)); });
    connect(this, &QMenu::aboutToShow, this, &RichTextMenu::PopupMenu2Popup);
    connect(m_copy, &QAction::triggered, this, &RichTextMenu::MenuItem9Click);
    connect(m_selectAll, &QAction::triggered, this, &RichTextMenu::SelectallClick);
}

void RichTextMenu::PopupMenu2Popup()
{
    ShowChildWindow(BusyInputFilter::owningForm(m_box));
    // Rechecked each time the menu opens, so Copy follows the current selection.
    m_copy->setEnabled(m_box->textCursor().hasSelection());
}

void RichTextMenu::MenuItem9Click()
{
    TFormX* form = BusyInputFilter::owningForm(m_box);
    FreezeForm(form);
    m_box->copy();
    UnfreezeForm(form);
}

void RichTextMenu::SelectallClick()
{
    m_box->selectAll();
}

} // namespace sq
