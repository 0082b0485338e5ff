// The Resources menus: folders first then leaves in alphabetical order, folders made only
// when used, applications enabled only when their program exists (usual folder or the one the
// registry names), and launches reported through the message service.

#include "gui/mainwindow/resourcemenus.h"
#include "core/base/apptables.h"
#include "core/base/messages.h"
#include "core/platform/registry.h"
#include "support/messagerecorder.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <set>

using namespace sq;

namespace {

QStringList captions(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* item : menu->actions()) {
        if (!item->isSeparator())
            texts << item->text();
    }
    return texts;
}

QMenu* submenu(const QMenu* menu, const QString& caption)
{
    for (const QAction* item : menu->actions()) {
        if (item->text() == caption)
            return item->menu();
    }
    return nullptr;
}

QAction* item(const QMenu* menu, const QString& caption)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

} // namespace

class ResourceMenusTest final : public QObject
{
    Q_OBJECT

private:
    MemoryRegistry m_registry;
    std::set<std::string> m_files;
    testing::MessageRecorder m_sink{0};

    // Builds the menus against the in-memory registry and file system.
    std::unique_ptr<ResourceMenus> build(QWidget& owner, QMenu& resources)
    {
        auto menus = std::make_unique<ResourceMenus>(&owner);
        menus->setFileExists([this](const std::string& path) { return m_files.count(path) > 0; });
        menus->InitLinks();
        menus->BuildResourceMenus(&resources);
        return menus;
    }

private Q_SLOTS:
    void init()
    {
        m_registry = MemoryRegistry();
        m_files.clear();
        m_sink.messages.clear();
        SetRegistry(&m_registry);
        SetMessageSink(&m_sink);
        AppPaths.system.programFiles = "/opt/";
    }

    void cleanup()
    {
        SetRegistry(nullptr);
        SetMessageSink(nullptr);
    }

    void withoutInstalledProgramsEveryApplicationIsDisabled()
    {
        QWidget owner;
        QMenu resources;
        auto menus = build(owner, resources);
        QCOMPARE(captions(&resources),
                 (QStringList{QStringLiteral("Web links"), QStringLiteral("Applications"),
                              QStringLiteral("My Favorites")}));
        QVERIFY(!item(&resources, QStringLiteral("My Favorites"))->isEnabled());
        const QMenu* apps = menus->applicationsMenu();
        QCOMPARE(captions(apps),
                 (QStringList{QStringLiteral("Alignments"), QStringLiteral("MDL Assay Explorer"),
                              QStringLiteral("Spotfire DecisionSite"), QStringLiteral("Vector NTI Suite 7"),
                              QStringLiteral("Vector NTI Suite 8"), QStringLiteral("Vector NTI Suite 9")}));
        const QMenu* alignments = submenu(apps, QStringLiteral("Alignments"));
        QVERIFY(alignments);
        QCOMPARE(captions(alignments), (QStringList{QStringLiteral("AlignX (Vector NTI Suite 7)"),
                                                    QStringLiteral("AlignX (Vector NTI Suite 8)"),
                                                    QStringLiteral("AlignX (Vector NTI Suite 9)"),
                                                    QStringLiteral("GeneDoc v2.6")}));
        for (const QMenu* menu : {apps, alignments}) {
            for (const QAction* action : menu->actions()) {
                if (!action->menu())
                    QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
            }
        }
    }

