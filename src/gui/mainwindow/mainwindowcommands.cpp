// MainWindow's commands: window list and window commands, Close all and the orderly close, the
// single-instance windows, the output commands on ActiveView and the tool-bar toggles.

#include "gui/mainwindow/mainwindow.h"

#include "core/base/messages.h"
#include "core/platform/process.h"
#include "gui/common/errorwindows.h"
#include "gui/common/mainservices.h"
#include "gui/common/memorycheck.h"
#include "gui/common/textfinddialog.h"
#include "gui/graphic/graphicview.h"
#include "gui/mainwindow/splashwindow.h"
#include "gui/mainwindow/windowlist.h"
#include "gui/parsing/parsewindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>

namespace sq {

namespace {

// Looks for the action among this object's direct children only, so an action owned by a menu or a
// tool bar is not found. The callers here use the result without checking it for null, so every
// named action must be a direct child of this window.
QAction* actionOf(const QObject* owner, const char* name)
{
    return owner->findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

} // namespace

void MainWindow::connectSignals()
{
    // Connects the triggered signal of the named action either to a member slot or to a lambda.
    // The lambdas take no arguments, so the checked flag that triggered carries is dropped.
    auto on = [this](const char* name, auto slot) {
        connect(actionOf(this, name), &QAction::triggered, this, slot);
    };
    on("findTextAction", &MainWindow::findCommand);
    on("printSetupAction", &MainWindow::printSetup);
    on("printPreviewAction", &MainWindow::printPreview);
    on("printAction", &MainWindow::print);
    // Each export command passes only its mode. exportItem then picks the export that is actually
    // opened from the kind of the active view, so two commands can lead to the same export.
    on("exportDocumentAction", [this] { exportItem(3); });
    on("exportTableAction", [this] { exportItem(1); });
    on("exportSequencesAction", [this] { exportItem(2); });
    on("exportImageAction", [this] { exportItem(4); });
    // The button is the Table item, which exports a rich-text box as its document.
    on("exportToolAction", [this] { exportItem(1); });
    // Exit goes through QWidget::close, so it runs closeEvent and its orderly close, just as the
    // window's own close button does.
    on("exitAction", &QWidget::close);
    on("exitToolAction", &QWidget::close);
    on("openReportAction", &MainWindow::openReportDialog);
    // The recent menu is rebuilt from the remembered list every time it is about to open.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
    on("parseAction", &MainWindow::openParseWindow);
    on("parseToolAction", &MainWindow::openParseWindow);
    on("blastPageAction", &MainWindow::openBlastPage);
    on("cascadeAction", [this] { m_mdiArea->cascadeSubWindows(); });
    on("tileHorizontalAction", [this] { tile(Qt::Vertical); });
    on("tileVerticalAction", [this] { tile(Qt::Horizontal); });
    on("minimizeAllAction", &MainWindow::minimizeAll);
    on("closeAllAction", &MainWindow::closeAll);
    on("nextWindowAction", [this] { m_mdiArea->activateNextSubWindow(); });
    on("supportAction", &MainWindow::openSupportWindow);
    on("memoryAction", &MainWindow::openMemoryWindow);
    on("aboutAction", &MainWindow::showAbout);
    on("showMemoAction", &MainWindow::toggleMemo);
    on("unfreezeWindowsAction", &MainWindow::unfreezeWindows);
    on("mainBarAction", &MainWindow::toggleMainBar);
    on("toolsBarAction", &MainWindow::toggleToolsBar);
    on("windowsBarAction", &MainWindow::toggleWindowsBar);
    // The check marks are read back from the real state of the bars each time the menu opens,
    // because a bar's visibility can also be set without its action, as restoreLayout does.
    connect(m_toolbarsMenu, &QMenu::aboutToShow, this, &MainWindow::refreshToolbarChecks);
    // Every change of the active workspace window goes through onSubWindowActivated, which moves
    // the active child and re-evaluates the output commands.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::onSubWindowActivated);
    connect(m_windowList, &WindowList::showRequested, this, &MainWindow::showChildWindow);
    // Find Next in the shared dialog searches the rich-text box that findInRichText chose last.
    connect(m_textFind, &TextFindDialog::findNext, this, &MainWindow::findNextInRichText);
}

void MainWindow::BusyChanged(int mode)
{
    // Every mode except 77 is passed on to ChangeBusyState, but every mode reaches the check
    // below.
    if (mode != 77)
        ChangeBusyState(this, mode);
    // The close commands are re-evaluated and pending events processed only while busyCount() is
    // below 2, that is, at the first busy level and when it is left.
    if (busyCount() < 2) {
        updateCloseCommands();
        QCoreApplication::processEvents();
    }
}

void MainWindow::updateCloseCommands()
{
    // Exit, its tool button and Close all are on only when nothing is busy and no memory run is
    // going. closeEvent refuses on its own during a memory run.
    const bool idle = busyCount() == 0 && !m_memoryRunning;
    actionOf(this, "exitAction")->setEnabled(idle);
    actionOf(this, "exitToolAction")->setEnabled(idle);
    actionOf(this, "closeAllAction")->setEnabled(idle);
}

// The memory optimisation window is a child of this window: closing this window during a run
// would free it inside the event processing of its own cycle.
void MainWindow::MemoryRunChanged(bool running)
{
    m_memoryRunning = running;
    updateCloseCommands();
}

void MainWindow::MemoryWindowChanged(ChildWindow* window, const QString& caption, int kind, const QIcon& icon)
{
    // The memory command is enabled only for kind 2, and the memory check counts the window as
    // open only for kind 1. Any other kind disables the command and marks the window as not open.
    actionOf(this, "memoryAction")->setEnabled(kind == 2);
    m_memoryCheck->setWindowOpen(kind == 1);
    UpdateWindowEntry(window, caption, kind, icon);
}

QMdiSubWindow* MainWindow::addChildWindow(ChildWindow* window)
{
    // A null window yields a null frame and nothing is added.
    if (!window)
        return nullptr;
    // Deletion on close moves from the content to its frame, so closing the frame is what ends
    // both.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QMdiSubWindow* frame = m_mdiArea->addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // The frame's title bar and the workspace show the content's icon.
    frame->setWindowIcon(window->windowIcon());
    // The frame goes with its window, whoever deletes the window.
    connect(window, &QObject::destroyed, frame, &QObject::deleteLater);
    return frame;
}

void MainWindow::UpdateWindowEntry(ChildWindow* window, const QString& caption, int kind, const QIcon& icon)
{
    m_windowList->UpdateWindowEntry(window, caption, kind, icon);
    // A window may register after it came to the front: its tab is the current one then.
    if (kind == 1 && window && window == m_activeChild)
        m_windowList->selectTabOf(window);
}

void MainWindow::UpdateOutputCommands()
{
    QWidget* view = m_activeView.data();
    // The three kinds are exclusive tests on one view. A null view or any other kind of widget
    // fails all three, so every output command goes off. For a GraphicView, for example, preview,
    // print, image export, the Export menu and the tool button are on, and the rest are off.
    const bool grid = qobject_cast<QAbstractItemView*>(view) != nullptr;
    const bool rich = qobject_cast<QTextEdit*>(view) != nullptr;
    const bool graphic = qobject_cast<GraphicView*>(view) != nullptr;
    for (const char* name : {"printSetupAction", "findTextAction"})
        actionOf(this, name)->setEnabled(grid || rich);
    for (const char* name : {"printPreviewAction", "printAction"})
        actionOf(this, name)->setEnabled(grid || rich || graphic);
    actionOf(this, "exportTableAction")->setEnabled(grid);
    actionOf(this, "exportSequencesAction")->setEnabled(grid);
    actionOf(this, "exportDocumentAction")->setEnabled(rich);
    actionOf(this, "exportImageAction")->setEnabled(graphic);
    m_exportMenu->menuAction()->setEnabled(grid || rich || graphic);
    actionOf(this, "exportToolAction")->setEnabled(grid || rich || graphic);
}

void MainWindow::UpdateParseButton()
{
    // The parse tool button stands for both the parse command and the page command, so it is on
    // while either of them is.
    actionOf(this, "parseToolAction")
        ->setEnabled(actionOf(this, "blastPageAction")->isEnabled() ||
                     actionOf(this, "parseAction")->isEnabled());
}

void MainWindow::UpdateCommands()
{
    UpdateParseButton();
    UpdateOutputCommands();
}

void MainWindow::setParseCommandEnabled(bool enabled)
{
    // This sets the tool button directly. A later UpdateParseButton turns the button on again
    // while the page command is enabled.
    actionOf(this, "parseAction")->setEnabled(enabled);
    actionOf(this, "parseToolAction")->setEnabled(enabled);
}

void MainWindow::setSupportCommandEnabled(bool enabled)
{
    actionOf(this, "supportAction")->setEnabled(enabled);
}

void MainWindow::setActiveView(QWidget* view)
{
    m_activeView = view;
}

QTextEdit* MainWindow::richFindTarget() const
{
    return m_richFindTarget.data();
}

void MainWindow::setRichFindTarget(QTextEdit* box)
{
    m_richFindTarget = box;
}

void MainWindow::closeTextFindDialog()
{
    m_textFind->hide();
}

QPrinter& MainWindow::printer()
{
    // The printer is made on first use and then kept, so the choices made in set-up carry over
    // into preview and print.
    if (!m_printer) {
        // A4 in millimetres with the page set-up's margins, as the page set-up dialog starts.
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, m_pageMargins,
                                             QPageLayout::Millimeter));
    }
    return *m_printer;
}

