// The parse window: its edits and track bars, the options it hands to the parser, and the road
// from "Parse" to a results window (columns, counters, filter, row report, closing).

#include "gui/parsing/parsewindow.h"
#include "core/grid/gridtable.h"
#include "core/parser/records.h"
#include "core/platform/settingsstore.h"
#include "gui/parsing/checkeditvalue.h"
#include "gui/results/gridmodel.h"
#include "gui/results/gridpage.h"
#include "gui/results/gridview.h"
#include "gui/results/resultstestsupport.h"
#include "gui/results/resultswindow.h"
#include "gui/results/resultswindows.h"
#include "gui/results/rowreport.h"
#include "gui/results/rowreportwindow.h"
#include "gui/results/tableloader.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using namespace sq;

// Drives a parse window without showing it, by calling its slots directly, and follows what comes
// out. That covers edit values clamped by CheckEditValue, the ParseOptions read from the controls,
// results windows appended to ResultsWindows(), messages caught by test::MessageRecorder, and CSV
// files written beside the report. Corpus reports are first copied into the temporary folder, so
// CSV output and the stale-file cases stay inside it. Each test gets a fresh in-memory settings
// store in init, which cleanup unregisters. Most tests close the results windows they open; the
// filter test also checks what closing does to the shared parse record.
class ParseWindowTest : public QObject
{
    Q_OBJECT

private:
    // Holds the report copies and the CSV files written beside them for the whole run.
    QTemporaryDir m_folder;
    // Owned here and registered through SetSettingsStore; cleanup unregisters it before the next
    // init replaces it.
    std::unique_ptr<MemorySettingsStore> m_settings;

    // Parses a corpus report from a fresh parse window and returns the new results window.
    ResultsWindow* parseCorpusReport(const QString& report, bool noRepeats = false)
    {
        // The copy lands in m_folder, so CSV files written next to it stay out of the corpus. An
        // empty path means the corpus report could not be copied.
        const QString copy = test::CopyCorpusReport(report, m_folder);
        if (copy.isEmpty())
            return nullptr;
        // Counting windows before and after tells whether this parse opened exactly one; the new
        // window is then the last entry.
        const std::size_t before = ResultsWindows().size();
        ParseWindow window;
        window.fileBox()->setText(copy);
        window.repeatedQueriesBox()->setChecked(noRepeats);
        // The slot is called directly, so the window never needs to be shown.
        window.onParseClicked();
        if (ResultsWindows().size() != before + 1)
            return nullptr;
        return ResultsWindows().back().data();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        test::InitTestTables(m_folder.path());
    }

    // Every test starts from the parse window's defaults, not from the choices of the one before.
    void init()
    {
        m_settings = std::make_unique<MemorySettingsStore>();
        SetSettingsStore(m_settings.get());
    }

    void cleanup() { SetSettingsStore(nullptr); }

    void checkEditValue_data()
    {
        // Each row fixes the decimal separator the tables are set up with, the typed text, and
        // what CheckEditValue leaves in the edit with a maximum of 100.
        QTest::addColumn<char>("decimalSeparator");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("above the maximum") << '.' << QStringLiteral("150") << QStringLiteral("100");
        QTest::newRow("no number") << '.' << QStringLiteral("abc") << QStringLiteral("0");
        QTest::newRow("empty stays empty") << '.' << QString() << QString();
        QTest::newRow("within range") << '.' << QStringLiteral("42") << QStringLiteral("42");
        // With ',' as separator, "55.5" becomes "55,5": the value lies within 0..100, so only its
        // separator changes.
        QTest::newRow("swapped separator") << ',' << QStringLiteral("55.5") << QStringLiteral("55,5");
    }

    void checkEditValue()
    {
        QFETCH(char, decimalSeparator);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The tables are rebuilt with the row's separator, then reset to the default so later
        // tests see the usual one.
        test::InitTestTables(m_folder.path(), decimalSeparator);
        QLineEdit edit;
        edit.setText(typed);
        CheckEditValue(&edit, 100);
        QCOMPARE(edit.text(), shown);
        test::InitTestTables(m_folder.path());
    }