    void aProgramFoundThroughTheRegistryIsEnabledAndStarted()
    {
        m_registry.setValue("HKEY_LOCAL_MACHINE", "SOFTWARE\\Informax\\Vector NTI Suite\\7\\Directories",
                            "exedir", std::string("/data/vnti7"));
        // A value of the wrong type must not stop the start of the program.
        m_registry.setValue("HKEY_LOCAL_MACHINE", "SOFTWARE\\Spotfire", "CompanyFolder", std::int64_t{5});
        m_files.insert("/data/vnti7/Vector NTI 7.exe");
        m_files.insert("/opt/VNTI Suite 8/Alignment.exe");
        QWidget owner;
        QMenu resources;
        auto menus = build(owner, resources);
        QAction* vnti7 = item(menus->applicationsMenu(), QStringLiteral("Vector NTI Suite 7"));
        QVERIFY(vnti7->isEnabled());
        QCOMPARE(vnti7->toolTip(), QStringLiteral("\"/data/vnti7/Vector NTI 7.exe\" "));
        const QMenu* alignments = submenu(menus->applicationsMenu(), QStringLiteral("Alignments"));
        QVERIFY(item(alignments, QStringLiteral("AlignX (Vector NTI Suite 8)"))->isEnabled());
        QVERIFY(!item(alignments, QStringLiteral("AlignX (Vector NTI Suite 7)"))->isEnabled());

        std::string started;
        std::vector<std::string> arguments{"unset"};
        menus->setLaunchers(
            [&](const std::string& program, const std::vector<std::string>& args) {
                started = program;
                arguments = args;
                return 42;
            },
            [](const std::string&) { return 42; });
        vnti7->trigger();
        QCOMPARE(started, std::string("/data/vnti7/Vector NTI 7.exe"));
        QVERIFY(arguments.empty());
        QVERIFY(m_sink.messages.empty());
    }

    void webLinksShowFoldersFirstThenSortedLinks()
    {
        QWidget owner;
        QMenu resources;
        auto menus = build(owner, resources);
        const QStringList web = captions(menus->webLinksMenu());
        QCOMPARE(web.size(), 24);
        QCOMPARE(web.mid(0, 2),
                 (QStringList{QStringLiteral("Articles"),
                              QStringLiteral("NCBI - National Center for Biotechnology Information")}));
        QStringList links = web.mid(2);
        QStringList sorted = links;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return QString::localeAwareCompare(a.toUpper(), b.toUpper()) < 0;
        });
        QCOMPARE(links, sorted);
        const QMenu* articles = submenu(menus->webLinksMenu(), QStringLiteral("Articles"));
        QCOMPARE(captions(articles),
                 (QStringList{QStringLiteral("Science Magazine"), QStringLiteral("www.nature.com")}));
        QCOMPARE(captions(submenu(articles, QStringLiteral("Science Magazine"))).size(), 1);
        QCOMPARE(captions(submenu(articles, QStringLiteral("www.nature.com"))).size(), 1);
        const QMenu* ncbi = submenu(menus->webLinksMenu(), web.at(1));
        QCOMPARE(captions(ncbi), (QStringList{QStringLiteral("FTP Server"), QStringLiteral("Home page")}));
    }

    void aFailedLaunchIsReportedWithTheTarget()
    {
        QWidget owner;
        QMenu resources;
        auto menus = build(owner, resources);
        std::string opened;
        menus->setLaunchers([](const std::string&, const std::vector<std::string>&) { return 2; },
                            [&opened](const std::string& address) {
                                opened = address;
                                return 2;
                            });
        item(menus->webLinksMenu(), QStringLiteral("GenBank Database"))->trigger();
        QCOMPARE(opened, std::string("https://www.ncbi.nlm.nih.gov/genbank/"));
        QCOMPARE(m_sink.messages.size(), std::size_t{1});
        QCOMPARE(m_sink.messages[0].code, 8);
        QCOMPARE(m_sink.messages[0].text, std::string("Unable to locate your default browser.  (Error: #2)"));
        QCOMPARE(m_sink.messages[0].origin, std::string("Esegui_APP_WWW (Principale)"));
    }

    void commandsSplitAtTheirQuotes_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("parameters");
        QTest::newRow("no parameters") << "\"/opt/a b/x.exe\" "
                                       << "/opt/a b/x.exe"
                                       << "";
        QTest::newRow("parameters") << "\"/opt/x.exe\" -p 1"
                                    << "/opt/x.exe"
                                    << "-p 1";
        QTest::newRow("no quotes") << "x.exe"
                                   << ""
                                   << "";
    }

    void commandsSplitAtTheirQuotes()
    {
        QFETCH(QString, command);
        QFETCH(QString, executable);
        QFETCH(QString, parameters);
        const SplitCommand split = SplitResourceCommand(command.toStdString());
        QCOMPARE(QString::fromStdString(split.executable), executable);
        QCOMPARE(QString::fromStdString(split.parameters), parameters);
    }
};

QTEST_MAIN(ResourceMenusTest)
#include "resourcemenus.moc"
