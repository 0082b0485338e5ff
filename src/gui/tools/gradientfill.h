#pragma once
// GradientFill: a panel painted with a two-colour gradient, optionally framed, carrying a
// picture and a caption written bottom-to-top. The support window's page backgrounds and side
// bars are made of it.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace sq {

class GradientFill final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GradientFill)

public:
    enum class Direction
    {
        TopToBottom,
        LeftToRight,
        TopRightToBottomLeft
    };

    explicit GradientFill(QWidget* parent = nullptr);

    void setColours(const QColor& start, const QColor& end, Direction direction);
    void setBorder(const QColor& colour); // one pixel; invalid colour: none
    void setPicture(const QPixmap& picture, const QPoint& topLeft);
    void setVerticalCaption(const QString& text, const QFont& font, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_start = Qt::white;
    QColor m_end = Qt::white;
    Direction m_direction = Direction::TopToBottom;
    QColor m_border;
    QPixmap m_picture;
    QPoint m_pictureAt;
    QString m_caption;
    QFont m_captionFont;
    QColor m_captionColour;
};

} // namespace sq
