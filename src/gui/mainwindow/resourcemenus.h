#pragma once
// The "Web links" and "Applications" submenus of the Resources menu: built once from the
// catalogues, folders first and leaves after them, each group in alphabetical order; a click
// opens the link in the default browser or starts the application.

#include "gui/mainwindow/resourcecatalogue.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace sq {

class ResourceMenus final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResourceMenus)

public:
    // Launchers return the operating system's result code (above 32: success).
    using FileExists = std::function<bool(const std::string& path)>;
    using StartProgram = std::function<int(const std::string& program, const std::vector<std::string>& args)>;
    using OpenAddress = std::function<int(const std::string& address)>;

    // The parent widget owns the menu items.
    explicit ResourceMenus(QWidget* parent);

    // Replace the file system and the launchers (tests).
    void setFileExists(FileExists exists) { m_fileExists = std::move(exists); }
    void setLaunchers(StartProgram start, OpenAddress open);

    // Fills the catalogues.
    void InitLinks();
    // Adds "Web links", "Applications", a separator and the disabled "My Favorites" to the menu.
    void BuildResourceMenus(QMenu* resourcesMenu);
    // The click action of every application and web-link item.
    void RunResourceItem(QAction* item);

    [[nodiscard]] const Links0Record& links() const noexcept { return m_links; }
    [[nodiscard]] QMenu* webLinksMenu() const noexcept { return m_webMenu; }
    [[nodiscard]] QMenu* applicationsMenu() const noexcept { return m_appMenu; }

    // Sorted insertion: folders first, then leaves, each by caption without "&", upper case.
    static void insertSorted(QMenu* menu, QAction* item);

private:
    enum class Catalogue
    {
        Applications,
        WebLinks
    };
    QMenu* folderMenu(Catalogue catalogue, int index);
    void addApplication(const AppResource& app);
    void addWebLink(const WebResource& link);
    [[nodiscard]] std::string chooseCommand(const AppResource& app) const;

    Links0Record m_links;
    QWidget* m_owner;
    QMenu* m_webMenu = nullptr;
    QMenu* m_appMenu = nullptr;
    std::vector<QMenu*> m_appFolderMenus;
    std::vector<QMenu*> m_webFolderMenus;
    FileExists m_fileExists;
    StartProgram m_startProgram;
    OpenAddress m_openAddress;
};

} // namespace sq
