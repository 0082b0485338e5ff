/*
 * Fills the main window's shell hooks so it can open the parse window, show the grid find dialog
 * and, on an orderly close, drop the results windows; each hook is a lambda with no captures, so
 * it keeps no state of its own.
 */
#include "gui/parsing/viewerhooks.h"

#include "gui/common/mainservices.h"
#include "gui/parsing/parsewindow.h"
#include "gui/results/gridfinddialog.h"
#include "gui/results/resultswindow.h"
#include "gui/results/resultswindows.h"
#include "gui/results/rowreport.h"

namespace sq {

void InstallViewerHooks()
{
    ShellHooks& hooks = shellHooks();
    // An open parse window is handed back instead of a new one, so repeated opening never makes a
    // second window.
    hooks.createParseWindow = []() -> ChildWindow* {
        if (ParseWindow* open = ParseWindow::instance())
            return open;
        return new ParseWindow;
    };
    hooks.showGridFind = [](QAbstractItemView* grid, const QString& title) {
        GridFindDialog::showFor(grid, title);
    };
    // The main window's orderly close: the parsed results and the window lists go with it.
    hooks.releaseWindowLists = [] {
        // Each results window lets go of its parse record before both lists are emptied; null
        // entries in the list are skipped.
        for (ResultsWindow* window : ResultsWindows())
            if (window != nullptr)
                window->releaseParseRecord();
        ResultsWindows().clear();
        ReportWindows().clear();
    };
}

} // namespace sq
