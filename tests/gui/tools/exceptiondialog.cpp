// The unhandled-exception dialog: failures escaping an event handler and failures handed over
// by a worker thread reach it; its message, report, collapsed start, Ctrl+C copy, the report
// file written once, and the e-mail handed to xdg-email.

#include "gui/tools/exceptiondialog.h"
#include "core/base/apptables.h"
#include "core/base/makerinfo.h"
#include "core/base/messages.h"
#include "gui/tools/exceptionhandover.h"
#include "gui/tools/guardedapplication.h"
#include "gui/tools/systemfacts.h"
#include "gui/tools/toollaunch.h"
#include "support/messagerecorder.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <stdexcept>

using namespace sq;

namespace {

// A failure thrown from a named function, so that the stack shows where it arose.
[[gnu::noinline]] void failInEventHandler()
{
    // The message has no full stop; the dialog shows it with one added, as "Grid cell out of
    // range.".
    throw std::runtime_error("Grid cell out of range");
}

// Any mouse press throws from inside event delivery. failureInEventHandlerShowsTheDialog uses this
// widget to raise a failure from an event handler.
class ThrowingWidget final : public QWidget
{
    Q_OBJECT

protected:
    void mousePressEvent(QMouseEvent*) override { failInEventHandler(); }
};

// Returns the first visible ExceptionDialog among the top-level widgets, or null when none is
// showing. The program, not the test, creates these dialogs, so tests must search for them.
ExceptionDialog* openDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<ExceptionDialog*>(widget); dialog != nullptr && dialog->isVisible())
            return dialog;
    return nullptr;
}

QStringList messageFiles(const QString& folder)
{
    // The dialog's report files end in ".Message.txt". Counting them before and after shows how
    // many were written.
    return QDir(folder).entryList({QStringLiteral("*.Message.txt")}, QDir::Files);
}

} // namespace

class ExceptionDialogTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void failureInEventHandlerShowsTheDialog();
    void threadFailureIsHandedOver();
    void messageGetsAFullStop_data();
    void messageGetsAFullStop();
    void opensCollapsedAndDetailsToggle();
    void reportFileIsWrittenOnceAndCtrlCCopiesIt();
    void createEmailHandsTheReportToXdgEmail();
    void systemAndProcessorLines();
    void crashReportOfAnEarlierRunIsOfferedOnce();

private:
    // Runs check on the dialog once it has built its report, then closes it.
    void whenDialogReady(std::function<void(ExceptionDialog*)> check);

    // Program folder handed to InitPaths, so the error folder ends up inside this temporary
    // folder.
    QTemporaryDir m_folder;
    // Takes the program's messages instead of showing them. The e-mail test expects it to stay
    // empty.
    testing::MessageRecorder m_sink{0};
    // Each program launch the code asks for, recorded as program and arguments instead of a
    // process being started.
    std::vector<std::pair<std::string, std::vector<std::string>>> m_started;
};

void ExceptionDialogTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    InitPaths(m_folder.path().toStdString());
    InitAppNames();
    Maker().supportAddress = "support@sequora.test";
    InitAccounts();
    SetMessageSink(&m_sink);
    // The launcher is replaced so no real program runs. Returning Started reports each launch as
    // successful.
    toolLaunchers().startProgram = [this](const std::string& program, const std::vector<std::string>& args) {
        m_started.emplace_back(program, args);
        return LaunchResult::Started;
    };
    // Installed last, after paths, names, accounts, the message sink and the launcher are set.
    InstallExceptionDialog();
}

void ExceptionDialogTest::cleanupTestCase()
{
    RemoveExceptionDialog();
}

void ExceptionDialogTest::whenDialogReady(std::function<void(ExceptionDialog*)> check)
{
    // Polls every 10 ms for a visible dialog whose report is built. The test body meanwhile waits
    // in QTRY_VERIFY, which keeps processing events so this timer can fire.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [poll, check] {
        ExceptionDialog* dialog = openDialog();
        if (dialog == nullptr || !dialog->reportBuilt())
            return;
        // The timer is stopped before check runs, so check runs only once. It is deleted later
        // because it is the sender of the signal being handled.
        poll->deleteLater();
        poll->stop();
        check(dialog);
        // Closed after the check, so the next test starts with no dialog open.
        dialog->close();
    });
    poll->start(10);
}

