#pragma once
// MainWindow: the program's main window. A multiple-document frame that holds every working
// window, carries the main menu, the two tool bars and the tab bar of child windows, routes
// the output commands to the active view and runs the orderly shutdown. It holds no business
// logic: the commands act on ActiveView or open the windows of the other folders.

#include "gui/common/childwindow.h"
#include "gui/common/mainservices.h"

#include <QMarginsF>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPrinter;
class QTabBar;
class QTextEdit;
class QToolBar;

namespace sq {

class HintFilter;
class MemoryCheck;
class ResourceMenus;
class TextFindDialog;
class WindowList;

class MainWindow final : public ChildWindow, public MainWindowServices
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The one main window, or nullptr.
    [[nodiscard]] static MainWindow* instance();

    void BusyChanged(int mode) override;
    void MemoryWindowChanged(ChildWindow* window, const QString& caption, int kind,
                             const QIcon& icon) override;
    void MemoryRunChanged(bool running) override;

    QMdiSubWindow* addChildWindow(ChildWindow* window) override;
    // The one way a child window opens or comes to the front: a new window gets its place in
    // the workspace, a minimised one is restored (maximised while another window is
    // maximised), then it becomes the active child with its view and its tab. A window
    // standing alone is shown and activated.
    void showChildWindow(ChildWindow* window) override;
    void UpdateWindowEntry(ChildWindow* window, const QString& caption, int kind, const QIcon& icon) override;
    void UpdateOutputCommands() override;
    void UpdateParseButton();
    void UpdateCommands() override;
    void setParseCommandEnabled(bool enabled) override;
    void setSupportCommandEnabled(bool enabled) override;

    [[nodiscard]] QWidget* activeView() const override { return m_activeView.data(); }
    void setActiveView(QWidget* view) override;
    [[nodiscard]] QTextEdit* richFindTarget() const override;
    void setRichFindTarget(QTextEdit* box) override;
    void closeTextFindDialog() override;

    [[nodiscard]] int portraitFlag() const override { return m_portraitFlag; }
    void setPortraitFlag(int flag) override
    {
        m_portraitFlag = flag;
        rememberPrintSettings();
    }
    [[nodiscard]] QPrinter& printer() override;
    [[nodiscard]] QMarginsF pageMargins() const override { return m_pageMargins; }
    [[nodiscard]] QWidget* dialogParent() override { return this; }
    void setPageMargins(const QMarginsF& margins) override
    {
        m_pageMargins = margins;
        rememberPrintSettings();
    }

    [[nodiscard]] MemoryCheck& memoryCheck() { return *m_memoryCheck; }
    [[nodiscard]] QMdiArea* mdiArea() const noexcept { return m_mdiArea; }
    [[nodiscard]] QTabBar* tabBar() const noexcept { return m_tabBar; }
    [[nodiscard]] QMenu* windowMenu() const noexcept { return m_windowMenu; }
    [[nodiscard]] WindowList& windowList() { return *m_windowList; }
    [[nodiscard]] TextFindDialog* textFindDialog() const noexcept { return m_textFind; }

    // Shows or hides the "* Developer *" menu (from the About window).
    void toggleDeveloperMenu();
    [[nodiscard]] bool developerMenuVisible() const;

    // Opens reports named on the command line, dropped on the window or picked from the recent
    // list, one after the other: each is parsed with the parse window's last choices, or waits
    // in the parse window when it needs an answer there (multi-CSV mode).
    void openReports(const QStringList& files);
    // "Open report...": the parse window with its file dialog.
    void openReportDialog();
    [[nodiscard]] QMenu* recentMenu() const noexcept { return m_recentMenu; }

    // Closes every child window in three passes; closeRefused() tells whether one refused.
    void closeAll();
    [[nodiscard]] bool closeRefused() const noexcept { return m_closeRefused; }
    // The Find command on ActiveView and the text find dialog's search.
    void findCommand();
    void findNextInRichText();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBars();
    void createLayout();
    void connectSignals();
    QAction* makeAction(const char16_t* name, const QString& text, int icon);

    // The active child window when it may take a command (exists and is idle).
    [[nodiscard]] ChildWindow* idleActiveChild() const;
    void openSingleWindow(QPointer<ChildWindow>& window, const std::function<ChildWindow*()>& create);
    void openParseWindow();
    void openSupportWindow();
    void openMemoryWindow();
    void openBlastPage();
    void showAbout();
    void minimizeAll();
    void tile(Qt::Orientation stacking);
    void refreshToolbarChecks();
    void toggleMainBar();
    void toggleToolsBar();
    void toggleWindowsBar();
    void toggleMemo();
    void unfreezeWindows();
    void findInGrid(QWidget* grid);
    void findInRichText(QTextEdit* box);
    void printSetup();
    void printPreview();
    void print();
    void exportItem(int mode);
    void preparePrinter();
    void releaseAll();
    void onSubWindowActivated(QMdiSubWindow* frame);
    // Exit and Close all wait until no window is busy and no memory optimisation runs.
    void updateCloseCommands();
    // True when a shown child window other than `except` is maximised.
    [[nodiscard]] bool hasMaximisedWindow(const QMdiSubWindow* except) const;
    void placeNewWindow(QMdiSubWindow* frame, bool maximised);
    void keepInsideArea(QMdiSubWindow* frame);
    void openNextReport();
    void fillRecentMenu();
    // The window's geometry, its bars and the print settings of the last run, and storing them.
    void restoreLayout();
    void rememberLayout();
    void rememberPrintSettings();

    QMenuBar* m_menuBar = nullptr;
    QWidget* m_toolArea = nullptr;
    QToolBar* m_mainBar = nullptr;
    QToolBar* m_toolsBar = nullptr;
    QTabBar* m_tabBar = nullptr;
    QMdiArea* m_mdiArea = nullptr;
    QMenu* m_mainMenu = nullptr;
    QMenu* m_recentMenu = nullptr;
    QMenu* m_toolbarsMenu = nullptr;
    QMenu* m_toolbarsPopup = nullptr;
    QMenu* m_exportMenu = nullptr;
    QMenu* m_blastMenu = nullptr;
    QMenu* m_resourcesMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QMenu* m_developerMenu = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    WindowList* m_windowList = nullptr;
    ResourceMenus* m_resources = nullptr;
    TextFindDialog* m_textFind = nullptr;
    HintFilter* m_hintFilter = nullptr;
    std::unique_ptr<MemoryCheck> m_memoryCheck;
    std::unique_ptr<QPrinter> m_printer;

    QPointer<QWidget> m_activeView;
    QPointer<QTextEdit> m_richFindTarget;
    QPointer<ChildWindow> m_activeChild;
    QPointer<QMdiSubWindow> m_lastPlaced;
    QPointer<ChildWindow> m_parseWindow;
    QPointer<ChildWindow> m_supportWindow;
    QStringList m_pendingReports;
    bool m_openingReports = false;
    bool m_findInProgress = false;
    bool m_closeRefused = false;
    bool m_memoryRunning = false;
    int m_portraitFlag = 1;
    QMarginsF m_pageMargins{15, 15, 15, 15};
};

} // namespace sq
