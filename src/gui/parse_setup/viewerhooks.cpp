#include "gui/parse_setup/viewerhooks.h"

#include "gui/parse_setup/parsewindow.h"
#include "gui/shell/mainservices.h"
#include "gui/viewer/gridfinddialog.h"

namespace sq {

void InstallViewerHooks()
{
    ShellHooks& hooks = shellHooks();
    hooks.createParseWindow = []() -> TFormX* {
        if (TForm5* open = TForm5::instance())
            return open;
        return new TForm5;
    };
    hooks.showGridFind = [](QAbstractItemView* grid, const QString& title) {
        GridFindDialog::showFor(grid, title);
    };
}

} // namespace sq
