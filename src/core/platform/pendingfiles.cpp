/*
 * Keeps the names of files to remove on interruption in eight fixed slots of static storage. Add
 * copies a name in, and RemoveAll, run from a signal handler, needs no allocation or lock. A
 * slot's used flag is the only thing a handler checks, and Release clears it.
 */
#include "core/platform/pendingfiles.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

namespace sq {

namespace {

constexpr std::size_t SlotCount = 8;
constexpr std::size_t NameRoom = 4096;

struct Slot
{
    volatile std::sig_atomic_t used = 0;
    char name[NameRoom] = {};
};

std::array<Slot, SlotCount> g_slots;
volatile std::sig_atomic_t g_completed = 0;

} // namespace

int PendingFiles::Add(const std::string& fileName) noexcept
{
    // There must be room for the terminating null, so a 4096-character name is refused.
    if (fileName.size() >= NameRoom)
        return -1;
    for (std::size_t i = 0; i < SlotCount; ++i) {
        Slot& slot = g_slots[i];
        if (slot.used != 0)
            continue;
        // The name is complete before the slot counts as used, so a handler never reads half a name.
        std::memcpy(slot.name, fileName.c_str(), fileName.size() + 1);
        // This signal fence keeps the compiler from moving the flag store ahead of the copy.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slot.used = 1;
        return static_cast<int>(i);
    }
    return -1;
}

void PendingFiles::Release(int slot) noexcept
{
    // Out-of-range slots are ignored, including the -1 of a failed Add, so callers can release
    // without checking.
    if (slot >= 0 && static_cast<std::size_t>(slot) < SlotCount)
        g_slots[static_cast<std::size_t>(slot)].used = 0;
}

void PendingFiles::CountCompleted() noexcept
{
    g_completed = g_completed + 1;
}

int PendingFiles::Completed() noexcept
{
    return static_cast<int>(g_completed);
}

PendingFiles::Hold::Hold() noexcept
{
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    // Blocks the signals only in the calling thread. The previous mask is saved, so the destructor
    // restores exactly what was there before.
    pthread_sigmask(SIG_BLOCK, &stops, &m_previous);
}

PendingFiles::Hold::~Hold()
{
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

int PendingFiles::RemoveAll() noexcept
{
    int removed = 0;
    for (Slot& slot : g_slots) {
        if (slot.used == 0)
            continue;
        if (::unlink(slot.name) == 0)
            ++removed;
        // The slot is cleared whether or not unlink succeeded; only successful unlinks are
        // counted.
        slot.used = 0;
    }
    return removed;
}

} // namespace sq
