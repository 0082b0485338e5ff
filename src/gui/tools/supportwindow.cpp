/*
 * Builds the support and donation window. A single instance is held in a guarded pointer, with two
 * tab pages, each a coloured side bar beside a gradient panel of text. Each time the program shows
 * it, onShown fits and registers its MDI frame, disables the main support command and builds the
 * mail fields of both pages from the executable's version numbers. updateMailButton then enables
 * Create e-mail only when the active page has recipients. The buttons hand their work to the tool
 * launchers: a mail address, the home page, or a local page that carries the encrypted payment
 * form to the payment script. Closing undoes the registration and enables the support command
 * again.
 */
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

// Guarded pointer: it becomes null when the window, deleted on close, is destroyed, so
// CreateSupportWindow makes a new one next time.
QPointer<SupportWindow> g_feedbackWindow;

const QString Caption = QStringLiteral("Support & Donation");
// Client area size; fitFrame adds the frame border and title bar to it for the MDI frame.
constexpr int ClientWidth = 542;
constexpr int ClientHeight = 377;

const QColor HighlightColour = BgrColour(16750848);
const QColor LinkColour = BgrColour(16724736);
const QColor LinkHotColour = BgrColour(13369344);

QString fromStd(std::string_view text)
{
    // Uses the view's explicit length, so the text needs no terminating null; it is read as UTF-8.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Lines as rich text, blanks kept; the lines whose index is listed are coloured.
QString richLines(const QStringList& lines, std::initializer_list<int> coloured)
{
    QStringList html;
    for (int i = 0; i < lines.size(); ++i) {
        // Each line is escaped before any span is added, so a character such as < stays literal
        // text. Empty entries give consecutive <br> tags, which render as blank lines.
        QString line = lines[i].toHtmlEscaped();
        if (std::find(coloured.begin(), coloured.end(), i) != coloured.end())
            line = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(HighlightColour.name(), line);
        html << line;
    }
    return QStringLiteral("<div style=\"white-space:pre-wrap\">") + html.join(QStringLiteral("<br>")) +
           QStringLiteral("</div>");
}

// Indexed by richLines: entry 0, the heading, is the coloured one, and the empty entries are blank
// lines.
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

// Entry 5, the line on card donations, is the one createDonationPage colours; the empty entries
// are blank lines.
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
    // Translucent, so the panel's gradient behind shows through the text.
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
    // White at the top fading to the tint. Each channel becomes (c + 765) / 4, so the support
    // page's green (0,128,0) gives the tint (191,223,191).
    bar->setColours(QColor(255, 255, 255), tint, GradientFill::Direction::TopToBottom);
    bar->setBorder(Qt::black);
    bar->setPicture(picture, QPoint(8, 8));
    QFont font(QStringLiteral("Arial"), 20);
    bar->setVerticalCaption(caption, font, colour);
    bar->setFixedWidth(80);
    return bar;
}

} // namespace

// The widget is fixed to the client size; the MDI frame around it is sized separately by fitFrame.
SupportWindow::SupportWindow(QWidget* parent) : ChildWindow(parent)
{
    setObjectName(QStringLiteral("supportWindow"));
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
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    // Tab order matters: activePage treats index 1 as the donation page and any other index as the
    // support page.
    m_pages->addTab(createSupportPage(), QStringLiteral("Support (FeedBack/Bugs Report)"));
    m_pages->addTab(createDonationPage(), QStringLiteral("Donation"));

    m_mailClientLabel = new QLabel(this);
    m_mailClientLabel->setObjectName(QStringLiteral("mailClientLabel"));
    m_mailClientLabel->setAlignment(Qt::AlignCenter);
    m_mailClientLabel->setWordWrap(true);
    m_createMailButton = new QPushButton(QStringLiteral("Create e-mail"), this);
    m_createMailButton->setObjectName(QStringLiteral("createMailButton"));
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_createMailButton);
    buttons->addSpacing(8);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 8);
    layout->setSpacing(4);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_mailClientLabel);
    layout->addLayout(buttons);
}

