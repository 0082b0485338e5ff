// The Parsed Blast table built while the parse runs (the rows handed to the table builder as
// they come) is the table built from the whole record afterwards, and the results window shows
// it in the same way.

#include "core/grid/gridtable.h"
#include "core/parser/parsedriver.h"
#include "core/parser/records.h"
#include "gui/results/gridpage.h"
#include "gui/results/resultstestsupport.h"
#include "gui/results/resultswindow.h"
#include "gui/results/resultswindows.h"
#include "gui/results/tableloader.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

using namespace sq;

// Parses the same test report twice with one set of options: once with a ParsedTableBuilder fed
// during the parse, once without. Each run opens its own results window through LoadParsedTable.
// compareTables then requires equal captions, row counts, shown-row order and cell texts, leaving
// column 0 out. The test also compares the two windows' sort choice, labels, statistics rows and
// record size. Two data rows vary regional conversion and repeated queries.
class StreamedTableTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // Parses the report (through the table builder when streamed) and opens its results window.
    static ResultsWindow* load(const std::string& report, std::uint8_t regional, std::uint8_t repeats,
                               bool streamed)
    {
        ParseOptions options;
        // Both cut-offs are 60 in every run, so the whole and streamed parses filter the same
        // rows; the two flags come in as 0 or 1.
        options.cutoffIdentities = 60;
        options.cutoffPositives = 60;
        options.showRepeatedQueries = repeats == 1;
        options.regionalConversion = regional == 1;
        // The builder is set up from the same options the parse uses.
        ParsedTableBuilder builder(options.extractAccessions, options.regionalConversion);
        auto record = std::make_shared<ParseRecord>();
        // Only the streamed run passes the builder; a failed parse returns null.
        if (!ParseReport(report, options, *record, {}, nullptr, streamed ? &builder : nullptr))
            return nullptr;
        // finish() hands over the streamed table; the whole run passes null and leaves the table
        // to be built from the record.
        LoadParsedTable(record, streamed ? builder.finish() : nullptr);
        return ResultsWindows().back().data();
    }

    static void compareTables(const GridTable& expected, const GridTable& actual)
    {
        QCOMPARE(actual.columnCount(), expected.columnCount());
        for (int c = 1; c < expected.columnCount(); ++c)
            QCOMPARE(actual.caption(c), expected.caption(c));
        QCOMPARE(actual.rowCount(), expected.rowCount());
        QCOMPARE(actual.shownRowCount(), expected.shownRowCount());
        for (std::size_t r = 0; r < expected.shownRowCount(); ++r) {
            // Each shown row must map to the same underlying row in both tables, so order has to
            // agree as well as the texts.
            QCOMPARE(actual.shownRow(r), expected.shownRow(r));
            for (int c = 1; c < expected.columnCount(); ++c)
                QCOMPARE(actual.cellText(actual.shownRow(r), c), expected.cellText(expected.shownRow(r), c));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        test::InitTestTables(m_folder.path());
    }

    void streamedTableEqualsRecordTable_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("regional");
        QTest::addColumn<int>("repeats");
        // The first row has no regional conversion and shows repeats; the second converts and
        // hides them.
        QTest::newRow("blastn") << QStringLiteral("blastn_multiquery.txt") << 0 << 1;
        QTest::newRow("blastp") << QStringLiteral("blastp_multiquery.txt") << 1 << 0;
    }

    void streamedTableEqualsRecordTable()
    {
        QFETCH(QString, report);
        QFETCH(int, regional);
        QFETCH(int, repeats);
        test::MessageRecorder messages;
        const std::string file = std::string(SQ_TEST_DATA_DIR) + "/blastplus/" + report.toStdString();
        const auto r = static_cast<std::uint8_t>(regional);
        const auto q = static_cast<std::uint8_t>(repeats);
        ResultsWindow* whole = load(file, r, q, false);
        QVERIFY(whole != nullptr);
        ResultsWindow* streamed = load(file, r, q, true);
        QVERIFY(streamed != nullptr);
        QVERIFY(messages.messages.empty());
        // More than one row, so the comparison of row order means something.
        QVERIFY(whole->parsedPage()->table()->rowCount() > 1);
        compareTables(*whole->parsedPage()->table(), *streamed->parsedPage()->table());

        GridPage* a = whole->parsedPage();
        GridPage* b = streamed->parsedPage();
        QCOMPARE(b->sortGroupList()->currentText(), a->sortGroupList()->currentText());
        QCOMPARE(b->groupsLabel()->text(), a->groupsLabel()->text());
        QCOMPARE(b->selectedLabel()->text(), a->selectedLabel()->text());
        QCOMPARE(streamed->statisticsPage()->table()->rowCount(),
                 whole->statisticsPage()->table()->rowCount());
        QCOMPARE(streamed->parseRecord()->Rows.size(), std::size_t{2});
        whole->close();
        streamed->close();
    }
};

QTEST_MAIN(StreamedTableTest)
#include "streamedtable.moc"
