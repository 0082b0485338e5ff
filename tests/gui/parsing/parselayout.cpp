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

#include <algorithm>

using namespace sq;

// Shows a parse window and checks how it is laid out on screen: each check box gets at least its
// size hint, the topmost group box sits within two layout margins of the top edge, and the Parse
// button ends above the bottom edge. A second case presses Return in the file box and Enter in a
// condition box, and expects two clicks of the default button. A third splits the browse filter at
// ";;" and turns each type's bracketed wildcards into regular expressions, then tests sample file
// names against the first and last types.
class ParseLayoutTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

private slots:
    // The shared test tables are set up once under the temporary folder, before any window is
    // built.
    void initTestCase() { test::InitTestTables(m_folder.path()); }

    void everyControlIsShownWholeFromTheTop()
    {
        ParseWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.width() >= 400);
        for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
            // The box's own text is the failure message, so a clipped box is named in the output.
            QVERIFY2(box->height() >= box->sizeHint().height(), qPrintable(box->text()));
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
        }
        // No empty band above the first panel.
        int top = window.height();
        // top starts at the window height as an upper bound and ends as the smallest y of any
        // group box.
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
        // Return and Enter are different keys, and both must reach the default button: one from
        // the file edit, one from a condition check box.
        QTest::keyClick(window.fileBox(), Qt::Key_Return);
        QCOMPARE(parse.count(), 1);
        QTest::keyClick(window.conditionBox(0), Qt::Key_Enter);
        QCOMPARE(parse.count(), 2);
    }

    // The first type lists every report the parser reads; the last lists names without a dot too.
    void fileTypesListReportsFirstAndEveryFileLast()
    {
        const QStringList types = ParseWindow::BrowseFilter().split(QStringLiteral(";;"));
        QVERIFY(types.first().startsWith(QStringLiteral("BLAST reports (")));
        QVERIFY(types.contains(QStringLiteral("XML files (*.xml)")));
        QVERIFY(types.last().startsWith(QStringLiteral("All files (")));
        // matcher keeps the text after the first '(' minus its closing ')'. For example, "XML
        // files (*.xml)" gives "*.xml". It splits that text at spaces and returns a predicate that
        // is true when any of the wildcards matches.
        const auto matcher = [](const QString& type) {
            QList<QRegularExpression> patterns;
            for (const QString& pattern :
                 type.section(QLatin1Char('('), 1).chopped(1).split(QLatin1Char(' ')))
                patterns.append(QRegularExpression::fromWildcard(pattern));
            return [patterns](const QString& name) {
                return std::any_of(patterns.begin(), patterns.end(),
                                   [&name](const QRegularExpression& p) { return p.match(name).hasMatch(); });
            };
        };
        const auto report = matcher(types.first());
        for (const char* name :
             {"run.txt", "run.out", "run.bls", "run.blast", "run.blastn", "run.blastp", "run.blastx",
              "run.tblastn", "run.tblastx", "run.xml", "run.htm", "run.html"})
            QVERIFY2(report(QString::fromLatin1(name)), name);
        const auto any = matcher(types.last());
        // "results" has no dot, so it passes only if the last type carries a pattern such as "*"
        // rather than "*.*".
        for (const char* name : {"results", "run.txt", "a.b.html"})
            QVERIFY2(any(QString::fromLatin1(name)), name);
    }
};

QTEST_MAIN(ParseLayoutTest)
#include "parselayout.moc"
