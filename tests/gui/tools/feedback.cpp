// The support window's texts: form encoding, the mailto address rules, the mail client note
// and the auto-posting donation page; and the window's e-mail and payment actions.

#include "core/base/apptables.h"
#include "core/base/makerinfo.h"
#include "core/base/messages.h"
#include "core/platform/process.h"
#include "gui/tools/feedbackmail.h"
#include "gui/tools/supportwindow.h"
#include "gui/tools/toollaunch.h"
#include "support/messagerecorder.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <vector>

using namespace sq;

namespace {

// Converts to QByteArray so that QCOMPARE prints both sides as bytes and can be checked against
// byte literals, including the non-UTF-8 ones below.
QByteArray bytes(const std::string& text)
{
    return QByteArray::fromStdString(text);
}

// Entries fill slots 1 onward in the order given, and slot 0 and every slot after the last entry
// stay value-initialised. So the table order that BuildMailFields walks is the order of the list.
std::array<AccountEntry, 11> accounts(std::initializer_list<AccountEntry> entries)
{
    std::array<AccountEntry, 11> table{};
    std::size_t index = 1;
    for (const AccountEntry& entry : entries)
        table[index++] = entry;
    return table;
}

// The support address set as the maker's first value in initTestCase. The window's support
// recipients are compared with it.
constexpr const char* SupportAddress = "support@sequora.test";

} // namespace

class FeedbackTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void encodeFormValue_data();
    void encodeFormValue();
    void mailAddressRules();
    void mailFieldsFollowRolesInTableOrder();
    void mailClientFile_data();
    void mailClientFile();
    void autoPostPageCarriesDecodedEscapedFields();
    void createEmailOpensAddressAndClosesOnSuccess();
    void failedLaunchIsReportedAndWindowStays();
    void paymentButtonWritesAndOpensThePage();
    void mailGoesOutOnlyWhenTheMailProgramTakesIt_data();
    void mailGoesOutOnlyWhenTheMailProgramTakesIt();
    void unsetMakerValuesLeaveTheirControlsOut();
    void cancelClosesTheWindowWithItsFrame();

private:
    // Answer 0 means that, for MessageRecorder, each recorded message counts as closed without a
    // button.
    testing::MessageRecorder m_sink{0};
    // Root for the application paths and for the fake bin folder put in front of PATH.
    QTemporaryDir m_folder;
    // Every target handed to the replaced openDocument launcher, in call order; cleanup empties it
    // after each test.
    std::vector<std::string> m_opened;
    // What the fake launcher returns; tests set NoAssociation to take the failure paths, and
    // cleanup resets it to Started.
    LaunchResult m_openResult = LaunchResult::Started;
};

void FeedbackTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // Paths are set up in the temporary folder before the application names, accounts and message
    // sink are set up.
    InitPaths(m_folder.path().toStdString());
    InitAppNames();
    // The four maker values are the support address, the home page, the makers' name and the
    // payment block. They must be set before InitAccounts, which builds the accounts from them, as
    // unsetMakerValuesLeaveTheirControlsOut also relies on.
    Maker() = MakerValues{SupportAddress, "https://sequora.test/", "Sequora makers",
                          "-----BEGIN PKCS7-----\nMIIB\n-----END PKCS7-----"};
    InitAccounts();
    SetMessageSink(&m_sink);
    // No mail client: the desktop's xdg-mime names no mailto handler.
    QVERIFY(QDir().mkpath(m_folder.filePath(QStringLiteral("bin"))));
    QFile query(m_folder.filePath(QStringLiteral("bin/xdg-mime")));
    QVERIFY(query.open(QIODevice::WriteOnly));
    query.write("#!/bin/sh\nexit 1\n");
    query.close();
    query.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Prepending puts the fake ahead of any system xdg-mime for the whole test run.
    qputenv("PATH", m_folder.filePath(QStringLiteral("bin")).toUtf8() + ':' + qgetenv("PATH"));
    // From here on, opening a mailto address or a payment page only records the target and returns
    // m_openResult. Only mailGoesOutOnlyWhenTheMailProgramTakesIt swaps in the real launcher.
    toolLaunchers().openDocument = [this](const std::string& target) {
        m_opened.push_back(target);
        return m_openResult;
    };
}

