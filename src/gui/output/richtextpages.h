#pragma once
// A copy of a rich-text document laid out in pages on a printer's printable area. The copy
// is what the preview shows and what goes on paper; the source box is never touched. Pages
// carry no header or footer.

#include <QSizeF>

#include <memory>

class QPainter;
class QPrinter;
class QTextDocument;

namespace sq {

class RichTextPages final
{
public:
    RichTextPages(const QTextDocument& source, QPrinter& printer);
    ~RichTextPages();
    RichTextPages(const RichTextPages&) = delete;
    RichTextPages& operator=(const RichTextPages&) = delete;

    [[nodiscard]] int pageCount() const;
    // The printable area of a page in the printer's pixels.
    [[nodiscard]] QSizeF pageSize() const noexcept { return m_pageSize; }
    // Draws a page (1-based); the painter's origin is the printable area's corner, in the
    // printer's pixels.
    void paintPage(QPainter& painter, int page) const;
    // Prints the pages from..to (cut to the pages there are) on the printer the pages were laid
    // out for; returns how many it printed.
    int print(QPrinter& printer, int from, int to) const;

private:
    std::unique_ptr<QTextDocument> m_document;
    QSizeF m_pageSize;
};

} // namespace sq
