/*
 * Implements the single splash and About window. A static QPointer keeps the one instance, which
 * showSplash and showAbout reuse or create, and which reads as null once the window is deleted on
 * close. The constructor places fixed labels, the logo and the banner, then starts a 40 ms timer
 * that scrolls the credits leftwards. Clicks on child labels close the window through an event
 * filter. A click on the panel closes it too, except in the top-left corner, which goes to
 * cornerPressed. Transparent credits mark start-up use and disable the corner toggle.
 */
#include "gui/mainwindow/splashwindow.h"

#include "core/base/apptables.h"
#include "core/base/helpers.h"
#include "gui/common/shellicons.h"
#include "gui/mainwindow/mainwindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace sq {

// Defined here; the code in this file never reads or writes it.
int StartupSplashFlag = 0;

namespace {

// Side, in pixels, of the top-left square that counts as the hidden corner.
constexpr int CornerSize = 10;

// Function-local static created on first use. QPointer clears itself when the window is destroyed,
// so a closed window reads as null.
QPointer<SplashWindow>& splashPointer()
{
    static QPointer<SplashWindow> reference;
    return reference;
}

// Labels are centred and placed at absolute positions, because the window has no layout.
QLabel* makeLabel(QWidget* parent, int pointSize, bool bold, QRect geometry)
{
    auto* label = new QLabel(parent);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(geometry);
    return label;
}

// Reads version text from the running executable's own file, selected by the given number.
QString version(std::uint8_t selector)
{
    return QString::fromStdString(ReadVersionNumbers(ExecutableFilePath(), selector));
}

} // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : ChildWindow(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Set up before any shell icon is requested below.
    InitShellResources();
    setObjectName(QStringLiteral("splashWindow"));
    // Deletion on close clears splashPointer, so the next showSplash or showAbout builds a new
    // window.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(ClientWidth, ClientHeight);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    createLayout();
    // Centred on the primary screen; without one, the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

SplashWindow::~SplashWindow() = default;

void SplashWindow::createLayout()
{
    const QString title = QString::fromStdString(AppNames[1].title);
    m_title = makeLabel(this, 14, true, QRect(40, 8, 258, 26));
    m_title->setText(title + QStringLiteral(" v") + version(1));
    m_subtitle = makeLabel(this, 9, false, QRect(40, 34, 258, 18));
    m_subtitle->setText(QStringLiteral("The Excel style viewer"));
    m_version = makeLabel(this, 8, false, QRect(40, 56, 258, 30));
    m_version->setText(QStringLiteral("Release ") + version(4) + QStringLiteral("\n") +
                       QStringLiteral("Build ") + version(2));
    auto* logo = new QLabel(this);
    logo->setGeometry(8, 8, 32, 32);
    logo->setPixmap(shellIcon(ShellIcon::Logo).pixmap(32, 32));
    auto* banner = new QLabel(this);
    // The banner spans the width less 4 pixels on each side and is scaled to fit.
    banner->setGeometry(4, 122, ClientWidth - 8, 48);
    banner->setPixmap(QPixmap(QStringLiteral(":/sequora/icons/banner.png")));
    banner->setScaledContents(true);
    // The credits start just past the right edge (x = ClientWidth) and are wider than the window,
    // so they scroll in from the right.
    m_credits = makeLabel(this, 8, false, QRect(ClientWidth, 94, 420, 18));
    m_credits->setText(QStringLiteral("Written by %1  -  Thanks to every contributor and tester")
                           .arg(QString::fromStdString(Accounts[1].fullName)));
    m_creditsTimer = new QTimer(this);
    m_creditsTimer->setInterval(40);
    connect(m_creditsTimer, &QTimer::timeout, this, &SplashWindow::scrollCredits);
    m_creditsTimer->start();
    // Covers every label made above, the logo and banner included, so a press on any of them
    // closes the window.
    for (QLabel* label : findChildren<QLabel*>())
        label->installEventFilter(this);
}

void SplashWindow::scrollCredits()
{
    // Moves one pixel per tick. With the 420-pixel label, the wrap happens once x reaches -421,
    // and the line restarts at x = 338.
    int x = m_credits->x() - 1;
    if (x + m_credits->width() < 0)
        x = ClientWidth;
    m_credits->move(x, m_credits->y());
}

SplashWindow* SplashWindow::instance()
{
    return splashPointer().data();
}

SplashWindow* SplashWindow::showSplash()
{
    // Reuses an existing window, whether it was opened as the splash or as About.
    if (!splashPointer())
        splashPointer() = new SplashWindow();
    SplashWindow* splash = splashPointer().data();
    splash->show();
    // Marks the window as the start-up splash, so the hidden corner does nothing.
    splash->setCreditsTransparent(true);
    // Lets the splash paint before start-up work continues.
    QCoreApplication::processEvents();
    return splash;
}

SplashWindow* SplashWindow::showAbout()
{
    if (!splashPointer())
        splashPointer() = new SplashWindow();
    SplashWindow* about = splashPointer().data();
    // Credit transparency is not reset, so a window still open from start-up keeps it.
    about->show();
    about->raise();
    return about;
}

void SplashWindow::closeInstance()
{
    // Does nothing when no window exists; close then deletes the window.
    if (SplashWindow* form = splashPointer().data())
        form->close();
}

void SplashWindow::setCreditsTransparent(bool transparent)
{
    m_creditsTransparent = transparent;
    m_credits->setAttribute(Qt::WA_TranslucentBackground, transparent);
}

QString SplashWindow::titleLine() const
{
    return m_title->text();
}

QString SplashWindow::versionBlock() const
{
    return m_version->text();
}

void SplashWindow::cornerPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Only the About window reacts, and only to the left button.
    if (m_creditsTransparent || button != Qt::LeftButton)
        return;
    // The modifiers must be exactly Shift+Ctrl; any extra one held, such as Alt, cancels the
    // toggle.
    if (modifiers != (Qt::ShiftModifier | Qt::ControlModifier))
        return;
    if (MainWindow* main = MainWindow::instance())
        main->toggleDeveloperMenu();
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The press on a watched child is consumed: the window closes and the label never sees it.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        // A click on any label or picture closes the window like a click on the panel.
        close();
        return true;
    }
    return ChildWindow::eventFilter(watched, event);
}

void SplashWindow::mousePressEvent(QMouseEvent* event)
{
    // Coordinates are window-relative; e.g. a press at (5, 3) is in the corner, while one at (10,
    // 3) is not.
    if (event->position().x() < CornerSize && event->position().y() < CornerSize) {
        cornerPressed(event->button(), event->modifiers());
        return;
    }
    close();
}

void SplashWindow::paintEvent(QPaintEvent* /*event*/)
{
    // The fill panel: white with a raised sky-blue border of two pixels.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Light top and left edges with darker bottom and right edges give the raised look; the middle
    // rectangle draws the second pixel.
    painter.setPen(QPen(QColor(202, 226, 250), 1));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(QPen(QColor(166, 202, 240), 1));
    painter.drawRect(1, 1, width() - 3, height() - 3);
    painter.setPen(QPen(QColor(106, 150, 200), 1));
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

} // namespace sq
