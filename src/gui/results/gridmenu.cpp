/*
 * Builds a GridPage's grid context menu and carries out its commands. updateItems runs each time
 * the menu is about to show and sets the report caption, which items are enabled, and whether the
 * best-hit item is visible. Copy and check commands share one order: emit gridUsed, freeze the
 * owning form, sync the grid's selection into the table, act on the table, then unfreeze. Check
 * commands also call checksChanged. The report item only emits the page's rowReportRequested.
 */
#include "gui/results/gridmenu.h"

#include "core/grid/besthits.h"
#include "core/grid/gridtable.h"
#include "core/grid/gridtexts.h"
#include "gui/common/busyinputfilter.h"
#include "gui/common/childwindow.h"
#include "gui/common/mainservices.h"
#include "gui/common/shellicons.h"
#include "gui/common/textcodec.h"
#include "gui/results/gridpage.h"
#include "gui/results/gridview.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMdiSubWindow>

namespace sq {

GridMenu::GridMenu(GridPage* page) : QMenu(page), m_page(page)
{
    createActions();
    connectSignals();
}

GridMenu::~GridMenu() = default;

void GridMenu::createActions()
{
    // The caption set here is replaced by updateItems before every showing; bold marks it as the
    // default action.
    m_rowReport = addAction(QStringLiteral("<free>"));
    QFont bold = m_rowReport->font();
    bold.setBold(true);
    m_rowReport->setFont(bold);
    setDefaultAction(m_rowReport);
    addSeparator();
    m_copy = addAction(shellIcon(ShellIcon::Copy), QStringLiteral("Copy to clipboard"));
    m_copy->setShortcut(QKeySequence::Copy);
    m_fasta = addAction(QStringLiteral("Copy in FASTA format"));
    addSeparator();
    m_checkSelection = addAction(shellIcon(ShellIcon::Check), QStringLiteral("Check selection"));
    m_uncheckSelection = addAction(shellIcon(ShellIcon::Uncheck), QStringLiteral("Uncheck selection"));
    addSeparator();
    m_checkGroups = addAction(QStringLiteral("Check selected groups"));
    m_uncheckGroups = addAction(QStringLiteral("Uncheck selected groups"));
    addSeparator();
    m_checkAll = addAction(shellIcon(ShellIcon::CheckAll), QStringLiteral("Check all"));
    m_uncheckAll = addAction(shellIcon(ShellIcon::UncheckAll), QStringLiteral("Uncheck all"));
    // Kept so updateItems can hide this separator together with the best-hit item.
    m_bestSeparator = addSeparator();
    m_checkBest = addAction(shellIcon(ShellIcon::Check), QStringLiteral("Check best hit of each query"));
}

void GridMenu::connectSignals()
{
    connect(this, &QMenu::aboutToShow, this, &GridMenu::updateItems);
    connect(m_rowReport, &QAction::triggered, this, &GridMenu::openRowReport);
    connect(m_copy, &QAction::triggered, this, &GridMenu::copySelection);
    connect(m_fasta, &QAction::triggered, this, &GridMenu::copyFastaSequences);
    connect(m_checkSelection, &QAction::triggered, this, [this] { checkSelection(true); });
    connect(m_uncheckSelection, &QAction::triggered, this, [this] { checkSelection(false); });
    connect(m_checkGroups, &QAction::triggered, this, [this] { checkSelectedGroups(true); });
    connect(m_uncheckGroups, &QAction::triggered, this, [this] { checkSelectedGroups(false); });
    connect(m_checkAll, &QAction::triggered, this, [this] { checkAllShown(true); });
    connect(m_uncheckAll, &QAction::triggered, this, [this] { checkAllShown(false); });
    connect(m_checkBest, &QAction::triggered, this, &GridMenu::checkBestHits);
}

void GridMenu::popupAt(const QPoint& viewportPosition)
{
    // A grid without data rows gets no menu.
    if (!m_page->grid()->hasDataRows())
        return;
    popup(m_page->grid()->viewport()->mapToGlobal(viewportPosition));
}

void GridMenu::updateItems()
{
    // Shows the child window that owns the page before its grid is read.
    ShowChildWindow(BusyInputFilter::owningForm(m_page));
    ResultsGrid* grid = m_page->grid();
    grid->syncSelectionToTable();
    const bool rows = grid->hasDataRows();
    // Every item first follows whether there are data rows, and the lines below then narrow
    // particular items; they must come after the loop, or the loop would undo them.
    for (QAction* action : actions())
        action->setEnabled(rows);
    // Copying FASTA also needs a selection that HasFastaSelection accepts.
    m_fasta->setEnabled(rows && HasFastaSelection(*grid->table()));
    // Group commands need a grouping picked in the page's sort/group list; index 0 counts as
    // ungrouped.
    const bool grouped = m_page->sortGroupList()->currentIndex() > 0;
    m_checkGroups->setEnabled(rows && grouped);
    m_uncheckGroups->setEnabled(rows && grouped);
    // On tables without the best-hit columns these items are hidden, not just disabled.
    const bool hits = grid->table() != nullptr && HasBestHitColumns(*grid->table());
    m_bestSeparator->setVisible(hits);
    m_checkBest->setVisible(hits);
    // For example, the page caption Parsed Blast gives the item Parsed Blast Report.
    m_rowReport->setText(m_page->caption() + QStringLiteral(" Report"));
    m_rowReport->setIcon(SharedImage(m_page->tabImage()));
}

void GridMenu::openRowReport()
{
    ResultsGrid* grid = m_page->grid();
    const QModelIndex current = grid->currentIndex();
    // Does nothing while the grid is hidden or has no current cell; otherwise passes on the page
    // and the current model row and column.
    if (!grid->isVisible() || !current.isValid())
        return;
    emit m_page->rowReportRequested(m_page, current.row(), current.column());
}

void GridMenu::copySelection()
{
    emit m_page->gridUsed(m_page);
    ChildWindow* form = BusyInputFilter::owningForm(m_page);
    // Freeze and unfreeze bracket the copy with no early return between them.
    FreezeWindow(form);
    m_page->grid()->syncSelectionToTable();
    // The selection is synced first, so the copied block matches what is selected in the grid.
    QApplication::clipboard()->setText(fromReportBytes(CopyBlockText(*m_page->table())));
    UnfreezeWindow(form);
}

void GridMenu::copyFastaSequences()
{
    emit m_page->gridUsed(m_page);
    ChildWindow* form = BusyInputFilter::owningForm(m_page);
    FreezeWindow(form);
    m_page->grid()->syncSelectionToTable();
    QApplication::clipboard()->setText(fromReportBytes(FastaText(*m_page->table())));
    UnfreezeWindow(form);
}

// Shared by all four check commands; checksChanged runs only after the command has changed the
// table.
template <typename Command> void GridMenu::runCheckCommand(Command command)
{
    emit m_page->gridUsed(m_page);
    ChildWindow* form = BusyInputFilter::owningForm(m_page);
    FreezeWindow(form);
    m_page->grid()->syncSelectionToTable();
    command(*m_page->table());
    m_page->checksChanged();
    UnfreezeWindow(form);
}

void GridMenu::checkSelection(bool checked)
{
    // checked is captured by value, so the same lambda shape serves both the check and the uncheck
    // items.
    runCheckCommand([checked](GridTable& table) { table.checkSelection(checked); });
}

void GridMenu::checkSelectedGroups(bool checked)
{
    runCheckCommand([checked](GridTable& table) { table.checkSelectedGroups(checked); });
}

void GridMenu::checkBestHits()
{
    runCheckCommand([](GridTable& table) { CheckBestHits(table); });
}

void GridMenu::checkAllShown(bool checked)
{
    runCheckCommand([checked](GridTable& table) { table.checkAllShown(checked); });
}

} // namespace sq