void ExceptionDialogTest::failureInEventHandlerShowsTheDialog()
{
    ThrowingWidget widget;
    widget.setObjectName(QStringLiteral("gridPanel"));
    // Focus is needed because the report's "Active Controls hierarchy" lists the focused widget by
    // class and object name: ThrowingWidget "gridPanel".
    widget.setFocusPolicy(Qt::StrongFocus);
    widget.show();
    QApplication::setActiveWindow(&widget);
    widget.setFocus();
    QTRY_VERIFY(widget.hasFocus());
    QString report;
    QString message;
    QString title;
    // Registered before the click, because the click raises the failure that opens the dialog.
    whenDialogReady([&](ExceptionDialog* dialog) {
        report = dialog->reportText();
        message = dialog->messageText();
        title = dialog->windowTitle();
    });
    QTest::mouseClick(&widget, Qt::LeftButton);
    QTRY_VERIFY(!report.isEmpty());
    QCOMPARE(title, QStringLiteral("Sequora - Exception error"));
    QCOMPARE(message, QStringLiteral("Grid cell out of range."));
    QVERIFY(report.startsWith(QStringLiteral("Description:  Grid cell out of range.\n"
                                             "Exception class  : std::runtime_error\n"
                                             "Exception address: 0x")));
    QVERIFY(report.contains(QStringLiteral("Date and Time    : ")));
    QVERIFY(report.contains(QString(80, QLatin1Char('-'))));
    QVERIFY(report.contains(QStringLiteral("Version  : Sequora v")));
    QVERIFY(report.contains(QStringLiteral("System   : Linux ")));
    QVERIFY(report.contains(QStringLiteral("Processor: ")));
    QVERIFY(report.contains(QStringLiteral("Active Controls hierarchy:\nThrowingWidget \"gridPanel\"\n---")));
    const qsizetype stack = report.indexOf(QStringLiteral("Stack list:\n["));
    QVERIFY(stack > 0);
    // The first frame is the throwing function: the address line names it.
    const QString address =
        report.section(QStringLiteral("Exception address: "), 1).section(QLatin1Char('\n'), 0, 0);
    QVERIFY(report.mid(stack).startsWith(QStringLiteral("Stack list:\n[") + address + QStringLiteral("]")));
    // The function name is checked on the second stack line only when addr2line is on the PATH.
    if (!QStandardPaths::findExecutable(QStringLiteral("addr2line")).isEmpty())
        QVERIFY(report.mid(stack)
                    .section(QLatin1Char('\n'), 1, 1)
                    .contains(QStringLiteral("failInEventHandler")));
}

void ExceptionDialogTest::threadFailureIsHandedOver()
{
    QString report;
    whenDialogReady([&](ExceptionDialog* dialog) { report = dialog->reportText(); });
    // The exception is thrown and caught inside the worker thread and handed over with a thread
    // name. Its report gets a "Thread:" line and no address line.
    QThread* worker = QThread::create([] {
        try {
            throw std::logic_error("Worker lost its data");
        } catch (...) {
            HandOverThreadException(std::current_exception(), "MemoryCycleThread");
        }
    });
    worker->start();
    QTRY_VERIFY(!report.isEmpty());
    // The report has already been seen. The thread is waited for before delete, since destroying a
    // QThread that is still running is fatal.
    worker->wait();
    delete worker;
    QVERIFY(
        report.contains(QStringLiteral("Exception class  : std::logic_error\nThread: MemoryCycleThread\n")));
    QVERIFY(!report.contains(QStringLiteral("Exception address")));
}

void ExceptionDialogTest::messageGetsAFullStop_data()
{
    QTest::addColumn<QString>("raised");
    QTest::addColumn<QString>("shown");
    // A full stop is added only when missing. CR LF and a lone CR each become one line feed, and
    // the full stop goes after the last line.
    QTest::newRow("without") << QStringLiteral("Out of range") << QStringLiteral("Out of range.");
    QTest::newRow("with") << QStringLiteral("Out of range.") << QStringLiteral("Out of range.");
    QTest::newRow("line breaks") << QStringLiteral("first\r\nsecond\rthird")
                                 << QStringLiteral("first\nsecond\nthird.");
}

void ExceptionDialogTest::messageGetsAFullStop()
{
    QFETCH(QString, raised);
    QFETCH(QString, shown);
    // Facts built from an exception with an empty stack, so the dialog can be made directly
    // without anything being thrown.
    const ExceptionFacts facts =
        FactsOf(std::make_exception_ptr(std::runtime_error(raised.toStdString())), ThrowStack{});
    ExceptionDialog dialog(facts);
    QCOMPARE(dialog.messageText(), shown);
}

