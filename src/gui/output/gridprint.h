#pragma once
// The grid's print job: the shared printer set up from a grid's print settings, the page
// painter for a grid, and the print command itself (print dialog, then the chosen pages).

#include "gui/output/gridpagepainter.h"

#include <memory>

class QAbstractItemView;
class QPrinter;
class QWidget;

namespace sq {

// The orientation and margins of the settings on the printer, and the job name "Table".
void ApplyGridPageLayout(QPrinter& printer, const GridPrintSettings& settings);
// A page painter for a results grid laid out on the printer's printable area; nullptr for a
// view that shows no results table.
[[nodiscard]] std::unique_ptr<GridPagePainter> MakeGridPagePainter(QAbstractItemView* grid,
                                                                   const QPrinter& printer);
// Prints the pages from..to (1-based, cut to the pages there are); returns how many it printed.
int PrintGridPages(QPrinter& printer, const GridPagePainter& pages, int from, int to);
// The Print command on a grid: the print dialog (one copy, pages up to 1000000), then the
// whole grid or the chosen pages, while the grid's window is busy. Returns the pages printed.
int PrintGrid(QAbstractItemView* grid, QWidget* dialogParent = nullptr);
// The working window that holds a widget, or nullptr.
[[nodiscard]] QWidget* OwningWindow(QWidget* widget);

} // namespace sq
