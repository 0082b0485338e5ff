/*
 * Keeps one floating, frameless, always-on-top busy window reachable through a function-local
 * guarded pointer. open() creates and shows a window only when the pointer is null, and
 * closeInstance() clears the pointer before closing the window. The window deletes itself on
 * close, so the pointer also reads null after the window is closed some other way.
 */
#include "gui/shell/busyform.h"

#include "gui/shell/busypanelx.h"
#include "gui/shell/formx.h"
#include "gui/shell/shellicons.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRadialGradient>
#include <QScreen>

namespace sq {

namespace {

QPointer<TBusyForm>& busyFormReference()
{
    // QPointer turns null by itself when the form is destroyed, so instance() never hands out a
    // deleted window.
    static QPointer<TBusyForm> reference;
    return reference;
}

} // namespace

TBusyForm::TBusyForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("BusyForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Showing without activation leaves keyboard focus in the window that went busy.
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
    // Centres the form on the primary screen; with no screen it stays where Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TBusyForm::~TBusyForm() = default;

TBusyForm* TBusyForm::instance()
{
    return busyFormReference().data();
}

TBusyForm* TBusyForm::open()
{
    if (!busyFormReference()) {
        // Created without a parent, so it is a top-level window that stays alive until it is
        // closed.
        busyFormReference() = new TBusyForm();
        busyFormReference()->show();
    }
    return busyFormReference().data();
}

void TBusyForm::closeInstance()
{
    if (TBusyForm* form = busyFormReference().data()) {
        // The reference is cleared before close() so that instance() already returns null while
        // the close and the deferred deletion run.
        busyFormReference() = nullptr;
        form->close();
    }
}

void TBusyForm::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The radius is half the width, 115 pixels for the fixed 230-wide form, so the left and right
    // edges reach the outer colour and the corners are padded with it.
    QRadialGradient gradient(rect().center(), width() / 2.0);
    gradient.setColorAt(0.0, QColor(255, 251, 240));
    gradient.setColorAt(1.0, QColor(166, 202, 240));
    painter.fillRect(rect(), gradient);
    painter.setPen(QPen(DesktopColour(), 2));
    // The one-pixel inset keeps the 2-pixel pen, which is centred on the rectangle's edge, inside
    // the widget.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

} // namespace sq
