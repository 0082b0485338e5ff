/*
 * Manages the single floating busy window: open creates and shows it when none exists, instance
 * reports it, and closeInstance closes it. A static QPointer holds the window, so it turns null by
 * itself once the window, deleted on close, is destroyed, and the next open builds a new one. The
 * window paints its own gradient and border and centres itself on the primary screen.
 */
#include "gui/common/busywindow.h"

#include "gui/common/busypanel.h"
#include "gui/common/childwindow.h"
#include "gui/common/shellicons.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRadialGradient>
#include <QScreen>

namespace sq {

namespace {

QPointer<BusyWindow>& busyFormReference()
{
    // QPointer rather than a raw pointer: it clears itself whenever the window is destroyed, not
    // only through closeInstance.
    static QPointer<BusyWindow> reference;
    return reference;
}

} // namespace

BusyWindow::BusyWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("busyWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Shown without activation, so the window the user works in keeps the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(230, 55);
    auto* picture = new QLabel(this);
    picture->setGeometry(12, 4, 48, 48);
    picture->setPixmap(shellIcon(ShellIcon::Busy).pixmap(48, 48));
    auto* label = new QLabel(BusyText(), this);
    label->setGeometry(71, 14, 141, 24);
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(DesktopColour().name()));
    SetBusyCursor(1, this);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

BusyWindow::~BusyWindow() = default;

BusyWindow* BusyWindow::instance()
{
    return busyFormReference().data();
}

BusyWindow* BusyWindow::open()
{
    if (!busyFormReference()) {
        busyFormReference() = new BusyWindow();
        busyFormReference()->show();
    }
    return busyFormReference().data();
}

void BusyWindow::closeInstance()
{
    if (BusyWindow* form = busyFormReference().data()) {
        // Cleared before close, so instance() reports nullptr at once and open() builds a new
        // window even while the old one awaits deletion.
        busyFormReference() = nullptr;
        form->close();
    }
}

void BusyWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QRadialGradient gradient(rect().center(), width() / 2.0);
    gradient.setColorAt(0.0, QColor(255, 251, 240));
    gradient.setColorAt(1.0, QColor(166, 202, 240));
    painter.fillRect(rect(), gradient);
    // A 2-pixel pen on a rectangle inset by 1 keeps the whole border inside the widget.
    painter.setPen(QPen(DesktopColour(), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

} // namespace sq
