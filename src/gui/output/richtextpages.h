#pragma once
// A copy of a rich-text document laid out in pages of a printer's page layout. The copy keeps
// the resolution of the screen it was written for, so that tab stops, indents and line breaks
// are those the user sees, and is scaled to the printer when drawn. It is what the preview
// shows and what goes on paper; the source box is never touched. Pages carry no header or
// footer.

#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

#include <memory>

class QPainter;
class QPrinter;
class QTextDocument;

namespace sq {

class RichTextPages final
{
public:
    // sourceDpi: the resolution the document was laid out for on screen.
    RichTextPages(const QTextDocument& source, double sourceDpi, const QPageLayout& page);
    ~RichTextPages();
    RichTextPages(const RichTextPages&) = delete;
    RichTextPages& operator=(const RichTextPages&) = delete;

    [[nodiscard]] int pageCount() const;
    // The sheet and its printable area in the document's units (screen pixels).
    [[nodiscard]] QSizeF paperSize() const noexcept { return m_paper; }
    [[nodiscard]] QRectF printableArea() const noexcept { return m_area; }
    [[nodiscard]] double sourceDpi() const noexcept { return m_dpi; }
    // Draws a page (1-based); the painter's origin is the printable area's corner and its unit
    // the document's unit.
    void paintPage(QPainter& painter, int page) const;
    // Prints the pages from..to (cut to the pages there are); returns how many it printed.
    int print(QPrinter& printer, int from, int to) const;

private:
    std::unique_ptr<QTextDocument> m_document;
    double m_dpi;
    QSizeF m_paper;
    QRectF m_area;
};

} // namespace sq
