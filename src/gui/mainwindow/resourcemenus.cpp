/*
 * Turns the resource catalogue into Qt menus. BuildResourceMenus creates the two submenus, looks
 * up installed programs once, and hands each shown row to addApplication or addWebLink. These
 * place the item into every folder it names, through folderMenu, which creates folder menus lazily
 * and files them under their parents recursively, and insertSorted, which keeps folders ahead of
 * leaves in alphabetical order. InitLinks must run first, since the folder menu vectors are sized
 * from the catalogue. Triggered items go through the replaceable launcher functions, and their
 * results are passed to ReportLaunchFailure.
 */
#include "gui/mainwindow/resourcemenus.h"

#include "core/base/messages.h"
#include "core/platform/process.h"
#include "gui/common/childwindow.h"
#include "gui/common/shellicons.h"

#include <QAction>
#include <QMenu>

namespace sq {

namespace {

// Dynamic property set on a folder menu's action so that isFolder recognises it.
const char* const KindProperty = "resourceKind";
const QString FolderKind = QStringLiteral("folder");

// Upper-cases only ASCII a to z, by subtracting 32; e.g. "Web &links" becomes "WEB LINKS". Other
// characters, accented letters included, stay as they are.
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
    // An action that has a submenu counts as a folder even without the property.
    return item->menu() != nullptr || item->property(KindProperty).toString() == FolderKind;
}

// The command as the item's hint shows it: the program and its arguments, a blank between.
QString commandText(const ProgramCommand& command)
{
    QString text = QString::fromStdString(command.program);
    for (const std::string& argument : command.arguments)
        text += QLatin1Char(' ') + QString::fromStdString(argument);
    return text;
}

} // namespace