void ExceptionDialogTest::opensCollapsedAndDetailsToggle()
{
    const ExceptionFacts facts = FactsOf(std::make_exception_ptr(std::runtime_error("x")), ThrowStack{});
    ExceptionDialog dialog(facts);
    dialog.show();
    auto* details = dialog.findChild<QPushButton*>(QStringLiteral("detailsButton"));
    auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("reportText"));
    QVERIFY(!dialog.detailsShown());
    // The details button stays disabled until the report is built. While collapsed the height is
    // fixed, because the maximum equals the current height.
    QVERIFY(!details->isEnabled());
    QCOMPARE(details->text(), QStringLiteral("&Details >>"));
    const int collapsed = dialog.height();
    QCOMPARE(dialog.maximumHeight(), collapsed);
    QTRY_VERIFY(details->isEnabled());
    details->click();
    QVERIFY(dialog.detailsShown());
    QCOMPARE(details->text(), QStringLiteral("<< &Details"));
    // Expanded, the minimum height is the collapsed height plus 100, and the report box is
    // enabled. Collapsing restores the exact height and disables the box.
    QCOMPARE(dialog.minimumHeight(), collapsed + 100);
    QVERIFY(dialog.height() >= collapsed + 100);
    QVERIFY(memo->isEnabled());
    details->click();
    QCOMPARE(dialog.height(), collapsed);
    QVERIFY(!memo->isEnabled());
}

void ExceptionDialogTest::reportFileIsWrittenOnceAndCtrlCCopiesIt()
{
    const QString folder = QString::fromStdString(ErrorFolderPath());
    const qsizetype before = messageFiles(folder).size();
    const ExceptionFacts facts = FactsOf(std::make_exception_ptr(std::runtime_error("x")), ThrowStack{});
    ExceptionDialog dialog(facts);
    dialog.show();
    QTRY_VERIFY(dialog.reportBuilt());
    const std::string submission = dialog.submission();
    QVERIFY(submission.starts_with("Exception report submission for:  Sequora v"));
    // Calling createReport a second time keeps the same submission and adds no file: exactly one
    // more ".Message.txt" than before.
    dialog.createReport();
    QCOMPARE(dialog.submission(), submission);
    QCOMPARE(messageFiles(folder).size(), before + 1);

    QApplication::clipboard()->clear();
    // Ctrl+C in the message box copies the whole report, stack list included, not just the
    // message.
    QTest::keyClick(dialog.findChild<QPlainTextEdit*>(QStringLiteral("messageText")), Qt::Key_C,
                    Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, dialog.reportText());
    QVERIFY(copied.contains(QStringLiteral("Stack list:")));
}

void ExceptionDialogTest::createEmailHandsTheReportToXdgEmail()
{
    const ExceptionFacts facts = FactsOf(std::make_exception_ptr(std::runtime_error("x")), ThrowStack{});
    ExceptionDialog dialog(facts);
    dialog.show();
    QTRY_VERIFY(dialog.reportBuilt());
    m_started.clear();
    dialog.findChild<QPushButton*>(QStringLiteral("sendButton"))->click();
    QCOMPARE(m_started.size(), std::size_t{1});
    const auto& [program, args] = m_started[0];
    QCOMPARE(QByteArray::fromStdString(program), QByteArray("xdg-email"));
    const std::string& submission = dialog.submission();
    // The submission holds fields split by ';'. The text before the first is the subject, and the
    // one between the first and second is the attached file's path. For "S;P;…" the arguments read
    // --subject S and --attach P.
    const std::size_t first = submission.find(';');
    const std::size_t second = submission.find(';', first + 1);
    const std::vector<std::string> expected{
        "--utf8",
        "--subject",
        submission.substr(0, first),
        "--body",
        "(Note. The report has been attached to the e-mail as a text file).",
        "--attach",
        submission.substr(first + 1, second - first - 1),
        "support@sequora.test"};
    QVERIFY(args == expected);
    // The attached report file exists. No message was sent to the sink, so the launch raised no
    // complaint.
    QVERIFY(QFile::exists(QString::fromStdString(expected[6])));
    QVERIFY(m_sink.messages.empty());
}

