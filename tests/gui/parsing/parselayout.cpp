// The parse window as the user meets it: its controls shown whole from the top edge on, Enter
// as the "Parse" button, and a browse dialog whose "Any" type lists every file.

#include "gui/parsing/parsewindow.h"
#include "gui/results/resultstestsupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

using namespace sq;

class ParseLayoutTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

private slots:
    void initTestCase() { test::InitTestTables(m_folder.path()); }

    void everyControlIsShownWholeFromTheTop()
    {
        ParseWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.width() >= 400);
        for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
            QVERIFY2(box->height() >= box->sizeHint().height(), qPrintable(box->text()));
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
        }
        // No empty band above the first panel.
        int top = window.height();
        for (const QGroupBox* panel : window.findChildren<QGroupBox*>())
            top = std::min(top, panel->y());
        QVERIFY2(top <= 2 * window.style()->pixelMetric(QStyle::PM_LayoutTopMargin),
                 qPrintable(QString::number(top)));
        QVERIFY(window.parseButton()->geometry().bottom() < window.height());
    }

    void enterIsTheParseButton()
    {
        ParseWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.parseButton()->isDefault());
        QSignalSpy parse(window.parseButton(), &QPushButton::clicked);
        // An empty file name: "Parse" runs and does nothing.
        window.fileBox()->setFocus();
        QTest::keyClick(window.fileBox(), Qt::Key_Return);
        QCOMPARE(parse.count(), 1);
        QTest::keyClick(window.conditionBox(0), Qt::Key_Enter);
        QCOMPARE(parse.count(), 2);
    }

    void theAnyFileTypeListsNamesWithoutADot()
    {
        const QString filter = ParseWindow::BrowseFilter();
        const QStringList types = filter.split(QStringLiteral(";;"));
        QCOMPARE(types.size(), 4);
        QCOMPARE(types.at(2), QStringLiteral("XML files (*.xml)"));
        QVERIFY(types.at(3).startsWith(QStringLiteral("Any (")));
        const QString pattern = types.at(3).section(QLatin1Char('('), 1).chopped(1);
        const QRegularExpression any = QRegularExpression::fromWildcard(pattern);
        for (const QString& name :
             {QStringLiteral("results"), QStringLiteral("run.txt"), QStringLiteral("a.b.html")})
            QVERIFY2(any.match(name).hasMatch(), qPrintable(name));
    }
};

QTEST_MAIN(ParseLayoutTest)
#include "parselayout.moc"
