/*
 * Adds a context menu to a rich-text box with Copy and Select all. It also filters the box's key
 * presses, so Ctrl+C copies through the same path as the menu item.
 */
#include "gui/results/richtextmenu.h"

#include "gui/common/busyinputfilter.h"
#include "gui/common/childwindow.h"
#include "gui/common/mainservices.h"
#include "gui/common/shellicons.h"
#include "gui/results/richtextclipboard.h"

#include <QKeyEvent>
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
    m_copy->setShortcut(QKeySequence::Copy);
    m_selectAll = addAction(QStringLiteral("Select all"));
}

void RichTextMenu::connectSignals()
{
    // With the custom policy, a right-click emits customContextMenuRequested with a viewport
    // position, which is mapped to global coordinates.
    m_box->setContextMenuPolicy(Qt::CustomContextMenu);
    m_box->installEventFilter(this);
    connect(m_box, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { popup(m_box->viewport()->mapToGlobal(position)); });
    connect(this, &QMenu::aboutToShow, this, &RichTextMenu::updateItems);
    connect(m_copy, &QAction::triggered, this, &RichTextMenu::copySelection);
    connect(m_selectAll, &QAction::triggered, this, &RichTextMenu::selectAll);
}

void RichTextMenu::updateItems()
{
    // Before the menu shows, the owning child window is brought forward, and Copy is enabled only
    // when text is selected.
    ShowChildWindow(BusyInputFilter::owningForm(m_box));
    m_copy->setEnabled(m_box->textCursor().hasSelection());
}

void RichTextMenu::copySelection()
{
    ChildWindow* form = BusyInputFilter::owningForm(m_box);
    // The owning form is frozen while the RTF is built and then unfrozen.
    FreezeWindow(form);
    CopyRichText(m_box);
    UnfreezeWindow(form);
}

// Ctrl+C in the box copies as the menu item does, so the clipboard always gets the RTF form too.
bool RichTextMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        if (m_box->textCursor().hasSelection())
            copySelection();
        // The Copy key is consumed even without a selection, so the box's own copy never runs.
        return true;
    }
    return QMenu::eventFilter(watched, event);
}

void RichTextMenu::selectAll()
{
    m_box->selectAll();
}

} // namespace sq
