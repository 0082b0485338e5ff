/*
 * Paints a decorated panel: each setter stores its part and calls update() to schedule a repaint.
 * paintEvent draws, in order, the gradient over the whole rectangle, the optional one-pixel frame,
 * the picture and the rotated caption, so later parts lie over earlier ones.
 */
#include "gui/tools/gradientfill.h"

#include <QLinearGradient>
#include <QPainter>

namespace sq {

GradientFill::GradientFill(QWidget* parent) : QWidget(parent)
{
}

void GradientFill::setColours(const QColor& start, const QColor& end, Direction direction)
{
    m_start = start;
    m_end = end;
    m_direction = direction;
    update();
}

void GradientFill::setBorder(const QColor& colour)
{
    m_border = colour;
    update();
}

void GradientFill::setPicture(const QPixmap& picture, const QPoint& topLeft)
{
    m_picture = picture;
    m_pictureAt = topLeft;
    update();
}

void GradientFill::setVerticalCaption(const QString& text, const QFont& font, const QColor& colour)
{
    m_caption = text;
    m_captionFont = font;
    m_captionColour = colour;
    update();
}

void GradientFill::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRectF area = rect();
    QLinearGradient gradient;
    switch (m_direction) {
    case Direction::TopToBottom:
        gradient = QLinearGradient(area.topLeft(), area.bottomLeft());
        break;
    case Direction::LeftToRight:
        gradient = QLinearGradient(area.topLeft(), area.topRight());
        break;
    case Direction::TopRightToBottomLeft:
        gradient = QLinearGradient(area.topRight(), area.bottomLeft());
        break;
    }
    gradient.setColorAt(0.0, m_start);
    gradient.setColorAt(1.0, m_end);
    painter.fillRect(area, gradient);
    if (m_border.isValid()) {
        painter.setPen(m_border);
        // adjusted(0, 0, -1, -1) keeps the frame's right and bottom lines inside the widget, so a
        // 100 by 50 panel is framed from (0, 0) to (99, 49).
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!m_picture.isNull())
        painter.drawPixmap(m_pictureAt, m_picture);
    if (!m_caption.isEmpty()) {
        // Written bottom-to-top, centred across the bar, below the picture.
        const int top = m_picture.isNull() ? 0 : m_pictureAt.y() + m_picture.height();
        painter.save();
        painter.setFont(m_captionFont);
        painter.setPen(m_captionColour);
        // Moving the origin to the bottom-left and turning by -90 degrees makes x run upward; the
        // text rectangle's width is then the height above the picture less 8 pixels, its height is
        // the bar's width, and AlignRight ends the caption 8 pixels below the picture.
        painter.translate(0, height());
        painter.rotate(-90);
        painter.drawText(QRect(0, 0, height() - top - 8, width()), Qt::AlignRight | Qt::AlignVCenter,
                         m_caption);
        painter.restore();
    }
}

} // namespace sq