void MainWindow::refreshToolbarChecks()
{
    // isHidden reads only the bar's own flag. The check mark stays right even while the main
    // window itself is not shown, when isVisible would be false for every bar.
    actionOf(this, "mainBarAction")->setChecked(!m_mainBar->isHidden());
    actionOf(this, "toolsBarAction")->setChecked(!m_toolsBar->isHidden());
    actionOf(this, "windowsBarAction")->setChecked(m_windowList->tabBarWished());
}

void MainWindow::toggleMainBar()
{
    // By the time triggered arrives, the action has already switched its check state, so the new
    // state is read from it.
    m_mainBar->setVisible(actionOf(this, "mainBarAction")->isChecked());
}

void MainWindow::toggleToolsBar()
{
    m_toolsBar->setVisible(actionOf(this, "toolsBarAction")->isChecked());
}

void MainWindow::toggleWindowsBar()
{
    m_windowList->setTabBarWished(actionOf(this, "windowsBarAction")->isChecked());
}

void MainWindow::toggleMemo()
{
    m_memo->setVisible(actionOf(this, "showMemoAction")->isChecked());
    // Raising brings the memo above its siblings, so it does not come up behind other widgets.
    m_memo->raise();
}

void MainWindow::toggleDeveloperMenu()
{
    // The visibility of the menu action is the only state of the developer menu;
    // developerMenuVisible reports that same flag.
    m_developerMenu->menuAction()->setVisible(!m_developerMenu->menuAction()->isVisible());
}