// Runs after each test function and each data row. Deleting a window that is still open makes the
// next CreateSupportWindow build a fresh one.
void FeedbackTest::cleanup()
{
    m_sink.messages.clear();
    m_opened.clear();
    m_openResult = LaunchResult::Started;
    if (SupportWindow* window = CurrentSupportWindow())
        delete window;
}

void FeedbackTest::encodeFormValue_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("encoded");
    // Letters, digits and these marks pass through unchanged.
    QTest::newRow("kept") << QByteArray("AZaz09!$'()*-._@") << QByteArray("AZaz09!$'()*-._@");
    // A blank becomes "+", so a literal "+" has to be escaped, as the next row shows.
    QTest::newRow("blank") << QByteArray("a b") << QByteArray("a+b");
    // Reserved form characters are escaped with lowercase hex: "=" to %3d, "&" to %26, "+" to %2b
    // and "/" to %2f.
    QTest::newRow("reserved") << QByteArray("a=b&c+d/e") << QByteArray("a%3db%26c%2bd%2fe");
    // Control characters and bytes above 0x7F are escaped one byte at a time, for example 0xE9 to
    // %e9, with no UTF-8 interpretation.
    QTest::newRow("control and high bytes") << QByteArray("\n\x01\xe9\xff") << QByteArray("%0a%01%e9%ff");
    // A payment block mixes every rule: the dashes stay, the blank becomes "+", and the newline,
    // "+", "/" and "=" become %0a, %2b, %2f and %3d.
    QTest::newRow("payment block") << QByteArray("-----BEGIN PKCS7-----\nMIIH+/=")
                                   << QByteArray("-----BEGIN+PKCS7-----%0aMIIH%2b%2f%3d");
}

void FeedbackTest::encodeFormValue()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, encoded);
    QCOMPARE(bytes(EncodeFormValue(text.toStdString())), encoded);
}

void FeedbackTest::mailAddressRules()
{
    // Unlike the form encoding, mail encoding escapes every byte, letters included, with uppercase
    // hex: "A" becomes %41.
    QCOMPARE(bytes(EncodeMailBytes("ABC")), QByteArray("%41%42%43"));
    // The UTF-8 "é" is the two bytes C3 A9, so it gives two escapes.
    QCOMPARE(bytes(EncodeMailBytes("a \xc3\xa9")), QByteArray("%61%20%C3%A9"));

    MailFields mail{"a@x.org;b@x.org", "", "ABC", "", ""};
    // Recipients go in unencoded, with their ";" kept. Each parameter is followed by "&", and
    // empty cc and body are left out.
    QCOMPARE(bytes(BuildMailAddress(mail)), QByteArray("mailto:a@x.org;b@x.org?subject=%41%42%43&"));
    mail.copyRecipients = "c@x.org";
    mail.body = "hi";
    // cc comes before subject and is copied as it stands, while the body is escaped byte by byte.
    QCOMPARE(bytes(BuildMailAddress(mail)),
             QByteArray("mailto:a@x.org;b@x.org?cc=c@x.org&subject=%41%42%43&body=%68%69&"));
    mail.attachment = "/tmp/r.txt";
    // The attachment goes last as file="path", quoted and unescaped.
    QVERIFY(BuildMailAddress(mail).ends_with("body=%68%69&file=\"/tmp/r.txt\"&"));
    // With every field empty, nothing follows the "?".
    QCOMPARE(bytes(BuildMailAddress(MailFields{})), QByteArray("mailto:?"));
}

