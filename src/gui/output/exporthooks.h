#pragma once
// Connects the main window's export commands to the export window.

namespace sq {

// Fills the export-window hook of the main window's services.
void InstallExportHooks();

} // namespace sq
