// The export window: the pages each source offers, the checked-row counts, the sequence page,
// default extensions and dialog filters, the overwrite question, table, FASTA and document
// exports through the window, failures that leave no file behind, the modal run and the main
// window's Export button.

#include "gui/output/exportwindow.h"
#include "core/grid/gridtable.h"
#include "core/platform/settingsstore.h"
#include "gui/common/mainservices.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/output/exporthooks.h"
#include "gui/output/filesaveedit.h"
#include "gui/results/gridpage.h"
#include "gui/results/gridview.h"
#include "gui/results/resultstestsupport.h"
#include "gui/results/resultswindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/resource.h>

#include <csignal>
#include <memory>

using namespace sq;

namespace {

// There are five columns. Only the last two are sequence columns, which are the only ones the
// sequence page lists.
const std::vector<std::string> Captions{"Query", "Subject", "Score", "Query Aligned Sequence",
                                        "Subject Aligned Sequence"};

// Ten rows q0..q9; rows 2, 5 and 7 checked; row 5 has no subject sequence.
std::unique_ptr<GridTable> tenRows(const std::vector<std::string>& captions = Captions)
{
    // Row i holds q<i>, s<i>, 10·i, MKV<i>, MKL<i>; for example, row 7 is q7, s7, 70, MKV7, MKL7.
    // Row 5 has an empty subject sequence, which the FASTA export must skip.
    auto table = std::make_unique<GridTable>(captions);
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        const std::vector<std::string> row{"q" + n, "s" + n, std::to_string(10 * i), "MKV" + n,
                                           i == 5 ? std::string() : "MKL" + n};
        table->appendRow(std::span<const std::string>(row));
    }
    // Three of the ten rows are checked, which gives the "3 of 10 records" caption.
    for (const RowId row : {2u, 5u, 7u})
        table->setChecked(row, true);
    table->renumberShownRows();
    return table;
}

QByteArray fileContent(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as "<missing>", so it can never match expected content,
    // including empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed when `file` goes out of scope at the end of the helper, so the content is
    // on disk before a test exports over it.
    file.write(content);
}

// Lets writes past a few bytes fail, as on a full disk, while it lives.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored, so a write past the limit fails with EFBIG instead of ending the
    // process. Only the soft limit (rlim_cur) is lowered, and the previous limits are kept for the
    // destructor.
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    // The class cannot be copied, so the saved limits are restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
};

} // namespace

class ExportWindowTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<ResultsWindow> m_results;
    std::vector<std::string> m_opened;
    LaunchResult m_openResult = LaunchResult::Started;
    // A fresh in-memory store for each test, so the type lists start from the window's defaults.
    std::unique_ptr<MemorySettingsStore> m_settings;

    ResultsGrid* grid() { return m_results->parsedPage()->grid(); }
    QString path(const char* name) { return m_folder.filePath(QLatin1String(name)); }

    void showGrid(std::unique_ptr<GridTable> table)
    {
        m_results = std::make_unique<ResultsWindow>(-1);
        // The window is not deleted on close, so `m_results` stays its only owner and resetting it
        // remains valid.
        m_results->setAttribute(Qt::WA_DeleteOnClose, false);
        m_results->parsedPage()->setTable(std::move(table));
        m_results->showPage(m_results->parsedPage(), ResultsWindow::ParsedTabImage);
        // The grid becomes the active view widget. cleanup clears this again.
        SetActiveViewWidget(grid());
    }

    // Pages that do not fit the source are hidden rather than removed, so only tabs that are
    // visible are collected.
    static QStringList visibleTabs(const ExportWindow& window)
    {
        QStringList tabs;
        for (int i = 0; i < window.pages()->count(); ++i) {
            if (window.pages()->isTabVisible(i))
                tabs << window.pages()->tabText(i);
        }
        return tabs;
    }

