#include "gui/common/memorycheck.h"

#include "core/parser/columnkeywords.h"

#include <cmath>

namespace sq {

MemoryCheck::MemoryCheck(Figures figures, Opener opener)
    : m_figures(std::move(figures)), m_opener(std::move(opener))
{
}

MemoryCheck::~MemoryCheck() = default;

int MemoryCheck::freePercent() const
{
    if (!m_figures)
        return 100;
    const auto [free, total] = m_figures();
    if (total == 0)
        return 100;
    return static_cast<int>(std::lround(static_cast<double>(free) / static_cast<double>(total) * 100.0));
}

void MemoryCheck::CheckMemory(int thresholdPercent)
{
    int threshold = thresholdPercent;
    if (threshold == -2)
        threshold = ColumnKeywords.statistics.memoryThreshold;
    if (threshold == -1) {
        if (!m_windowOpen && m_opener)
            m_opener(1, -1);
        return;
    }
    // One run at most: the automatic run closes its own window, so a second test would find
    // no window open and start the same run again while memory stays short.
    if (!m_windowOpen && m_opener && freePercent() < threshold)
        m_opener(1, threshold);
}

void MemoryCheck::ShowMemoryOptimization()
{
    if (m_opener)
        m_opener(1, -1);
}

} // namespace sq
