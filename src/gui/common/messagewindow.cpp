/*
 * Builds a fixed-width, always-on-top message window: a sunken panel with a picture and wrapped
 * text, a first button, an optional Cancel, and a details toggle above a read-only text area.
 * applyMessage fills the window from an ErrorMessage and collapses the details. showModal centres
 * the window, runs a local event loop and plays a sound; finish and closeEvent quit that loop.
 * showModal then turns the stored result into 1, 2 or the message's default. The destructor
 * empties this window's slot in ErrorWindows.
 */
#include "gui/common/messagewindow.h"

#include "gui/common/errorwindows.h"
#include "gui/common/programsounds.h"
#include "gui/common/shellicons.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSoundEffect>
#include <QToolButton>

namespace sq {

namespace {

// The panel starts at x 8 and is 313 wide, so 8 + 313 + 8 gives this client width of 329.
constexpr int ClientWidth = 329;
// The part of the outer height taken by the title bar and borders.
constexpr int FrameAllowance = 30;

QString captionOf(const ErrorMessage& message)
{
    return QString::fromStdString(message.caption);
}

// Any kind outside the three cases gives an empty icon.
QIcon pictureOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return shellIcon(ShellIcon::ErrorIcon);
    case MessageKind::Question:
        return shellIcon(ShellIcon::QuestionIcon);
    case MessageKind::Information:
        return shellIcon(ShellIcon::InformationIcon);
    }
    return {};
}

} // namespace

MessageWindow::MessageWindow(QWidget* parent)
    : ChildWindow(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("messageWindow"));
    // With this attribute, close() in showModal or a close by the user schedules the window's own
    // deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    createLayout();
}

MessageWindow::~MessageWindow()
{
    // The slot stays in the list, empty.
    for (QPointer<MessageWindow>& slot : ErrorWindows()) {
        // Matches on the raw pointer and clears only the first slot that holds this window.
        if (slot.data() == this) {
            slot = nullptr;
            break;
        }
    }
}