bool MainWindow::developerMenuVisible() const
{
    return m_developerMenu->menuAction()->isVisible();
}

void MainWindow::unfreezeWindows()
{
    const QList<QMdiSubWindow*> frames = m_mdiArea->subWindowList();
    // The busy state of every frame's content is reset, from the last frame in the list to the
    // first.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        ResetBusyState((*it)->widget());
}

// Tile Horizontal stacks the windows one above the other, Tile Vertical sets them side by side.
void MainWindow::tile(Qt::Orientation stacking)
{
    QList<QMdiSubWindow*> frames;
    // Only visible frames that are not minimised share the area; icons stay where they are.
    for (QMdiSubWindow* frame : m_mdiArea->subWindowList()) {
        if (frame->isVisible() && !frame->isMinimized())
            frames.append(frame);
    }
    if (frames.isEmpty())
        return;
    const QRect area = m_mdiArea->viewport()->rect();
    // With three frames stacked in a viewport 600 pixels high, each frame is 200 high, at y 0, 200
    // and 400, and as wide as the area. The remainder of the integer division stays empty, so a
    // height of 601 leaves one pixel at the bottom.
    const int n = static_cast<int>(frames.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* frame = frames.at(i);
        // A maximised frame is brought back to its normal state first, so that it can take the
        // geometry of its tile.
        if (frame->isMaximized())
            frame->showNormal();
        if (stacking == Qt::Vertical) {
            const int h = area.height() / n;
            frame->setGeometry(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / n;
            frame->setGeometry(i * w, 0, w, area.height());
        }
    }
}

void MainWindow::minimizeAll()
{
    // The window is frozen around the loop and unfrozen afterwards.
    FreezeWindow(this);
    // Minimising a maximised window activates the next one, which the workspace would then
    // maximise in its place: nothing is maximised on activation until every window is an icon.
    m_mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    const QList<QMdiSubWindow*> frames = m_mdiArea->subWindowList();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        // Disabled frames are passed over and keep their state. Frames are minimised from the last
        // in the list to the first.
        if ((*it)->isEnabled())
            (*it)->showMinimized();
    }
    m_mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false);
    UnfreezeWindow(this);
}

