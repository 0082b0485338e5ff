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

constexpr int ClientWidth = 329;
// The part of the outer height taken by the title bar and borders.
constexpr int FrameAllowance = 30;

QString captionOf(const ErrorMessage& message)
{
    return QString::fromStdString(message.caption);
}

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
    setObjectName(QStringLiteral("ErrorMessage"));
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
        if (slot.data() == this) {
            slot = nullptr;
            break;
        }
    }
}

void MessageWindow::createLayout()
{
    m_panel1 = new QFrame(this);
    m_panel1->setGeometry(8, 8, 313, 81);
    m_panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panel1->setLineWidth(1);
    m_panel1->setMidLineWidth(1);
    m_image1 = new QLabel(m_panel1);
    m_image1->setGeometry(12, 12, 32, 32);
    m_image1->setPixmap(shellIcon(ShellIcon::InformationIcon).pixmap(32, 32));
    m_image1->hide();
    m_label1 = new QLabel(QStringLiteral("Message"), m_panel1);
    m_label1->setGeometry(56, 12, 249, 57);
    m_label1->setWordWrap(true);
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_dxButton1 = new QPushButton(QStringLiteral("OK"), this);
    m_dxButton1->setGeometry(128, 100, 75, 25);
    m_dxButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    m_dxButton2->setGeometry(176, 100, 75, 25);
    m_dxButton2->hide();
    m_dxButton3 = new QToolButton(this);
    m_dxButton3->setGeometry(306, 103, 15, 20);
    m_dxButton3->setToolTip(QStringLiteral("Details"));
    m_dxButton3->setAutoRaise(true);
    m_dxButton3->hide();
    m_memo1 = new QPlainTextEdit(this);
    m_memo1->setGeometry(8, 140, 313, 149);
    m_memo1->setReadOnly(true);
    m_memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(m_dxButton1, &QPushButton::clicked, this, [this] { finish(1); });
    connect(m_dxButton2, &QPushButton::clicked, this, [this] { finish(2); });
    connect(m_dxButton3, &QToolButton::clicked, this, &MessageWindow::dxButton3Click);
    setFixedWidth(ClientWidth);
    setOuterHeight(ExpandedHeight);
}

void MessageWindow::applyMessage(const ErrorMessage& message)
{
    m_label1->setText(QString::fromStdString(message.text));
    m_dxButton1->setText(QString::fromStdString(message.firstButton));
    m_defaultResult = message.defaultResult;
    m_error = message.kind == MessageKind::Error;
    setWindowIcon(pictureOf(message.kind));
    setWindowTitle(captionOf(message));
    m_dxButton3->setVisible(message.hasDetailsButton);
    m_memo1->setPlainText(QString::fromStdString(message.details));
    if (message.kind == MessageKind::Question) {
        m_dxButton1->move(80, 100);
        m_dxButton2->show();
    }
    m_image1->setPixmap(pictureOf(message.kind).pixmap(32, 32));
    m_image1->show();
    // Opens collapsed.
    m_detailsTag = 1;
    dxButton3Click();
}

void MessageWindow::dxButton3Click()
{
    m_detailsTag = m_detailsTag == 1 ? 0 : 1;
    setOuterHeight(m_detailsTag == 1 ? ExpandedHeight : CollapsedHeight);
    m_dxButton3->setIcon(
        shellIcon(m_detailsTag == 1 ? ShellIcon::DetailsExpanded : ShellIcon::DetailsCollapsed));
    m_memo1->setEnabled(m_detailsTag == 1);
}

void MessageWindow::setOuterHeight(int height)
{
    m_outerHeight = height;
    setFixedHeight(height - FrameAllowance);
}

int MessageWindow::showModal()
{
    setWindowModality(Qt::ApplicationModal);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, m_outerHeight / 2));
    m_result = 0;
    QPointer<MessageWindow> self(this);
    QEventLoop loop;
    m_loop = &loop;
    show();
    playSound(m_error);
    loop.exec();
    if (!self)
        return m_defaultResult;
    m_loop = nullptr;
    const int result = m_result == 1 || m_result == 2 ? m_result : m_defaultResult;
    close();
    return result;
}

void MessageWindow::showEvent(QShowEvent* event)
{
    ChildWindow::showEvent(event);
    QPushButton* focus = m_defaultResult == 1 || m_dxButton2->isHidden() ? m_dxButton1 : m_dxButton2;
    focus->setDefault(true);
    focus->setFocus();
}

void MessageWindow::finish(int result)
{
    m_result = result;
    if (m_loop)
        m_loop->quit();
}

void MessageWindow::closeEvent(QCloseEvent* event)
{
    ChildWindow::closeEvent(event);
    if (m_loop)
        m_loop->quit();
}

void MessageWindow::playSound(bool error)
{
    auto* player = findChild<QSoundEffect*>(QStringLiteral("MessageSound"));
    if (!player) {
        player = new QSoundEffect(this);
        player->setObjectName(QStringLiteral("MessageSound"));
    }
    player->setSource(ProgramSoundUrl(error ? ProgramSound::ErrorSound : ProgramSound::QuestionSound));
    player->play();
}

} // namespace sq
