/*
 * Renders each page of a RichTextPages into a small image and lists the images top to bottom,
 * captioned with their page numbers. Selecting a row emits pageChosen with the 1-based page.
 * followPage moves the selection to the page shown, skipping the row that is already current.
 */
#include "gui/output/pagethumbnails.h"

#include "gui/output/richtextpages.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace sq {

PageThumbnails::PageThumbnails(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSpacing(4);
    setFixedWidth(ThumbnailWidth + 36);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit pageChosen(row + 1);
    });
}

void PageThumbnails::fill(const RichTextPages& pages)
{
    clear();
    const QSizeF paperPixels = pages.paperSize();
    if (paperPixels.isEmpty())
        return;
    // Pages are scaled to the fixed width: paper 816 by 1056 gets a scale of 72/816 and a
    // thumbnail 93 pixels high.
    const double scale = ThumbnailWidth / paperPixels.width();
    const QSize size(ThumbnailWidth, static_cast<int>(std::lround(paperPixels.height() * scale)));
    setIconSize(size);
    for (int page = 1; page <= pages.pageCount(); ++page) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            // Page content is painted relative to the printable area, so the origin moves to its
            // corner. The transform is reset afterwards so the grey frame is drawn in thumbnail
            // pixels.
            painter.translate(pages.printableArea().topLeft());
            pages.paintPage(painter, page);
            painter.resetTransform();
            painter.setPen(Qt::gray);
            painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
        }
        // The chosen page is marked by its caption; its picture stays untinted.
        QIcon icon;
        const QPixmap picture = QPixmap::fromImage(image);
        icon.addPixmap(picture, QIcon::Normal);
        icon.addPixmap(picture, QIcon::Selected);
        addItem(new QListWidgetItem(icon, QString::number(page)));
    }
}

void PageThumbnails::followPage(int page)
{
    // Changing the row emits pageChosen again; the check on the current row keeps that from
    // bouncing back and forth with the preview.
    if (page >= 1 && page <= count() && currentRow() != page - 1)
        setCurrentRow(page - 1);
}

} // namespace sq
