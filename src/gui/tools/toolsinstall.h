#pragma once
// Connects the support tools to the main window: the support window, the memory optimisation
// window and the memory figures of the memory check. Called once at start-up, after the
// exception dialog has been installed.

namespace sq {

void InstallSupportTools();

} // namespace sq
