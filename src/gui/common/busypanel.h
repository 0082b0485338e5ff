#pragma once
// BusyPanel: the transparent overlay laid over a busy window. The window's content stays
// visible through it; it shows the busy cursor, catches the mouse and, on windows other than
// the main window, carries the busy picture in its middle.

#include <QWidget>

class QLabel;

namespace sq {

class BusyPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BusyPanel)

public:
    explicit BusyPanel(QWidget* parent);

    // Places the "Busy.  Please wait ..." picture in the middle of the overlay.
    void showBusyPicture();
    [[nodiscard]] QLabel* busyPicture() const noexcept { return m_picture; }

    // The picture: a white face with a sky-blue border and a grey shadow, the text in bold.
    [[nodiscard]] static QPixmap drawBusyPicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void placePicture();

    QLabel* m_picture = nullptr;
};

// The text of the busy sign and the colour the sign is written in.
[[nodiscard]] QString BusyText();
[[nodiscard]] QColor DesktopColour();

} // namespace sq
