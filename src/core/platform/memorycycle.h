#pragma once
// MemoryCycle: makes the system hand physical memory back to the program before memory-hungry
// work. A cycle commits blocks of 1 MiB, writes every byte, and releases them again; the
// system has to page other memory out to satisfy the requests, and after the release that
// physical memory is free.
//
// Linux has no page file to absorb an over-eager cycle, so committing stops while the
// available memory would fall below a tenth of the total, and a block the system refuses ends
// the commit phase: the cycle never invites the out-of-memory killer.

#include "core/platform/memoryblocks.h"
#include "core/platform/memorystatus.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace sq {

class MemoryCycle final
{
public:
    static constexpr std::size_t BlockSize = 1048576;
    static constexpr int MaxBlocks = 3072;

    // Total memory is read once, here; free memory at every access.
    explicit MemoryCycle(MemoryStatus& status = systemMemoryStatus(),
                         MemoryBlocks& blocks = systemMemoryBlocks());
    ~MemoryCycle();
    MemoryCycle(const MemoryCycle&) = delete;
    MemoryCycle& operator=(const MemoryCycle&) = delete;
    MemoryCycle(MemoryCycle&&) = delete;
    MemoryCycle& operator=(MemoryCycle&&) = delete;

    [[nodiscard]] std::uint64_t TotalMemory() const noexcept { return m_total; }
    [[nodiscard]] std::uint64_t FreeMemory() const;

    // Runs one cycle over the given number of megabytes (at most MaxBlocks). A request made
    // while a cycle runs is ignored.
    void RunDefragCycle(std::int64_t megabytes);
    // One cycle over all physical memory.
    void DefragAllMemory();
    // Asks a running cycle to stop after its current block step.
    void CancelDefrag() noexcept { m_abort = true; }

    [[nodiscard]] bool running() const noexcept { return m_running; }
    [[nodiscard]] bool abortRequested() const noexcept { return m_abort; }

    std::function<void()> OnBeforeDefrag;
    std::function<void(int percent)> OnProgress; // after every block step, 0 to 100
    std::function<void()> OnAfterDefrag;         // at the end of a cycle, also after an abort

private:
    [[nodiscard]] bool roomForAnotherBlock() const;
    // Commits up to count blocks; returns how many it holds, or -1 after an abort.
    int commitPhase(int count, int& done, int steps);
    void releasePhase(int committed, int& done, int steps);
    void releaseBlocks(int from, int to) noexcept;
    void progress(int done, int steps);
    void finish();

    MemoryStatus& m_status;
    MemoryBlocks& m_blocks;
    std::uint64_t m_total = 0;
    bool m_abort = false;
    bool m_running = false;
    std::array<void*, MaxBlocks + 1> m_table{};
};

} // namespace sq
