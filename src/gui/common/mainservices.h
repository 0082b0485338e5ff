#pragma once
// The services of the main window that the working windows call: the window list, the
// output commands on the active view, the memory check, the find dialogs' targets, the
// shared icons and the MDI area. Every function is safe to call when no main window exists
// (it then does nothing or returns an empty value).

#include <QIcon>
#include <QMarginsF>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPrinter;
class QTextEdit;
class QWidget;

namespace sq {

class ChildWindow;

// What the main window offers the working windows. The main window registers itself while it
// exists; the free functions below call it, so that windows need not know the main window.
class MainWindowServices
{
public:
    virtual ~MainWindowServices() = default;
    virtual QMdiSubWindow* addChildWindow(ChildWindow* window) = 0;
    virtual void showChildWindow(ChildWindow* window) = 0;
    virtual void UpdateWindowEntry(ChildWindow* window, const QString& caption, int kind,
                                   const QIcon& icon) = 0;
    virtual void UpdateOutputCommands() = 0;
    virtual void UpdateCommands() = 0;
    virtual void setParseCommandEnabled(bool enabled) = 0;
    virtual void setSupportCommandEnabled(bool enabled) = 0;
    [[nodiscard]] virtual QWidget* activeView() const = 0;
    virtual void setActiveView(QWidget* view) = 0;
    [[nodiscard]] virtual QTextEdit* richFindTarget() const = 0;
    virtual void setRichFindTarget(QTextEdit* box) = 0;
    virtual void closeTextFindDialog() = 0;
    [[nodiscard]] virtual int portraitFlag() const = 0;
    virtual void setPortraitFlag(int flag) = 0;
    [[nodiscard]] virtual QPrinter& printer() = 0;
    [[nodiscard]] virtual QMarginsF pageMargins() const = 0;
    virtual void setPageMargins(const QMarginsF& margins) = 0;
    // The parent of the print and page set-up dialogs.
    [[nodiscard]] virtual QWidget* dialogParent() = 0;
};

// Registers the main window's services (nullptr when it goes).
void SetMainWindowServices(MainWindowServices* services);

// Puts a working window into the main window's MDI area and returns its frame (nullptr
// without a main window). The frame is destroyed with the window when it closes.
QMdiSubWindow* AddChildWindow(ChildWindow* window);

// Opens a working window in the workspace, or brings it to the front, and makes it the active
// child window (a top-level window is shown and activated).
void ShowChildWindow(ChildWindow* window);

// Adds (kind 1) or removes (kind 2) a window in the Window menu and the tab bar.
void UpdateWindowEntry(ChildWindow* window, const QString& caption, int kind, const QIcon& icon);

// Enables print, preview, print set-up, export and find for the current ActiveView.
void UpdateOutputCommands();
// Enables the parse tool button, then the output commands.
void UpdateCommands();
// The main window's "Parse Blast output" command and tool button; the parse window disables
// them while it exists.
void SetParseCommandEnabled(bool enabled);
// The main window's "Support && Donation" command and tool button.
void SetSupportCommandEnabled(bool enabled);

// The view the output commands act on: a grid (QAbstractItemView) or a rich-text box
// (QTextEdit), or nullptr. The results and report windows set it.
[[nodiscard]] QWidget* ActiveViewWidget();
void SetActiveViewWidget(QWidget* view);

// The rich-text box the text find dialog searches; windows clear it when their box goes.
[[nodiscard]] QTextEdit* RichFindTarget();
void SetRichFindTarget(QTextEdit* box);
// Closes the text find dialog (and detaches it).
void CloseTextFindDialog();

// Brings a freshly filled rich-text box to a clean state: caret at the start, scrolled, painted.
void RefreshRichText(QTextEdit* box);

// The standard controls of a results tab page, later children overriding earlier ones.
struct TabControls
{
    QAbstractItemView* grid = nullptr;
    QComboBox* columnCombo = nullptr; // a combo box without "* None *" among its items
    QComboBox* noneCombo = nullptr;   // a combo box with "* None *" among its items
    QCheckBox* checkBox = nullptr;
    QLabel* selectedLabel = nullptr; // a label whose text contains "Selected:"
    QLineEdit* edit = nullptr;
    QWidget* reserved = nullptr; // kept for one more kind of control; always empty
};
// Only mode 2 looks at the page; any other mode returns empty controls.
[[nodiscard]] TabControls FindTabControls(QWidget* tabSheet, int mode);

// Page orientation shared by print set-up, preview and print: 1 portrait, 0 landscape.
[[nodiscard]] int PortraitFlag();
void SetPortraitFlag(int flag);
// The printer the print commands use, and the rich-text page margins in millimetres.
[[nodiscard]] QPrinter& SharedPrinter();
[[nodiscard]] QMarginsF PageSetupMargins();
void SetPageSetupMargins(const QMarginsF& millimetres);
// The main window's print dialog on a printer: all pages preselected, page numbers from
// minPage to maxPage offered when pageNumbers is set. The dialog writes the chosen range,
// copies and collation into the printer; false when it is cancelled.
[[nodiscard]] bool RunPrintDialog(QPrinter& printer, int minPage, int maxPage, bool pageNumbers,
                                  QWidget* parent = nullptr);
// The page set-up dialog on a printer (paper, orientation, margins in millimetres); false
// when it is cancelled.
[[nodiscard]] bool RunPageSetupDialog(QPrinter& printer, QWidget* parent = nullptr);

// The shared image list of window, tab and menu icons.
[[nodiscard]] QIcon SharedImage(int index);
[[nodiscard]] int SharedImageCount();

// Opening points that other folders of the program fill at start-up (src/app/main.cpp). An
// empty hook leaves its command without effect.
struct ShellHooks
{
    // The parse window (ParseWindow); the main window adds it to its MDI area.
    std::function<ChildWindow*()> createParseWindow;
    // The support window (SupportWindow).
    std::function<ChildWindow*()> createSupportWindow;
    // The memory optimisation window: mode 1 automatic with a target percentage, mode 2
    // interactive with target -1.
    std::function<void(int mode, int target)> showMemoryOptimization;
    // Free and total physical memory in bytes, for CheckMemory.
    std::function<std::pair<std::uint64_t, std::uint64_t>()> memoryFigures;
    // The grid find dialog: attach it to the grid, give it the title and show it.
    std::function<void(QAbstractItemView* grid, const QString& title)> showGridFind;
    // The grid's print set-up, preview and print.
    std::function<void(QAbstractItemView* grid)> gridPrintSetup;
    std::function<void(QAbstractItemView* grid)> gridPrintPreview;
    std::function<void(QAbstractItemView* grid)> gridPrint;
    // The rich-text print preview: mode 1 preview, 2 print.
    std::function<void(QTextEdit* box, int mode)> richTextPrint;
    // Replace the print and page set-up dialogs (tests answer them without a person); empty
    // hooks show the platform's dialogs.
    std::function<bool(QPrinter& printer, int minPage, int maxPage, bool pageNumbers)> printDialog;
    std::function<bool(QPrinter& printer)> pageSetupDialog;
    // The export window: mode 1 table, 2 sequences, 3 document.
    std::function<void(int mode)> openExportWindow;
    // Releases the parsed results and empties the lists of results and report windows when
    // the main window closes.
    std::function<void()> releaseWindowLists;
};
[[nodiscard]] ShellHooks& shellHooks();

} // namespace sq
