/*
 * Builds the exception dialog. The constructor lays out the controls by hand, fills in the message
 * and a report header, and collapses the details pane. The full report is built once on the first
 * show: queued when the dialog was made on the main thread, run at once otherwise. That build
 * enables the buttons and, for a new report, stores it through WriteErrorLog to obtain the
 * submission text. showModal runs a local event loop that ends on the closed signal or on
 * destruction, then schedules deletion; Send splits the submission, "subject;attachment;", into
 * xdg-email arguments.
 */
#include "gui/tools/exceptiondialog.h"

#include "core/base/apptables.h"
#include "core/base/errorlog.h"
#include "core/base/helpers.h"
#include "core/base/messages.h"
#include "gui/tools/toollaunch.h"
#include "gui/tools/toolstyle.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSoundEffect>
#include <QStyle>
#include <QTextCursor>
#include <QThread>
#include <QTimer>

// Resources of a static library are registered by hand, outside any namespace.
static void initToolResources()
{
    Q_INIT_RESOURCE(tools);
}

namespace sq {
namespace {

constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int IconGap = 15;
constexpr int ButtonWidth = 110;
constexpr int ButtonHeight = 26;
// Height of the top band: the separator sits at this y and the report memo starts just below it;
// it is also the collapsed height.
constexpr int BevelTop = 112;
// Initial size; the height also seeds the expanded height that Details restores.
constexpr int DesignWidth = 500;
constexpr int DesignHeight = 420;
constexpr int MemoMargin = 3;

// The ampersand makes Alt+D the shortcut in both labels.
const QString DetailsCollapsed = QStringLiteral("&Details") + QStringLiteral(" >>");
const QString DetailsExpanded = QStringLiteral("<< ") + QStringLiteral("&Details");

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// "sq::MainWindow" reads "MainWindow": the namespace says nothing to the reader of a report.
QString shortClassName(const QObject* object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    // lastIndexOf keeps only the text after the final "::", so nested namespaces are stripped too;
    // a name without "::" is returned whole.
    const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
}

} // namespace

ExceptionDialog::ExceptionDialog(const ExceptionFacts& facts, QWidget* parent)
    : ChildWindow(parent,
                  Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_facts(facts), m_mainThread(!facts.fromThread), m_activeControl(QApplication::focusWidget())
{
    initToolResources();
    setObjectName(QStringLiteral("exceptionDialog"));
    setWindowTitle(QStringLiteral("%1 - Exception error").arg(fromStd(AppNames[1].title)));
    setMinimumWidth(200);
    createLayout();
    connectSignals();
    resize(DesignWidth, DesignHeight);
    m_expandedHeight = DesignHeight;

    m_messageText->setPlainText(fromStd(m_facts.message));
    // A stored report is shown as it is; otherwise a header is generated with the current local
    // time as day/month/year.
    m_header =
        !m_facts.storedReport.empty()
            ? m_facts.storedReport
            : ReportHeader(
                  m_facts,
                  QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")).toStdString());
    m_reportText->setPlainText(fromStd(m_header));
    layoutControls();
    // m_detailsShown starts true, so this first toggle collapses the dialog. m_expandedHeight
    // becomes 420, and m_collapsedHeight becomes the separator's y, which layoutControls has just
    // set to 112.
    onDetailsClicked(); // opens collapsed
}

ExceptionDialog::~ExceptionDialog() = default;

void ExceptionDialog::createLayout()
{
    m_messageText = new QPlainTextEdit(this);
    m_messageText->setObjectName(QStringLiteral("messageText"));
    m_messageText->setReadOnly(true);
    m_messageText->setFrameShape(QFrame::NoFrame);
    m_messageText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_messageText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_messageText->setToolTip(QStringLiteral("Use Ctrl+C to copy the report to the clipboard"));
    m_messageText->setFont(ToolFont());
    // The message box takes the window colour as its base, so it reads as plain text on the
    // dialog.
    QPalette transparent = m_messageText->palette();
    transparent.setColor(QPalette::Base, palette().color(QPalette::Window));
    m_messageText->setPalette(transparent);

    m_okButton = new QPushButton(QStringLiteral("&OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_sendButton = new QPushButton(QStringLiteral("&Create e-mail"), this);
    m_sendButton->setObjectName(QStringLiteral("sendButton"));
    m_sendButton->setToolTip(QStringLiteral("Send bug report using default mail client"));
    QFont bold = m_sendButton->font();
    bold.setBold(true);
    m_sendButton->setFont(bold);
    m_detailsButton = new QPushButton(DetailsCollapsed, this);
    m_detailsButton->setObjectName(QStringLiteral("detailsButton"));
    m_detailsButton->setToolTip(QStringLiteral("Show or hide additional information"));
    // Details stays disabled until createReport finishes, so the pane cannot open on a half-built
    // report.
    m_detailsButton->setEnabled(false);

    // createDetails runs before the filter loop, so the separator and the report memo get the key
    // filter too.
    createDetails();
    // The dialog sees keys before its controls (Ctrl+C copies the report from anywhere).
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void ExceptionDialog::createDetails()
{
    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("separator"));
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);

    m_reportText = new QPlainTextEdit(this);
    m_reportText->setObjectName(QStringLiteral("reportText"));
    m_reportText->setReadOnly(true);
    m_reportText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_reportText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_reportText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier New"), 8);
    courier.setStyleHint(QFont::TypeWriter);
    m_reportText->setFont(courier);
    QPalette white = m_reportText->palette();
    white.setColor(QPalette::Base, Qt::white);
    m_reportText->setPalette(white);

    m_alarmDelay = new QTimer(this);
    m_alarmDelay->setObjectName(QStringLiteral("alarmDelay"));
    // Started by showModal just before show(), so the alarm plays 10 ms after the dialog is asked
    // to appear.
    m_alarmDelay->setInterval(10);
    m_alarmDelay->setSingleShot(true);
    m_alarmSound = new QSoundEffect(this);
    m_alarmSound->setSource(QUrl(QStringLiteral("qrc:/tools/resources/alarm.wav")));
}

void ExceptionDialog::connectSignals()
{
    connect(m_okButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_sendButton, &QPushButton::clicked, this, &ExceptionDialog::onSendClicked);
    connect(m_detailsButton, &QPushButton::clicked, this, &ExceptionDialog::onDetailsClicked);
    connect(m_alarmDelay, &QTimer::timeout, m_alarmSound, &QSoundEffect::play);
}

void ExceptionDialog::showModal()
{
    // Guarded because the dialog can be destroyed while the local loop runs; deleteLater is called
    // only if it still exists.
    QPointer<ExceptionDialog> self(this);
    setWindowModality(Qt::ApplicationModal);
    // Centres on the main window's frame when it is visible, else on the available area of the
    // dialog's screen. The position is left alone when neither gives a valid rectangle.
    QWidget* owner = MainWindowInstance() != nullptr ? MainWindowInstance()->window() : nullptr;
    const QRect area = owner != nullptr && owner->isVisible() ? owner->frameGeometry()
                       : screen() != nullptr                  ? screen()->availableGeometry()
                                                              : QRect();
    if (area.isValid())
        move(area.center() - rect().center());
    QEventLoop loop;
    // Either signal ends the loop: closed after an accepted close, destroyed if the dialog is
    // deleted while open.
    connect(this, &ExceptionDialog::closed, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    m_alarmDelay->start();
    show();
    // Blocks here, still processing events, until the loop quits.
    loop.exec();
    if (self)
        self->deleteLater();
}

void ExceptionDialog::showEvent(QShowEvent* event)
{
    ChildWindow::showEvent(event);
    // Stops a second showing from building the report again.
    if (m_reportPosted)
        return;
    m_reportPosted = true;
    // Send stays disabled until createReport knows whether a support address exists.
    m_sendButton->setEnabled(false);
    // On the main thread the build is queued, so it runs after this show event returns; otherwise
    // it runs at once inside showEvent.
    if (m_mainThread)
        QMetaObject::invokeMethod(this, &ExceptionDialog::createReport, Qt::QueuedConnection);
    else
        createReport();
}

std::vector<std::string> ExceptionDialog::activeControlLines() const
{
    std::vector<std::string> lines;
    // Walks from the captured control up through its parents, one line per widget, from the
    // control outward. The list is empty when no control had focus or the control is gone.
    for (const QWidget* control = m_activeControl.data(); control != nullptr;
         control = control->parentWidget())
        lines.push_back(
            QStringLiteral("%1 \"%2\"").arg(shortClassName(control), control->objectName()).toStdString());
    return lines;
}

void ExceptionDialog::createReport()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Updates stay off while the long text is set; the cursor then moves to the start so the
    // report opens at its top.
    m_reportText->setUpdatesEnabled(false);
    const bool stored = !m_facts.storedReport.empty();
    // A stored report is reused whole; otherwise the body with the active-control lines is
    // appended to the header.
    const std::string report = stored ? m_header : m_header + ReportBody(m_facts, activeControlLines());
    m_reportText->setPlainText(fromStd(report));
    m_reportText->moveCursor(QTextCursor::Start);
    m_reportText->setUpdatesEnabled(true);
    // Without a support address a report has no one to go to; Ctrl+C still copies it.
    const bool addressed = !Accounts[1].emailAddress.empty();
    m_sendButton->setEnabled(addressed);
    if (!addressed)
        m_sendButton->setToolTip(
            QStringLiteral("No support address was set when this copy of the program was built."));
    m_okButton->setEnabled(true);
    m_detailsButton->setEnabled(true);
    m_okButton->setFocus();
    QApplication::restoreOverrideCursor();
    m_reportBuilt = true;
    // For a stored report the submission follows the "subject;attachment;" form: the subject names
    // the program and the version read from the executable, and the attachment is the stored file.
    if (stored) {
        // The crash report is a file already: it is attached as it is.
        m_submission = "Exception report submission for:  " + AppNames[1].title + " v" +
                       ReadVersionNumbers(ExecutableFilePath(), 3) + ";" + m_facts.storedReportFile + ";";
    } else if (m_submission == "-") {
        // Only the first built report is written: m_submission is still "-" then and
        // WriteErrorLog's result replaces it. If writing throws, the submission stays "-", and
        // Send then uses "-" as the subject with no attachment.
        try {
            m_submission = WriteErrorLog(2, "", "", "", "", "", "", report, -1);
        } catch (...) {
            // Storing the report is a courtesy; the dialog works without the file.
            m_submission = "-";
        }
    }
}

void ExceptionDialog::onDetailsClicked()
{
    // Collapsing remembers the current height for the next expand and measures the collapsed
    // height once, from the separator's y. Pinning the minimum and maximum height to it stops
    // vertical resizing.
    if (m_detailsShown) {
        m_expandedHeight = height();
        if (m_collapsedHeight == 0)
            m_collapsedHeight = m_separator->y();
        setMinimumHeight(m_collapsedHeight);
        setMaximumHeight(m_collapsedHeight);
        resize(width(), m_collapsedHeight);
        m_detailsButton->setText(DetailsCollapsed);
    } else {
        // Expanding allows at least 100 pixels of report below the collapsed part, e.g. 212 for a
        // collapsed height of 112, and at most the screen height. The last expanded height is
        // restored when it is larger.
        setMinimumHeight(m_collapsedHeight + 100);
        const QScreen* current = screen();
        setMaximumHeight(current != nullptr ? current->geometry().height() : QWIDGETSIZE_MAX);
        resize(width(), std::max(m_expandedHeight, m_collapsedHeight + 100));
        m_detailsButton->setText(DetailsExpanded);
    }
    m_detailsShown = !m_detailsShown;
    // The report memo is enabled only while details are open; layoutControls applies the matching
    // visibility.
    m_reportText->setEnabled(m_detailsShown);
    layoutControls();
}

void ExceptionDialog::onSendClicked()
{
    // Text before the first ';' is the subject and text up to the second ';' is the attachment.
    // For "-" there is no ';', so the subject is "-" and nothing is attached.
    const std::size_t first = m_submission.find(';');
    const std::string subject = m_submission.substr(0, first);
    std::string attachment;
    if (first != std::string::npos) {
        const std::size_t second = m_submission.find(';', first + 1);
        attachment = m_submission.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                : second - first - 1);
    }
    std::vector<std::string> args{"--utf8", "--subject", subject, "--body",
                                  "(Note. The report has been attached to the e-mail as a text file)."};
    if (!attachment.empty()) {
        args.emplace_back("--attach");
        args.push_back(attachment);
    }
    args.push_back(Accounts[1].emailAddress);
    // The quoted command line is built only for the failure message; the launch itself passes args
    // as a list.
    std::string command = "xdg-email";
    for (const std::string& arg : args)
        command += " \"" + arg + "\"";
    const LaunchResult result = toolLaunchers().startProgram("xdg-email", args);
    (void)ReportLaunchFailure(result, "your default e-mail client",
                              "onSendClicked (gui/tools/exceptiondialog.cpp)", command);
}

QString ExceptionDialog::reportText() const
{
    return m_reportText->toPlainText();
}

QString ExceptionDialog::messageText() const
{
    return m_messageText->toPlainText();
}

bool ExceptionDialog::copyOnCtrlC(const QKeyEvent* event)
{
    // Any modifier set that includes Control counts, so Ctrl+Shift+C also copies.
    if (event->key() != Qt::Key_C || !(event->modifiers() & Qt::ControlModifier))
        return false;
    // Copies the whole report even while the details pane is collapsed.
    QApplication::clipboard()->setText(reportText());
    QApplication::beep();
    return true;
}

bool ExceptionDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on every child in createLayout, so Ctrl+C is consumed and copies the report
    // whichever control has focus.
    if (event->type() == QEvent::KeyPress && copyOnCtrlC(static_cast<QKeyEvent*>(event)))
        return true;
    return ChildWindow::eventFilter(watched, event);
}

void ExceptionDialog::keyPressEvent(QKeyEvent* event)
{
    if (copyOnCtrlC(event))
        return;
    // Escape goes through close(), so closeEvent still emits closed and ends the modal loop.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    ChildWindow::keyPressEvent(event);
}

void ExceptionDialog::paintEvent(QPaintEvent* event)
{
    ChildWindow::paintEvent(event);
    QPainter painter(this);
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this);
    // The icon sits IconGap plus IconSize (47 pixels) left of the message text, at x = 12, and is
    // top-aligned with it.
    painter.drawPixmap(m_messageText->x() - IconGap - IconSize, m_messageText->y(),
                       icon.pixmap(IconSize, IconSize));
}

void ExceptionDialog::resizeEvent(QResizeEvent* event)
{
    ChildWindow::resizeEvent(event);
    // Every resize re-runs the manual layout, because no Qt layout manages these controls.
    layoutControls();
}

void ExceptionDialog::layoutControls()
{
    const int w = width();
    // With width 500: buttonLeft is 500-12-110 = 378 and textLeft is 59, so the message is 307
    // wide and 88 high; its width never drops below 40.
    const int buttonLeft = w - Margin - ButtonWidth;
    const int textLeft = Margin + IconSize + IconGap;
    m_messageText->setGeometry(textLeft, Margin, std::max(40, buttonLeft - textLeft - Margin),
                               BevelTop - 2 * Margin);
    m_okButton->setGeometry(buttonLeft, Margin, ButtonWidth, ButtonHeight);
    // Buttons are stacked 32 pixels apart (26 plus a 6 gap), at y 12, 44 and 76.
    m_sendButton->setGeometry(buttonLeft, Margin + ButtonHeight + 6, ButtonWidth, ButtonHeight);
    m_detailsButton->setGeometry(buttonLeft, Margin + 2 * (ButtonHeight + 6), ButtonWidth, ButtonHeight);
    m_separator->setGeometry(0, BevelTop, w, 2);
    const int memoTop = BevelTop + 2 + MemoMargin;
    // memoTop is 117, so at height 420 the memo is 300 high; at the collapsed height of 112 the
    // height clamps to 0.
    m_reportText->setGeometry(MemoMargin, memoTop, w - 2 * MemoMargin,
                              std::max(0, height() - memoTop - MemoMargin));
    m_reportText->setVisible(m_detailsShown);
}

void ExceptionDialog::closeEvent(QCloseEvent* event)
{
    ChildWindow::closeEvent(event);
    // closed is emitted only when the base class leaves the close accepted, so a refused close
    // keeps the modal loop running.
    if (event->isAccepted())
        emit closed();
}

} // namespace sq