QWidget* SupportWindow::createSupportPage()
{
    // Created without a parent; addTab in createLayout reparents it into the tab widget.
    m_supportPage = new QWidget;
    m_supportPage->setObjectName(QStringLiteral("supportPage"));
    m_supportSideBar = sideBar(SupportPicture(), QStringLiteral("Support"), QColor(0, 128, 0), m_supportPage);
    m_supportPanel = new GradientFill(m_supportPage);
    // Diagonal gradient from a fixed colour to the palette's button colour.
    m_supportPanel->setColours(BgrColour(14938339), palette().color(QPalette::Button),
                               GradientFill::Direction::TopRightToBottomLeft);

    m_supportText = transparentLabel(richLines(SupportLines, {0}), m_supportPanel);
    m_supportText->setObjectName(QStringLiteral("supportText"));
    m_homePageCaption = transparentLabel(HomePageLine, m_supportPanel);
    m_homePageCaption->setObjectName(QStringLiteral("homePageCaption"));
    m_homePageCaption->setWordWrap(false);
    SetTextColour(m_homePageCaption, HighlightColour);
    m_homePageLink = transparentLabel(fromStd(Maker().homePage), m_supportPanel);
    m_homePageLink->setObjectName(QStringLiteral("homePageLink"));
    m_homePageLink->setWordWrap(false);
    m_homePageLink->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_homePageCaption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_homePageLink->setToolTip(fromStd(Maker().name));
    // The link is a plain label, so hover and clicks are caught by eventFilter.
    m_homePageLink->installEventFilter(this);
    // Sets the initial, not-hovered look: no underline, link colour and arrow cursor.
    setLinkHot(false);
    // Without a home page there is nothing to visit: the line and its link are left out.
    m_homePageCaption->setVisible(!Maker().homePage.empty());
    m_homePageLink->setVisible(!Maker().homePage.empty());

    auto* link = new QHBoxLayout;
    link->setSpacing(4);
    link->addWidget(m_homePageCaption);
    link->addWidget(m_homePageLink);
    link->addStretch();
    auto* text = new QVBoxLayout(m_supportPanel);
    text->setContentsMargins(12, 8, 12, 8);
    text->setSpacing(0);
    text->addWidget(m_supportText);
    text->addLayout(link);
    text->addStretch();

    auto* page = new QHBoxLayout(m_supportPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_supportSideBar);
    page->addWidget(m_supportPanel, 1);
    return m_supportPage;
}

QWidget* SupportWindow::createDonationPage()
{
    m_donationPage = new QWidget;
    m_donationPage->setObjectName(QStringLiteral("donationPage"));
    m_donationSideBar =
        sideBar(DonationPicture(), QStringLiteral("Donation"), DesktopColour(), m_donationPage);
    m_donationPanel = new GradientFill(m_donationPage);
    m_donationPanel->setColours(BgrColour(16644338), palette().color(QPalette::Button),
                                GradientFill::Direction::TopRightToBottomLeft);

    m_donationText = transparentLabel(richLines(DonationLines, {5}), m_donationPanel);
    m_donationText->setObjectName(QStringLiteral("donationText"));
    m_donateButton = new QToolButton(m_donationPanel);
    m_donateButton->setObjectName(QStringLiteral("donateButton"));
    m_donateButton->setIcon(QIcon(PaymentLogo()));
    m_donateButton->setIconSize(QSize(96, 32));
    m_donateButton->setCursor(Qt::PointingHandCursor);
    m_donateButton->setToolTip(QStringLiteral("Donate through the PayPal service"));
    // With no payment button the donate button is disabled and its tooltip says why, so
    // onDonateClicked is never reached with an empty form.
    if (Maker().paymentButton.empty()) {
        m_donateButton->setEnabled(false);
        m_donateButton->setToolTip(NoDonationFormHint);
    }
    m_thanksLabel = transparentLabel(QStringLiteral("Thanks for your contribution!"), m_donationPanel);
    m_thanksLabel->setObjectName(QStringLiteral("thanksLabel"));
    m_thanksLabel->setAlignment(Qt::AlignCenter);
    SetTextColour(m_thanksLabel, HighlightColour);

    auto* text = new QVBoxLayout(m_donationPanel);
    text->setContentsMargins(12, 8, 12, 8);
    text->addWidget(m_donationText);
    text->addSpacing(12);
    text->addWidget(m_donateButton, 0, Qt::AlignHCenter);
    text->addSpacing(12);
    text->addWidget(m_thanksLabel);
    text->addStretch();

    auto* page = new QHBoxLayout(m_donationPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_donationSideBar);
    page->addWidget(m_donationPanel, 1);
    return m_donationPage;
}

