// The pages a results window opens with are the tables the batch command builds from the same
// parse: the same captions, cells, row order, grouping and group count on the Parsed Blast and
// the Statistics page, with the initial key selected in each page's sort-and-group list.

#include "core/grid/gridtable.h"
#include "core/grid/parsedgridbuilder.h"
#include "core/grid/resultsgrids.h"
#include "core/grid/sortandgroup.h"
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

namespace {

// A table built and ordered as the batch command does it, with the group count of its order.
struct OrderedTable
{
    std::unique_ptr<GridTable> table;
    std::size_t groups = 0;
    QString selectedItem;
};

OrderedTable ordered(std::unique_ptr<GridTable> table, std::string_view key, ExtraSortKeys extraKeys)
{
    const int column = InitialGroupColumn(*table, key);
    const QString item =
        QString::fromStdString(column > 0 ? table->caption(column) : std::string(NoGroupItem));
    const std::size_t groups = ApplyInitialOrder(*table, key, extraKeys, 7);
    return {std::move(table), groups, item};
}

// The parsed rows of a record as the batch command's builder makes them.
std::unique_ptr<GridTable> builtFromRecord(const ParseRecord& record, std::uint8_t regional)
{
    ParsedGridBuilder builder(1, regional);
    for (std::size_t i = 1; i < record.Rows.size(); ++i)
        builder.add(record.Rows[i]);
    return builder.finish();
}

} // namespace

class LoadedPagesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // Same captions, same cells in the same shown order, and rows grouped alike (the colours
    // themselves are drawn at random).
    static void comparePage(const GridPage& page, const OrderedTable& expected)
    {
        const GridTable& actual = *page.table();
        const GridTable& wanted = *expected.table;
        QCOMPARE(actual.columnCount(), wanted.columnCount());
        for (int c = 1; c < wanted.columnCount(); ++c)
            QCOMPARE(actual.caption(c), wanted.caption(c));
        QCOMPARE(actual.shownRowCount(), wanted.shownRowCount());
        for (std::size_t r = 0; r < wanted.shownRowCount(); ++r) {
            for (int c = 0; c < wanted.columnCount(); ++c)
                QCOMPARE(actual.displayText(actual.shownRow(r), c),
                         wanted.displayText(wanted.shownRow(r), c));
            if (r > 0) {
                const bool sameGroup =
                    actual.GroupColour(actual.shownRow(r)) == actual.GroupColour(actual.shownRow(r - 1));
                const bool wantedSame =
                    wanted.GroupColour(wanted.shownRow(r)) == wanted.GroupColour(wanted.shownRow(r - 1));
                QCOMPARE(sameGroup, wantedSame);
            }
        }
        QCOMPARE(page.sortGroupList()->currentText(), expected.selectedItem);
        QCOMPARE(page.groupsLabel()->text(),
                 QStringLiteral("Groups count:    ") + QString::number(expected.groups));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        test::InitTestTables(m_folder.path());
    }

    void pagesAreTheBatchTables_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("regional");
        QTest::addColumn<int>("repeats");
        QTest::newRow("blastn by query") << QStringLiteral("blastplus/blastn_multiquery.txt") << 0 << 1;
        QTest::newRow("blastp in report order")
            << QStringLiteral("blastplus/blastp_multiquery.txt") << 1 << 0;
        QTest::newRow("psiblast rounds") << QStringLiteral("blastplus/psiblast_3rounds.txt") << 1 << 1;
        // Older reports carry statistics per query and round: the Statistics page groups them.
        QTest::newRow("legacy multi-query") << QStringLiteral("legacy/cysprot.tblastn") << 0 << 1;
        QTest::newRow("legacy psi-blast") << QStringLiteral("legacy/psiblastreport.out") << 1 << 1;
    }

    void pagesAreTheBatchTables()
    {
        QFETCH(QString, report);
        QFETCH(int, regional);
        QFETCH(int, repeats);
        test::MessageRecorder messages;
        std::string file = std::string(SQ_TEST_DATA_DIR) + "/" + report.toStdString();
        if (report.startsWith(QStringLiteral("legacy/"))) {
            file = test::CopyCorpusReport(report, m_folder).toStdString();
            if (file.empty())
                QSKIP("the shared corpus is not there (SQ_SHARED_CORPUS_DIR)");
        }
        const auto r = static_cast<std::uint8_t>(regional);
        const auto q = static_cast<std::uint8_t>(repeats);
        ParseOptions options;
        options.cutoffIdentities = 60;
        options.cutoffPositives = 60;
        options.showRepeatedQueries = q == 1;
        options.regionalConversion = r == 1;
        auto record = std::make_shared<ParseRecord>();
        QVERIFY(ParseReport(file, options, *record));
        const OrderedTable parsed =
            ordered(builtFromRecord(*record, r), ParsedInitialKey(q), ParsedInitialSortKeys(q));
        const OrderedTable statistics = ordered(BuildStatisticsGrid(record->Report.Statistics, r),
                                                StatisticsInitialKey, StatisticsInitialSortKeys);
        QVERIFY(parsed.table->rowCount() > 1);
        QVERIFY(statistics.table->rowCount() > 0);

        LoadParsedTable(record);
        ResultsWindow* window = ResultsWindows().back().data();
        QVERIFY(messages.messages.empty());
        comparePage(*window->parsedPage(), parsed);
        comparePage(*window->statisticsPage(), statistics);
        window->close();
    }
};

QTEST_MAIN(LoadedPagesTest)
#include "loadedpages.moc"
