/*
 * Sets the shell's openExportWindow hook to open the export window in the given mode.
 */
#include "gui/output/exporthooks.h"

#include "gui/common/mainservices.h"
#include "gui/output/exportwindow.h"

namespace sq {

void InstallExportHooks()
{
    shellHooks().openExportWindow = [](int mode) { ShowExportWindow(mode); };
}

} // namespace sq