private slots:
    void initTestCase()
    {
        test::InitTestTables(m_folder.path());
        m_main = std::make_unique<MainWindow>();
        // A static hook that replaces opening a file on the desktop for every export window. It
        // records the target and returns whatever the current test chose.
        ExportWindow::setFileOpener([this](const std::string& target) {
            m_opened.push_back(target);
            return m_openResult;
        });
    }

    void cleanupTestCase()
    {
        // The results window is released before the main window.
        m_results.reset();
        m_main.reset();
    }

    void init()
    {
        // Every test starts from the export window's defaults, not from the last export's types.
        m_settings = std::make_unique<MemorySettingsStore>();
        SetSettingsStore(m_settings.get());
        showGrid(tenRows());
        m_opened.clear();
        m_openResult = LaunchResult::Started;
    }

    void cleanup()
    {
        SetSettingsStore(nullptr);
        // Removes an export window that a test created with new and that was not closed by a
        // successful export. Deleting null does nothing.
        delete ExportWindow::instance();
        SetActiveViewWidget(nullptr);
        m_results.reset();
    }

    void pagesFollowTheSourceAndMode_data()
    {
        QTest::addColumn<bool>("richText");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<int>("page");
        const QStringList gridTabs{QStringLiteral("Table"), QStringLiteral("Sequences")};
        // Each mode selects page mode−1: mode 1 gives page 0 (Table) and mode 2 gives page 1
        // (Sequences). A grid offers both pages, while rich text offers only Document.
        QTest::newRow("grid, table") << false << 1 << gridTabs << 0;
        QTest::newRow("grid, sequences") << false << 2 << gridTabs << 1;
        QTest::newRow("rich text, document") << true << 3 << QStringList{QStringLiteral("Document")} << 2;
    }

    void pagesFollowTheSourceAndMode()
    {
        QFETCH(bool, richText);
        QFETCH(int, mode);
        QFETCH(QStringList, tabs);
        QFETCH(int, page);
        QTextEdit box;
        ExportWindow window(richText ? static_cast<QWidget*>(&box) : grid(), mode);
        QCOMPARE(visibleTabs(window), tabs);
        QCOMPARE(window.pages()->currentIndex(), page);
        QCOMPARE(window.windowTitle(), QStringLiteral("Export"));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.windowFlags().testFlag(Qt::CustomizeWindowHint)); // only the close box
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        // Equal minimum and maximum sizes make the window fixed in size.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.font().family(), QStringLiteral("Tahoma"));
        // instance() returns the most recently constructed window.
        QCOMPARE(ExportWindow::instance(), &window);
    }

    void checkedCountsCaptionBothBoxes()
    {
        {
            ExportWindow window(grid(), 1);
            for (QCheckBox* box : {window.tableCheckedOnly(), window.sequenceCheckedOnly()}) {
                QCOMPARE(box->text(), QStringLiteral("Export only checked records (3 of 10 records)"));
                QVERIFY(box->isChecked());
                QVERIFY(box->isEnabled());
            }
        }
        // With no checked row both boxes are off and cannot be ticked.
        m_results->parsedPage()->table()->checkAllShown(false);
        ExportWindow window(grid(), 1);
        for (QCheckBox* box : {window.tableCheckedOnly(), window.sequenceCheckedOnly()}) {
            QCOMPARE(box->text(), QStringLiteral("Export only checked records (0 of 10 records)"));
            QVERIFY(!box->isChecked());
            QVERIFY(!box->isEnabled());
        }
    }

    void sequencePageListsSequenceColumnsAndTheHeaderExample()
    {
        // Column 4 is "Subject Aligned Sequence". It is item 1 in a list that holds only columns 3
        // and 4.
        grid()->setCurrentIndex(grid()->model()->index(0, 4));
        ExportWindow window(grid(), 2);
        QStringList items;
        for (int i = 0; i < window.sequenceColumnList()->count(); ++i)
            items << window.sequenceColumnList()->itemText(i);
        QCOMPARE(items, (QStringList{QStringLiteral("Query Aligned Sequence"),
                                     QStringLiteral("Subject Aligned Sequence")}));
        QCOMPARE(window.sequenceColumnList()->currentIndex(), 1); // the grid's current column
        // The example header joins the three non-sequence captions with "___", the same form used
        // by the FASTA headers in fastaExportSkipsEmptySequences.
        QCOMPARE(window.exampleHeader()->text(), QStringLiteral(">[Query]___[Subject]___[Score]"));
        QVERIFY(!window.noSequenceNote()->isVisibleTo(&window));
        QVERIFY(window.sequenceExportButton()->isEnabled());
    }

    void gridWithoutSequencesShowsOnlyTheNote()
    {
        // None of these captions is a sequence column, so the sequence page shows only its note.
        showGrid(tenRows({"Query", "Subject", "Score", "Identities", "Expect"}));
        ExportWindow window(grid(), 2);
        QWidget* page = window.pages()->widget(ExportWindow::SequencesPage);
        // isVisibleTo is checked relative to the page, so visibility can be tested without showing
        // the window.
        QVERIFY(window.noSequenceNote()->isVisibleTo(page));
        for (QWidget* hidden : std::initializer_list<QWidget*>{
                 window.sequenceColumnList(), window.sequenceFile(), window.sequenceCheckedOnly(),
                 window.exampleHeader(), window.findChild<QLabel*>(QStringLiteral("fastaNote"))})
            QVERIFY(!hidden->isVisibleTo(page));
        QVERIFY(!window.sequenceExportButton()->isEnabled());
    }

    void typeListsSetExtensionAndFilter_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("filter");
        const QStringList table{QStringLiteral("txt"), QStringLiteral("csv"),  QStringLiteral("csv"),
                                QStringLiteral("xls"), QStringLiteral("xls"),  QStringLiteral("xml"),
                                QStringLiteral("htm"), QStringLiteral("xlsx"), QStringLiteral("xlsx")};
        const QStringList filters{QStringLiteral("ASCII format (*.txt)"),
                                  QStringLiteral("CSV comma format (*.csv)"),
                                  QStringLiteral("CSV semi-comma format (*.csv)"),
                                  QStringLiteral("Excel format (*.xls)"),
                                  QStringLiteral("Excel Enhanced format (*.xls)"),
                                  QStringLiteral("Extensible Markup Language format (*.xml)"),
                                  QStringLiteral("HyperText Markup Language format (*.html)"),
                                  QStringLiteral("Excel 2007 format (*.xlsx)"),
                                  QStringLiteral("Excel 2007 Enhanced format (*.xlsx)")};
        // Item i maps to table[i] and filters[i]. For example, item 6 gives the extension "htm"
        // with the filter "(*.html)".
        for (int item = 0; item < 9; ++item)
            QTest::addRow("table %d", item) << 0 << item << table[item] << filters[item];
        QTest::newRow("document rtf")
            << 2 << 0 << QStringLiteral("rtf") << QStringLiteral("Rich Text Format (*.rtf)");
        QTest::newRow("document txt")
            << 2 << 1 << QStringLiteral("txt") << QStringLiteral("ASCII format (*.txt)");
    }

    void typeListsSetExtensionAndFilter()
    {
        QFETCH(int, page);
        QFETCH(int, item);
        QFETCH(QString, extension);
        QFETCH(QString, filter);
        QTextEdit box;
        // The mode is page+1, so page 2 opens the document page with mode 3.
        ExportWindow window(page == 0 ? static_cast<QWidget*>(grid()) : &box, page + 1);
        QComboBox* list = page == 0 ? window.tableTypeList() : window.documentTypeList();
        FileSaveEdit* edit = page == 0 ? window.tableFile() : window.documentFile();
        // Choosing a different item first makes the next call a real change, even when `item`
        // equals the list's starting index. When item is 0 the list goes 1→0; otherwise it goes
        // 0→item.
        list->setCurrentIndex(item == 0 ? 1 : 0);
        list->setCurrentIndex(item);
        QCOMPARE(edit->defaultExtension(), extension);
        // The filters are filled in on beforeBrowse, so the signal is emitted as the browse button
        // would emit it.
        emit edit->beforeBrowse();
        QCOMPARE(edit->filters(), (QStringList{filter, QStringLiteral("Any (*)")}));
        // Picking a sequence column leaves the table's extension alone.
        if (page == 0) {
            window.sequenceColumnList()->setCurrentIndex(1);
            QCOMPARE(window.tableFile()->defaultExtension(), extension);
        }
    }

    void startValuesAndFixedSequenceFilter()
    {
        ExportWindow window(grid(), 1);
        // The table list starts at item 3 (xls). The sequence file's extension and filter are
        // fixed to txt.
        QCOMPARE(window.tableTypeList()->currentIndex(), 3);
        QCOMPARE(window.tableFile()->defaultExtension(), QStringLiteral("xls"));
        QCOMPARE(window.sequenceFile()->defaultExtension(), QStringLiteral("txt"));
        QCOMPARE(window.sequenceFile()->filters(),
                 (QStringList{QStringLiteral("ASCII format (*.txt)"), QStringLiteral("Any (*)")}));
    }

    void overwriteRefusedLeavesTheFileUntouched()
    {
        const QString target = path("keep.csv");
        writeFile(target, "old content");
        // The existing file triggers the code-11 question. With this recorder argument the export
        // stops and the old content stays. checkedRowsTableExportEndToEnd uses another argument
        // and goes on writing.
        test::MessageRecorder recorder(2);
        ExportWindow window(grid(), 1);
        window.tableTypeList()->setCurrentIndex(1);
        window.tableFile()->setFileName(target);
        window.exportTable();
        QCOMPARE(fileContent(target), QByteArray("old content"));
        QCOMPARE(recorder.messages.size(), std::size_t{1});
        QCOMPARE(recorder.messages[0].code, 11);
        QCOMPARE(recorder.messages[0].origin, std::string("exportTable (gui/output/exportrun.cpp)"));
        QCOMPARE(recorder.messages[0].details, "Reset: " + target.toStdString());
        // A refused overwrite leaves the window open.
        QCOMPARE(ExportWindow::instance(), &window);
    }

    void emptyFileNameDoesNothing()
    {
        test::MessageRecorder recorder(1);
        ExportWindow window(grid(), 1);
        // With no file names set, both exports return without writing or reporting anything.
        window.exportTable();
        window.exportSequences();
        QVERIFY(recorder.messages.empty());
    }

    void targetThatCannotBeCreatedIsReported()
    {
        test::MessageRecorder recorder(1);
        QTextEdit box;
        ExportWindow window(&box, 3);
        // The missing folders make the file impossible to create. This is reported as code 3 with
        // the path after "Rewrite: ", and the window stays open.
        const QString target = path("no/such/folder/out.rtf");
        window.documentFile()->setFileName(target);
        window.exportDocument();
        QCOMPARE(recorder.messages.size(), std::size_t{1});
        QCOMPARE(recorder.messages[0].code, 3);
        QCOMPARE(recorder.messages[0].text, std::string("Not a valid filename.  (Error: #2)"));
        QCOMPARE(recorder.messages[0].details, "Rewrite: " + target.toStdString());
        QCOMPARE(ExportWindow::instance(), &window);
    }

    void checkedRowsTableExportEndToEnd()
    {
        const QString target = path("checked.csv");
        writeFile(target, "old");
        test::MessageRecorder recorder(1);
        auto* window = new ExportWindow(grid(), 1);
        window->tableTypeList()->setCurrentIndex(1);
        window->tableFile()->setFileName(target);
        window->exportTable();
        QCOMPARE(recorder.messages.size(), std::size_t{2});
        QCOMPARE(recorder.messages[0].code, 11);
        QCOMPARE(recorder.messages[1].code, 38);
        QCOMPARE(recorder.messages[1].origin, std::string("OpenExportedFile (gui/output/exportrun.cpp)"));
        QCOMPARE(m_opened, std::vector<std::string>{target.toStdString()});
        const QList<QByteArray> lines = fileContent(target).split('\n');
        // The file holds the caption line plus the three checked rows, each ended by CR LF.
        // Splitting on '\n' therefore gives five parts, the last one empty.
        QCOMPARE(lines.size(), 5); // captions, three checked rows, nothing after the last CR LF
        QVERIFY(lines[0].contains("\"Query\""));
        // Row numbers are one-based and in brackets, so q2 is exported as "(3)" and q7 as "(8)".
        QVERIFY(lines[1].startsWith("\"(3)\",\"q2\""));
        QVERIFY(lines[3].startsWith("\"(8)\",\"q7\""));
        // Drawing is turned back on for the grid after the export.
        QVERIFY(grid()->updatesEnabled());
        // A successful export closes the window, and QTRY waits for the deferred deletion to clear
        // instance().
        QTRY_VERIFY(ExportWindow::instance() == nullptr);
    }

    void newerWorkbookItemsWriteXlsx()
    {
        // Items 7 and 8 both write .xlsx files. Each target is new, so the only message is code
        // 38.
        for (int item : {7, 8}) {
            const QString target = path(item == 7 ? "book7.xlsx" : "book8.xlsx");
            test::MessageRecorder recorder(2);
            auto* window = new ExportWindow(grid(), 1);
            window->tableTypeList()->setCurrentIndex(item);
            window->tableFile()->setFileName(target);
            window->exportTable();
            QCOMPARE(recorder.messages.size(), std::size_t{1});
            QCOMPARE(recorder.messages[0].code, 38);
            QVERIFY(fileContent(target).startsWith("PK")); // a zip package
            QTRY_VERIFY(ExportWindow::instance() == nullptr);
        }
    }

    // The writers take the looks the grid is drawn with: the headers' colour and alignment for
    // the caption row and row numbers, the group colour behind the data cells.
    void htmlExportCarriesTheGridLooks()
    {
        GridTable* table = m_results->parsedPage()->table();
        // Rows 0–4 get (200,255,200), written as #C8FFC8, and rows 5–9 get (250,180,160), written
        // as #FAB4A0. Both colours must appear behind data cells.
        for (RowId row = 0; row < 10; ++row)
            table->setGroupColour(row, row < 5 ? Rgb{200, 255, 200} : Rgb{250, 180, 160});
        const QString target = path("looks.html");
        test::MessageRecorder recorder(2);
        auto* window = new ExportWindow(grid(), 1);
        window->tableTypeList()->setCurrentIndex(6);
        // Unchecking makes all ten rows export, so there are 11 <tr> rows counting the caption
        // row.
        window->tableCheckedOnly()->setChecked(false);
        window->tableFile()->setFileName(target);
        window->exportTable();
        const QString html = QString::fromLatin1(fileContent(target));
        const QString fixed = grid()->horizontalHeader()->palette().color(QPalette::Button).name().toUpper();
        // The grid's font, quoted when it is more than one word, then a generic family.
        const QString name = grid()->font().family();
        // A two-word family X Y would give `font-family: "X Y", sans-serif`, while a one-word
        // family is left unquoted.
        const QString family =
            QStringLiteral("font-family: ") +
            (name.contains(QLatin1Char(' ')) ? QLatin1Char('"') + name + QLatin1Char('"') : name) +
            QStringLiteral(", sans-serif");
        QVERIFY2(html.contains(QStringLiteral("{background-color: ") + fixed), qPrintable(html.left(600)));
        QVERIFY(html.contains(QStringLiteral("background-color: #C8FFC8;")));
        QVERIFY(html.contains(QStringLiteral("background-color: #FAB4A0;")));
        QVERIFY(html.contains(family + QStringLiteral(";text-align: center")));
        QVERIFY(html.contains(family + QStringLiteral(";text-align: right")));
        QCOMPARE(html.count(QStringLiteral("<tr>")), 11);
        QTRY_VERIFY(ExportWindow::instance() == nullptr);
    }

    void fastaExportSkipsEmptySequences()
    {
        const QString target = path("subjects.fasta");
        test::MessageRecorder recorder(1);
        m_openResult = LaunchResult::FileNotFound;
        auto* window = new ExportWindow(grid(), 2);
        // Item 1 is the subject sequence column. Only checked rows 2, 5 and 7 are considered, and
        // row 5 is dropped because its sequence is empty.
        window->sequenceColumnList()->setCurrentIndex(1);
        window->sequenceFile()->setFileName(target);
        window->exportSequences();
        // Each header is Query___Subject___Score and each line ends with CR LF.
        QCOMPARE(fileContent(target), QByteArray(">q2___s2___20\r\nMKL2\r\n>q7___s7___70\r\nMKL7\r\n"));
        // The desktop could not open it: said once, with the file as command.
        QCOMPARE(recorder.messages.size(), std::size_t{2});
        QCOMPARE(recorder.messages[1].code, 8);
        QCOMPARE(recorder.messages[1].text,
                 "Unable to locate the file " + target.toStdString() + ".  (Error: #2)");
        QCOMPARE(recorder.messages[1].origin, std::string("OpenExportedFile (gui/output/exportrun.cpp)"));
        QTRY_VERIFY(ExportWindow::instance() == nullptr);
    }

    void plainTextDocumentHasOneLinePerParagraph()
    {
        const QString target = path("document.txt");
        test::MessageRecorder recorder(2);
        QTextEdit box;
        box.setLineWrapMode(QTextEdit::WidgetWidth);
        box.resize(120, 200);
        // Sixty words in one paragraph, wide enough that the 120-pixel box must wrap it.
        const QString longParagraph = QStringLiteral("word ").repeated(60).trimmed();
        box.setPlainText(longParagraph + QStringLiteral("\n\nSecond paragraph \u00e9"));
        box.show();
        // The box wraps the long paragraph.
        QTRY_VERIFY(box.document()->firstBlock().layout()->lineCount() > 1);
        auto* window = new ExportWindow(&box, 3);
        window->documentTypeList()->setCurrentIndex(1);
        window->documentFile()->setFileName(target);
        window->exportDocument();
        // Each paragraph becomes exactly one line regardless of wrapping, the empty paragraph
        // becomes an empty line, and é is written as UTF-8 (C3 A9).
        QCOMPARE(fileContent(target), longParagraph.toUtf8() + "\r\n\r\nSecond paragraph \xc3\xa9\r\n");
        QCOMPARE(recorder.messages.size(), std::size_t{1});
        QCOMPARE(recorder.messages[0].code, 38);
        QVERIFY(m_opened.empty());
        // Drawing is turned back on for the text box after the export.
        QVERIFY(box.updatesEnabled());
        QTRY_VERIFY(ExportWindow::instance() == nullptr);
    }

    void failedWritesLeaveNoFile_data()
    {
        QTest::addColumn<int>("documentType");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // RTF failures report code 10 with the "SaveToFile.RichEdit" tag. Plain-text failures
        // report code 4 with the errno value EFBIG.
        QTest::newRow("rtf") << 0 << 10 << QStringLiteral("SaveToFile.RichEdit");
        QTest::newRow("plain text") << 1 << 4 << QString::number(EFBIG);
    }

    void failedWritesLeaveNoFile()
    {
        QFETCH(int, documentType);
        QFETCH(int, code);
        QFETCH(QString, text);
        const QString target = path("too-big.out");
        test::MessageRecorder recorder(1);
        QTextEdit box;
        // 5000 characters exceed the 1000-byte limit set below, so the write fails partway
        // through.
        box.setPlainText(QStringLiteral("x").repeated(5000));
        ExportWindow window(&box, 3);
        window.documentTypeList()->setCurrentIndex(documentType);
        window.documentFile()->setFileName(target);
        {
            FileSizeLimit limit(1000);
            window.exportDocument();
        }
        // The partly written file is deleted after the failure.
        QVERIFY(!QFile::exists(target));
        QCOMPARE(recorder.messages.size(), std::size_t{1});
        QCOMPARE(recorder.messages[0].code, code);
        QVERIFY(QString::fromStdString(recorder.messages[0].text)
                    .contains(QStringLiteral("#") + text + QLatin1Char(')')));
        QVERIFY(QString::fromStdString(recorder.messages[0].details)
                    .contains(QStringLiteral("Writeln: ") + target));
        // After a failure the window stays usable for another try, with its export button enabled
        // and its busy count back at zero.
        QCOMPARE(ExportWindow::instance(), &window); // stays open for another try
        QVERIFY(window.documentExportButton()->isEnabled());
        QCOMPARE(window.busyCount(), 0);
    }

    void failedTableExportLeavesNoFile()
    {
        const QString target = path("too-big.csv");
        test::MessageRecorder recorder(1);
        ExportWindow window(grid(), 1);
        window.tableTypeList()->setCurrentIndex(1);
        // Exporting all ten rows makes the CSV exceed the 100-byte limit.
        window.tableCheckedOnly()->setChecked(false);
        window.tableFile()->setFileName(target);
        {
            FileSizeLimit limit(100);
            window.exportTable();
        }
        QVERIFY(!QFile::exists(target));
        QCOMPARE(recorder.messages.size(), std::size_t{1});
        QCOMPARE(recorder.messages[0].code, 10);
        QCOMPARE(recorder.messages[0].text,
                 std::string("An error occurred during the Export procedure.  (Error: #SaveToCSV)"));
        QVERIFY(grid()->updatesEnabled());
        QCOMPARE(ExportWindow::instance(), &window);
    }

    // ShowExportWindow returns only once the modal window closes, so the checks run from a timer
    // firing every 10 ms inside the modal loop. `checked` proves that they ran.
    void showRunsModallyOnceAndCancelCloses()
    {
        bool checked = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&checked, &poll] {
            ExportWindow* window = ExportWindow::instance();
            // The timer fires before the window exists or shows, so it simply waits for the next
            // tick.
            if (window == nullptr || !window->isVisible())
                return;
            // The timer is stopped first, so the checks run only once.
            poll.stop();
            QVERIFY(window->isModal());
            QCOMPARE(window->pages()->currentIndex(), 1);
            ShowExportWindow(1); // ignored while one is open
            QCOMPARE(ExportWindow::instance(), window);
            // Cancel closes the window, which ends the modal run of ShowExportWindow.
            window->findChild<QPushButton*>(QStringLiteral("sequenceCancelButton"))->click();
            checked = true;
        });
        poll.start(10);
        ShowExportWindow(2);
        QVERIFY(checked);
        QTRY_VERIFY(ExportWindow::instance() == nullptr);
    }

    void exportButtonExportsARichTextBoxAsDocument()
    {
        InstallExportHooks();
        int mode = 0;
        // After the hooks are installed, opening the window is replaced by recording the mode that
        // was asked for.
        shellHooks().openExportWindow = [&mode](int asked) { mode = asked; };
        auto* child = new ChildWindow();
        auto* box = new QTextEdit(child);
        (new QVBoxLayout(child))->addWidget(box);
        // AddChildWindow returns the frame, which is shown so the child can become the active
        // subwindow.
        AddChildWindow(child)->show();
        m_main->show();
        m_main->activateWindow();
        m_main->mdiArea()->setActiveSubWindow(child->mdiFrame());
        // Activation may arrive later through the event loop, so the test waits for it.
        QTRY_COMPARE(m_main->mdiArea()->activeSubWindow(), child->mdiFrame());
        SetActiveViewWidget(box);
        // Refreshes the output commands so the Export action reflects the text box that is now
        // active.
        UpdateOutputCommands();
        m_main->findChild<QAction*>(QStringLiteral("exportToolAction"))->trigger();
        // A rich-text view asks for mode 3, which is the document page.
        QCOMPARE(mode, 3);
        SetActiveViewWidget(nullptr);
        child->mdiFrame()->close();
        // Installing the hooks again replaces the recording function set above.
        InstallExportHooks();
    }
};

QTEST_MAIN(ExportWindowTest)
#include "exportwindow.moc"
