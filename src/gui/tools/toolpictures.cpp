/*
 * Draws the support tools' pictures with QPainter on transparent pixmaps, so no image files are
 * needed. Small helpers draw the shared parts: an envelope and a round mark holding one bold
 * character. Each picture composes these with fixed coordinates in its own pixel grid, and the two
 * icons wrap the support and urgent pictures. All drawing is antialiased, and every painter is a
 * local that ends its painting when the function returns, before the pixmap is handed back.
 */
#include "gui/tools/toolpictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace sq {
namespace {

// Transparent fill lets only the drawn shapes show over any window background.
QPixmap transparentPixmap(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawLetter(QPainter& p, const QRectF& r)
{
    QLinearGradient paper(r.topLeft(), r.bottomRight());
    paper.setColorAt(0, QColor(255, 255, 255));
    paper.setColorAt(1, QColor(214, 226, 240));
    p.setPen(QPen(QColor(70, 90, 130), 2));
    p.setBrush(paper);
    p.drawRoundedRect(r, 3, 3);
    QPainterPath flap;
    flap.moveTo(r.topLeft());
    flap.lineTo(r.center().x(), r.top() + r.height() * 0.55);
    flap.lineTo(r.topRight());
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
}

// The character's pixel size is 70% of the circle's height, so a 28 px circle gets a 19 px
// character (static_cast truncates 19.6).
void drawMark(QPainter& p, const QRectF& circle, const QColor& fill, const QString& mark)
{
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(fill);
    p.drawEllipse(circle);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(static_cast<int>(circle.height() * 0.7));
    p.setFont(font);
    p.drawText(circle, Qt::AlignCenter, mark);
}

} // namespace

QPixmap SupportPicture()
{
    QPixmap pixmap = transparentPixmap(64, 64);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawLetter(p, QRectF(3, 14, 48, 34));
    // The mark's circle spans 34–62 across and 32–60 down, so it covers the envelope's lower right
    // corner, which ends at 51 and 48.
    drawMark(p, QRectF(34, 32, 28, 28), QColor(0, 150, 60), QStringLiteral("?"));
    return pixmap;
}

QPixmap DonationPicture()
{
    QPixmap pixmap = transparentPixmap(64, 64);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre (26, 24) lies above and left of the coin's centre (32, 32), which
    // lights the upper left.
    QRadialGradient gold(QPointF(26, 24), 34);
    gold.setColorAt(0, QColor(255, 240, 160));
    gold.setColorAt(1, QColor(214, 160, 20));
    p.setPen(QPen(QColor(150, 100, 0), 2));
    p.setBrush(gold);
    p.drawEllipse(QRectF(6, 6, 52, 52));
    // A second, smaller ellipse with the same pen and brush draws the coin's inner rim.
    p.drawEllipse(QRectF(13, 13, 38, 38));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(30);
    p.setFont(font);
    p.drawText(QRectF(6, 6, 52, 52), Qt::AlignCenter, QStringLiteral("$"));
    return pixmap;
}

QPixmap PaymentLogo()
{
    QPixmap pixmap = transparentPixmap(96, 32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(24);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const int payWidth = metrics.horizontalAdvance(QStringLiteral("Pay"));
    // Centres the whole word in the 96 px width; "Pal" then starts exactly where "Pay" ends, so
    // the two colours meet without a gap. The baseline is y 24.
    const int left = (96 - metrics.horizontalAdvance(QStringLiteral("PayPal"))) / 2;
    p.setPen(QColor(0, 48, 135));
    p.drawText(left, 24, QStringLiteral("Pay"));
    p.setPen(QColor(0, 156, 222));
    p.drawText(left + payWidth, 24, QStringLiteral("Pal"));
    return pixmap;
}

QPixmap UrgentPicture()
{
    QPixmap pixmap = transparentPixmap(48, 48);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 2));
    // Four pin pairs at x 10, 17, 24 and 31, above and below the chip body, which spans y 10 to
    // 34.
    for (int i = 0; i < 4; ++i) {
        const int x = 10 + i * 7;
        p.drawLine(x, 4, x, 10);
        p.drawLine(x, 34, x, 40);
    }
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(60, 60, 70));
    p.drawRoundedRect(QRectF(5, 10, 34, 24), 2, 2);
    // The warning circle, 24–46 on both axes, overlaps the chip's lower right corner.
    drawMark(p, QRectF(24, 22, 22, 22), QColor(210, 30, 30), QStringLiteral("!"));
    return pixmap;
}

QIcon SupportIcon()
{
    return QIcon(SupportPicture());
}

QIcon MemoryIcon()
{
    // The icon is built from the 48 × 48 urgent picture; QIcon scales it to the sizes asked for.
    QPixmap pixmap = UrgentPicture();
    return QIcon(pixmap);
}

} // namespace sq
