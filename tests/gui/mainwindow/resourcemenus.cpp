// The Resources menus: folders first then leaves in alphabetical order, folders made only
// when used, applications listed only when their program is installed (on PATH or by a desktop
// entry), and launches reported through the message service.

#include "gui/mainwindow/resourcemenus.h"
#include "core/base/messages.h"
#include "support/messagerecorder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace sq;

namespace {

// Collects the visible text of each item in order, skipping separators, so expected lists hold
// only folders and leaves. A submenu's entry counts by its caption.
QStringList captions(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* item : menu->actions()) {
        if (!item->isSeparator())
            texts << item->text();
    }
    return texts;
}

// Returns the menu behind the first entry with this exact caption. Returns nullptr when no caption
// matches, or when the match is a plain item with no menu.
QMenu* submenu(const QMenu* menu, const QString& caption)
{
    for (const QAction* item : menu->actions()) {
        if (item->text() == caption)
            return item->menu();
    }
    return nullptr;
}

// Returns the first action with this exact caption, or nullptr when none matches.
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
    // Holds the "bin", "data" and "opt" trees that the tests install into. It is removed together
    // with the test object.
    QTemporaryDir m_folder;
    // These three hold the environment values from before initTestCase, which cleanupTestCase puts
    // back.
    QByteArray m_path;
    QByteArray m_dataHome;
    QByteArray m_dataDirs;
    // Receives the messages reported while a test runs. init installs it and clears it, and
    // cleanup removes it.
    testing::MessageRecorder m_sink{0};

    // Builds the menus against the test's PATH and application folders.
    std::unique_ptr<ResourceMenus> build(QWidget& owner, QMenu& resources)
    {
        // The links are initialised before the menus are built into `resources`. The returned
        // object is kept alive by the test so that its launchers and submenus can still be reached
        // after building.
        auto menus = std::make_unique<ResourceMenus>(&owner);
        menus->InitLinks();
        menus->BuildResourceMenus(&resources);
        return menus;
    }

    // This folder is the first entry of the PATH set in initTestCase, so a program placed here is
    // found before any system command of the same name.
    QString binFolder() const { return m_folder.filePath(QStringLiteral("bin")); }

    // A program that does nothing, at a path below the test's folder ("bin/" is in front of PATH).
    QString installProgram(const QString& path) const
    {
        // Creates the parent folders first, so nested paths such as "opt/gd/genedoc" can be
        // written.
        QDir().mkpath(QFileInfo(m_folder.filePath(path)).absolutePath());
        QFile program(m_folder.filePath(path));
        // When the file cannot be created, the result is an empty path, which the launch
        // comparison then fails on.
        if (!program.open(QIODevice::WriteOnly))
            return {};
        program.write("#!/bin/sh\nexit 0\n");
        program.close();
        // Owner execute permission lets the script count as an installed program. Without it the
        // entry would not be listed.
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The absolute path returned here is what a launch of a PATH program is compared against.
        return program.fileName();
    }

    // A desktop entry in a subfolder of the user's applications; "@" in the keys stands for the
    // test's folder.
    void installDesktopEntry(const QString& file, QByteArray keys) const
    {
        // "@/opt/gd/genedoc" becomes the absolute path of a program installed under "opt", so an
        // Exec line can name it.
        keys.replace('@', m_folder.path().toUtf8());
        // The entry sits two levels below XDG_DATA_HOME/applications ("data" from initTestCase),
        // so it is only found if subfolders are searched too.
        const QString folder = m_folder.filePath(QStringLiteral("data/applications/wine/Programs"));
        QDir().mkpath(folder);
        QFile entry(folder + QLatin1Char('/') + file);
        // The trailing [Desktop Action New] group has its own Exec of "other". The launches
        // expected below show that only the main group's Exec is used.
        if (entry.open(QIODevice::WriteOnly))
            entry.write("[Desktop Entry]\nType=Application\n" + keys +
                        "\n[Desktop Action New]\nExec=other\n");
    }