void FeedbackTest::mailFieldsFollowRolesInTableOrder()
{
    // The last two numbers of each entry are roles. The first number sets the support page and the
    // second the donation page, with 1 meaning To, 2 meaning Cc and 0 meaning neither.
    const auto table = accounts({{"m", "m@x.org", "M", 1, 2},
                                 {"n", "n@x.org", "N", 2, 0},
                                 {"o", "o@x.org", "O", 1, 1},
                                 {"p", "p@x.org", "P", 0, 2}});
    const MailFields support = BuildMailFields(MailPage::Support, table, "Sequora", "1.2.6.14", "6");
    // Support To is m and o, whose first role is 1, in table order.
    QCOMPARE(bytes(support.recipients), QByteArray("m@x.org;o@x.org"));
    // n is the only entry whose first role is 2.
    QCOMPARE(bytes(support.copyRecipients), QByteArray("n@x.org"));
    // The subject puts two blanks around the program and version part.
    QCOMPARE(bytes(support.subject), QByteArray("Support request for:  Sequora v1.2.6.14  (Release 6)"));
    const MailFields donation = BuildMailFields(MailPage::Donation, table, "Sequora", "???", "???");
    // Donation To is o alone, the only entry whose second role is 1; m and p, with second role 2,
    // become Cc.
    QCOMPARE(bytes(donation.recipients), QByteArray("o@x.org"));
    QCOMPARE(bytes(donation.copyRecipients), QByteArray("m@x.org;p@x.org"));
    QCOMPARE(bytes(donation.subject), QByteArray("Donation request for:  Sequora v\?\?\?  (Release \?\?\?)"));

    // A single account that is To on both pages leaves the Cc list empty, so no cc parameter is
    // written.
    const MailFields alone =
        BuildMailFields(MailPage::Support, accounts({{"m", "m@x.org", "M", 1, 1}}), "S", "1", "2");
    QVERIFY(BuildMailAddress(alone).find("cc=") == std::string::npos);
}

void FeedbackTest::mailClientFile_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("file");
    // Only the program part of the handler command is kept, without its arguments or the %u
    // placeholder.
    QTest::newRow("plain") << QByteArray("/usr/bin/thunderbird -compose %u")
                           << QByteArray("/usr/bin/thunderbird");
    // A quoted program path keeps its blanks and loses its quotes.
    QTest::newRow("quoted with blanks")
        << QByteArray("\"/opt/Mail Client/mail\" --to %u") << QByteArray("/opt/Mail Client/mail");
    // A bare name found on PATH becomes its full path, here the fake xdg-mime in the test folder.
    QTest::newRow("found on PATH") << QByteArray("xdg-mime %u") << QByteArray("@/bin/xdg-mime");
    // A bare name that is not on PATH is returned as it stands.
    QTest::newRow("not on PATH") << QByteArray("no-such-mailer-for-sequora %u")
                                 << QByteArray("no-such-mailer-for-sequora");
    QTest::newRow("no mail client") << QByteArray() << QByteArray();
}

void FeedbackTest::mailClientFile()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, file);
    // "@" stands for the test's folder, whose bin folder is in front of PATH.
    QCOMPARE(bytes(MailClientFile(command.toStdString())), file.replace('@', m_folder.path().toUtf8()));
    // The note puts the name and version in brackets as "[name vversion]".
    QCOMPARE(bytes(MailClientNote("Error", "???")),
             QByteArray("Note: an e-mail will be generated using your default client [Error v???]"));
}

void FeedbackTest::autoPostPageCarriesDecodedEscapedFields()
{
    // The form is built with EncodeFormValue, so the blank, "+", quotes and angle brackets arrive
    // escaped.
    const std::string form =
        "cmd=" + EncodeFormValue("_s-xclick") + "&encrypted=" + EncodeFormValue("a+b \"<x>\"");
    const QByteArray page = bytes(BuildAutoPostPage("https://pay.example/cgi-bin/webscr", form));
    QVERIFY(page.contains("action=\"https://pay.example/cgi-bin/webscr\""));
    QVERIFY(page.contains("method=\"post\""));
    QVERIFY(page.contains("onload=\"document.forms[0].submit()\""));
    QVERIFY(page.contains("name=\"cmd\" value=\"_s-xclick\""));
    // The page shows the value decoded, with %2b back to "+" and "+" back to a blank, and then
    // HTML-escaped so it cannot end the attribute.
    QVERIFY(page.contains("name=\"encrypted\" value=\"a+b &quot;&lt;x&gt;&quot;\""));
}

