#pragma once
// The "Web links" and "Applications" submenus of the Resources menu: built once from the
// catalogues, folders first and leaves after them, each group in alphabetical order; a click
// opens the link in the default browser or starts the application. Only applications that are
// installed (on PATH or by a desktop entry) are listed.

#include "core/platform/installedprograms.h"
#include "core/platform/process.h"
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
    using StartProgram =
        std::function<LaunchResult(const std::string& program, const std::vector<std::string>& args)>;
    using OpenAddress = std::function<LaunchResult(const std::string& address)>;

    // The parent widget owns the menu items.
    explicit ResourceMenus(QWidget* parent);

    // Replace the launchers (tests).
    void setLaunchers(StartProgram start, OpenAddress open);

    // Fills the catalogues.
    void InitLinks();
    // Adds "Web links", "Applications", a separator and the disabled "My Favorites" to the menu;
    // the installed programs are looked for now.
    void BuildResourceMenus(QMenu* resourcesMenu);

    [[nodiscard]] const ResourceCatalogue& links() const noexcept { return m_links; }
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
    void addApplication(const AppResource& app, const ProgramCommand& command);
    void addWebLink(const WebResource& link);
    void launchProgram(const QString& caption, const ProgramCommand& command);
    void openWebLink(const std::string& address);

    ResourceCatalogue m_links;
    QWidget* m_owner;
    QMenu* m_webMenu = nullptr;
    QMenu* m_appMenu = nullptr;
    std::vector<QMenu*> m_appFolderMenus;
    std::vector<QMenu*> m_webFolderMenus;
    StartProgram m_startProgram;
    OpenAddress m_openAddress;
};

} // namespace sq
