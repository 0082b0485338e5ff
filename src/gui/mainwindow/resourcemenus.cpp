#include "gui/mainwindow/resourcemenus.h"

#include "core/base/messages.h"
#include "core/platform/process.h"
#include "gui/common/childwindow.h"
#include "gui/common/shellicons.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>

namespace sq {

namespace {

const char* const KindProperty = "resourceKind";
const char* const TargetProperty = "resourceTarget";
const QString FolderKind = QStringLiteral("folder");
const QString AppKind = QStringLiteral("application");
const QString WebKind = QStringLiteral("weblink");

QString sortKey(const QAction* item)
{
    QString key = item->text();
    key.remove(QLatin1Char('&'));
    QString upper;
    upper.reserve(key.size());
    for (QChar c : key)
        upper.append(c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c);
    return upper;
}

bool isFolder(const QAction* item)
{
    return item->menu() != nullptr || item->property(KindProperty).toString() == FolderKind;
}

} // namespace

ResourceMenus::ResourceMenus(QWidget* parent)
    : QObject(parent), m_owner(parent),
      m_fileExists([](const std::string& path) { return QFileInfo(QString::fromStdString(path)).isFile(); }),
      m_startProgram([](const std::string& program, const std::vector<std::string>& args) {
          return sq::StartProgram(program, args);
      }),
      m_openAddress([](const std::string& address) { return OpenDocument(address); })
{
}

void ResourceMenus::setLaunchers(StartProgram start, OpenAddress open)
{
    m_startProgram = std::move(start);
    m_openAddress = std::move(open);
}

void ResourceMenus::InitLinks()
{
    m_links = sq::InitLinks();
}

void ResourceMenus::BuildResourceMenus(QMenu* resourcesMenu)
{
    m_webMenu = resourcesMenu->addMenu(shellIcon(ShellIcon::Web), QStringLiteral("Web links"));
    m_appMenu = resourcesMenu->addMenu(shellIcon(ShellIcon::Application), QStringLiteral("Applications"));
    m_webMenu->setToolTipsVisible(true);
    m_appMenu->setToolTipsVisible(true);
    resourcesMenu->addSeparator();
    QAction* favourites = resourcesMenu->addAction(QStringLiteral("My Favorites"));
    favourites->setEnabled(false);
    m_appFolderMenus.assign(m_links.appFolders.size(), nullptr);
    m_webFolderMenus.assign(m_links.webFolders.size(), nullptr);
    for (const AppResource& app : m_links.apps) {
        if (!app.caption.empty())
            addApplication(app);
    }
    for (const WebResource& link : m_links.webLinks) {
        if (!link.caption.empty())
            addWebLink(link);
    }
}

std::string ResourceMenus::chooseCommand(const AppResource& app) const
{
    if (!app.requiredFile.empty() && !m_fileExists(app.requiredFile))
        return {};
    if (m_fileExists(SplitResourceCommand(app.fallbackCommand).executable))
        return app.fallbackCommand;
    if (m_fileExists(SplitResourceCommand(app.registryCommand).executable))
        return app.registryCommand;
    return {};
}

void ResourceMenus::addApplication(const AppResource& app)
{
    auto* item = new QAction(QString::fromStdString(app.caption), m_owner);
    const std::string command = chooseCommand(app);
    if (command.empty())
        item->setEnabled(false);
    item->setToolTip(QString::fromStdString(command));
    item->setStatusTip(QString::fromStdString(command));
    item->setIcon(shellIcon(ShellIcon::Application));
    item->setProperty(KindProperty, AppKind);
    item->setProperty(TargetProperty, QString::fromStdString(command));
    connect(item, &QAction::triggered, this, [this, item] { RunResourceItem(item); });
    for (int group : app.groups)
        insertSorted(folderMenu(Catalogue::Applications, group), item);
}

void ResourceMenus::addWebLink(const WebResource& link)
{
    auto* item = new QAction(QString::fromStdString(link.caption), m_owner);
    item->setToolTip(QString::fromStdString(link.address));
    item->setStatusTip(QString::fromStdString(link.address));
    item->setIcon(shellIcon(ShellIcon::Link));
    item->setProperty(KindProperty, WebKind);
    item->setProperty(TargetProperty, QString::fromStdString(link.address));
    connect(item, &QAction::triggered, this, [this, item] { RunResourceItem(item); });
    for (int group : link.groups)
        insertSorted(folderMenu(Catalogue::WebLinks, group), item);
}

// A folder's menu is made when its first item is placed, so an empty folder never shows.
QMenu* ResourceMenus::folderMenu(Catalogue catalogue, int index)
{
    const bool apps = catalogue == Catalogue::Applications;
    if (index < 0)
        return apps ? m_appMenu : m_webMenu;
    std::vector<QMenu*>& menus = apps ? m_appFolderMenus : m_webFolderMenus;
    const ResourceGroup& folder = apps ? m_links.appFolders.at(static_cast<std::size_t>(index))
                                       : m_links.webFolders.at(static_cast<std::size_t>(index));
    QMenu*& menu = menus.at(static_cast<std::size_t>(index));
    if (menu)
        return menu;
    menu = new QMenu(QString::fromStdString(folder.name), m_owner);
    menu->setIcon(shellIcon(ShellIcon::Folder));
    menu->setToolTipsVisible(true);
    menu->menuAction()->setProperty(KindProperty, FolderKind);
    for (int parent : folder.parents)
        insertSorted(folderMenu(catalogue, parent), menu->menuAction());
    return menu;
}

void ResourceMenus::insertSorted(QMenu* menu, QAction* item)
{
    const QString key = sortKey(item);
    const bool folder = isFolder(item);
    QAction* before = nullptr;
    for (QAction* existing : menu->actions()) {
        if (existing->isSeparator())
            continue;
        const bool existingFolder = isFolder(existing);
        if (folder) {
            if (!existingFolder || QString::localeAwareCompare(sortKey(existing), key) > 0) {
                before = existing;
                break;
            }
        } else if (!existingFolder && QString::localeAwareCompare(sortKey(existing), key) > 0) {
            before = existing;
            break;
        }
    }
    menu->insertAction(before, item);
}

void ResourceMenus::RunResourceItem(QAction* item)
{
    if (!item)
        return;
    ChildWindow* main = MainForm();
    if (main)
        main->BusyChanged(1);
    const std::string target = item->property(TargetProperty).toString().toStdString();
    if (item->property(KindProperty).toString() == AppKind) {
        const SplitCommand split = SplitResourceCommand(target);
        std::vector<std::string> args;
        for (const QString& arg : QProcess::splitCommand(QString::fromStdString(split.parameters)))
            args.push_back(arg.toStdString());
        ReportLaunchFailure(m_startProgram(split.executable, args),
                            "the application " + item->text().toStdString(), "Esegui_APP_WWW (Principale)",
                            split.executable);
    } else {
        ReportLaunchFailure(m_openAddress(target), "your default browser", "Esegui_APP_WWW (Principale)",
                            target);
    }
    if (main)
        main->BusyChanged(0);
}

} // namespace sq
