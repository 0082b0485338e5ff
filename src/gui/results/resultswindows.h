#pragma once
// The open results windows: an append-only list whose slot number identifies a window for the
// program's life. A closed window's slot is emptied, never reused.

#include <QPointer>
#include <QString>

#include <vector>

namespace sq {

class ResultsWindow;

[[nodiscard]] std::vector<QPointer<ResultsWindow>>& ResultsWindows();

// Creates a results window in a new slot, puts it into the MDI area and into the busy state;
// returns the slot. The caller fills the window and ends the busy state. The window's title
// names the report file when one is given.
int CreateResultsWindow(const QString& reportFile = {});

// The results window of a slot, or nullptr for an emptied or unknown slot.
[[nodiscard]] ResultsWindow* ResultsWindowAt(int slot);

} // namespace sq
