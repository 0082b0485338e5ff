#include "gui/tools/supportwindow.h"

#include "core/base/apptables.h"
#include "core/base/helpers.h"
#include "core/base/makerinfo.h"
#include "core/base/messages.h"
#include "core/platform/installedprograms.h"
#include "gui/common/busypanel.h"
#include "gui/common/mainservices.h"
#include "gui/tools/gradientfill.h"
#include "gui/tools/toollaunch.h"
#include "gui/tools/toolpictures.h"
#include "gui/tools/toolstyle.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cerrno>

namespace sq {
namespace {

QPointer<SupportWindow> g_feedbackWindow;

const QString Caption = QStringLiteral("Support & Donation");
constexpr int ClientWidth = 542;
constexpr int ClientHeight = 377;

const QColor HighlightColour = BgrColour(16750848);
const QColor LinkColour = BgrColour(16724736);
const QColor LinkHotColour = BgrColour(13369344);

QString fromStd(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Lines as rich text, blanks kept; the lines whose index is listed are coloured.
QString richLines(const QStringList& lines, std::initializer_list<int> coloured)
{
    QStringList html;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i].toHtmlEscaped();
        if (std::find(coloured.begin(), coloured.end(), i) != coloured.end())
            line = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(HighlightColour.name(), line);
        html << line;
    }
    return QStringLiteral("<div style=\"white-space:pre-wrap\">") + html.join(QStringLiteral("<br>")) +
           QStringLiteral("</div>");
}

const QStringList SupportLines = {
    QStringLiteral("The Support (Scientific or Technical) can be contacted for:"),
    QString(),
    QStringLiteral("    - obsolete or incorrect algorithms, visualization, web links..."),
    QStringLiteral("    - suggestions on data visualization"),
    QStringLiteral("    - suggestions on new algorithms implementation"),
    QStringLiteral("    - suggestions on interface optimization"),
    QStringLiteral("    - proposals for new tools for data analysis and manipulation"),
    QStringLiteral("    - proposal of interesting links to be included"),
    QStringLiteral("    - help on the application usage"),
    QStringLiteral("    - error messages explanation"),
    QStringLiteral("    - technical issues with the installation or usage of the application"),
    QString(),
    QStringLiteral(
        "Even with the high reliable stability and functionality of the application, Critical events may "
        "happen (often called Bugs!). In this case, will be generated a detailed Report that you can "
        "freely send me for checking."),
    QString(),
    QStringLiteral("You may use one of the following languages:  English, Italian and / or Russian."),
    QString(),
};
const QString HomePageLine = QStringLiteral("Please, visit the Corvanta Home Page:");
const QString NoSupportAddressHint =
    QStringLiteral("No support address was set when this copy of the program was built.");
const QString NoDonationFormHint =
    QStringLiteral("No donation form was set when this copy of the program was built.");

const QStringList DonationLines = {
    QString(),
    QStringLiteral(
        "You don't have to pay anything to use Corvanta's Products, so if you appreciate the done work, "
        "please support by making a small donation. Anyhow, you won't obtain less support from "
        "Corvanta."),
    QString(),
    QString(),
    QString(),
    QStringLiteral("Carry out donations using the credit card through the PayPal service:"),
    QStringLiteral("PayPal transactions use a secure connection. It is a free of charge service."),
};

QLabel* transparentLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

GradientFill* sideBar(const QPixmap& picture, const QString& caption, const QColor& colour, QWidget* parent)
{
    auto* bar = new GradientFill(parent);
    // A pale tint of the caption colour, so the picture and the caption stand out.
    const QColor tint((colour.red() + 3 * 255) / 4, (colour.green() + 3 * 255) / 4,
                      (colour.blue() + 3 * 255) / 4);
    bar->setColours(QColor(255, 255, 255), tint, GradientFill::Direction::TopToBottom);
    bar->setBorder(Qt::black);
    bar->setPicture(picture, QPoint(8, 8));
    QFont font(QStringLiteral("Arial"), 20);
    bar->setVerticalCaption(caption, font, colour);
    bar->setFixedWidth(80);
    return bar;
}

} // namespace

