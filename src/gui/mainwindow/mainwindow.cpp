/*
 * Builds and runs the main window. It registers itself as the global main window and service
 * provider, installs an application-wide hint filter and sets up the memory check. Actions are
 * created under object names, and the menus and tool bars then look them up by those names. The
 * tool area, tab bar and MDI area are stacked vertically, and the saved layout is restored last.
 * The construction order matters: actions exist before menus and bars, and the Window menu and tab
 * bar exist before the WindowList that uses them. The destructor undoes the global registrations.
 */
#include "gui/mainwindow/mainwindow.h"

#include "core/base/apptables.h"
#include "core/platform/memorystatus.h"
#include "gui/common/hintfilter.h"
#include "gui/common/mainservices.h"
#include "gui/common/memorycheck.h"
#include "gui/common/shellicons.h"
#include "gui/common/textfinddialog.h"
#include "gui/mainwindow/resourcemenus.h"
#include "gui/mainwindow/splashwindow.h"
#include "gui/mainwindow/windowlist.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace sq {

namespace {

// The icon size of both tool bars.
constexpr int ToolIconSize = 24;

// Used only when no shell hook supplies the figures. The pair is (available, total) physical
// memory.
std::pair<std::uint64_t, std::uint64_t> systemMemoryFigures()
{
    const MemoryStatus& status = systemMemoryStatus();
    return {status.availablePhysical(), status.totalPhysical()};
}

QString programTitle()
{
    // An empty title falls back to the fixed program name.
    const std::string& title = AppNames[1].title;
    return title.empty() ? QStringLiteral("Sequora") : QString::fromStdString(title);
}

} // namespace

MainWindow* MainWindow::instance()
{
    // Gives nullptr when nothing is registered or the registered window is not a MainWindow.
    return qobject_cast<MainWindow*>(MainWindowInstance());
}

MainWindow::MainWindow(QWidget* parent) : ChildWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("mainWindow"));
    // Closing deletes the window, which runs the destructor that clears the global registrations.
    setAttribute(Qt::WA_DeleteOnClose);
    SetMainWindowInstance(this);
    SetMainWindowServices(this);
    // Stays 0 until the first showEvent sets it to -100.
    StartupSplashFlag = 0;
    SetActiveViewWidget(nullptr);
    m_hintFilter = new HintFilter(this);
    // Installed on the application object so it sees events for every widget, not only this
    // window's.
    qApp->installEventFilter(m_hintFilter);
    setWindowTitle(programTitle() + QStringLiteral(" - The Excel style viewer"));
    setWindowIcon(shellIcon(ShellIcon::Logo));
    // The hooks are checked on each call, so a hook installed after construction still takes
    // effect.
    m_memoryCheck = std::make_unique<MemoryCheck>(
        [] { return shellHooks().memoryFigures ? shellHooks().memoryFigures() : systemMemoryFigures(); },
        [](int mode, int target) {
            if (shellHooks().showMemoryOptimization)
                shellHooks().showMemoryOptimization(mode, target);
        });
    SetMemoryGuard(m_memoryCheck.get());

    // Menus and tool bars find their actions by object name, so createActions must run first.
    // createLayout needs the bars, the menu bar and the Window menu to exist.
    createActions();
    createMenus();
    createToolBars();
    createLayout();
    connectSignals();
    // Set to the default before UpdateCommands and restoreLayout, which may load stored print
    // settings.
    m_portraitFlag = 1;
    UpdateCommands();
    // Built after createMenus because it fills m_resourcesMenu.
    m_resources = new ResourceMenus(this);
    m_resources->InitLinks();
    m_resources->BuildResourceMenus(m_resourcesMenu);
    // The whole work area, also where no window manager carries out the maximised state.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    // These geometry and state defaults are set before restoreLayout runs.
    setWindowState(Qt::WindowMaximized);
    restoreLayout();
    setAcceptDrops(true);
}

