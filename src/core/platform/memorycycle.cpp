/*
 * Runs a memory cycle in two phases over one table of block pointers. commitPhase fills slots
 * while roomForAnotherBlock allows it, then releasePhase frees them one by one. Each step reports
 * progress and checks the abort flag that CancelDefrag or a callback may set.
 */
#include "core/platform/memorycycle.h"

#include <algorithm>
#include <cmath>

namespace sq {

MemoryCycle::MemoryCycle(MemoryStatus& status, MemoryBlocks& blocks)
    : m_status(status), m_blocks(blocks), m_total(status.totalPhysical())
{
}

MemoryCycle::~MemoryCycle()
{
    // A component destroyed from inside a progress event must not leave its blocks behind.
    releaseBlocks(0, MaxBlocks);
}

std::uint64_t MemoryCycle::FreeMemory() const
{
    return m_status.availablePhysical();
}

void MemoryCycle::DefragAllMemory()
{
    // Example: 8 GiB in total gives 8192 megabytes, which RunDefragCycle clamps to 3072.
    RunDefragCycle(static_cast<std::int64_t>(m_total / BlockSize));
}

void MemoryCycle::RunDefragCycle(std::int64_t megabytes)
{
    // A second request while a cycle runs is ignored; it must not swallow a pending abort either.
    if (m_running)
        return;
    m_abort = false;
    m_running = true;
    // A zero or negative request gives no steps, so no progress is reported, but both callbacks
    // still run.
    const int count = static_cast<int>(std::clamp<std::int64_t>(megabytes, 0, MaxBlocks));
    if (OnBeforeDefrag)
        OnBeforeDefrag();
    const int steps = 2 * count;
    int done = 0;
    std::fill(m_table.begin(), m_table.begin() + count + 1, nullptr);

    const int committed = commitPhase(count, done, steps);
    if (committed >= 0) {
        // A commit phase that ended early skips ahead, so progress still ends at 100.
        done = steps - committed;
        releasePhase(committed, done, steps);
    }
    finish();
}

bool MemoryCycle::roomForAnotherBlock() const
{
    // available is checked against BlockSize first, so the unsigned subtraction cannot wrap.
    const std::uint64_t floor = m_total / 10;
    const std::uint64_t available = FreeMemory();
    return available >= BlockSize && available - BlockSize >= floor;
}

int MemoryCycle::commitPhase(int count, int& done, int steps)
{
    for (int i = 0; i < count; ++i) {
        if (!roomForAnotherBlock())
            return i;
        void* block = m_blocks.commit(BlockSize);
        if (block == nullptr)
            return i;
        m_table[static_cast<std::size_t>(i)] = block;
        progress(++done, steps);
        // The abort is checked after the progress callback, so a cancel made inside that callback
        // takes effect at once.
        if (m_abort) {
            releaseBlocks(0, i + 1);
            return -1;
        }
    }
    return count;
}

void MemoryCycle::releasePhase(int committed, int& done, int steps)
{
    for (int i = 0; i < committed; ++i) {
        releaseBlocks(i, i + 1);
        progress(++done, steps);
        if (m_abort) {
            releaseBlocks(i + 1, committed);
            return;
        }
    }
}

void MemoryCycle::releaseBlocks(int from, int to) noexcept
{
    for (int i = from; i < to; ++i) {
        void*& slot = m_table[static_cast<std::size_t>(i)];
        // Empty slots are skipped and each freed slot is set to null, so the destructor's
        // full-range release frees nothing twice.
        if (slot != nullptr) {
            m_blocks.release(slot, BlockSize);
            slot = nullptr;
        }
    }
}

void MemoryCycle::progress(int done, int steps)
{
    if (OnProgress && steps > 0)
        OnProgress(static_cast<int>(std::nearbyint(100.0 * done / steps)));
}

void MemoryCycle::finish()
{
    // Cleared before OnAfterDefrag so that a cycle started from that callback is not ignored;
    // m_abort stays set until the next run.
    m_running = false;
    if (OnAfterDefrag)
        OnAfterDefrag();
}

} // namespace sq
