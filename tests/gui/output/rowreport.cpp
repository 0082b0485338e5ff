// Row reports: the title rules, the numbering of windows of one title, bringing an open report
// to the front, the link address rule, and the report document's layout rules.

#include "gui/results/rowreport.h"
#include "core/grid/gridtable.h"
#include "gui/results/cellinteraction.h"
#include "gui/results/resultstestsupport.h"
#include "gui/results/rowreportwindow.h"

#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>

using namespace sq;

namespace {

// Builds the three-row table the tests share. Row 0 has an ampersand in its query and a note with
// both CRLF and LF breaks. Row 1 has a 150-character note and a 150-letter sequence, for the
// long-value rule. Row 2 is short.
std::unique_ptr<GridTable> reportTable()
{
    auto table = std::make_unique<GridTable>(
        std::vector<std::string>{"Query", "Subject", "Blast_ID", "Note", "Query Aligned Sequence"});
    const std::string longNote(150, 'n');
    const std::vector<std::vector<std::string>> rows{
        {"q1 & co", "s1", "12", "line one\r\nline two\nend", "MKV-LA"},
        {"q2", "s2", "13", longNote, std::string(150, 'A')},
        {"q3", "s3", "14", "x", "MK"}};
    for (const auto& row : rows)
        table->appendRow(std::span<const std::string>(row));
    return table;
}

// Fills a request for one row. The title is made by RowReportTitle from the same table, so row 0
// gets the "(12)" and quoted query and subject form. shownRow is one-based, so row 0 is shown as
// 1.
RowReportRequest requestFor(const GridTable& table, RowId row)
{
    RowReportRequest request;
    request.resultsCaption = QStringLiteral("Parsing generated on 10:00:00  (1 May 2026)");
    request.title = RowReportTitle(QStringLiteral("Parsed Blast"), table, row);
    // The row number doubles as the key that tells two windows of one title apart. A differing key
    // is what gives a second window.
    request.rowKey = QString::number(row);
    request.table = &table;
    request.tabCaption = QStringLiteral("Parsed Blast");
    request.row = row;
    request.shownRow = static_cast<int>(row) + 1;
    request.keyFields = {QString(), QStringLiteral("Query"), QStringLiteral("Subject"), QString()};
    return request;
}

// Splits on '\n' only, so each paragraph of the report becomes one list entry and an empty
// paragraph becomes an empty string.
QStringList lines(const QTextEdit* box)
{
    return box->toPlainText().split(QLatin1Char('\n'));
}

} // namespace

class RowReportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Static so the folder lives for the whole run after InitTestTables has been given its
        // path.
        static QTemporaryDir folder;
        test::InitTestTables(folder.path());
    }

    // Names up to 25 characters are quoted whole. At 26 only the first 25 are kept and "..." goes
    // inside the closing quote.
    void quotedName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("short") << QStringLiteral("abc") << QStringLiteral("\"abc\"");
        QTest::newRow("exactly 25") << QString(25, QLatin1Char('a'))
                                    << QLatin1Char('"') + QString(25, QLatin1Char('a')) + QLatin1Char('"');
        QTest::newRow("26 is cut") << QString(26, QLatin1Char('a'))
                                   << QLatin1Char('"') + QString(25, QLatin1Char('a')) +
                                          QStringLiteral("...\"");
    }

    void quotedName()
    {
        QFETCH(QString, name);
        QFETCH(QString, quoted);
        QCOMPARE(QuotedReportName(name), quoted);
    }

    // The Parsed Blast title puts Blast_ID in parentheses, then the quoted query "VS" the quoted
    // subject. A table with only Query and Stat_ID gives just the quoted query. ReportTitle turns
    // "&" into "-".
    void titlesOfBothPages()
    {
        auto table = reportTable();
        QCOMPARE(RowReportTitle(QStringLiteral("Parsed Blast"), *table, 0),
                 QStringLiteral("Parsed Blast Report for (12):  \"q1 & co\"   VS   \"s1\""));
        GridTable statistics(std::vector<std::string>{"Query", "Iteration", "Stat_ID"});
        statistics.appendRow(std::vector<std::string>{"q9", "2", "7"});
        QCOMPARE(RowReportTitle(QStringLiteral("Statistics"), statistics, 0),
                 QStringLiteral("Statistics Report for (7):  \"q9\""));
        QCOMPARE(ReportTitle(QStringLiteral("a & b")), QStringLiteral("a - b"));
    }

    // Cases: the address ends before " ;"; text before "www" is dropped; the protocol is matched
    // in any case; with neither http nor www, the whole text comes back.
    void linkAddress_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("address");
        QTest::newRow("address blank semicolon")
            << QStringLiteral("http://x.org ;") << QStringLiteral("http://x.org");
        QTest::newRow("text before www")
            << QStringLiteral("see www.ncbi.nlm.nih.gov") << QStringLiteral("www.ncbi.nlm.nih.gov");
        QTest::newRow("upper-case protocol")
            << QStringLiteral("go HTTP://A.B/c") << QStringLiteral("HTTP://A.B/c");
        QTest::newRow("neither: whole text")
            << QStringLiteral("ftp://a.b/f") << QStringLiteral("ftp://a.b/f");
    }

    void linkAddress()
    {
        QFETCH(QString, link);
        QFETCH(QString, address);
        QCOMPARE(LinkAddress(link), address);
    }

    void windowsOfOneTitleAreNumbered()
    {
        const QString title = QStringLiteral("T");
        std::vector<OpenReportInfo> open;
        // Starts at -1 so the last check shows that NextReportNumber wrote the index.
        int existing = -1;
        QCOMPARE(NextReportNumber(open, title, QStringLiteral("a"), &existing), 1);
        open.push_back({title, QStringLiteral("a"), 1});
        QCOMPARE(NextReportNumber(open, title, QStringLiteral("b"), &existing), 2);
        open.push_back({title + QStringLiteral("  #2"), QStringLiteral("b"), 2});
        // Its title only begins with "T", so it does not count. The next number is 3, not 4.
        open.push_back({QStringLiteral("T other"), QStringLiteral("z"), 1});
        QCOMPARE(NextReportNumber(open, title, QStringLiteral("c"), &existing), 3);
        // Key "a" is already open under this title. The result 0 means reuse, and existing
        // receives 0, the index of that entry in open.
        QCOMPARE(NextReportNumber(open, title, QStringLiteral("a"), &existing), 0);
        QCOMPARE(existing, 0);
    }

    void openRowReportReusesOpenWindow()
    {
        auto table = reportTable();
        RowReportRequest first = requestFor(*table, 0);
        // The "&" is written in so the window title shows it replaced by "-".
        first.title = QStringLiteral("Same & title");
        RowReportWindow* one = OpenRowReport(first);
        RowReportRequest second = first;
        second.rowKey = QStringLiteral("other row");
        RowReportWindow* two = OpenRowReport(second);
        QCOMPARE(one->windowTitle(), QStringLiteral("Same - title"));
        QCOMPARE(two->windowTitle(), QStringLiteral("Same - title  #2"));
        one->showMinimized();
        // Counted after both windows exist, so reopening must not add an entry.
        const std::size_t count = ReportWindows().size();
        QCOMPARE(OpenRowReport(first), one);
        QCOMPARE(ReportWindows().size(), count);
        // QTRY keeps processing events until the restore from minimized shows or the timeout
        // passes.
        QTRY_VERIFY(!one->isMinimized());
        const int slot = two->slot();
        QVERIFY(two->close());
        // The entry at the closed window's slot must read null, while the vector keeps its size.
        QTRY_VERIFY(ReportWindows()[static_cast<std::size_t>(slot)].isNull());
        one->close();
    }

    void documentLayout()
    {
        auto table = reportTable();
        // Slot -1 makes a window outside the open-report list, used here only to read its
        // document.
        RowReportWindow report(-1, requestFor(*table, 0));
        const QStringList text = lines(report.document());
        QCOMPARE(text.value(0), QStringLiteral("Parsed Blast Report"));
        // "q1 & co" appears in exactly one line. The heading carries no query, and the ampersand
        // stays as it is in the body.
        QCOMPARE(text.count(QStringLiteral(" Query: \tq1 & co")), 1);
        QCOMPARE(text.filter(QStringLiteral("q1 & co")).size(), 1);
        // Both the CRLF and the LF break in the note become single spaces.
        QVERIFY(text.contains(QStringLiteral("\tNote: \tline one line two end")));
        QVERIFY(!text.filter(QStringLiteral("Program:")).size());
        // Finds the block by the character offset of the sequence. It must be a paragraph of its
        // own, set in Courier New on either the block or its first fragment.
        const QTextBlock sequence = report.document()->document()->findBlock(
            static_cast<int>(report.document()->toPlainText().indexOf(QStringLiteral("MKV-LA"))));
        QCOMPARE(sequence.text(), QStringLiteral("MKV-LA"));
        QVERIFY(sequence.charFormat().fontFamilies().toStringList().contains(QStringLiteral("Courier New")) ||
                sequence.begin().fragment().charFormat().fontFamilies().toStringList().contains(
                    QStringLiteral("Courier New")));
    }

    void longValuesAreFollowedByEmptyLines()
    {
        auto table = reportTable();
        RowReportWindow report(-1, requestFor(*table, 1));
        const QStringList text = lines(report.document());
        // indexOf gives -1 when absent, so "> 0" also proves the line was found below the heading.
        const qsizetype note = text.indexOf(QStringLiteral("\tNote: \t") + QString(150, QLatin1Char('n')));
        QVERIFY(note > 0);
        // A 150-character note is followed by one empty line.
        QCOMPARE(text.value(note + 1), QString());
        const qsizetype sequence = text.indexOf(QString(150, QLatin1Char('A')));
        QVERIFY(sequence > 0);
        // The long sequence is followed by two empty lines, and these are the last lines of the
        // document.
        QCOMPARE(text.value(sequence + 1), QString());
        QCOMPARE(text.value(sequence + 2), QString());
        QCOMPARE(text.size(), sequence + 3);
    }
};

QTEST_MAIN(RowReportTest)
#include "rowreport.moc"