void FeedbackTest::createEmailOpensAddressAndClosesOnSuccess()
{
    auto* window = static_cast<SupportWindow*>(CreateSupportWindow());
    // While one is open, CreateSupportWindow returns the same window.
    QCOMPARE(CreateSupportWindow(), window);
    window->show();
    QCOMPARE(window->windowTitle(), QStringLiteral("Support & Donation"));
    QCOMPARE(bytes(window->mailFields(MailPage::Support).recipients), QByteArray(SupportAddress));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("mailClientLabel"))->text(),
             QStringLiteral("Note: an e-mail will be generated using your default client [Error v???]"));

    // Tab 1 is the donation page: the subject checked below starts with %44%6F%6E, "Don" in mail
    // encoding.
    window->findChild<QTabWidget*>(QStringLiteral("pages"))->setCurrentIndex(1);
    window->findChild<QPushButton*>(QStringLiteral("createMailButton"))->click();
    QCOMPARE(m_opened.size(), std::size_t{1});
    QVERIFY(m_opened[0].starts_with(std::string("mailto:") + SupportAddress + "?subject=%44%6F%6E"));
    QVERIFY(m_sink.messages.empty());
    // QTRY_VERIFY polls while running the event loop, so a close or deletion posted as an event
    // can complete.
    QTRY_VERIFY(CurrentSupportWindow() == nullptr);
}

void FeedbackTest::failedLaunchIsReportedAndWindowStays()
{
    auto* window = static_cast<SupportWindow*>(CreateSupportWindow());
    window->show();
    // A launch that no program takes must raise message code 8, name the slot and source file as
    // its origin, and leave the window open and registered.
    m_openResult = LaunchResult::NoAssociation;
    window->onCreateMailClicked();
    QCOMPARE(m_sink.messages.size(), std::size_t{1});
    QCOMPARE(m_sink.messages[0].code, 8);
    QCOMPARE(bytes(m_sink.messages[0].origin),
             QByteArray("onCreateMailClicked (gui/tools/supportwindow.cpp)"));
    QVERIFY(window->isVisible());
    QCOMPARE(CurrentSupportWindow(), window);
}

void FeedbackTest::paymentButtonWritesAndOpensThePage()
{
    auto* window = static_cast<SupportWindow*>(CreateSupportWindow());
    window->show();
    // The button writes the auto-posting page to a file and passes that file's path to the
    // launcher, so the recorded target can be opened and read back.
    window->findChild<QToolButton*>(QStringLiteral("donateButton"))->click();
    QCOMPARE(m_opened.size(), std::size_t{1});
    QFile page(QString::fromStdString(m_opened[0]));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    QVERIFY(html.contains("/cgi-bin/webscr"));
    QVERIFY(html.contains("name=\"cmd\" value=\"_s-xclick\""));
    QVERIFY(html.contains("name=\"encrypted\" value=\"-----BEGIN PKCS7-----"));
    // Unlike a sent mail, a payment keeps the window open.
    QVERIFY(window->isVisible());
    QVERIFY(m_sink.messages.empty());
    m_openResult = LaunchResult::NoAssociation; // no browser takes the page
    window->findChild<QToolButton*>(QStringLiteral("donateButton"))->click();
    QCOMPARE(m_sink.messages.size(), std::size_t{1});
    QCOMPARE(m_sink.messages[0].code, 8);
    QCOMPARE(bytes(m_sink.messages[0].origin), QByteArray("openPaymentPage (gui/tools/supportwindow.cpp)"));
}

