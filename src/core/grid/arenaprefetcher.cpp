#include "core/grid/arenaprefetcher.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace sq {
namespace {

// Smaller ranges are not worth a wake-up of the worker.
constexpr std::size_t SmallestRange = 64 * 1024;

std::size_t pageSize()
{
    static const std::size_t size = [] {
        const long page = ::sysconf(_SC_PAGESIZE);
        return page > 0 ? static_cast<std::size_t>(page) : std::size_t{4096};
    }();
    return size;
}

// Maps the pages writable without changing their contents; false where the kernel has no such
// request (before Linux 5.14), so the worker stops asking.
bool populate(std::size_t start, std::size_t length)
{
#ifdef MADV_POPULATE_WRITE
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the range was a pointer handed in
    if (::madvise(reinterpret_cast<void*>(start), length, MADV_POPULATE_WRITE) == 0)
        return true;
    // A range freed and unmapped meanwhile fails harmlessly; only a request the kernel does not
    // know ends the prefetching.
    return errno != EINVAL;
#else
    (void)start;
    (void)length;
    return false;
#endif
}

} // namespace

ArenaPrefetcher::ArenaPrefetcher()
{
    // Set before the worker exists, which reads it under the lock only.
    m_running = true;
    try {
        m_worker = std::thread([this] { work(); });
    } catch (const std::system_error&) {
        m_running = false; // no thread: the writer faults its pages in itself
    }
}

ArenaPrefetcher::~ArenaPrefetcher()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_ranges.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

bool ArenaPrefetcher::running() const
{
    const std::lock_guard lock(m_mutex);
    return m_running;
}

void ArenaPrefetcher::prefetch(const void* data, std::size_t bytes)
{
    const std::size_t page = pageSize();
    const auto address = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t start = (address + page - 1) / page * page;
    const std::uintptr_t end = (address + bytes) / page * page;
    if (data == nullptr || end <= start || end - start < SmallestRange)
        return;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_running || m_stop)
            return;
        m_ranges.emplace_back(start, end - start);
    }
    m_wake.notify_one();
}

void ArenaPrefetcher::drain()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_ranges.empty() && !m_busy; });
}

void ArenaPrefetcher::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_ranges.empty(); });
        if (m_stop)
            break;
        const auto [start, length] = m_ranges.front();
        m_ranges.pop_front();
        m_busy = true;
        lock.unlock();
        const bool supported = populate(start, length);
        lock.lock();
        m_busy = false;
        if (!supported) {
            m_running = false;
            m_ranges.clear();
        }
        if (m_ranges.empty())
            m_idle.notify_all();
        if (!m_running)
            break;
    }
    m_busy = false;
    m_idle.notify_all();
}

} // namespace sq