    void editsAndTrackBarsFollowEachOther()
    {
        ParseWindow window;
        window.identitiesEdit()->setText(QStringLiteral("150"));
        // The key-release handler clamps 150 to 100 and moves the track bar along with it.
        window.onIdentitiesKeyReleased();
        QCOMPARE(window.identitiesEdit()->text(), QStringLiteral("100"));
        QCOMPARE(window.identitiesTrackBar()->value(), 100);

        window.identitiesEdit()->clear();
        // Moving the bar while the edit is empty leaves the edit empty; only losing focus writes
        // the bar's 30 back into it.
        window.identitiesTrackBar()->setValue(30);
        QCOMPARE(window.identitiesEdit()->text(), QString());
        window.onIdentitiesFocusLost();
        QCOMPARE(window.identitiesEdit()->text(), QStringLiteral("30"));

        window.positivesEdit()->setText(QStringLiteral("abc"));
        // Text with no number is read as 0, both in the edit and on the bar.
        window.onPositivesKeyReleased();
        QCOMPARE(window.positivesEdit()->text(), QStringLiteral("0"));
        QCOMPARE(window.positivesTrackBar()->value(), 0);
    }

    void optionsFollowTheControls()
    {
        ParseWindow window;
        ParseOptions parse = window.options();
        // Defaults: all four condition boxes are checked, which gives the letters "LIEF". There is
        // no CSV mode, repeated queries are shown, and the separator buttons stay disabled until
        // multi-CSV is on.
        QCOMPARE(parse.conditions, std::string("LIEF"));
        QVERIFY(parse.csvMode == CsvMode::None);
        QVERIFY(parse.showRepeatedQueries);
        QVERIFY(!window.commaButton()->isEnabled());

        for (int letter = 0; letter < 4; ++letter)
            window.conditionBox(letter)->setChecked(false);
        // Clicking multi-CSV as a user would enables both separator buttons.
        window.multiCsvBox()->click();
        QVERIFY(window.commaButton()->isEnabled() && window.semicolonButton()->isEnabled());
        window.semicolonButton()->setChecked(true);
        // The box works inverted: checked means showRepeatedQueries is false, and
        // parseCorpusReport's noRepeats uses it the same way.
        window.repeatedQueriesBox()->setChecked(true);
        // The identities cut-off keeps only the whole part, so "72.9" becomes 72.
        window.identitiesEdit()->setText(QStringLiteral("72.9"));
        parse = window.options();
        QCOMPARE(parse.conditions, std::string());
        QVERIFY(parse.csvMode == CsvMode::Semicolon);
        QVERIFY(!parse.showRepeatedQueries);
        QCOMPARE(parse.cutoffIdentities, std::uint8_t{72});
    }

    void emptyFileNameDoesNothing()
    {
        test::MessageRecorder messages;
        const std::size_t before = ResultsWindows().size();
        ParseWindow window;
        // With an empty file name no message may be raised, no window opened, and the window must
        // not stay busy.
        window.onParseClicked();
        QCOMPARE(ResultsWindows().size(), before);
        QVERIFY(messages.messages.empty());
        QVERIFY(!window.isBusy());
    }

    void parseOpensResultsWindow()
    {
        test::MessageRecorder messages;
        ResultsWindow* results = parseCorpusReport(QStringLiteral("blastplus/blastp_multiquery.txt"));
        // A null result is skipped only when the corpus report cannot be found. Otherwise it
        // fails, with the first recorded message as its text.
        if (results == nullptr &&
            test::CorpusReport(QStringLiteral("blastplus/blastp_multiquery.txt")).isEmpty())
            QSKIP("the shared corpus is not there (SQ_SHARED_CORPUS_DIR)");
        QVERIFY2(results != nullptr, messages.messages.empty() ? "" : messages.messages[0].text.c_str());
        // The tester checks the grid model's consistency for as long as it lives, which is the
        // rest of this test.
        QAbstractItemModelTester tester(results->parsedPage()->model());
        QVERIFY(!results->isBusy());

        GridTable* table = results->parsedPage()->table();
        QVERIFY(table->rowCount() > 0);
        // findColumn gives -1 for an absent column; "> 0" also rules out column 0 for these
        // captions.
        QVERIFY(table->findColumn("Query") > 0 && table->findColumn("Subject") > 0);
        QVERIFY(table->findColumn("Query Accnum") > 0);
        QVERIFY(table->findColumn("Blast_ID") > 0);
        // This report yields no Frame or Strand column; the reports parsed further down do.
        QCOMPARE(table->findColumn("Frame"), -1);
        QCOMPARE(table->findColumn("Strand"), -1);
        QCOMPARE(results->parsedPage()->selectedLabel()->text(),
                 QStringLiteral("Selected:    0 / ") + QString::number(table->rowCount()));
        QCOMPARE(results->parsedPage()->sortGroupList()->currentText(), QStringLiteral("Query"));
        QVERIFY(results->parsedPage()->groupsLabel()->text().startsWith(QStringLiteral("Groups count:    ")));
        QVERIFY(results->statisticsPage()->table()->rowCount() > 0);
        QCOMPARE(results->pages()->currentWidget(), results->parsedPage());
        QCOMPARE(results->parseRecord()->Rows.size(), std::size_t{2});
        results->close();
    }

