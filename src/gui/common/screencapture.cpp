/*
 * Grabs the visible main window as an RGB image, draws an arrow at the mouse pointer when the
 * pointer lies over the window, and writes the image to a file through libjpeg's compressor.
 * saveMainWindowJpeg gives false when there is no visible main window. writeJpeg gives false when
 * the image is null or the file cannot be opened or closed.
 */
#include "gui/common/screencapture.h"

#include "gui/common/childwindow.h"

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace sq {

bool MainWindowCapture::saveMainWindowJpeg(const std::string& path)
{
    ChildWindow* main = MainWindowInstance();
    if (!main || !main->isVisible())
        return false;
    QImage picture = main->grab().toImage().convertToFormat(QImage::Format_RGB888);
    // Global cursor position turned into window coordinates; the arrow is drawn only when it falls
    // inside the window.
    const QPoint mouse = main->mapFromGlobal(QCursor::pos());
    if (main->rect().contains(mouse)) {
        // A small arrow where the mouse pointer stands.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPoint tip = mouse;
        // With the tip at (100, 50) the outline runs through (100, 66), (104, 62) and (111, 61).
        const QPolygon arrow({tip, tip + QPoint(0, 16), tip + QPoint(4, 12), tip + QPoint(11, 11)});
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawPolygon(arrow);
    }
    return writeJpeg(picture, path);
}

bool MainWindowCapture::writeJpeg(const QImage& picture, const std::string& path, int quality)
{
    // Three bytes per pixel match input_components 3 and JCS_RGB below.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull())
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Each call writes one row and advances next_scanline by one, until it reaches the height.
    while (info.next_scanline < info.image_height) {
        // libjpeg takes rows as non-const pointers but does not write through them.
        auto* row = const_cast<JSAMPLE*>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The close result is returned, so a failed final flush reads as failure.
    return std::fclose(file) == 0;
}

} // namespace sq