void FeedbackTest::mailGoesOutOnlyWhenTheMailProgramTakesIt_data()
{
    // Each row is the body of a fake xdg-open script and whether the window should close after a
    // mail attempt.
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("closes");
    QTest::newRow("taken") << QStringLiteral("exit 0") << true;
    QTest::newRow("no mail program") << QStringLiteral("exit 3") << false;
    // Ending on a signal counts as not taken, the same as a non-zero exit.
    QTest::newRow("opener crashes") << QStringLiteral("kill -SEGV $$") << false;
}

// The real launcher with an xdg-open of our own in front of PATH: only its end tells whether a
// mail program took the message.
void FeedbackTest::mailGoesOutOnlyWhenTheMailProgramTakesIt()
{
    QFETCH(QString, opener);
    QFETCH(bool, closes);
    // A separate folder of its own, removed when the test function returns.
    QTemporaryDir bin;
    QFile script(bin.filePath(QStringLiteral("xdg-open")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + opener.toUtf8() + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    // The recording launcher is kept so it can be put back right after the click.
    const auto fake = toolLaunchers().openDocument;
    toolLaunchers().openDocument = [](const std::string& target) { return OpenDocument(target); };

    // A QPointer because the window deletes itself when the mail goes out.
    QPointer<SupportWindow> window = static_cast<SupportWindow*>(CreateSupportWindow());
    window->show();
    window->onCreateMailClicked();
    // Restoring the launcher and PATH before the checks means a failing check, which returns
    // early, cannot leave the real launcher or the fake xdg-open in place for later tests.
    toolLaunchers().openDocument = fake;
    qputenv("PATH", path);
    if (closes) {
        QVERIFY(m_sink.messages.empty());
        QTRY_VERIFY(window.isNull());
    } else {
        QCOMPARE(m_sink.messages.size(), std::size_t{1});
        QCOMPARE(m_sink.messages[0].code, 8);
        // The message names the default e-mail client as the thing that did not take the mail.
        QVERIFY(bytes(m_sink.messages[0].text).contains("your default e-mail client"));
        QVERIFY(window->isVisible());
    }
}

void FeedbackTest::unsetMakerValuesLeaveTheirControlsOut()
{
    const MakerValues kept = Maker();
    // Empty maker values, with InitAccounts rebuilding the accounts from them, leave neither a
    // support address nor a payment block.
    Maker() = MakerValues{};
    InitAccounts();
    auto* window = static_cast<SupportWindow*>(CreateSupportWindow());
    window->show();
    auto* mail = window->findChild<QPushButton*>(QStringLiteral("createMailButton"));
    QVERIFY(!mail->isEnabled());
    QVERIFY(mail->toolTip().contains(QStringLiteral("No support address")));
    auto* donate = window->findChild<QToolButton*>(QStringLiteral("donateButton"));
    QVERIFY(!donate->isEnabled());
    QVERIFY(donate->toolTip().contains(QStringLiteral("No donation form")));
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("homePageLink"))->isHidden());
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("homePageCaption"))->isHidden());
    // With no home page set, the home page action opens nothing.
    window->onHomePageClicked();
    QVERIFY(m_opened.empty());
    // Restores the maker values and rebuilds the accounts so later tests see the support address
    // again.
    Maker() = kept;
    InitAccounts();
}

void FeedbackTest::cancelClosesTheWindowWithItsFrame()
{
    QMdiArea area;
    auto* window = static_cast<SupportWindow*>(CreateSupportWindow());
    // With delete-on-close off, closing does not delete the window itself. Only the frame, which
    // has delete-on-close, goes away and takes its child with it.
    window->setAttribute(Qt::WA_DeleteOnClose, false); // as the main window frames its children
    QPointer<QMdiSubWindow> frame = area.addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    frame->show();
    window->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    QTRY_VERIFY(frame.isNull()); // no empty frame left in the workspace
    // Deleting the frame deletes the window, which unregisters itself.
    QVERIFY(CurrentSupportWindow() == nullptr);
}

// The moc include is needed because the Q_OBJECT test class is declared in this source file.
QTEST_MAIN(FeedbackTest)
#include "feedback.moc"