// The default launchers forward to the platform functions until setLaunchers replaces them.
ResourceMenus::ResourceMenus(QWidget* parent)
    : QObject(parent), m_owner(parent),
      m_startProgram([](const std::string& program, const std::vector<std::string>& args) {
          // Qualified so that it reaches the free function, since the member type alias
          // StartProgram would otherwise be found first.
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
    // Must precede BuildResourceMenus, which sizes its folder menu vectors from this catalogue.
    m_links = BuildResourceCatalogue();
}

void ResourceMenus::BuildResourceMenus(QMenu* resourcesMenu)
{
    // folderMenu returns these two submenus for index Top.
    m_webMenu = resourcesMenu->addMenu(shellIcon(ShellIcon::Web), QStringLiteral("Web links"));
    m_appMenu = resourcesMenu->addMenu(shellIcon(ShellIcon::Application), QStringLiteral("Applications"));
    m_webMenu->setToolTipsVisible(true);
    m_appMenu->setToolTipsVisible(true);
    resourcesMenu->addSeparator();
    QAction* favourites = resourcesMenu->addAction(QStringLiteral("My Favorites"));
    favourites->setEnabled(false);
    // One null slot per folder; folderMenu fills a slot the first time an item lands in that
    // folder.
    m_appFolderMenus.assign(m_links.appFolders.size(), nullptr);
    m_webFolderMenus.assign(m_links.webFolders.size(), nullptr);
    // Read once and shared by every program lookup below.
    const std::vector<DesktopEntry> entries = ReadDesktopEntries();
    for (const AppResource& app : m_links.apps) {
        if (app.caption.empty())
            continue;
        // The command found is captured by the item, so a click runs it without searching again.
        if (const std::optional<ProgramCommand> command = FindInstalledProgram(app.programNames, entries))
            addApplication(app, *command);
    }
    // With no installed program, the Applications menu is still listed but disabled.
    m_appMenu->setEnabled(!m_appMenu->isEmpty());
    for (const WebResource& link : m_links.webLinks) {
        if (!link.caption.empty())
            addWebLink(link);
    }
}

void ResourceMenus::addApplication(const AppResource& app, const ProgramCommand& command)
{
    // Owned by the parent widget rather than by a menu, so the same action can sit in several
    // folders.
    auto* item = new QAction(QString::fromStdString(app.caption), m_owner);
    item->setToolTip(commandText(command));
    item->setStatusTip(commandText(command));
    item->setIcon(shellIcon(ShellIcon::Application));
    // The command is copied into the lambda, and the caption is read from the action when it
    // fires.
    connect(item, &QAction::triggered, this, [this, item, command] { launchProgram(item->text(), command); });
    // One action is inserted into each listed folder; with an empty groups list it appears
    // nowhere.
    for (int group : app.groups)
        insertSorted(folderMenu(Catalogue::Applications, group), item);
}

void ResourceMenus::addWebLink(const WebResource& link)
{
    auto* item = new QAction(QString::fromStdString(link.caption), m_owner);
    item->setToolTip(QString::fromStdString(link.address));
    item->setStatusTip(QString::fromStdString(link.address));
    item->setIcon(shellIcon(ShellIcon::Link));
    // The address is captured by value, so the catalogue row need not outlive the menu.
    connect(item, &QAction::triggered, this, [this, address = link.address] { openWebLink(address); });
    for (int group : link.groups)
        insertSorted(folderMenu(Catalogue::WebLinks, group), item);
}

// A folder's menu is made when its first item is placed, so an empty folder never shows.
QMenu* ResourceMenus::folderMenu(Catalogue catalogue, int index)
{
    const bool apps = catalogue == Catalogue::Applications;
    // Top, or any negative index, means the submenu itself.
    if (index < 0)
        return apps ? m_appMenu : m_webMenu;
    std::vector<QMenu*>& menus = apps ? m_appFolderMenus : m_webFolderMenus;
    // at() throws std::out_of_range for an index past the end of the folder list.
    const ResourceGroup& folder = apps ? m_links.appFolders.at(static_cast<std::size_t>(index))
                                       : m_links.webFolders.at(static_cast<std::size_t>(index));
    // A reference into the slot, so that a newly made menu is stored for later calls.
    QMenu*& menu = menus.at(static_cast<std::size_t>(index));
    if (menu)
        return menu;
    menu = new QMenu(QString::fromStdString(folder.name), m_owner);
    menu->setIcon(shellIcon(ShellIcon::Folder));
    menu->setToolTipsVisible(true);
    // Marks the folder so that insertSorted places it ahead of the leaves.
    menu->menuAction()->setProperty(KindProperty, FolderKind);
    // The recursion files the folder under each of its parents and creates them as needed. E.g. a
    // web item in folder 2 creates folder 2, which creates folder 1, which is placed at the top of
    // Web links.
    for (int parent : folder.parents)
        insertSorted(folderMenu(catalogue, parent), menu->menuAction());
    return menu;
}

// Scans for the first action that should follow the new one; a null `before` appends at the end.
void ResourceMenus::insertSorted(QMenu* menu, QAction* item)
{
    const QString key = sortKey(item);
    const bool folder = isFolder(item);
    QAction* before = nullptr;
    // Separators are skipped, so they neither stop the scan nor act as a boundary.
    for (QAction* existing : menu->actions()) {
        if (existing->isSeparator())
            continue;
        const bool existingFolder = isFolder(existing);
        if (folder) {
            // A folder goes before the first leaf, or before the first folder whose key sorts
            // after its own. Equal keys keep insertion order.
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

void ResourceMenus::launchProgram(const QString& caption, const ProgramCommand& command)
{
    // The busy state is raised around the launch and cleared after its result is reported.
    ChildWindow* main = MainWindowInstance();
    if (main)
        main->BusyChanged(1);
    // The caption goes into the message wording, and the function label and program name go along
    // for the report.
    ReportLaunchFailure(m_startProgram(command.program, command.arguments),
                        "the application " + caption.toStdString(),
                        "launchProgram (gui/mainwindow/resourcemenus.cpp)", command.program);
    if (main)
        main->BusyChanged(0);
}

void ResourceMenus::openWebLink(const std::string& address)
{
    ChildWindow* main = MainWindowInstance();
    if (main)
        main->BusyChanged(1);
    ReportLaunchFailure(m_openAddress(address), "your default browser",
                        "openWebLink (gui/mainwindow/resourcemenus.cpp)", address);
    if (main)
        main->BusyChanged(0);
}

} // namespace sq