// Disconnecting first keeps MDI-area signals, raised while child windows are torn down, from
// reaching this half-destroyed window.
MainWindow::~MainWindow()
{
    // Child windows still go away below; nothing of this window may answer them then.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    // Nulled after deletion so no later code during teardown uses a dangling list.
    delete m_windowList;
    m_windowList = nullptr;
    SetMemoryGuard(nullptr);
    SetMainWindowServices(nullptr);
    // Cleared only if this window is still the registered one.
    if (MainWindowInstance() == this)
        SetMainWindowInstance(nullptr);
}

QAction* MainWindow::makeAction(const char16_t* name, const QString& text, int icon)
{
    auto* action = new QAction(text, this);
    // This object name is the key that createMenus and createToolBars use to find the action.
    action->setObjectName(QString::fromUtf16(name));
    // The menu shows "&&" as "&"; the hint shows the caption as the user reads it.
    QString hint = text;
    action->setToolTip(hint.replace(QStringLiteral("&&"), QStringLiteral("&")));
    // A negative icon value means the action gets no icon.
    if (icon >= 0)
        action->setIcon(shellIcon(static_cast<ShellIcon>(icon)));
    return action;
}

void MainWindow::createActions()
{
    // Turns the enum into the int that makeAction takes, where -1 means no icon.
    auto icon = [](ShellIcon i) { return static_cast<int>(i); };
    makeAction(u"openReportAction", QStringLiteral("Open report..."), icon(ShellIcon::Parse))
        ->setShortcut(QKeySequence::Open);
    makeAction(u"findTextAction", QStringLiteral("Find text"), icon(ShellIcon::Find))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    makeAction(u"printSetupAction", QStringLiteral("Print Setup"), icon(ShellIcon::PrintSetup));
    makeAction(u"printPreviewAction", QStringLiteral("Print Preview"), icon(ShellIcon::PrintPreview));
    makeAction(u"printAction", QStringLiteral("Print"), icon(ShellIcon::Print));
    makeAction(u"exportDocumentAction", QStringLiteral("Document"), icon(ShellIcon::Report));
    makeAction(u"exportTableAction", QStringLiteral("Table"), icon(ShellIcon::Grid));
    makeAction(u"exportSequencesAction", QStringLiteral("Sequences"), icon(ShellIcon::Statistics));
    // Starts disabled.
    makeAction(u"exportImageAction", QStringLiteral("Image/graph"), -1)->setEnabled(false);
    makeAction(u"exportToolAction", QStringLiteral("Export"), icon(ShellIcon::Export));
    makeAction(u"exitAction", QStringLiteral("Exit"), icon(ShellIcon::Exit));
    makeAction(u"exitToolAction", QStringLiteral("Exit the application"), icon(ShellIcon::Exit));
    makeAction(u"parseAction", QStringLiteral("Parse Blast output"), icon(ShellIcon::Parse));
    makeAction(u"parseToolAction", QStringLiteral("Parse Blast output"), icon(ShellIcon::Parse));
    makeAction(u"blastPageAction", QStringLiteral("Blast (NCBI web page)"), icon(ShellIcon::Web));
    makeAction(u"cascadeAction", QStringLiteral("Cascade"), icon(ShellIcon::Cascade));
    makeAction(u"tileHorizontalAction", QStringLiteral("Tile Horizontal"), icon(ShellIcon::TileHorizontal));
    makeAction(u"tileVerticalAction", QStringLiteral("Tile Vertical"), icon(ShellIcon::TileVertical));
    makeAction(u"minimizeAllAction", QStringLiteral("Minimize all"), icon(ShellIcon::MinimizeAll));
    makeAction(u"closeAllAction", QStringLiteral("Close all"), icon(ShellIcon::CloseAll));
    makeAction(u"nextWindowAction", QStringLiteral("Next Window"), icon(ShellIcon::NextWindow));
    makeAction(u"supportAction", QStringLiteral("Support && Donation"), icon(ShellIcon::Support));
    makeAction(u"memoryAction", QStringLiteral("Memory optimization"), icon(ShellIcon::Memory));
    makeAction(u"aboutAction", QStringLiteral("About"), icon(ShellIcon::About));
    makeAction(u"showMemoAction", QStringLiteral("Show memo"), -1)->setCheckable(true);
    makeAction(u"unfreezeWindowsAction", QStringLiteral("Unfreeze windows"), -1);
    makeAction(u"mainBarAction", QStringLiteral("Main bar"), -1);
    makeAction(u"toolsBarAction", QStringLiteral("Tools bar"), -1);
    makeAction(u"windowsBarAction", QStringLiteral("Windows bar"), -1);
    // The three bar toggles are checkable and start checked because the bars start visible.
    for (const char* name : {"mainBarAction", "toolsBarAction", "windowsBarAction"}) {
        auto* toggle = findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
}

void MainWindow::createMenus()
{
    // Looks an action up by object name among this window's direct children. A misspelled name
    // gives nullptr.
    auto act = [this](const char* name) {
        return findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    };
    m_menuBar = new QMenuBar(this);
    m_mainMenu = m_menuBar->addMenu(QStringLiteral("Main"));
    m_mainMenu->addAction(act("openReportAction"));
    m_recentMenu = m_mainMenu->addMenu(QStringLiteral("Recent reports"));
    m_recentMenu->menuAction()->setObjectName(QStringLiteral("recentReportsMenuAction"));
    m_mainMenu->addSeparator();
    m_toolbarsMenu = m_mainMenu->addMenu(QStringLiteral("Toolbars"));
    m_toolbarsMenu->addActions({act("mainBarAction"), act("toolsBarAction"), act("windowsBarAction")});
    // The Toolbars submenu and the tool area's context popup share the same three actions, so
    // their check marks move together.
    m_toolbarsPopup = new QMenu(this);
    m_toolbarsPopup->addActions({act("mainBarAction"), act("toolsBarAction"), act("windowsBarAction")});
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(act("findTextAction"));
    m_mainMenu->addSeparator();
    m_mainMenu->addActions({act("printSetupAction"), act("printPreviewAction"), act("printAction")});
    m_mainMenu->addSeparator();
    m_exportMenu = m_mainMenu->addMenu(shellIcon(ShellIcon::Export), QStringLiteral("Export"));
    m_exportMenu->menuAction()->setObjectName(QStringLiteral("exportMenuAction"));
    m_exportMenu->addAction(act("exportDocumentAction"));
    m_exportMenu->addSeparator();
    m_exportMenu->addActions({act("exportTableAction"), act("exportSequencesAction")});
    m_exportMenu->addSeparator();
    m_exportMenu->addAction(act("exportImageAction"));
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(act("exitAction"));

    m_blastMenu = m_menuBar->addMenu(QStringLiteral("Blast"));
    m_blastMenu->addAction(act("parseAction"));
    m_blastMenu->addSeparator();
    m_blastMenu->addAction(act("blastPageAction"));

    m_resourcesMenu = m_menuBar->addMenu(QStringLiteral("Resources"));

    m_windowMenu = m_menuBar->addMenu(QStringLiteral("Window"));
    m_windowMenu->addActions({act("cascadeAction"), act("tileHorizontalAction"), act("tileVerticalAction"),
                              act("minimizeAllAction"), act("closeAllAction"), act("nextWindowAction")});
    m_windowMenu->addSeparator();

    m_helpMenu = m_menuBar->addMenu(QStringLiteral("Help"));
    m_helpMenu->addActions({act("supportAction"), act("memoryAction")});
    m_helpMenu->addSeparator();
    m_helpMenu->addAction(act("aboutAction"));

    m_developerMenu = m_menuBar->addMenu(QStringLiteral("* Developer *"));
    m_developerMenu->addActions({act("showMemoAction"), act("unfreezeWindowsAction")});
    // Hidden until toggleDeveloperMenu shows it.
    m_developerMenu->menuAction()->setVisible(false);
}

void MainWindow::createToolBars()
{
    auto act = [this](const char* name) {
        return findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    };
    m_mainBar = new QToolBar(QStringLiteral("Main bar"), this);
    m_mainBar->setObjectName(QStringLiteral("mainBar"));
    m_mainBar->setIconSize(QSize(ToolIconSize, ToolIconSize));
    m_mainBar->addAction(act("findTextAction"));
    m_mainBar->addSeparator();
    m_mainBar->addActions({act("printSetupAction"), act("printPreviewAction"), act("printAction")});
    m_mainBar->addSeparator();
    m_mainBar->addAction(act("exportToolAction"));
    m_mainBar->addSeparator();
    m_mainBar->addActions({act("supportAction"), act("memoryAction"), act("aboutAction")});
    m_mainBar->addSeparator();
    m_mainBar->addAction(act("exitToolAction"));

    m_toolsBar = new QToolBar(QStringLiteral("Tools bar"), this);
    m_toolsBar->setObjectName(QStringLiteral("toolsBar"));
    m_toolsBar->setIconSize(QSize(ToolIconSize, ToolIconSize));
    m_toolsBar->addAction(act("parseToolAction"));
}

void MainWindow::createLayout()
{
    m_toolArea = new QWidget(this);
    m_toolArea->setObjectName(QStringLiteral("toolArea"));
    // The filter catches right-clicks on the tool area so it can show the toolbar popup.
    m_toolArea->installEventFilter(this);
    auto* toolLayout = new QHBoxLayout(m_toolArea);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->setSpacing(2);
    toolLayout->addWidget(m_mainBar);
    toolLayout->addWidget(m_toolsBar);
    toolLayout->addStretch(1);

    m_tabBar = new QTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("windowTabs"));
    m_tabBar->setDocumentMode(true);
    m_tabBar->setExpanding(false);
    m_tabBar->setCursor(Qt::PointingHandCursor);
    m_tabBar->setIconSize(QSize(16, 16));
    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(0, 0, 17, 0);
    tabRow->addWidget(m_tabBar, 1);

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("clientArea"));
    // The filter catches viewport resizes so the background gradient can be rebuilt.
    m_mdiArea->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Puts the menu bar above every row of the layout.
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_toolArea);
    layout->addLayout(tabRow);
    layout->addWidget(m_mdiArea, 1);

    // The window list is given the Window menu, the tab bar and the MDI area to keep in step.
    m_windowList = new WindowList(m_windowMenu, m_tabBar, m_mdiArea, this);
    m_textFind = new TextFindDialog(this);
    // Parented to the MDI area and hidden until the Show memo action.
    m_memo = new QPlainTextEdit(m_mdiArea);
    m_memo->setObjectName(QStringLiteral("memo"));
    m_memo->setGeometry(8, 64, 497, 361);
    m_memo->hide();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Rebuilt on every resize because the gradient's end point is the viewport's height.
    if (m_mdiArea && watched == m_mdiArea->viewport() && event->type() == QEvent::Resize) {
        // The client area: a vertical gradient from sky blue to cream.
        QLinearGradient gradient(0, 0, 0, m_mdiArea->viewport()->height());
        gradient.setColorAt(0.0, QColor(166, 202, 240));
        gradient.setColorAt(1.0, QColor(255, 251, 240));
        m_mdiArea->setBackground(QBrush(gradient));
    } else if (watched == m_toolArea && event->type() == QEvent::ContextMenu) {
        // Check marks are refreshed before the popup opens so they match the bars' current state.
        refreshToolbarChecks();
        m_toolbarsPopup->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return ChildWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    ChildWindow::showEvent(event);
    // The first showing ends the start-up splash; later showings leave an About window alone.
    if (StartupSplashFlag != -100)
        SplashWindow::closeInstance();
    StartupSplashFlag = -100;
}

} // namespace sq
