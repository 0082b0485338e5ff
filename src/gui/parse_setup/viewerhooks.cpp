/*
 * Fills the shell hooks with the viewer's callbacks. Opening the parse window returns the open one
 * if there is one, and grid find shows GridFindDialog. The main window's close releases each parse
 * record before emptying the record list and the results and report window lists.
 */
#include "gui/parse_setup/viewerhooks.h"

#include "core/parser/records.h"
#include "gui/output/rowreport.h"
#include "gui/parse_setup/parsewindow.h"
#include "gui/shell/mainservices.h"
#include "gui/viewer/gridfinddialog.h"
#include "gui/viewer/resultswindows.h"

namespace sq {

void InstallViewerHooks()
{
    ShellHooks& hooks = shellHooks();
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
        for (ParseRecord& record : ParseRecords)
            ReleaseParseRecord(record);
        ParseRecords.clear();
        ResultsWindows().clear();
        ReportWindows().clear();
    };
}

} // namespace sq