    // A cut-off report: the truncation message, then the question; "Parse" reads the complete
    // HSPs and the Summary page marks the report, Cancel reads nothing.
    void cutOffReportIsOfferedAndMarked()
    {
        const QString report = QStringLiteral("blastplus/blastn_multiquery_truncated.txt");
        if (test::CorpusReport(report).isEmpty())
            QSKIP("the shared corpus is not there (SQ_SHARED_CORPUS_DIR)");
        // Each pass records the same two messages, code 7 then code 40. Only answer 1, which takes
        // the "Parse" path, yields a results window.
        for (const int answer : {2, 1}) {
            test::MessageRecorder messages(answer);
            ResultsWindow* results = parseCorpusReport(report);
            QCOMPARE(messages.messages.size(), std::size_t{2});
            QCOMPARE(messages.messages[0].code, 7);
            QCOMPARE(messages.messages[1].code, 40);
            QCOMPARE(messages.messages[1].firstButton, std::string("Parse"));
            QCOMPARE(results != nullptr, answer == 1);
            if (results == nullptr)
                continue;
            QVERIFY(results->parsedPage()->table()->rowCount() > 0);
            // The Summary text marks the report's file name with "(cut off)".
            QVERIFY(results->summaryBox()->toPlainText().contains(QStringLiteral(".txt (cut off)")));
            results->close();
        }
    }

    void filterUnfilterReportAndClose()
    {
        test::MessageRecorder messages;
        ResultsWindow* results = parseCorpusReport(QStringLiteral("blastplus/blastp_multiquery.txt"));
        if (results == nullptr)
            QSKIP("the shared corpus is not there (SQ_SHARED_CORPUS_DIR)");
        GridPage* page = results->parsedPage();
        GridTable* table = page->table();
        const std::size_t all = table->rowCount();

        page->filterColumnList()->setCurrentText(QStringLiteral("Blast_ID"));
        // The handler is called by hand after the list text is set, so Blast_ID is the filter
        // column before the condition is typed.
        page->onFilterColumnChanged();
        page->conditionBox()->setText(QStringLiteral("<3"));
        // Return in the condition box applies the filter: "<3" leaves 2 rows shown, the label
        // gains "(Filtered)", and grouping is disabled.
        QTest::keyClick(page->conditionBox(), Qt::Key_Return);
        QVERIFY(page->applyFilterBox()->isChecked());
        QCOMPARE(table->shownRowCount(), std::size_t{2});
        QCOMPARE(page->selectedLabel()->text(), QStringLiteral("Selected:    0 / 2  (Filtered)"));
        QVERIFY(!page->sortGroupList()->isEnabled());

        // Editing the condition text alone unchecks the apply box and shows every row again.
        page->conditionBox()->setText(QStringLiteral("<4"));
        QVERIFY(!page->applyFilterBox()->isChecked());
        QCOMPARE(table->shownRowCount(), all);

        results->show();
        results->activateWindow();
        // Activation is awaited before the double click, which must then add exactly one row
        // report window.
        QTRY_VERIFY(results->isActiveResultsWindow());
        const std::size_t reportsBefore = ReportWindows().size();
        ResultsGrid* grid = page->grid();
        const QModelIndex cell = grid->model()->index(0, 1);
        // The signal is emitted directly for row 0, column 1, so no mouse position is needed.
        emit grid->doubleClicked(cell);
        QCOMPARE(ReportWindows().size(), reportsBefore + 1);
        RowReportWindow* report = ReportWindows().back().data();
        QVERIFY(report->windowTitle().startsWith(QStringLiteral("Parsed Blast Report for (")));
        QVERIFY(report->windowTitle().contains(QStringLiteral("   VS   ")));

        // The record is held here so it can still be inspected after the window is gone.
        const std::shared_ptr<ParseRecord> record = results->parseRecord();
        QVERIFY(record != nullptr);
        const int slot = results->slot();
        // The QPointer turns null once the window is deleted, which happens after close() returns,
        // hence QTRY_VERIFY.
        QPointer<ResultsWindow> guard(results);
        QVERIFY(results->close());
        QTRY_VERIFY(guard.isNull());
        // Closing empties the shared record (ParseState -1, no rows) even while this reference is
        // alive, and clears the window's slot in ResultsWindows().
        QCOMPARE(record->ParseState, -1);
        QVERIFY(record->Rows.empty());
        QVERIFY(ResultsWindows()[static_cast<std::size_t>(slot)].isNull());
        // The row report window outlives its results window and is closed on its own.
        QVERIFY(report->close());
    }