void MainWindow::closeAll()
{
    // Reset first, so that an empty workspace reports no refusal to closeEvent.
    m_closeRefused = false;
    if (m_mdiArea->subWindowList().isEmpty())
        return;
    FreezeWindow(this);
    // Three passes give a window that refused while others were still open two more tries. Each
    // pass clears the flag first, so m_closeRefused ends up telling only whether the last pass had
    // a refusal.
    for (int pass = 0; pass < 3; ++pass) {
        m_closeRefused = false;
        const QList<QMdiSubWindow*> frames = m_mdiArea->subWindowList();
        for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
            // A guarded pointer, because the event processing below can delete frames that closed
            // earlier.
            QPointer<QMdiSubWindow> frame = *it;
            // Processing events before each close lets the deferred deletions of frames closed
            // earlier run first.
            QCoreApplication::processEvents();
            if (frame && frame->isHidden())
                continue; // already closed, waiting to be deleted
            // A disabled frame, or a frame whose content is disabled, is not asked and counts as
            // refusing, and so does a frame whose close is ignored.
            if (!frame || !frame->isEnabled() || (frame->widget() && !frame->widget()->isEnabled()) ||
                !frame->close())
                m_closeRefused = true;
            QCoreApplication::processEvents();
        }
    }
    UnfreezeWindow(this);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A memory run blocks the close outright, before any window is asked.
    if (m_memoryRunning) {
        event->ignore();
        return;
    }
    FreezeWindow(this);
    closeAll();
    // A single refusal cancels the whole close; the window stays as it was, only unfrozen.
    if (m_closeRefused) {
        UnfreezeWindow(this);
        event->ignore();
        return;
    }
    // Pending events, among them the deletions of the closed frames, run before the layout is
    // saved and the lists are released.
    QCoreApplication::processEvents();
    // The layout is saved while the window is still shown, before hide() below.
    rememberLayout();
    releaseAll();
    UnfreezeWindow(this);
    event->accept();
    // Updates are switched off so that nothing repaints during the teardown that follows.
    setUpdatesEnabled(false);
    m_textFind->hide();
    SplashWindow::closeInstance();
    hide();
    SetMainWindowInstance(nullptr);
    // The program ends with its main window, whatever other top-level window is still shown.
    QCoreApplication::quit();
}

void MainWindow::releaseAll()
{
    // The hook is optional; without it, only the error windows are cleared.
    if (shellHooks().releaseWindowLists)
        shellHooks().releaseWindowLists();
    ErrorWindows().clear();
}

void MainWindow::openSingleWindow(QPointer<ChildWindow>& window, const std::function<ChildWindow*()>& create)
{
    // A window that is still alive is only brought to the front. The guarded pointer reads null
    // once the window is deleted, and then the next call creates a new one.
    if (!window) {
        // Without a factory nothing is opened, and a factory that returns null leaves nothing
        // shown.
        if (!create)
            return;
        CheckMemory(-2);
        FreezeWindow(this);
        window = create();
        // A window that the factory has already put into a frame is not wrapped a second time.
        if (window && !window->mdiFrame())
            addChildWindow(window);
        UnfreezeWindow(this);
    }
    if (!window)
        return;
    showChildWindow(window);
}

void MainWindow::openParseWindow()
{
    // A parse window that closed but is not deleted yet cannot come back.
    if (const auto* closed = qobject_cast<ParseWindow*>(m_parseWindow.data());
        closed != nullptr && closed != ParseWindow::instance())
        m_parseWindow.clear();
    // ParseWindow::instance() names the live parse window; a kept pointer to any other parse
    // window is dropped above, so the factory makes a new one.
    openSingleWindow(m_parseWindow, shellHooks().createParseWindow);
}

void MainWindow::openSupportWindow()
{
    openSingleWindow(m_supportWindow, shellHooks().createSupportWindow);
}

void MainWindow::openMemoryWindow()
{
    FreezeWindow(this);
    // The memory window comes only through the optional shell hook, with this window frozen
    // meanwhile.
    if (shellHooks().showMemoryOptimization)
        shellHooks().showMemoryOptimization(2, -1);
    UnfreezeWindow(this);
}

void MainWindow::openBlastPage()
{
    const std::string address = "https://www.ncbi.nlm.nih.gov/BLAST/";
    FreezeWindow(this);
    const LaunchResult result = OpenDocument(address);
    UnfreezeWindow(this);
    // The launch result is checked only after the window is unfrozen again.
    ReportLaunchFailure(result, "your default browser",
                        "openBlastPage (gui/mainwindow/mainwindowcommands.cpp)", address);
}

void MainWindow::showAbout()
{
    SplashWindow::showAbout();
}

} // namespace sq
