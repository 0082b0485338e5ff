/*
 * Free functions that forward shell requests to the MainWindow instance when one exists and fall
 * back to standalone behaviour otherwise. Without it, child windows are shown directly and getters
 * return null or defaults such as portrait flag 1 and 15 mm margins; setters then do nothing. The
 * print and page-setup dialogs can be replaced through the shellHooks() callbacks. The print path
 * resets the printer's range before checking for a hook. FindTabControls and RefreshRichText work
 * on the given widgets without the main window.
 */
#include "gui/shell/mainservices.h"

#include "gui/shell/mainwindow.h"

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

ShellHooks& shellHooks()
{
    // Function-local static, so the hooks are built on first use and shared by every caller.
    static ShellHooks hooks;
    return hooks;
}

QMdiSubWindow* AddChildWindow(ChildWindow* window)
{
    MainWindow* main = MainWindow::instance();
    return main ? main->addChildWindow(window) : nullptr;
}

void ShowChildWindow(ChildWindow* window)
{
    if (!window)
        return;
    if (MainWindow* main = MainWindow::instance()) {
        main->showChildWindow(window);
        return;
    }
    // Without a main window the child is handled as its own top-level window: it is restored from
    // minimised first, then shown, raised and activated.
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

void UpdateWindowEntry(ChildWindow* window, const QString& caption, int kind, const QIcon& icon)
{
    if (MainWindow* main = MainWindow::instance())
        main->UpdateWindowEntry(window, caption, kind, icon);
}

void UpdateOutputCommands()
{
    if (MainWindow* main = MainWindow::instance())
        main->UpdateOutputCommands();
}

void UpdateCommands()
{
    if (MainWindow* main = MainWindow::instance())
        main->UpdateCommands();
}

void SetParseCommandEnabled(bool enabled)
{
    if (MainWindow* main = MainWindow::instance())
        main->setParseCommandEnabled(enabled);
}

void SetSupportCommandEnabled(bool enabled)
{
    if (MainWindow* main = MainWindow::instance())
        main->setSupportCommandEnabled(enabled);
}

QWidget* ActiveViewWidget()
{
    MainWindow* main = MainWindow::instance();
    return main ? main->activeView() : nullptr;
}

void SetActiveViewWidget(QWidget* view)
{
    if (MainWindow* main = MainWindow::instance())
        main->setActiveView(view);
}

QTextEdit* RichFindTarget()
{
    MainWindow* main = MainWindow::instance();
    return main ? main->richFindTarget() : nullptr;
}

void SetRichFindTarget(QTextEdit* box)
{
    if (MainWindow* main = MainWindow::instance())
        main->setRichFindTarget(box);
}

void CloseTextFindDialog()
{
    if (MainWindow* main = MainWindow::instance())
        main->closeTextFindDialog();
}

void RefreshRichText(QTextEdit* box)
{
    if (!box)
        return;
    // Toggling the enabled state, resetting the cursor to position 0 around ensureCursorVisible
    // and repainting the viewport brings the box back to its top and redraws it before returning.
    box->setFocus();
    box->setEnabled(false);
    box->setEnabled(true);
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(0);
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    box->setTextCursor(cursor);
    box->viewport()->repaint();
    box->setFocus();
    // Runs pending events, so other handlers can execute before this function returns.
    QCoreApplication::processEvents();
}

TabControls FindTabControls(QWidget* tabSheet, int mode)
{
    TabControls found;
    // Only mode 2 searches; any other mode, or a null sheet, returns a default-constructed
    // TabControls.
    if (mode != 2 || !tabSheet)
        return found;
    // Only direct children are examined, and a later match of the same kind replaces an earlier
    // one, so with two grids the last one is kept.
    for (QObject* child : tabSheet->children()) {
        if (auto* grid = qobject_cast<QAbstractItemView*>(child)) {
            found.grid = grid;
        } else if (auto* combo = qobject_cast<QComboBox*>(child)) {
            // A combo with an item containing "* None *" fills noneCombo and any other combo fills
            // columnCombo, so two such combos can fill both slots.
            const bool hasNone = combo->findText(QStringLiteral("* None *"), Qt::MatchContains) >= 0;
            (hasNone ? found.noneCombo : found.columnCombo) = combo;
        } else if (auto* check = qobject_cast<QCheckBox*>(child)) {
            found.checkBox = check;
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            // Only a label whose text contains "Selected:" is kept; other labels are ignored.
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
    MainWindow* main = MainWindow::instance();
    return main ? main->portraitFlag() : 1;
}

void SetPortraitFlag(int flag)
{
    if (MainWindow* main = MainWindow::instance())
        main->setPortraitFlag(flag);
}

QPrinter& SharedPrinter()
{
    if (MainWindow* main = MainWindow::instance())
        return main->printer();
    // Kept for the life of the process: a printer must not outlive the application object.
    static QPrinter* spare = new QPrinter();
    return *spare;
}

QMarginsF PageSetupMargins()
{
    MainWindow* main = MainWindow::instance();
    return main ? main->pageMargins() : QMarginsF(15, 15, 15, 15);
}

void SetPageSetupMargins(const QMarginsF& millimetres)
{
    if (MainWindow* main = MainWindow::instance())
        main->setPageMargins(millimetres);
}

bool RunPrintDialog(QPrinter& printer, int minPage, int maxPage, bool pageNumbers, QWidget* parent)
{
    // The range is reset to all pages on both dialog paths. The from/to pair is preset only when
    // page numbers are offered, e.g. 1 and 12 for a twelve-page document.
    printer.setPrintRange(QPrinter::AllPages);
    if (pageNumbers)
        printer.setFromTo(minPage, maxPage);
    // A set hook replaces the Qt dialog entirely and its result is returned as is; the parent
    // argument is then unused.
    if (shellHooks().printDialog)
        return shellHooks().printDialog(printer, minPage, maxPage, pageNumbers);
    // With no parent given, the dialog is parented to the main window, or to nothing when there is
    // none.
    QPrintDialog dialog(&printer, parent ? parent : MainWindow::instance());
    dialog.setMinMax(minPage, maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pageNumbers);
    // Collating copies is always offered; the page-range option follows pageNumbers.
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    // True only when the user accepts; the printer then carries the settings chosen in the dialog.
    return dialog.exec() == QDialog::Accepted;
}

bool RunPageSetupDialog(QPrinter& printer, QWidget* parent)
{
    if (shellHooks().pageSetupDialog)
        return shellHooks().pageSetupDialog(printer);
    // Same parent fallback as the print dialog; on acceptance the printer keeps the chosen page
    // setup.
    QPageSetupDialog dialog(&printer, parent ? parent : MainWindow::instance());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace sq