void SupportWindow::connectSignals()
{
    connect(m_createMailButton, &QPushButton::clicked, this, &SupportWindow::onCreateMailClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &SupportWindow::onCancelClicked);
    connect(m_donateButton, &QToolButton::clicked, this, &SupportWindow::onDonateClicked);
    // Changing tabs re-checks the recipients, since each page has its own mail fields.
    connect(m_pages, &QTabWidget::currentChanged, this, &SupportWindow::updateMailButton);
}

const MailFields& SupportWindow::mailFields(MailPage page) const
{
    // Index 0 holds the support fields and index 1 the donation fields, matching how onShown fills
    // m_mail.
    return m_mail[page == MailPage::Support ? 0 : 1];
}

MailPage SupportWindow::activePage() const
{
    return m_pages->currentIndex() == 1 ? MailPage::Donation : MailPage::Support;
}

void SupportWindow::showEvent(QShowEvent* event)
{
    ChildWindow::showEvent(event);
    // Only show events the program causes run onShown; spontaneous ones from the window system do
    // not rebuild the mail fields.
    if (!event->spontaneous())
        onShown();
}

void SupportWindow::onShown()
{
    setWindowTitle(Caption);
    // Only while unregistered, so the frame is sized and centred once per window.
    if (!m_registered)
        fitFrame();
    // The main window's support command stays disabled while this window is open; closeEvent
    // enables it again.
    SetSupportCommandEnabled(false);
    FreezeWindow(this);
    if (!m_registered) {
        UpdateWindowEntry(this, Caption, 1, windowIcon());
        m_registered = true;
    }
    // Each showing starts on the support page. setCurrentIndex emits currentChanged only when the
    // page changes, so updateMailButton is also called explicitly after the fields are built.
    m_pages->setCurrentIndex(0);
    showMailClientNote();
    const std::string executable = ExecutableFilePath();
    const std::string version = ReadVersionNumbers(executable, 3);
    const std::string release = ReadVersionNumbers(executable, 4);
    // Both pages are rebuilt at each showing with the same version and release strings; only the
    // page kind differs.
    for (const MailPage page : {MailPage::Support, MailPage::Donation})
        m_mail[page == MailPage::Support ? 0 : 1] =
            BuildMailFields(page, Accounts, AppNames[1].title, version, release);
    updateMailButton();
    UnfreezeWindow(this);
}

// An e-mail without a recipient would reach no one: the button waits for a support address.
void SupportWindow::updateMailButton()
{
    const bool addressed = !mailFields(activePage()).recipients.empty();
    m_createMailButton->setEnabled(addressed);
    m_createMailButton->setToolTip(addressed ? QString() : NoSupportAddressHint);
}

void SupportWindow::fitFrame()
{
    // Does nothing when the window is not inside an MDI frame.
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
    // Width is the client width plus a border on each side; height is the client height plus the
    // title bar plus one border. For example, a border of 4 and a title of 22 give 550 by 403.
    frame->setFixedSize(ClientWidth + 2 * border, ClientHeight + title + border);
    // Centred in the MDI area, clamped at 0, so a frame larger than the area sits at the area's
    // top-left.
    if (const QWidget* area = frame->parentWidget())
        frame->move(std::max(0, (area->width() - frame->width()) / 2),
                    std::max(0, (area->height() - frame->height()) / 2));
}

void SupportWindow::showMailClientNote()
{
    // The note names the default mail client from its file description and version, refreshed at
    // each showing.
    const std::string client = MailClientFile(DefaultMailCommand());
    m_mailClientLabel->setText(
        fromStd(MailClientNote(ReadVersionString(client, "FileDescription"), ReadVersionNumbers(client, 1))));
}

