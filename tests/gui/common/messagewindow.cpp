// The message window: its caption, buttons and results per message kind, the collapsed and
// expanded heights of the details, and its slot in ErrorWindows.

#include "gui/common/messagewindow.h"
#include "core/base/messages.h"
#include "gui/common/errorwindows.h"
#include "gui/common/messagewindowsink.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace sq;

// How the test answers a message window: with its first button, with Cancel, or by closing it
// without a button.
enum class Answer
{
    FirstButton,
    Cancel,
    CloseBox
};
Q_DECLARE_METATYPE(Answer)

class MessageWindowTest final : public QObject
{
    Q_OBJECT

private:
    // Installed for the whole test case in initTestCase, so every ShowErrorMessage call opens a
    // MessageWindow.
    MessageWindowSink m_sink;

    // Runs the action on the next message window as soon as it shows.
    void onNextWindow(const std::function<void(MessageWindow*)>& action)
    {
        // ShowErrorMessage does not return until the window is answered, so the answer is given
        // from a timer that polls every 5 ms inside the window's wait.
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [timer, action] {
            // The newest slot in ErrorWindows belongs to the window just shown; a slot may already
            // be null once its window is gone.
            MessageWindow* window = ErrorWindows().isEmpty() ? nullptr : ErrorWindows().last().data();
            if (window && window->isVisible()) {
                // The timer is stopped before the action runs, so each message is answered only
                // once.
                timer->stop();
                timer->deleteLater();
                action(window);
            }
        });
        timer->start(5);
    }

private Q_SLOTS:
    void initTestCase() { SetMessageSink(&m_sink); }
    void cleanupTestCase() { SetMessageSink(nullptr); }

    void resultsPerCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("result");
        // For the overwrite question, closing the window counts as Cancel (2). For the error
        // below, closing counts as the first button (1).
        QTest::newRow("overwrite") << 11 << Answer::FirstButton << 1;
        QTest::newRow("overwrite cancelled") << 11 << Answer::Cancel << 2;
        QTest::newRow("overwrite window closed") << 11 << Answer::CloseBox << 2;
        QTest::newRow("error OK") << 3 << Answer::FirstButton << 1;
        QTest::newRow("error window closed") << 3 << Answer::CloseBox << 1;
    }

    void resultsPerCode()
    {
        QFETCH(int, code);
        QFETCH(Answer, answer);
        QFETCH(int, result);
        onNextWindow([answer](MessageWindow* window) {
            if (answer == Answer::FirstButton)
                window->firstButton()->click();
            else if (answer == Answer::Cancel)
                window->cancelButton()->click();
            else
                window->close();
        });
        QCOMPARE(ShowErrorMessage(code, "7", "test (Shell)", ""), result);
        // Waits because the window clears its slot only after it has closed.
        QTRY_VERIFY(ErrorWindows().last().isNull());
    }

    void aQuestionShowsTwoButtonsSideBySide()
    {
        QString caption;
        QString first;
        int firstX = 0;
        bool cancelShown = false;
        bool detailsShown = true;
        onNextWindow([&](MessageWindow* window) {
            caption = window->windowTitle();
            first = window->firstButton()->text();
            firstX = window->firstButton()->x();
            cancelShown = window->cancelButton()->isVisible();
            detailsShown = window->detailsButton()->isVisible();
            window->cancelButton()->click();
        });
        // A question shows "Open" at x 80 next to a visible Cancel, and has no details button even
        // though details text is given.
        QCOMPARE(ShowErrorMessage(37, "", "onParseClicked (gui/parsing/parsewindow.cpp)", "some details"), 2);
        QCOMPARE(caption, QStringLiteral("Question message"));
        QCOMPARE(first, QStringLiteral("Open"));
        QCOMPARE(firstX, 80);
        QVERIFY(cancelShown);
        QVERIFY(!detailsShown);
    }

    void errorDetailsOpenCollapsedAndToggle()
    {
        QList<int> heights;
        QString details;
        bool memoEnabled = true;
        onNextWindow([&](MessageWindow* window) {
            // Heights are recorded collapsed, expanded and collapsed again: 162, then double at
            // 324, then back to 162.
            heights << window->outerHeight();
            // The details box is disabled even while the details are shown.
            memoEnabled = window->detailsMemo()->isEnabled();
            window->detailsButton()->click();
            heights << window->outerHeight();
            details = window->detailsMemo()->toPlainText();
            window->detailsButton()->click();
            heights << window->outerHeight();
            window->firstButton()->click();
        });
        ShowErrorMessage(10, "SaveToCSV", "exportTable (gui/output/exportrun.cpp)",
                         "the \"file\", line\r\none\ntwo");
        QCOMPARE(heights, (QList<int>{162, 324, 162}));
        QVERIFY(!memoEnabled);
        // Double quotes become single quotes, the comma becomes a semicolon and "\r\n" becomes
        // "\n".
        QCOMPARE(details, QStringLiteral("the 'file'; line\none\ntwo"));
    }

    void anErrorWithoutDetailsHasNoDetailsButton()
    {
        bool detailsShown = true;
        QString caption;
        QString text;
        onNextWindow([&](MessageWindow* window) {
            detailsShown = window->detailsButton()->isVisible();
            caption = window->windowTitle();
            text = window->messageLabel()->text();
            window->firstButton()->click();
        });
        ShowErrorMessage(8, "your default browser.  (Error: #2)",
                         "openBlastPage (gui/mainwindow/mainwindowcommands.cpp)", "");
        QVERIFY(!detailsShown);
        QCOMPARE(caption, QStringLiteral("Error message"));
        // The shown text for this message is a fixed start followed by the argument passed in.
        QCOMPARE(text, QStringLiteral("Unable to locate your default browser.  (Error: #2)"));
    }

    void everyMessageTakesANewSlotThatItsWindowClears()
    {
        // Each message adds a slot that its window later sets to null instead of removing, so the
        // count grows by one.
        const qsizetype before = ErrorWindows().size();
        onNextWindow([](MessageWindow* window) { window->firstButton()->click(); });
        ShowErrorMessage(38, "", "OpenExportedFile (gui/output/exportrun.cpp)", "");
        QCOMPARE(ErrorWindows().size(), before + 1);
        QTRY_VERIFY(ErrorWindows().last().isNull());
    }
};

QTEST_MAIN(MessageWindowTest)
#include "messagewindow.moc"
