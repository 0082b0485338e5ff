#include "gui/render/graphicfiles.h"

#include "gui/render/graphicrenderer.h"

#include "core/platform/safefile.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPolygonF>
#include <QSvgGenerator>

#include <cstring>
#include <string_view>

namespace sq {
namespace {

// The file a picture is written to. The picture is drawn into memory first (a few megabytes
// at most) and then written whole, so that every failing write is seen (Qt's file devices
// let a short write pass); the file takes its name only when complete (see SafeFile), so a
// full disk or an interruption leaves no half-written picture under it.
class PictureFile final
{
public:
    explicit PictureFile(const QString& path) : m_file(path.toStdString()) {}

    // Creates the file under its temporary name: empty, or what failed.
    QString open()
    {
        if (const int error = m_file.create(); error != 0)
            return systemText(error);
        m_bytes.open(QIODevice::WriteOnly);
        return {};
    }
    QIODevice& device() { return m_bytes; }
    // Writes the picture and gives the file its name: empty, or what failed (the file is
    // removed then).
    QString commit()
    {
        const QByteArray& bytes = m_bytes.data();
        if (const int error =
                m_file.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            error != 0) {
            m_file.abandon();
            return systemText(error);
        }
        if (const int error = m_file.commit(); error != 0)
            return systemText(error);
        return {};
    }

private:
    static QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

    SafeFile m_file;
    QBuffer m_bytes;
};

} // namespace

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
    PictureFile file(path);
    if (QString failure = file.open(); !failure.isEmpty())
        return failure;
    QImageWriter writer(&file.device(), "png");
    if (!writer.write(image))
        return writer.errorString();
    return file.commit();
}

QString WriteGraphicSvg(const GridTable& table, const GraphicLayout& layout, const QString& path, int width)
{
    const GraphicRenderer renderer(table, layout, width);
    PictureFile file(path);
    if (QString failure = file.open(); !failure.isEmpty())
        return failure;
    QSvgGenerator generator;
    generator.setOutputDevice(&file.device());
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
    return file.commit();
}

} // namespace sq
