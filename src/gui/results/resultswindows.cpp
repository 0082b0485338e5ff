/*
 * Keeps the program-wide list of results windows as QPointers, so a destroyed window leaves a null
 * entry at its slot.
 */
#include "gui/results/resultswindows.h"

#include "core/base/hooks.h"
#include "core/parser/columnkeywords.h"
#include "gui/common/mainservices.h"
#include "gui/results/resultswindow.h"

namespace sq {

std::vector<QPointer<ResultsWindow>>& ResultsWindows()
{
    static std::vector<QPointer<ResultsWindow>> windows;
    return windows;
}

int CreateResultsWindow(const QString& reportFile)
{
    CheckMemory(ColumnKeywords.statistics.memoryThreshold);
    auto& windows = ResultsWindows();
    // The slot is the size before appending; for example, the third window gets slot 2.
    const int slot = static_cast<int>(windows.size());
    auto* window = new ResultsWindow(slot, reportFile);
    windows.emplace_back(window);
    AddChildWindow(window);
    ShowChildWindow(window);
    // The window is left frozen; the caller unfreezes it after filling it.
    FreezeWindow(window);
    return slot;
}

ResultsWindow* ResultsWindowAt(int slot)
{
    auto& windows = ResultsWindows();
    if (slot < 0 || static_cast<std::size_t>(slot) >= windows.size())
        return nullptr;
    return windows[static_cast<std::size_t>(slot)].data();
}

} // namespace sq
