#pragma once
// Routing of failures that no operation handles to the unhandled-exception dialog: failures
// escaping an event handler (caught by the application's event dispatch) and failures that
// worker threads hand over. Installed first at start-up, removed at exit.

#include <exception>
#include <string>

namespace sq {

struct ThrowStack;

// Starts recording the call stacks of failures and routes failures to the dialog.
void InstallExceptionDialog();
// Undoes the installation and stops the recording.
void RemoveExceptionDialog();
[[nodiscard]] bool ExceptionDialogInstalled();

// Shows the dialog for a failure caught on the user-interface thread, with the stack recorded
// when it was thrown. While a dialog is open, a second failure gets a plain message box.
void ShowExceptionDialog(const std::exception_ptr& failure, const ThrowStack& stack);

// Shows, one after the other, the crash reports that earlier runs left in the error folder;
// each is moved aside before it is shown, so that it is offered once.
void OfferCrashReports();

// Called by a worker thread from its last handler: hands the failure (and the stack recorded
// on that thread) to the user-interface thread, which shows the dialog.
void HandOverThreadException(const std::exception_ptr& failure, const std::string& threadDescription);

} // namespace sq
