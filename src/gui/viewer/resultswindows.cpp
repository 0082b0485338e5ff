/*
 * Keeps every results window in one static list, indexed by the slot given at creation. Slots are
 * never reused. Each entry is a QPointer, so a destroyed window leaves a null entry instead of a
 * dangling pointer. A lookup then yields nullptr for a slot that is out of range and also for a
 * closed window.
 */
#include "gui/viewer/resultswindows.h"

#include "core/parser/columnkeywords.h"
#include "core/shell/hooks.h"
#include "gui/shell/mainservices.h"
#include "gui/viewer/resultswindow.h"

namespace sq {

std::vector<QPointer<TForm3P>>& ResultsWindows()
{
    static std::vector<QPointer<TForm3P>> windows;
    return windows;
}

int CreateResultsWindow()
{
    // The memory check runs before the window is built.
    CheckMemory(ColumnKeywords.BlastStats0.memoryThreshold);
    auto& windows = ResultsWindows();
    // The slot is the list size before the append: the first window gets 0, the next 1.
    const int slot = static_cast<int>(windows.size());
    auto* window = new TForm3P(slot);
    windows.emplace_back(window);
    AddChildWindow(window);
    ShowChildWindow(window);
    FreezeForm(window);
    return slot;
}

TForm3P* ResultsWindowAt(int slot)
{
    auto& windows = ResultsWindows();
    // A negative slot or one past the end gives nullptr instead of reading outside the list.
    if (slot < 0 || static_cast<std::size_t>(slot) >= windows.size())
        return nullptr;
    return windows[static_cast<std::size_t>(slot)].data();
}

} // namespace sq
