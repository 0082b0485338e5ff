#pragma once
// Makes the pages of newly reserved column arenas ready on a second thread, so that the thread
// filling the table does not stop for a page fault on each first write. The worker only asks
// the kernel to map the pages (their contents stay as they are), so it never races with the
// writer over the bytes; a range freed before the worker reaches it costs nothing but the ask.
// Where the worker cannot start, or the kernel cannot populate pages, nothing is done and the
// writer takes its page faults as before.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace sq {

class ArenaPrefetcher final
{
public:
    ArenaPrefetcher();
    ~ArenaPrefetcher(); // stops and joins the worker; ranges not reached are left alone
    ArenaPrefetcher(const ArenaPrefetcher&) = delete;
    ArenaPrefetcher& operator=(const ArenaPrefetcher&) = delete;

    // Asks for the whole pages inside [data, data + bytes) to be mapped, in the order asked.
    void prefetch(const void* data, std::size_t bytes);
    // Whether a worker runs (false where it could not start or the kernel refused).
    [[nodiscard]] bool running() const;
    // Waits until every range asked for so far has been handled (for tests).
    void drain();

private:
    void work();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::pair<std::size_t, std::size_t>> m_ranges; // page-aligned start, length
    bool m_busy = false;
    bool m_stop = false;
    bool m_running = false;
    std::thread m_worker;
};

} // namespace sq