    void htmlReportIsConvertedAndTemporaryFileRemoved()
    {
        test::MessageRecorder messages;
        ResultsWindow* results = parseCorpusReport(QStringLiteral("blastplus/blastp.html"));
        if (results == nullptr && test::CorpusReport(QStringLiteral("blastplus/blastp.html")).isEmpty())
            QSKIP("the shared corpus is not there (SQ_SHARED_CORPUS_DIR)");
        QVERIFY(results != nullptr);
        QVERIFY(results->parsedPage()->table()->rowCount() > 0);
        // The HTML report is read through a copy in the temporary folder, and that folder must
        // hold no files once the parse is over.
        const QDir temporary(QString::fromStdString(TempFolderPath()));
        QCOMPARE(temporary.entryList(QDir::Files).size(), 0);
        results->close();
    }

    void multiCsvModeAsksAndOpensNoWindow()
    {
        // Answer 2 declines the question that follows the CSV output, so no folder is opened.
        test::MessageRecorder messages(2);
        const QString copy =
            test::CopyCorpusReport(QStringLiteral("blastplus/blastp_multiquery.txt"), m_folder);
        if (copy.isEmpty())
            QSKIP("the shared corpus is not there (SQ_SHARED_CORPUS_DIR)");
        const std::size_t before = ResultsWindows().size();
        ParseWindow window;
        window.fileBox()->setText(copy);
        window.multiCsvBox()->click();
        window.onParseClicked();
        // Multi-CSV mode writes "<report>-parsed-1.csv" beside the report and opens no results
        // window; afterwards the progress bar is back at 0 and the window is idle.
        QCOMPARE(ResultsWindows().size(), before);
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].code, 37);
        QCOMPARE(messages.messages[0].origin, std::string("onParseClicked (gui/parsing/parsewindow.cpp)"));
        QVERIFY(QFile::exists(copy + QStringLiteral("-parsed-1.csv")));
        QCOMPARE(window.progressBar()->value(), 0);
        QVERIFY(!window.isBusy());
    }

    // The text copy lives in the temporary folder, which is emptied at every start: the CSV
    // files of an HTML report go beside the report, named after it.
    void htmlReportCsvFilesLieBesideTheReport()
    {
        const QString copy = test::CopyCorpusReport(QStringLiteral("blastplus/blastp.html"), m_folder);
        if (copy.isEmpty())
            QSKIP("the shared corpus is not there (SQ_SHARED_CORPUS_DIR)");
        test::MessageRecorder messages(2);
        ParseWindow window;
        window.fileBox()->setText(copy);
        window.multiCsvBox()->click();
        window.onParseClicked();
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].code, 37);
        QVERIFY(QFile::exists(copy + QStringLiteral("-parsed-1.csv")));
        const QDir temporary(QString::fromStdString(TempFolderPath()));
        QCOMPARE(temporary.entryList(QDir::Files).size(), 0);
    }

    // CSV files of an earlier parse of the report are one set: asked about once, kept on
    // "Cancel" (nothing is parsed), all removed on "Replace".
    void earlierCsvFilesAreReplacedAsOneSet()
    {
        const QString copy = test::CopyCorpusReport(QStringLiteral("blastplus/tblastx.txt"), m_folder);
        if (copy.isEmpty())
            QSKIP("the shared corpus is not there (SQ_SHARED_CORPUS_DIR)");
        // Two files from an earlier run. This parse does not rewrite number 5, so whether it still
        // exists after each pass shows whether the old set was removed.
        const QString stale = copy + QStringLiteral("-parsed-5.csv");
        for (const QString& name : {stale, copy + QStringLiteral("-parsed-1.csv")}) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\"old\"\r\n");
        }
        ParseWindow window;
        window.fileBox()->setText(copy);
        window.multiCsvBox()->click();
        // Answer 2 (Cancel) comes first and keeps both old files; answer 1 (Replace) then removes
        // the whole set and parses.
        for (const int answer : {2, 1}) {
            test::MessageRecorder messages(answer);
            window.onParseClicked();
            QVERIFY(!messages.messages.empty());
            QCOMPARE(messages.messages[0].code, 39);
            QCOMPARE(messages.messages[0].firstButton, std::string("Replace"));
            // After "Replace" the parse runs and offers to open the folder (question 37); what
            // the desktop then does with the folder depends on the machine.
            if (answer == 1) {
                QVERIFY(messages.messages.size() >= 2);
                QCOMPARE(messages.messages[1].code, 37);
            } else {
                QCOMPARE(messages.messages.size(), std::size_t{1});
            }
            QCOMPARE(QFile::exists(stale), answer == 2);
        }
        // -parsed-1.csv now holds the new output, which begins with the "Query" caption instead of
        // the "old" line.
        QFile first(copy + QStringLiteral("-parsed-1.csv"));
        QVERIFY(first.open(QIODevice::ReadOnly));
        QVERIFY(first.readAll().startsWith("\"Query\""));
    }

    void recordWithoutRowsGivesEmptyGrid()
    {
        // A record built by hand and loaded without parsing: one empty row entry and one
        // statistics entry with two matrix lines.
        auto record = std::make_shared<ParseRecord>();
        record->File.FileName = "none.txt";
        record->File.Options.regionalConversion = true;
        record->Rows.resize(1);
        record->Report.Statistics.push_back(
            QueryStatistics{"q1", 1, 1, 1, {{"Matrix:", "BLOSUM62"}, {"matrix", "x"}}, "0.3", "0.1", "0.4"});
        // The return value must be 1, and the new window is taken from the end of
        // ResultsWindows().
        QCOMPARE(LoadParsedTable(record), 1);
        ResultsWindow* results = ResultsWindows().back().data();
        GridPage* page = results->parsedPage();
        QCOMPARE(page->table()->rowCount(), std::size_t{0});
        QCOMPARE(page->selectedLabel()->text(), QStringLiteral("Selected:    0 / 0"));
        // With no rows, every filter and sort control is disabled and the grid has no context
        // menu.
        QVERIFY(!page->applyFilterBox()->isEnabled() && !page->sortGroupList()->isEnabled());
        QVERIFY(!page->filterColumnList()->isEnabled() && !page->conditionBox()->isEnabled());
        QCOMPARE(page->grid()->contextMenuPolicy(), Qt::NoContextMenu);

        GridTable* statistics = results->statisticsPage()->table();
        QCOMPARE(statistics->columnCount(), 8);
        // Column 6 takes its caption from the "Matrix:" entry without the colon and holds BLOSUM62
        // in row 0; Stat_ID follows as column 7.
        QCOMPARE(statistics->caption(6), std::string("Matrix"));
        QCOMPARE(statistics->caption(7), std::string("Stat_ID"));
        QCOMPARE(statistics->cellText(0, 6), std::string_view("BLOSUM62"));
        QVERIFY(!results->isBusy());
        results->close();
    }

    void noRepeatedQueriesSortsByBlastId()
    {
        test::MessageRecorder messages;
        // Passing true checks the repeated-queries box, so repeats are hidden and the grid sorts
        // by Blast_ID instead of Query.
        ResultsWindow* results = parseCorpusReport(QStringLiteral("blastplus/blastn_minus_strand.txt"), true);
        if (results == nullptr)
            QSKIP("the shared corpus is not there (SQ_SHARED_CORPUS_DIR)");
        GridTable* table = results->parsedPage()->table();
        QCOMPARE(results->parsedPage()->sortGroupList()->currentText(), QStringLiteral("Blast_ID"));
        QVERIFY(table->findColumn("Strand") > 0);
        QCOMPARE(table->findColumn("Positives"), -1);
        results->close();
    }

    // An XML report named like an HTML one is read as XML: rows with frames, and statistics.
    void xmlReportIsKnownByItsContent()
    {
        test::MessageRecorder messages;
        // The XML file is copied under an .html name, so only its content can tell the parser that
        // it is XML.
        const QString copy = m_folder.filePath(QStringLiteral("tblastx-search.html"));
        QVERIFY(QFile::copy(QStringLiteral(SQ_TEST_DATA_DIR "/blastxml/tblastx.xml"), copy));
        const std::size_t before = ResultsWindows().size();
        ParseWindow window;
        window.fileBox()->setText(copy);
        window.onParseClicked();
        // Any message fails the test, with that message's text shown.
        QVERIFY2(messages.messages.empty(),
                 messages.messages.empty() ? "" : messages.messages[0].text.c_str());
        QCOMPARE(ResultsWindows().size(), before + 1);
        ResultsWindow* results = ResultsWindows().back().data();
        GridTable* table = results->parsedPage()->table();
        QVERIFY(table->rowCount() > 0);
        QVERIFY(table->findColumn("Frame") > 0);
        QVERIFY(results->statisticsPage()->table()->rowCount() > 0);
        results->close();
    }
};

QTEST_MAIN(ParseWindowTest)
#include "parsewindow.moc"
