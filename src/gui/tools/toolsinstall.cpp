/*
 * Fills the main window's shell hooks with lambdas that lead to the support window, the memory
 * optimisation window and the current memory figures.
 */
#include "gui/tools/toolsinstall.h"

#include "gui/common/mainservices.h"
#include "gui/tools/memorywindow.h"
#include "gui/tools/supportwindow.h"

namespace sq {

void InstallSupportTools()
{
    ShellHooks& hooks = shellHooks();
    hooks.createSupportWindow = [] { return CreateSupportWindow(); };
    hooks.showMemoryOptimization = [](int mode, int target) { ShowMemoryOptimization(mode, target); };
    hooks.memoryFigures = [] { return MemoryFiguresNow(); };
}

} // namespace sq
