#pragma once
// The memory check that long operations run first: when the free share of physical memory
// is below a threshold, the memory optimisation window is opened in its automatic mode.
// Installed as the core's MemoryGuard by the main window.

#include "core/base/hooks.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace sq {

class MemoryCheck final : public MemoryGuard
{
public:
    // Free and total bytes of physical memory.
    using Figures = std::function<std::pair<std::uint64_t, std::uint64_t>()>;
    // Opens the memory optimisation window with a mode (1 automatic, 2 interactive) and target.
    using Opener = std::function<void(int mode, int target)>;

    MemoryCheck(Figures figures, Opener opener);
    ~MemoryCheck() override;
    MemoryCheck(const MemoryCheck&) = delete;
    MemoryCheck& operator=(const MemoryCheck&) = delete;

    // Threshold in percent, -1 (always) or -2 (the configured threshold).
    void CheckMemory(int thresholdPercent) override;
    // The automatic run over all memory that the parser asks for when its rows cannot grow.
    void ShowMemoryOptimization() override;

    // The memory optimisation window reports here when it opens and closes.
    void setWindowOpen(bool open) noexcept { m_windowOpen = open; }
    [[nodiscard]] bool windowOpen() const noexcept { return m_windowOpen; }

    // round(free / total × 100); 100 when the figures are not known.
    [[nodiscard]] int freePercent() const;

private:
    Figures m_figures;
    Opener m_opener;
    bool m_windowOpen = false;
};

} // namespace sq
