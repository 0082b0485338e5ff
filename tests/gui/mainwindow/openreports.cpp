// Reports opened the ways a desktop program allows: named at start, dropped on the main window,
// picked from the recent list; each parsed with the parse window's last choices, in a window
// whose title, tab and Window-menu entry name the report. What the program remembers comes back
// in the next window, and a damaged settings file is set aside with a note in the error log.

#include "core/base/apptables.h"
#include "core/platform/settingsstore.h"
#include "gui/common/desktopsettings.h"
#include "gui/common/mainservices.h"
#include "gui/common/remembered.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/parsing/parsewindow.h"
#include "gui/parsing/viewerhooks.h"
#include "gui/results/resultstestsupport.h"
#include "gui/results/resultswindow.h"
#include "gui/results/resultswindows.h"

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QUrl>

using namespace sq;

class OpenReportsTest final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_report;
    std::unique_ptr<MemorySettingsStore> m_settings;
    QPointer<MainWindow> m_main;

    // The newest results window, after checking that exactly one more opened.
    ResultsWindow* newResultsWindow(std::size_t before)
    {
        if (ResultsWindows().size() != before + 1)
            return nullptr;
        return ResultsWindows().back().data();
    }

    void dropOnMainWindow(const QStringList& files)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls.append(QUrl::fromLocalFile(file));
        data.setUrls(urls);
        const QPointF at(m_main->width() / 2.0, m_main->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_main, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_main, &drop);
    }

    // The recent list as the menu shows it.
    QList<QAction*> recentItems()
    {
        emit m_main->recentMenu()->aboutToShow();
        return m_main->recentMenu()->actions();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        test::InitTestTables(m_folder.path());
        InitAppNames();
        InstallViewerHooks();
        m_report = test::CopyCorpusReport(QStringLiteral("blastplus/blastp_multiquery.txt"), m_folder);
    }

    void init()
    {
        m_settings = std::make_unique<MemorySettingsStore>();
        SetSettingsStore(m_settings.get());
        m_main = new MainWindow();
        m_main->setWindowState(Qt::WindowNoState);
        m_main->setGeometry(0, 0, 1200, 900);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }

    void cleanup()
    {
        for (ResultsWindow* window : ResultsWindows())
            if (window != nullptr)
                UnfreezeWindow(window);
        delete m_main.data();
        SetSettingsStore(nullptr);
    }

    // By name, by drop and from the recent list: one results window each, named for the report
    // in its title, its tab and its Window-menu entry; the parse window opened for it is gone.
    void openedByNameDropAndRecentList()
    {
        if (m_report.isEmpty())
            QSKIP("the shared corpus is not there (SQ_SHARED_CORPUS_DIR)");
        test::MessageRecorder messages;
        std::size_t before = ResultsWindows().size();
        m_main->openReports({m_report});
        ResultsWindow* byName = newResultsWindow(before);
        QVERIFY(byName != nullptr);
        const QString prefix = QStringLiteral("blastp_multiquery.txt - ");
        QVERIFY2(byName->windowTitle().startsWith(prefix), qPrintable(byName->windowTitle()));
        QVERIFY(m_main->tabBar()->tabText(m_main->tabBar()->count() - 1).startsWith(prefix));
        QVERIFY(m_main->windowMenu()->actions().last()->text().contains(prefix));
        QTRY_VERIFY(ParseWindow::instance() == nullptr);
        QCOMPARE(recentItems().first()->toolTip(), QFileInfo(m_report).absoluteFilePath());

        before = ResultsWindows().size();
        dropOnMainWindow({m_report});
        QVERIFY(newResultsWindow(before) != nullptr);
        // A file manager may name the report by its address.
        before = ResultsWindows().size();
        m_main->openReports({QUrl::fromLocalFile(m_report).toString()});
        QVERIFY(newResultsWindow(before) != nullptr);

        // A report gone since is greyed in the list; the one there opens again.
        addRecentReport(m_folder.filePath(QStringLiteral("moved-away.txt")));
        const QList<QAction*> items = recentItems();
        QCOMPARE(items.size(), 2);
        QVERIFY(!items.at(0)->isEnabled());
        QVERIFY(items.at(1)->isEnabled());
        before = ResultsWindows().size();
        items.at(1)->trigger();
        QVERIFY(newResultsWindow(before) != nullptr);
        QVERIFY(messages.messages.empty());
    }

    // Multi-CSV mode needs the user's go: the report waits in the parse window.
    void multiCsvModeWaitsInTheParseWindow()
    {
        if (m_report.isEmpty())
            QSKIP("the shared corpus is not there (SQ_SHARED_CORPUS_DIR)");
        rememberFlag("ParseWindow/multiCsv", true);
        const std::size_t before = ResultsWindows().size();
        m_main->openReports({m_report});
        QCOMPARE(ResultsWindows().size(), before);
        QVERIFY(ParseWindow::instance() != nullptr);
        QCOMPARE(ParseWindow::instance()->fileBox()->text(), QFileInfo(m_report).absoluteFilePath());
        QVERIFY(ParseWindow::instance()->multiCsvBox()->isChecked());
    }

    // The choices of one parse are those of the next parse window; the print settings and the
    // bars of a main window those of the next.
    void choicesComeBackInANewWindow()
    {
        if (m_report.isEmpty())
            QSKIP("the shared corpus is not there (SQ_SHARED_CORPUS_DIR)");
        {
            ParseWindow first;
            first.accessionBox()->setChecked(false);
            first.coverageBox()->setChecked(true);
            first.conditionBox(1)->setChecked(false);
            first.identitiesTrackBar()->setValue(75);
            first.fileBox()->setText(m_report);
            QVERIFY(first.parseNamedFile());
            const ParseOptions chosen = first.options();
            ParseWindow second;
            const ParseOptions kept = second.options();
            QCOMPARE(kept.extractAccessions, chosen.extractAccessions);
            QCOMPARE(kept.conditions, std::string("LEF"));
            QCOMPARE(kept.cutoffIdentities, std::uint8_t{75});
            QCOMPARE(kept.cutoffPositives, chosen.cutoffPositives);
            QVERIFY(second.coverageBox()->isChecked());
        }
        m_main->setPortraitFlag(0);
        m_main->setPageMargins(QMarginsF(10, 20, 30, 40));
        MainWindow next;
        QCOMPARE(next.portraitFlag(), 0);
        QCOMPARE(next.pageMargins(), QMarginsF(10, 20, 30, 40));
    }

    // A settings file that is not INI text is set aside: nothing of it is read, the error log
    // says so, and the settings written afterwards are read back by the next start.
    void damagedSettingsFileIsSetAside()
    {
        const QString file = m_folder.filePath(QStringLiteral("Sequora.conf"));
        {
            QFile damaged(file);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write("[ParseWindow]\nconditions=L\n[broken\n\x01\xff=\n");
        }
        {
            DesktopSettings store(file);
            QVERIFY(!store.value("ParseWindow/conditions").has_value());
            store.setValue("ParseWindow/conditions", "IE");
        }
        QVERIFY(QFile::exists(file + QStringLiteral(".damaged")));
        QFile log(QString::fromStdString(ErrorFolderPath() + AppPaths.files.standardErrorLog));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        QVERIFY(logged.contains(QStringLiteral("DesktopSettings (gui/common/desktopsettings.cpp)")));
        QVERIFY(logged.contains(QStringLiteral("was damaged")));
        QCOMPARE(DesktopSettings(file).value("ParseWindow/conditions"), std::optional<std::string>("IE"));

        // A folder where the file should be cannot be read: the settings live in memory.
        DesktopSettings unreadable(m_folder.path());
        QVERIFY(unreadable.fileName().isEmpty());
        unreadable.setValue("a/b", "c");
        QCOMPARE(unreadable.value("a/b"), std::optional<std::string>("c"));
    }
};

QTEST_MAIN(OpenReportsTest)
#include "openreports.moc"
