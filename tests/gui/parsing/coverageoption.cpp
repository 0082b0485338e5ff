// The parse window's "Add query coverage columns": off by default, the results table then has
// the columns it always had; on, the two coverage columns follow them; it has no say over the
// multi-CSV files.

#include "core/grid/gridtable.h"
#include "core/grid/parsedgridbuilder.h"
#include "core/platform/settingsstore.h"
#include "gui/parsing/parsewindow.h"
#include "gui/results/gridpage.h"
#include "gui/results/resultstestsupport.h"
#include "gui/results/resultswindow.h"
#include "gui/results/resultswindows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace sq;

class CoverageOptionTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    std::unique_ptr<MemorySettingsStore> m_settings;

    const GridTable* parse(bool coverage)
    {
        const std::size_t before = ResultsWindows().size();
        ParseWindow window;
        window.fileBox()->setText(QStringLiteral(SQ_TEST_DATA_DIR) +
                                  QStringLiteral("/coverage/blastn_coverage.txt"));
        if (coverage)
            window.coverageBox()->setChecked(true);
        window.onParseClicked();
        if (ResultsWindows().size() != before + 1)
            return nullptr;
        return ResultsWindows().back()->parsedPage()->table();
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

    void columnsFollowTheOption()
    {
        test::MessageRecorder messages;
        const GridTable* plain = parse(false);
        QVERIFY(plain != nullptr);
        const GridTable* covered = parse(true);
        QVERIFY(covered != nullptr);
        QCOMPARE(covered->columnCount(), plain->columnCount() + 2);
        for (int column = 1; column < plain->columnCount(); ++column)
            QCOMPARE(covered->caption(column), plain->caption(column));
        QCOMPARE(covered->findColumn(ParsedGridBuilder::CoverageHspCaption), plain->columnCount());
        QCOMPARE(plain->findColumn(ParsedGridBuilder::CoverageSubjectCaption), -1);
        QVERIFY(messages.messages.empty());
    }

    void optionIsOffByDefaultAndNotForCsvFiles()
    {
        ParseWindow window;
        QVERIFY(!window.coverageBox()->isChecked());
        QCOMPARE(window.coverageBox()->text(), QStringLiteral("Add query coverage columns"));
        window.multiCsvBox()->setChecked(true);
        window.onMultiCsvClicked();
        QVERIFY(!window.coverageBox()->isEnabled());
    }
};

QTEST_MAIN(CoverageOptionTest)
#include "coverageoption.moc"
