#include "gui/output/exporthooks.h"

#include "gui/output/exportwindow.h"
#include "gui/shell/mainservices.h"

namespace sq {

void InstallExportHooks()
{
    shellHooks().openExportWindow = [](int mode) { ShowExportWindow(mode); };
}

} // namespace sq