void ExceptionDialogTest::systemAndProcessorLines()
{
    const SystemFacts system{"Linux", "Debian GNU/Linux 12 (bookworm)", 6, 1, 76, "#1 SMP PREEMPT_DYNAMIC"};
    // Major and minor version give "6.1", and build 76 is written in hex as "4c".
    QCOMPARE(QByteArray::fromStdString(SystemLine(system)),
             QByteArray("System   : Linux Debian GNU/Linux 12 (bookworm), Version: 6.1, Build: 4c, "
                        "\"#1 SMP PREEMPT_DYNAMIC\""));
    // Only the first processor block is read: its vendor is used, not the second's. Spaces and a
    // tab before the model name are trimmed, 2449.600 MHz rounds to 2450, and of the flags only
    // MMX and SSE2 are named.
    const ProcessorFacts cpu = ParseCpuInfo("processor\t: 0\n"
                                            "vendor_id\t: AuthenticAMD\n"
                                            "model name\t: \t  AMD EPYC 7B13\n"
                                            "cpu MHz\t\t: 2449.600\n"
                                            "flags\t\t: fpu mmx fxsr sse sse2 ssse3\n"
                                            "processor\t: 1\n"
                                            "vendor_id\t: Other\n");
    QCOMPARE(QByteArray::fromStdString(ProcessorLine(cpu)),
             QByteArray("Processor: AuthenticAMD, AMD EPYC 7B13, 2450 MHz MMX SSE2"));
    // Without a model name or speed, the field is left empty and 0 MHz is shown. A space is still
    // written after MHz even when no listed flag is found.
    QCOMPARE(QByteArray::fromStdString(ProcessorLine(ParseCpuInfo("vendor_id : X\nflags : fpu\n"))),
             QByteArray("Processor: X, , 0 MHz "));
}

// A report that a fatal signal left behind: shown as it is, sent as it is, offered once.
void ExceptionDialogTest::crashReportOfAnEarlierRunIsOfferedOnce()
{
    const std::string report =
        "Description:  The program ended on the fatal signal SIGSEGV (segmentation fault).\n"
        "Exception class  : SIGSEGV\nException address: 0x0000000000000010\n"
        "Stack list:\n./Sequora(+0x2f7a8)[0x55589a3f67a8]\n";
    // The file name ends in ".Crash.txt" in the error folder. The folder is created first so that
    // the write succeeds.
    const QString file =
        QString::fromStdString(ErrorFolderPath()) + QStringLiteral("1700000000.42.Crash.txt");
    QDir().mkpath(QString::fromStdString(ErrorFolderPath()));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(report.data(), static_cast<qint64>(report.size()));
    out.close();
    m_started.clear();
    QString shownReport;
    QString message;
    std::string submission;
    bool sendEnabled = false;
    whenDialogReady([&](ExceptionDialog* dialog) {
        shownReport = dialog->reportText();
        message = dialog->messageText();
        submission = dialog->submission();
        sendEnabled = dialog->findChild<QPushButton*>(QStringLiteral("sendButton"))->isEnabled();
        // Sending happens inside the callback, before whenDialogReady closes the dialog.
        dialog->onSendClicked();
    });
    OfferCrashReports();
    QCOMPARE(shownReport, QString::fromStdString(report));
    QVERIFY(message.contains(QStringLiteral("SIGSEGV")));
    QVERIFY(sendEnabled);
    // Once shown, the report is renamed to ".Crash.Shown.txt". The new path appears in the
    // submission between semicolons and among the launched program's arguments, and the original
    // file is gone.
    const std::string shown = ErrorFolderPath() + "1700000000.42.Crash.Shown.txt";
    QVERIFY(submission.find(";" + shown + ";") != std::string::npos);
    QVERIFY(!QFile::exists(file));
    QVERIFY(QFile::exists(QString::fromStdString(shown)));
    QCOMPARE(m_started.size(), std::size_t{1});
    const std::vector<std::string>& args = m_started[0].second;
    QVERIFY(std::find(args.begin(), args.end(), shown) != args.end());
    OfferCrashReports(); // nothing waits any more: no dialog
    QVERIFY(openDialog() == nullptr);
}

int main(int argc, char** argv)
{
    // The run needs a GuardedApplication, so main is written out in place of QTEST_MAIN.
    GuardedApplication application(argc, argv);
    ExceptionDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "exceptiondialog.moc"
