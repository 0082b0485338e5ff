#include "gui/output/printhooks.h"

#include "gui/common/childwindow.h"
#include "gui/common/mainservices.h"
#include "gui/output/gridpreviewdialog.h"
#include "gui/output/gridprint.h"
#include "gui/output/gridprintsettingsdialog.h"
#include "gui/output/printpreviewwindow.h"

#include <QAbstractItemView>
#include <QPrinter>

namespace sq {
namespace {

// The grid's print orientation follows the main window's before every command; the printer
// carries it back afterwards, where the main window reads it.
GridPrintSettings& gridSettings(QAbstractItemView* grid)
{
    GridPrintSettings& settings = PrintSettingsOf(grid);
    settings.orientation = PortraitFlag() == 1 ? QPageLayout::Portrait : QPageLayout::Landscape;
    return settings;
}

void gridPrintSetup(QAbstractItemView* grid)
{
    gridSettings(grid);
    GridPrintSettingsDialog dialog(grid, MainWindowInstance());
    dialog.exec();
    SharedPrinter().setPageOrientation(PrintSettingsOf(grid).orientation);
}

void gridPrintPreview(QAbstractItemView* grid)
{
    gridSettings(grid);
    QWidget* form = OwningWindow(grid);
    FreezeWindow(form);
    GridPreviewDialog dialog(grid, MainWindowInstance());
    UnfreezeWindow(form);
    dialog.exec();
    SharedPrinter().setPageOrientation(PrintSettingsOf(grid).orientation);
}

} // namespace

void InstallPrintHooks()
{
    ShellHooks& hooks = shellHooks();
    hooks.gridPrintSetup = gridPrintSetup;
    hooks.gridPrintPreview = gridPrintPreview;
    hooks.gridPrint = [](QAbstractItemView* grid) { PrintGrid(grid); };
    // The main window asks with 1 for the preview and 2 for the print; the preview window
    // counts the other way round (1 prints at once, 2 shows the pages).
    hooks.richTextPrint = [](QTextEdit* box, int mode) { ShowRichTextPreview(mode == 1 ? 2 : 1, box); };
}

} // namespace sq