SupportWindow::SupportWindow(QWidget* parent) : ChildWindow(parent)
{
    setObjectName(QStringLiteral("FeedbackF"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(SupportIcon());
    setFont(ToolFont());
    createLayout();
    connectSignals();
    setFixedSize(ClientWidth, ClientHeight);
}

SupportWindow::~SupportWindow() = default;

void SupportWindow::createLayout()
{
    JvPageControl1 = new QTabWidget(this);
    JvPageControl1->setObjectName(QStringLiteral("JvPageControl1"));
    JvPageControl1->addTab(createSupportPage(), QStringLiteral("Support (FeedBack/Bugs Report)"));
    JvPageControl1->addTab(createDonationPage(), QStringLiteral("Donation"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    dxButton1 = new QPushButton(QStringLiteral("Create e-mail"), this);
    dxButton1->setObjectName(QStringLiteral("dxButton1"));
    dxButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    dxButton2->setObjectName(QStringLiteral("dxButton2"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(dxButton1);
    buttons->addSpacing(8);
    buttons->addWidget(dxButton2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 8);
    layout->setSpacing(4);
    layout->addWidget(JvPageControl1, 1);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
}

QWidget* SupportWindow::createSupportPage()
{
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    LMDFill1 = sideBar(SupportPicture(), QStringLiteral("Support"), QColor(0, 128, 0), TabSheet3);
    LMDPanelFill1 = new GradientFill(TabSheet3);
    LMDPanelFill1->setColours(BgrColour(14938339), palette().color(QPalette::Button),
                              GradientFill::Direction::TopRightToBottomLeft);

    Label2 = transparentLabel(richLines(SupportLines, {0}), LMDPanelFill1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label5 = transparentLabel(HomePageLine, LMDPanelFill1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setWordWrap(false);
    SetTextColour(Label5, HighlightColour);
    Label3 = transparentLabel(fromStd(Maker().homePage), LMDPanelFill1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(false);
    Label3->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    Label5->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    Label3->setToolTip(fromStd(Maker().name));
    Label3->installEventFilter(this);
    setLinkHot(false);
    // Without a home page there is nothing to visit: the line and its link are left out.
    Label5->setVisible(!Maker().homePage.empty());
    Label3->setVisible(!Maker().homePage.empty());

    auto* link = new QHBoxLayout;
    link->setSpacing(4);
    link->addWidget(Label5);
    link->addWidget(Label3);
    link->addStretch();
    auto* text = new QVBoxLayout(LMDPanelFill1);
    text->setContentsMargins(12, 8, 12, 8);
    text->setSpacing(0);
    text->addWidget(Label2);
    text->addLayout(link);
    text->addStretch();

    auto* page = new QHBoxLayout(TabSheet3);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(LMDFill1);
    page->addWidget(LMDPanelFill1, 1);
    return TabSheet3;
}

QWidget* SupportWindow::createDonationPage()
{
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    LMDFill2 = sideBar(DonationPicture(), QStringLiteral("Donation"), DesktopColour(), TabSheet4);
    LMDPanelFill3 = new GradientFill(TabSheet4);
    LMDPanelFill3->setColours(BgrColour(16644338), palette().color(QPalette::Button),
                              GradientFill::Direction::TopRightToBottomLeft);

    Label6 = transparentLabel(richLines(DonationLines, {5}), LMDPanelFill3);
    Label6->setObjectName(QStringLiteral("Label6"));
    JvXPButton1 = new QToolButton(LMDPanelFill3);
    JvXPButton1->setObjectName(QStringLiteral("JvXPButton1"));
    JvXPButton1->setIcon(QIcon(PaymentLogo()));
    JvXPButton1->setIconSize(QSize(96, 32));
    JvXPButton1->setCursor(Qt::PointingHandCursor);
    JvXPButton1->setToolTip(QStringLiteral("Donate through the PayPal service"));
    if (Maker().paymentButton.empty()) {
        JvXPButton1->setEnabled(false);
        JvXPButton1->setToolTip(NoDonationFormHint);
    }
    Label7 = transparentLabel(QStringLiteral("Thanks for your contribution!"), LMDPanelFill3);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setAlignment(Qt::AlignCenter);
    SetTextColour(Label7, HighlightColour);

    auto* text = new QVBoxLayout(LMDPanelFill3);
    text->setContentsMargins(12, 8, 12, 8);
    text->addWidget(Label6);
    text->addSpacing(12);
    text->addWidget(JvXPButton1, 0, Qt::AlignHCenter);
    text->addSpacing(12);
    text->addWidget(Label7);
    text->addStretch();

    auto* page = new QHBoxLayout(TabSheet4);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(LMDFill2);
    page->addWidget(LMDPanelFill3, 1);
    return TabSheet4;
}

void SupportWindow::connectSignals()
{
    connect(dxButton1, &QPushButton::clicked, this, &SupportWindow::dxButton1Click);
    connect(dxButton2, &QPushButton::clicked, this, &SupportWindow::dxButton2Click);
    connect(JvXPButton1, &QToolButton::clicked, this, &SupportWindow::JvXPButton1Click);
    connect(JvPageControl1, &QTabWidget::currentChanged, this, &SupportWindow::updateMailButton);
}

const MailFields& SupportWindow::mailFields(MailPage page) const
{
    return m_mail[page == MailPage::Support ? 0 : 1];
}

MailPage SupportWindow::activePage() const
{
    return JvPageControl1->currentIndex() == 1 ? MailPage::Donation : MailPage::Support;
}

void SupportWindow::showEvent(QShowEvent* event)
{
    ChildWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void SupportWindow::FormShow()
{
    setWindowTitle(Caption);
    if (!m_registered)
        fitFrame();
    SetSupportCommandEnabled(false);
    FreezeForm(this);
    if (!m_registered) {
        UpdateWindowEntry(this, Caption, 1, windowIcon());
        m_registered = true;
    }
    JvPageControl1->setCurrentIndex(0);
    showMailClientNote();
    const std::string executable = ExecutableFilePath();
    const std::string version = ReadVersionNumbers(executable, 3);
    const std::string release = ReadVersionNumbers(executable, 4);
    for (const MailPage page : {MailPage::Support, MailPage::Donation})
        m_mail[page == MailPage::Support ? 0 : 1] =
            BuildMailFields(page, Accounts, AppNames[1].title, version, release);
    updateMailButton();
    UnfreezeForm(this);
}

// An e-mail without a recipient would reach no one: the button waits for a support address.
void SupportWindow::updateMailButton()
{
    const bool addressed = !mailFields(activePage()).recipients.empty();
    dxButton1->setEnabled(addressed);
    dxButton1->setToolTip(addressed ? QString() : NoSupportAddressHint);
}

void SupportWindow::fitFrame()
{
    QMdiSubWindow* frame = mdiFrame();
    if (frame == nullptr)
        return;
    // A fixed border around the fixed client area, centred in the main window.
    frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    const int border = frame->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frame);
    const int title = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame);
    frame->setFixedSize(ClientWidth + 2 * border, ClientHeight + title + border);
    if (const QWidget* area = frame->parentWidget())
        frame->move(std::max(0, (area->width() - frame->width()) / 2),
                    std::max(0, (area->height() - frame->height()) / 2));
}

void SupportWindow::showMailClientNote()
{
    const std::string client = MailClientFile(DefaultMailCommand());
    Label1->setText(
        fromStd(MailClientNote(ReadVersionString(client, "FileDescription"), ReadVersionNumbers(client, 1))));
}

void SupportWindow::dxButton1Click()
{
    FreezeForm(this);
    const std::string address = BuildMailAddress(mailFields(activePage()));
    const LaunchResult result = toolLaunchers().openDocument(address);
    const int launched =
        ReportLaunchFailure(result, "your default e-mail client", "dxButton1Click (FeedBack0)", address);
    UnfreezeForm(this);
    if (launched == 1)
        frameWidget()->close();
}

void SupportWindow::dxButton2Click()
{
    // The MDI frame closes with its window (closing only the window would leave it empty).
    frameWidget()->close();
}

void SupportWindow::JvXPButton1Click()
{
    FreezeForm(this);
    const std::string formData = "cmd=" + EncodeFormValue(PaymentCommand) + "&" +
                                 "encrypted=" + EncodeFormValue(Maker().paymentButton);
    openPaymentPage(formData);
    UnfreezeForm(this);
}

void SupportWindow::openPaymentPage(const std::string& formData)
{
    // Only our own folder: a fixed name in a shared folder could be a link planted by another user.
    const QString folder = QString::fromStdString(TempFolderPath());
    if (folder.isEmpty()) {
        ShowErrorMessage(4, std::to_string(ENOENT), "JvXPButton1Click (FeedBack0)", "WriteFile: TMP");
        return;
    }
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("Donation.htm");
    QFile page(path);
    const std::string html = BuildAutoPostPage(PaymentScript, formData);
    if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        page.write(html.data(), static_cast<qint64>(html.size())) != static_cast<qint64>(html.size())) {
        ShowErrorMessage(4, std::to_string(errno != 0 ? errno : EIO), "JvXPButton1Click (FeedBack0)",
                         "WriteFile: " + path.toStdString());
        return;
    }
    page.close();
    // What the browser makes of the page is left to it; a browser that cannot be started is not.
    const std::string file = path.toStdString();
    ReportLaunchFailure(toolLaunchers().openDocument(file), "your default browser",
                        "JvXPButton1Click (FeedBack0)", file);
}

void SupportWindow::Label3Click()
{
    if (Maker().homePage.empty())
        return;
    FreezeForm(this);
    ReportLaunchFailure(toolLaunchers().openDocument(Maker().homePage), "your default browser",
                        "Label3Click (FeedBack0)", Maker().homePage);
    UnfreezeForm(this);
}

void SupportWindow::setLinkHot(bool hot)
{
    QFont font = Label3->font();
    font.setUnderline(hot);
    Label3->setFont(font);
    SetTextColour(Label3, hot ? LinkHotColour : LinkColour);
    Label3->setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool SupportWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label3) {
        switch (event->type()) {
        case QEvent::Enter:
            setLinkHot(true);
            break;
        case QEvent::Leave:
            setLinkHot(false);
            break;
        case QEvent::MouseButtonRelease:
            Label3Click();
            return true;
        default:
            break;
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

void SupportWindow::closeEvent(QCloseEvent* event)
{
    ChildWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    SetSupportCommandEnabled(true);
    if (m_registered) {
        UpdateWindowEntry(this, windowTitle(), 2, windowIcon());
        m_registered = false;
    }
}

ChildWindow* CreateSupportWindow()
{
    if (g_feedbackWindow.isNull())
        g_feedbackWindow = new SupportWindow;
    return g_feedbackWindow.data();
}

SupportWindow* FeedbackF()
{
    return g_feedbackWindow.data();
}

} // namespace sq
