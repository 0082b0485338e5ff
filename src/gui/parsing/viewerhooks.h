#pragma once
// Connects the main window's opening points to the parse window and the grid find dialog.

namespace sq {

// Fills the parse-window and grid-find hooks of the main window's services.
void InstallViewerHooks();

} // namespace sq
