// MainWindow's commands on the active view: the find command with its two dialogs and the text
// search, print set-up, preview, print and export.

#include "gui/mainwindow/mainwindow.h"

#include "gui/common/mainservices.h"
#include "gui/common/textfinddialog.h"
#include "gui/graphic/graphicprint.h"
#include "gui/graphic/graphicview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace sq {

namespace {

// The caption of the tab page that holds a widget, or an empty text.
QString tabSheetCaption(const QWidget* widget)
{
    // The walk goes up the ancestors. The first ancestor whose parent is a QStackedWidget inside a
    // QTabWidget is a tab page, and its tab text is returned. Stacks outside tab widgets are
    // passed over, and no tab page gives an empty text.
    for (const QWidget* w = widget; w && w->parentWidget(); w = w->parentWidget()) {
        const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget());
        if (!stack)
            continue;
        if (const auto* tabs = qobject_cast<const QTabWidget*>(stack->parentWidget()))
            return tabs->tabText(tabs->indexOf(w));
    }
    return {};
}

// The caption of the nearest enclosing working window.
QString windowCaption(const QWidget* widget)
{
    // The walk starts at the parent and stops at the first ChildWindow or top-level window, so a
    // widget never names itself.
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (qobject_cast<const ChildWindow*>(w) || w->isWindow())
            return w->windowTitle();
    }
    return {};
}

QString findTitle(const QString& name)
{
    const QString title = QStringLiteral("Find text");
    return name.isEmpty() ? title : title + QStringLiteral(" in ") + name;
}

// A caption "name  (details)" names its window by the text before the blank before "(".
QString gridFindWindowName(const QString& caption)
{
    // For "Results (12 rows)", "(" is at index 8, and left(7) gives "Results". A caption without
    // "(", or one that starts with "(", gives an empty name.
    const qsizetype bracket = caption.indexOf(QLatin1Char('('));
    if (bracket < 0)
        return {};
    return caption.left(bracket > 0 ? bracket - 1 : 0);
}

} // namespace

ChildWindow* MainWindow::idleActiveChild() const
{
    // Null when no frame is active, when the frame's content is not a ChildWindow, or when that
    // child is busy. Every output command below stops then.
    QMdiSubWindow* frame = m_mdiArea->activeSubWindow();
    auto* child = frame ? qobject_cast<ChildWindow*>(frame->widget()) : nullptr;
    if (!child || child->busyCount() > 0)
        return nullptr;
    return child;
}

void MainWindow::findCommand()
{
    if (!idleActiveChild())
        return;
    // Item views go to the shell's grid find and rich-text boxes to the shared find dialog; any
    // other view does nothing.
    if (auto* grid = qobject_cast<QAbstractItemView*>(m_activeView.data()))
        findInGrid(grid);
    else if (auto* box = qobject_cast<QTextEdit*>(m_activeView.data()))
        findInRichText(box);
}

void MainWindow::findInGrid(QWidget* grid)
{
    // A grid is named after its window caption first and its tab second; a rich-text box uses the
    // opposite order below.
    QString name = gridFindWindowName(windowCaption(grid));
    if (name.isEmpty())
        name = tabSheetCaption(grid);
    if (shellHooks().showGridFind)
        shellHooks().showGridFind(static_cast<QAbstractItemView*>(grid), findTitle(name));
}

void MainWindow::findInRichText(QTextEdit* box)
{
    QString name = tabSheetCaption(box);
    if (name.isEmpty())
        name = windowCaption(box);
    // A dialog that is still aimed at another box is hidden before it takes the new target.
    if (m_richFindTarget && m_richFindTarget.data() != box)
        closeTextFindDialog();
    m_richFindTarget = box;
    m_textFind->show();
    QCoreApplication::processEvents();
    m_textFind->show();
    m_textFind->raise();
    m_textFind->setWindowTitle(findTitle(name));
}