private Q_SLOTS:
    // Only what a test installs is installed: PATH holds the test's folder and the system's
    // basic commands, and the application folders are the test's.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(QDir().mkpath(binFolder()));
        m_path = qgetenv("PATH");
        m_dataHome = qgetenv("XDG_DATA_HOME");
        m_dataDirs = qgetenv("XDG_DATA_DIRS");
        // The system's basic folders stay on PATH so that commands like "env" still exist, while
        // no other installed application can appear.
        qputenv("PATH", binFolder().toUtf8() + ":/usr/bin:/bin");
        qputenv("XDG_DATA_HOME", m_folder.filePath(QStringLiteral("data")).toUtf8());
        // XDG_DATA_DIRS points at a folder that is never created, so no system-wide desktop entry
        // is seen.
        qputenv("XDG_DATA_DIRS", m_folder.filePath(QStringLiteral("none")).toUtf8());
    }

    void cleanupTestCase()
    {
        qputenv("PATH", m_path);
        qputenv("XDG_DATA_HOME", m_dataHome);
        qputenv("XDG_DATA_DIRS", m_dataDirs);
    }

    void init()
    {
        // Messages are cleared before installing the sink, so each test's checks on the sink see
        // only its own reports.
        m_sink.messages.clear();
        SetMessageSink(&m_sink);
    }

    void cleanup()
    {
        SetMessageSink(nullptr);
        // Installed programs and entries are removed between tests. "bin" is recreated empty so
        // the PATH entry still names a folder.
        QDir(binFolder()).removeRecursively();
        QDir().mkpath(binFolder());
        QDir(m_folder.filePath(QStringLiteral("data"))).removeRecursively();
        QDir(m_folder.filePath(QStringLiteral("opt"))).removeRecursively();
    }

    // The top level always holds these three entries in this order. With nothing installed,
    // Applications is empty and disabled, and My Favorites is disabled.
    void withoutInstalledProgramsNoApplicationIsListed()
    {
        QWidget owner;
        QMenu resources;
        auto menus = build(owner, resources);
        QCOMPARE(captions(&resources),
                 (QStringList{QStringLiteral("Web links"), QStringLiteral("Applications"),
                              QStringLiteral("My Favorites")}));
        QVERIFY(!item(&resources, QStringLiteral("My Favorites"))->isEnabled());
        QVERIFY(menus->applicationsMenu()->isEmpty());
        QVERIFY(!menus->applicationsMenu()->isEnabled());
    }

    void anInstalledProgramIsListedAndStartedWithItsArguments_data()
    {
        QTest::addColumn<QString>("command");  // installed below the test's folder
        QTest::addColumn<QByteArray>("entry"); // desktop entry keys, if any
        QTest::addColumn<QString>("program");  // started, "" for the installed command
        QTest::addColumn<QStringList>("arguments");
        // An empty "program" column means the launch must use the absolute path of the installed
        // command, here with no arguments.
        QTest::newRow("on PATH") << QStringLiteral("bin/genedoc") << QByteArray() << QString()
                                 << QStringList();
        // The C++ literal puts four backslashes into the file. Desktop-entry unescaping halves
        // them to two, and the Exec quoting halves them to one, giving "C:\Program Files\...". The
        // quotes around the WINEPREFIX value are removed and %f is dropped.
        QTest::newRow("desktop entry by name")
            << QStringLiteral("bin/wine")
            << QByteArray("Name=GeneDoc\nExec=env WINEPREFIX=\"/home/u/.wine\" wine "
                          "\"C:\\\\\\\\Program Files\\\\\\\\GeneDoc\\\\\\\\GENEDOC.EXE\" %f")
            << QStringLiteral("env")
            << QStringList{QStringLiteral("WINEPREFIX=/home/u/.wine"), QStringLiteral("wine"),
                           QStringLiteral("C:\\Program Files\\GeneDoc\\GENEDOC.EXE")};
        // The entry is matched through its Exec program (the installed path) even though its Name
        // differs from the listed caption. "--new" is kept and %U is dropped.
        QTest::newRow("desktop entry by program")
            << QStringLiteral("opt/gd/genedoc")
            << QByteArray("Name=Multiple alignments\nExec=@/opt/gd/genedoc --new %U") << QString()
            << QStringList{QStringLiteral("--new")};
    }

    void anInstalledProgramIsListedAndStartedWithItsArguments()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, entry);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        const QString installed = installProgram(command);
        if (!entry.isEmpty())
            installDesktopEntry(QStringLiteral("genedoc.desktop"), entry);
        QWidget owner;
        QMenu resources;
        auto menus = build(owner, resources);
        QVERIFY(menus->applicationsMenu()->isEnabled());
        // Whichever way the program is found, the caption is always "GeneDoc v2.6" inside an
        // "Alignments" folder, never the entry's own Name.
        QCOMPARE(captions(menus->applicationsMenu()), QStringList{QStringLiteral("Alignments")});
        const QMenu* alignments = submenu(menus->applicationsMenu(), QStringLiteral("Alignments"));
        QCOMPARE(captions(alignments), QStringList{QStringLiteral("GeneDoc v2.6")});

        std::string started;
        // Starting from a non-empty list shows that the launcher was really called, because the
        // first row expects an empty argument list.
        std::vector<std::string> startedWith{"unset"};
        // The first function stands in for starting a program and records the path and arguments.
        // The second stands in for opening an address.
        menus->setLaunchers(
            [&](const std::string& path, const std::vector<std::string>& args) {
                started = path;
                startedWith = args;
                return LaunchResult::Started;
            },
            [](const std::string&) { return LaunchResult::Started; });
        item(alignments, QStringLiteral("GeneDoc v2.6"))->trigger();
        QCOMPARE(QString::fromStdString(started), program.isEmpty() ? installed : program);
        QStringList got;
        for (const std::string& arg : startedWith)
            got << QString::fromStdString(arg);
        QCOMPARE(got, arguments);
        // A successful launch reports nothing.
        QVERIFY(m_sink.messages.empty());
    }

    // A desktop entry whose program is not there, and a command of another name, list nothing.
    void aProgramThatIsNotInstalledIsNotListed()
    {
        // "genedoc2" differs in name from the expected command, and the entry's Exec names a path
        // that does not exist, so neither lists an application.
        installProgram(QStringLiteral("bin/genedoc2"));
        installDesktopEntry(QStringLiteral("genedoc.desktop"), "Name=GeneDoc\nExec=/no/such/genedoc %f");
        QWidget owner;
        QMenu resources;
        auto menus = build(owner, resources);
        QVERIFY(menus->applicationsMenu()->isEmpty());
    }

    void webLinksShowFoldersFirstThenSortedLinks()
    {
        QWidget owner;
        QMenu resources;
        auto menus = build(owner, resources);
        const QStringList web = captions(menus->webLinksMenu());
        // There are 24 entries: two folders followed by 22 links.
        QCOMPARE(web.size(), 24);
        QCOMPARE(web.mid(0, 2),
                 (QStringList{QStringLiteral("Articles"),
                              QStringLiteral("NCBI - National Center for Biotechnology Information")}));
        QStringList links = web.mid(2);
        QStringList sorted = links;
        // Links are compared by upper-casing each caption and applying locale-aware comparison, so
        // the order ignores case. The folders before them are excluded from this check.
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return QString::localeAwareCompare(a.toUpper(), b.toUpper()) < 0;
        });
        QCOMPARE(links, sorted);
        const QMenu* articles = submenu(menus->webLinksMenu(), QStringLiteral("Articles"));
        QCOMPARE(captions(articles),
                 (QStringList{QStringLiteral("Science Magazine"), QStringLiteral("www.nature.com")}));
        // Each article folder holds exactly one link.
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
        // Both launchers fail, so triggering a web link goes through the address launcher and the
        // failure is reported.
        menus->setLaunchers(
            [](const std::string&, const std::vector<std::string>&) { return LaunchResult::FileNotFound; },
            [&opened](const std::string& address) {
                opened = address;
                return LaunchResult::FileNotFound;
            });
        item(menus->webLinksMenu(), QStringLiteral("GenBank Database"))->trigger();
        QCOMPARE(opened, std::string("https://www.ncbi.nlm.nih.gov/genbank/"));
        // There is one message, code 8, and its origin names the function that opened the link.
        QCOMPARE(m_sink.messages.size(), std::size_t{1});
        QCOMPARE(m_sink.messages[0].code, 8);
        QCOMPARE(m_sink.messages[0].text, std::string("Unable to locate your default browser.  (Error: #2)"));
        QCOMPARE(m_sink.messages[0].origin, std::string("openWebLink (gui/mainwindow/resourcemenus.cpp)"));
    }

    void commandsSplitIntoProgramAndArguments_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("words");
        // A quoted path keeps its space as one word, and the trailing space adds no empty word.
        QTest::newRow("no arguments") << "\"/opt/a b/x\" " << QStringList{QStringLiteral("/opt/a b/x")};
        QTest::newRow("arguments") << "/opt/x -p 1"
                                   << QStringList{QStringLiteral("/opt/x"), QStringLiteral("-p"),
                                                  QStringLiteral("1")};
        // %F and %f are removed even inside a word, leaving "--file=". The sequence %% becomes a
        // single %.
        QTest::newRow("field codes dropped, %% kept")
            << "x %F --rate=50%% --file=%f"
            << QStringList{QStringLiteral("x"), QStringLiteral("--rate=50%"), QStringLiteral("--file=")};
        QTest::newRow("escapes inside quotes")
            << "x \"a \\\"b\\\" \\\\c\" \"\""
            << QStringList{QStringLiteral("x"), QStringLiteral("a \"b\" \\c"), QString()};
        // An empty line splits into no words at all.
        QTest::newRow("empty") << "" << QStringList{};
    }

    void commandsSplitIntoProgramAndArguments()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, words);
        QStringList got;
        // SplitExecLine works on std::string, so each word is converted back to a QString for
        // comparison.
        for (const std::string& word : SplitExecLine(exec.toStdString()))
            got << QString::fromStdString(word);
        QCOMPARE(got, words);
    }
};

QTEST_MAIN(ResourceMenusTest)
#include "resourcemenus.moc"