void MessageWindow::createLayout()
{
    m_messagePanel = new QFrame(this);
    m_messagePanel->setGeometry(8, 8, 313, 81);
    m_messagePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_messagePanel->setLineWidth(1);
    m_messagePanel->setMidLineWidth(1);
    m_picture = new QLabel(m_messagePanel);
    m_picture->setGeometry(12, 12, 32, 32);
    m_picture->setPixmap(shellIcon(ShellIcon::InformationIcon).pixmap(32, 32));
    m_picture->hide();
    m_messageLabel = new QLabel(QStringLiteral("Message"), m_messagePanel);
    // The text runs from x 56 to 305, leaving the same 8-pixel margin as the picture inside the
    // 313-wide panel.
    m_messageLabel->setGeometry(56, 12, 249, 57);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_firstButton = new QPushButton(QStringLiteral("OK"), this);
    // Alone, OK sits about in the middle of the 329-pixel width; for a question applyMessage moves
    // it to x 80, so OK (80–155) and Cancel (176–251) stand as a pair.
    m_firstButton->setGeometry(128, 100, 75, 25);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setGeometry(176, 100, 75, 25);
    m_cancelButton->hide();
    m_detailsButton = new QToolButton(this);
    m_detailsButton->setGeometry(306, 103, 15, 20);
    m_detailsButton->setToolTip(QStringLiteral("Details"));
    m_detailsButton->setAutoRaise(true);
    m_detailsButton->hide();
    m_detailsMemo = new QPlainTextEdit(this);
    // The memo starts at y 140, below the collapsed client height of 162 − 30 = 132, so collapsing
    // hides it; expanded (324 − 30 = 294) shows it down to 289.
    m_detailsMemo->setGeometry(8, 140, 313, 149);
    m_detailsMemo->setReadOnly(true);
    m_detailsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_detailsMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_detailsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // 1 and 2 are the only results that showModal passes on instead of the default.
    connect(m_firstButton, &QPushButton::clicked, this, [this] { finish(1); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { finish(2); });
    connect(m_detailsButton, &QToolButton::clicked, this, &MessageWindow::onDetailsClicked);
    setFixedWidth(ClientWidth);
    setOuterHeight(ExpandedHeight);
}

void MessageWindow::applyMessage(const ErrorMessage& message)
{
    m_messageLabel->setText(QString::fromStdString(message.text));
    m_firstButton->setText(QString::fromStdString(message.firstButton));
    m_defaultResult = message.defaultResult;
    m_error = message.kind == MessageKind::Error;
    setWindowIcon(pictureOf(message.kind));
    setWindowTitle(captionOf(message));
    m_detailsButton->setVisible(message.hasDetailsButton);
    m_detailsMemo->setPlainText(QString::fromStdString(message.details));
    if (message.kind == MessageKind::Question) {
        m_firstButton->move(80, 100);
        m_cancelButton->show();
    }
    m_picture->setPixmap(pictureOf(message.kind).pixmap(32, 32));
    m_picture->show();
    // Opens collapsed.
    m_detailsTag = 1;
    // The tag is forced to 1 so that this toggle always lands on 0 (collapsed), whatever state an
    // earlier call left.
    onDetailsClicked();
}

void MessageWindow::onDetailsClicked()
{
    // Tag 1 means expanded, 0 collapsed.
    m_detailsTag = m_detailsTag == 1 ? 0 : 1;
    setOuterHeight(m_detailsTag == 1 ? ExpandedHeight : CollapsedHeight);
    m_detailsButton->setIcon(
        shellIcon(m_detailsTag == 1 ? ShellIcon::DetailsExpanded : ShellIcon::DetailsCollapsed));
    // A disabled memo cannot take keyboard focus while it is out of sight.
    m_detailsMemo->setEnabled(m_detailsTag == 1);
}

void MessageWindow::setOuterHeight(int height)
{
    m_outerHeight = height;
    // m_outerHeight keeps the designed height with the frame; the widget gets the client height,
    // e.g. 162 → 132.
    setFixedHeight(height - FrameAllowance);
}

int MessageWindow::showModal()
{
    setWindowModality(Qt::ApplicationModal);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, m_outerHeight / 2));
    // Reset so that a close without a button press falls through to the default result.
    m_result = 0;
    QPointer<MessageWindow> self(this);
    QEventLoop loop;
    // finish and closeEvent quit the loop through this pointer; it is null outside showModal.
    m_loop = &loop;
    show();
    playSound(m_error);
    loop.exec();
    if (!self)
        return m_defaultResult;
    // Cleared before close() so that closeEvent no longer quits this finished loop.
    m_loop = nullptr;
    // For example, the title-bar close leaves m_result at 0, so with a default of 2 the call
    // returns 2.
    const int result = m_result == 1 || m_result == 2 ? m_result : m_defaultResult;
    close();
    return result;
}

void MessageWindow::showEvent(QShowEvent* event)
{
    ChildWindow::showEvent(event);
    // Cancel gets Enter and focus only when it is shown and the default result is not 1; a
    // question with default 2 focuses Cancel.
    QPushButton* focus = m_defaultResult == 1 || m_cancelButton->isHidden() ? m_firstButton : m_cancelButton;
    focus->setDefault(true);
    focus->setFocus();
}

void MessageWindow::finish(int result)
{
    m_result = result;
    // Outside showModal a click only stores the result.
    if (m_loop)
        m_loop->quit();
}

void MessageWindow::closeEvent(QCloseEvent* event)
{
    ChildWindow::closeEvent(event);
    // A close by the title bar or Escape quits the loop with m_result still 0.
    if (m_loop)
        m_loop->quit();
}

void MessageWindow::playSound(bool error)
{
    // One sound effect per window is found again by its object name, so repeated calls do not add
    // players.
    auto* player = findChild<QSoundEffect*>(QStringLiteral("messageSound"));
    if (!player) {
        player = new QSoundEffect(this);
        player->setObjectName(QStringLiteral("messageSound"));
    }
    // Errors play ErrorSound; questions and information share QuestionSound.
    player->setSource(ProgramSoundUrl(error ? ProgramSound::ErrorSound : ProgramSound::QuestionSound));
    player->play();
}

} // namespace sq
