#include "gui/render/graphicfiles.h"

#include "gui/render/graphicrenderer.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPolygonF>
#include <QSvgGenerator>

namespace sq {

QString WriteGraphicPng(const GridTable& table, const GraphicLayout& layout, const QString& path, int width)
{
    const GraphicRenderer renderer(table, layout, width);
    constexpr int Scale = 2;
    QImage image(renderer.width() * Scale, renderer.fullHeight() * Scale, QImage::Format_RGB32);
    if (image.isNull())
        return QStringLiteral("The image is too large.");
    image.setDevicePixelRatio(Scale);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        renderer.paintAll(painter);
    }
    QImageWriter writer(path, "png");
    if (!writer.write(image))
        return writer.errorString();
    return {};
}

QString WriteGraphicSvg(const GridTable& table, const GraphicLayout& layout, const QString& path, int width)
{
    const GraphicRenderer renderer(table, layout, width);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return file.errorString();
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(QSize(renderer.width(), renderer.fullHeight()));
    generator.setViewBox(QRect(0, 0, renderer.width(), renderer.fullHeight()));
    generator.setResolution(96);
    generator.setTitle(QStringLiteral("Graphic summary"));
    generator.setDescription(
        QString::fromUtf8(layout.query().data(), static_cast<qsizetype>(layout.query().size())));
    {
        QPainter painter;
        if (!painter.begin(&generator))
            return QStringLiteral("Cannot draw on the file.");
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        const QRectF page(0, 0, renderer.width(), renderer.fullHeight());
        painter.drawPolygon(
            QPolygonF({page.topLeft(), page.topRight(), page.bottomRight(), page.bottomLeft()}));
        renderer.paintAll(painter);
        painter.end();
    }
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    file.close();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return {};
}

} // namespace sq
