#pragma once
// Connects the main window's print set-up, preview and print commands to the grid's print
// dialogs and to the rich-text print preview.

namespace sq {

void InstallPrintHooks();

} // namespace sq