void MainWindow::findNextInRichText()
{
    QTextEdit* box = m_richFindTarget.data();
    // The flag is held through the search and its message box, whose event loop could otherwise
    // start a second search on top of the first.
    if (!box || m_findInProgress)
        return;
    m_findInProgress = true;
    QPointer<ChildWindow> child = idleActiveChild();
    FreezeWindow(child);
    QTextCursor cursor = box->textCursor();
    // The search starts from a position worked out from the start, length and direction of the
    // current selection.
    const int start = TextFindDialog::startPosition(
        cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), m_textFind->searchDown());
    QString text = box->toPlainText();
    // Carriage returns are removed, so that each line break counts as one character, as the box's
    // cursor positions count it.
    text.remove(QLatin1Char('\r'));
    const QString what = m_textFind->findText();
    const int found =
        TextFindDialog::search(text, what, start, m_textFind->searchDown(), m_textFind->matchCase());
    UnfreezeWindow(child);
    // search returns a position that starts at 1, with 0 for no match. A match found at 5 for
    // "abc" selects from 4 to 7.
    if (found == 0) {
        QMessageBox::information(m_textFind, QStringLiteral("Information"),
                                 QStringLiteral("No other matches found."), QMessageBox::Ok);
    } else {
        activateWindow();
        box->setFocus();
        cursor.setPosition(found - 1);
        cursor.setPosition(found - 1 + static_cast<int>(what.size()), QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    }
    m_findInProgress = false;
}

void MainWindow::preparePrinter()
{
    // Flag 1 gives portrait, and any other value landscape.
    printer().setPageOrientation(m_portraitFlag == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
}

void MainWindow::printSetup()
{
    if (!idleActiveChild())
        return;
    preparePrinter();
    if (auto* grid = qobject_cast<QAbstractItemView*>(m_activeView.data())) {
        if (shellHooks().gridPrintSetup)
            shellHooks().gridPrintSetup(grid);
    } else if (qobject_cast<QTextEdit*>(m_activeView.data())) {
        // The rich-text set-up starts from the remembered margins and keeps the new margins only
        // when the dialog reports true.
        printer().setPageMargins(m_pageMargins, QPageLayout::Millimeter);
        if (RunPageSetupDialog(printer(), this))
            m_pageMargins = printer().pageLayout().margins(QPageLayout::Millimeter);
    } else {
        // Any other view leaves the printer and the remembered settings untouched.
        return;
    }
    // The orientation is read back after either set-up, so that the next preparePrinter keeps the
    // user's choice, and it is remembered.
    m_portraitFlag = printer().pageLayout().orientation() == QPageLayout::Portrait ? 1 : 0;
    rememberPrintSettings();
}

void MainWindow::printPreview()
{
    if (!idleActiveChild())
        return;
    preparePrinter();
    if (auto* grid = qobject_cast<QAbstractItemView*>(m_activeView.data())) {
        if (shellHooks().gridPrintPreview)
            shellHooks().gridPrintPreview(grid);
        // Only a grid preview reads the orientation back and remembers it; the other previews
        // leave the flag alone.
        m_portraitFlag = printer().pageLayout().orientation() == QPageLayout::Portrait ? 1 : 0;
        rememberPrintSettings();
    } else if (auto* box = qobject_cast<QTextEdit*>(m_activeView.data())) {
        if (shellHooks().richTextPrint)
            shellHooks().richTextPrint(box, 1);
    } else if (auto* graphic = qobject_cast<GraphicView*>(m_activeView.data())) {
        PreviewGraphic(graphic, this);
    }
}

void MainWindow::print()
{
    if (!idleActiveChild())
        return;
    preparePrinter();
    if (auto* grid = qobject_cast<QAbstractItemView*>(m_activeView.data())) {
        if (shellHooks().gridPrint)
            shellHooks().gridPrint(grid);
    } else if (auto* box = qobject_cast<QTextEdit*>(m_activeView.data())) {
        if (shellHooks().richTextPrint)
            shellHooks().richTextPrint(box, 2);
    } else if (auto* graphic = qobject_cast<GraphicView*>(m_activeView.data())) {
        PrintGraphic(graphic, this);
    }
}

// Mode 1 table, 2 sequences, 3 document, 4 image; a table of a rich-text box is its document,
// every export of a graphic its image.
void MainWindow::exportItem(int mode)
{
    if (!idleActiveChild() || !shellHooks().openExportWindow)
        return;
    const bool grid = qobject_cast<QAbstractItemView*>(m_activeView.data()) != nullptr;
    const bool rich = qobject_cast<QTextEdit*>(m_activeView.data()) != nullptr;
    // A graphic always opens export 4. A rich-text box opens 3 for any mode except 2. A grid opens
    // its own mode except for 3. So mode 2 on a rich-text box and mode 3 on a grid open nothing.
    if (qobject_cast<GraphicView*>(m_activeView.data()) != nullptr)
        shellHooks().openExportWindow(4);
    else if (rich && mode != 2)
        shellHooks().openExportWindow(3);
    else if (grid && mode != 3)
        shellHooks().openExportWindow(mode);
}

} // namespace sq
