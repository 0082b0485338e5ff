/*
 * Builds the busy overlay. The panel covers its parent, keeps the busy cursor, and accepts every
 * mouse press, move and wheel event so none reaches the window beneath. It follows the parent's
 * resizes through an event filter. On request it adds a label with the painted busy picture,
 * created once and re-centred on each resize.
 */
#include "gui/common/busypanel.h"

#include "gui/common/childwindow.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

#include <cmath>

namespace sq {

namespace {

constexpr int ShadowOffset = 4;

QFont busyFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    font.setBold(true);
    return font;
}

QSize faceSize()
{
    const QFontMetrics metrics(busyFont());
    // The face is the text's width plus 40 pixels and its line height plus 20 pixels.
    return {metrics.horizontalAdvance(BusyText()) + 40, metrics.height() + 20};
}

} // namespace

QString BusyText()
{
    return QStringLiteral("Busy.  Please wait ...");
}

QColor DesktopColour()
{
    return QColor(58, 110, 165);
}

BusyPanel::BusyPanel(QWidget* parent) : QWidget(parent)
{
    // No background is painted, so the window's content shows through the panel.
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(parent->rect());
    SetBusyCursor(1, this);
    parent->installEventFilter(this);
    raise();
    show();
}

QPixmap BusyPanel::drawBusyPicture()
{
    const QSize face = faceSize();
    const int w = face.width();
    const int h = face.height();
    // Five pixels larger than the face: a one-pixel margin at the top and left, plus the shadow
    // offset four pixels to the lower right.
    QPixmap picture(w + 5, h + 5);
    picture.fill(QColor(160, 160, 164));
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(ShadowOffset + 1, ShadowOffset + 1), QPoint(w + 4, h + 4)),
                     QColor(128, 128, 128));
    const QRect faceRect(QPoint(1, 1), QPoint(w, h));
    painter.fillRect(faceRect, Qt::white);
    painter.setPen(QPen(QColor(166, 202, 240), 2));
    painter.drawRect(faceRect.adjusted(1, 1, -1, -1));
    painter.setFont(busyFont());
    painter.setPen(DesktopColour());
    painter.drawText(faceRect, Qt::AlignCenter, BusyText());
    return picture;
}

void BusyPanel::showBusyPicture()
{
    if (!m_picture) {
        m_picture = new QLabel(this);
        m_picture->setObjectName(QStringLiteral("busyPicture"));
        m_picture->setPixmap(drawBusyPicture());
        m_picture->setScaledContents(true);
        SetBusyCursor(1, m_picture);
    }
    placePicture();
    m_picture->show();
}

void BusyPanel::placePicture()
{
    if (!m_picture)
        return;
    const QSize face = faceSize();
    // Centres the label, then moves it five pixels up and left; e.g. a 400-pixel panel and a
    // 160-pixel face give left = 120 - 5 = 115.
    const int left = static_cast<int>(std::lround((width() - face.width()) / 2.0)) - 5;
    const int top = static_cast<int>(std::lround((height() - face.height()) / 2.0)) - 5;
    m_picture->setGeometry(left, top, face.width() + 4, face.height() + 4);
}

bool BusyPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Anchored to all four sides of its window.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placePicture();
    }
    // Returns the base result, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void BusyPanel::mousePressEvent(QMouseEvent* event)
{
    // Accepting keeps the event from propagating to the covered window.
    event->accept();
}

void BusyPanel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void BusyPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void BusyPanel::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void BusyPanel::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

} // namespace sq
