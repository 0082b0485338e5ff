#pragma once
// Prints the graphic summary of the query shown in a graphic view, and previews it: the
// graphic is scaled to the page width; each page repeats the title, key and ruler above as
// many subject lines as fit.

class QPrinter;
class QWidget;

namespace sq {

class GraphicLayout;
class GraphicView;
class GridTable;

// Lines on each printed page at a page height given in graphic pixels.
[[nodiscard]] int GraphicLinesPerPage(int headerHeight, double pageHeight);
// Paints every page on the printer (already set up); returns how many pages it printed.
int PrintGraphicPages(QPrinter& printer, const GridTable& table, const GraphicLayout& layout);
// The print dialog on the shared printer, then the pages.
void PrintGraphic(GraphicView* view, QWidget* dialogParent = nullptr);
// The pages in a print preview window.
void PreviewGraphic(GraphicView* view, QWidget* dialogParent = nullptr);

} // namespace sq