void SupportWindow::onCreateMailClicked()
{
    FreezeWindow(this);
    // The address is built from the active page's fields. The frame closes only when
    // ReportLaunchFailure returns 1; with any other result the window stays open.
    const std::string address = BuildMailAddress(mailFields(activePage()));
    const LaunchResult result = toolLaunchers().openDocument(address);
    const int launched = ReportLaunchFailure(result, "your default e-mail client",
                                             "onCreateMailClicked (gui/tools/supportwindow.cpp)", address);
    UnfreezeWindow(this);
    if (launched == 1)
        frameWidget()->close();
}

void SupportWindow::onCancelClicked()
{
    // The MDI frame closes with its window (closing only the window would leave it empty).
    frameWidget()->close();
}

void SupportWindow::onDonateClicked()
{
    FreezeWindow(this);
    // Form body of two encoded fields, cmd and encrypted, from the fixed command and the stored
    // button.
    const std::string formData = "cmd=" + EncodeFormValue(PaymentCommand) + "&" +
                                 "encrypted=" + EncodeFormValue(Maker().paymentButton);
    openPaymentPage(formData);
    UnfreezeWindow(this);
}

void SupportWindow::openPaymentPage(const std::string& formData)
{
    // Only our own folder: a fixed name in a shared folder could be a link planted by another user.
    const QString folder = QString::fromStdString(TempFolderPath());
    // Without a temporary folder the failure is reported with ENOENT and nothing is written.
    if (folder.isEmpty()) {
        ShowErrorMessage(4, std::to_string(ENOENT), "openPaymentPage (gui/tools/supportwindow.cpp)",
                         "WriteFile: TMP");
        return;
    }
    // Creates the folder if needed; if that fails, the open below fails and is reported.
    QDir().mkpath(folder);
    // Plain concatenation, so the folder path is expected to end with a separator.
    const QString path = folder + QStringLiteral("Donation.htm");
    QFile page(path);
    const std::string html = BuildAutoPostPage(PaymentScript, formData);
    // Truncate replaces any page left by an earlier donation; a short write counts as a failure
    // too.
    if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        page.write(html.data(), static_cast<qint64>(html.size())) != static_cast<qint64>(html.size())) {
        // errno is reported when set, EIO otherwise.
        ShowErrorMessage(4, std::to_string(errno != 0 ? errno : EIO),
                         "openPaymentPage (gui/tools/supportwindow.cpp)", "WriteFile: " + path.toStdString());
        return;
    }
    page.close();
    // What the browser makes of the page is left to it; a browser that cannot be started is not.
    const std::string file = path.toStdString();
    ReportLaunchFailure(toolLaunchers().openDocument(file), "your default browser",
                        "openPaymentPage (gui/tools/supportwindow.cpp)", file);
}

void SupportWindow::onHomePageClicked()
{
    // Same rule that hides the link: with no home page nothing is opened.
    if (Maker().homePage.empty())
        return;
    FreezeWindow(this);
    ReportLaunchFailure(toolLaunchers().openDocument(Maker().homePage), "your default browser",
                        "onHomePageClicked (gui/tools/supportwindow.cpp)", Maker().homePage);
    UnfreezeWindow(this);
}

void SupportWindow::setLinkHot(bool hot)
{
    QFont font = m_homePageLink->font();
    font.setUnderline(hot);
    m_homePageLink->setFont(font);
    SetTextColour(m_homePageLink, hot ? LinkHotColour : LinkColour);
    m_homePageLink->setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool SupportWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_homePageLink) {
        // Hovering underlines the link and changes its colour and cursor. A button release on it
        // opens the home page and is consumed; any other event passes on.
        switch (event->type()) {
        case QEvent::Enter:
            setLinkHot(true);
            break;
        case QEvent::Leave:
            setLinkHot(false);
            break;
        case QEvent::MouseButtonRelease:
            onHomePageClicked();
            return true;
        default:
            break;
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

void SupportWindow::closeEvent(QCloseEvent* event)
{
    // Only an accepted close enables the support command and removes the window's entry, with code
    // 2 matching the code 1 used in onShown.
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
    // Created once, without a parent; later calls return the same window until it is deleted on
    // close.
    if (g_feedbackWindow.isNull())
        g_feedbackWindow = new SupportWindow;
    return g_feedbackWindow.data();
}

SupportWindow* CurrentSupportWindow()
{
    return g_feedbackWindow.data();
}

} // namespace sq
