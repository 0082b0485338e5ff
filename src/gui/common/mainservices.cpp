/*
 * Forwards the working windows' requests to whichever MainWindowServices object is registered,
 * through one file-level pointer set by SetMainWindowServices. Each function reads that pointer on
 * every call. With none registered it does nothing or falls back to a top-level show, a null
 * result, portrait, 15 mm margins or a spare printer kept for the process's lifetime. The print
 * and page set-up dialogs first consult shellHooks, whose replacements take over entirely.
 * RefreshRichText and FindTabControls work on widgets directly.
 */
#include "gui/common/mainservices.h"

#include "gui/common/childwindow.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextEdit>

namespace sq {

namespace {

// Not owned: the main window registers itself and passes nullptr when it goes, otherwise the
// functions below would call a destroyed object.
MainWindowServices* s_services = nullptr;

} // namespace

void SetMainWindowServices(MainWindowServices* services)
{
    s_services = services;
}

ShellHooks& shellHooks()
{
    static ShellHooks hooks;
    return hooks;
}

QMdiSubWindow* AddChildWindow(ChildWindow* window)
{
    MainWindowServices* main = s_services;
    return main ? main->addChildWindow(window) : nullptr;
}

void ShowChildWindow(ChildWindow* window)
{
    if (!window)
        return;
    if (MainWindowServices* main = s_services) {
        main->showChildWindow(window);
        return;
    }
    // A minimised top-level window is restored first, since show() alone leaves it minimised.
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

void UpdateWindowEntry(ChildWindow* window, const QString& caption, int kind, const QIcon& icon)
{
    if (MainWindowServices* main = s_services)
        main->UpdateWindowEntry(window, caption, kind, icon);
}

void UpdateOutputCommands()
{
    if (MainWindowServices* main = s_services)
        main->UpdateOutputCommands();
}

void UpdateCommands()
{
    if (MainWindowServices* main = s_services)
        main->UpdateCommands();
}

void SetParseCommandEnabled(bool enabled)
{
    if (MainWindowServices* main = s_services)
        main->setParseCommandEnabled(enabled);
}

void SetSupportCommandEnabled(bool enabled)
{
    if (MainWindowServices* main = s_services)
        main->setSupportCommandEnabled(enabled);
}

QWidget* ActiveViewWidget()
{
    MainWindowServices* main = s_services;
    return main ? main->activeView() : nullptr;
}

void SetActiveViewWidget(QWidget* view)
{
    if (MainWindowServices* main = s_services)
        main->setActiveView(view);
}

QTextEdit* RichFindTarget()
{
    MainWindowServices* main = s_services;
    return main ? main->richFindTarget() : nullptr;
}

void SetRichFindTarget(QTextEdit* box)
{
    if (MainWindowServices* main = s_services)
        main->setRichFindTarget(box);
}

void CloseTextFindDialog()
{
    if (MainWindowServices* main = s_services)
        main->closeTextFindDialog();
}

void RefreshRichText(QTextEdit* box)
{
    if (!box)
        return;
    box->setFocus();
    // Disabling and re-enabling the box, moving the caret to 0, scrolling to it and repainting at
    // once, then processEvents, lets every pending update run before the caller continues.
    box->setEnabled(false);
    box->setEnabled(true);
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(0);
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    box->setTextCursor(cursor);
    box->viewport()->repaint();
    box->setFocus();
    QCoreApplication::processEvents();
}

TabControls FindTabControls(QWidget* tabSheet, int mode)
{
    TabControls found;
    if (mode != 2 || !tabSheet)
        return found;
    // Only direct children are inspected, and a later child of a kind replaces an earlier one; a
    // combo box with a "* None *" item goes to noneCombo, any other to columnCombo.
    for (QObject* child : tabSheet->children()) {
        if (auto* grid = qobject_cast<QAbstractItemView*>(child)) {
            found.grid = grid;
        } else if (auto* combo = qobject_cast<QComboBox*>(child)) {
            const bool hasNone = combo->findText(QStringLiteral("* None *"), Qt::MatchContains) >= 0;
            (hasNone ? found.noneCombo : found.columnCombo) = combo;
        } else if (auto* check = qobject_cast<QCheckBox*>(child)) {
            found.checkBox = check;
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            if (label->text().contains(QStringLiteral("Selected:")))
                found.selectedLabel = label;
        } else if (auto* edit = qobject_cast<QLineEdit*>(child)) {
            found.edit = edit;
        }
    }
    return found;
}

int PortraitFlag()
{
    MainWindowServices* main = s_services;
    // Without a main window the orientation reads 1, portrait.
    return main ? main->portraitFlag() : 1;
}

void SetPortraitFlag(int flag)
{
    if (MainWindowServices* main = s_services)
        main->setPortraitFlag(flag);
}

QPrinter& SharedPrinter()
{
    if (MainWindowServices* main = s_services)
        return main->printer();
    // Kept for the life of the process: a printer must not outlive the application object.
    static QPrinter* spare = new QPrinter();
    return *spare;
}

QMarginsF PageSetupMargins()
{
    MainWindowServices* main = s_services;
    // Without a main window the margins read 15 mm on every side.
    return main ? main->pageMargins() : QMarginsF(15, 15, 15, 15);
}

void SetPageSetupMargins(const QMarginsF& millimetres)
{
    if (MainWindowServices* main = s_services)
        main->setPageMargins(millimetres);
}

bool RunPrintDialog(QPrinter& printer, int minPage, int maxPage, bool pageNumbers, QWidget* parent)
{
    // The range is preset before the hook is consulted, so a replacement dialog receives the
    // printer already set to all pages and, with pageNumbers, to minPage through maxPage.
    printer.setPrintRange(QPrinter::AllPages);
    if (pageNumbers)
        printer.setFromTo(minPage, maxPage);
    if (shellHooks().printDialog)
        return shellHooks().printDialog(printer, minPage, maxPage, pageNumbers);
    // The parent is chosen in order: the caller's widget, the main window's dialogParent, else
    // none.
    QPrintDialog dialog(&printer, parent ? parent : (s_services ? s_services->dialogParent() : nullptr));
    dialog.setMinMax(minPage, maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pageNumbers);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    // Only an accepted dialog gives true.
    return dialog.exec() == QDialog::Accepted;
}

bool RunPageSetupDialog(QPrinter& printer, QWidget* parent)
{
    if (shellHooks().pageSetupDialog)
        return shellHooks().pageSetupDialog(printer);
    QPageSetupDialog dialog(&printer, parent ? parent : (s_services ? s_services->dialogParent() : nullptr));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace sq
