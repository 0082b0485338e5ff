/*
 * Runs a report's block reads on a worker thread and hands the blocks over in order. The worker
 * reads through readOne with its own byte count and queues each block under m_mutex. It stops
 * after the block that ends the file or carries an error, and next takes blocks from the front.
 * m_ready wakes a consumer waiting for a block, m_taken wakes a worker waiting for room, and each
 * side notifies only when the other has flagged that it waits.
 */
#include "core/parser/readahead.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace sq {

ReadAhead::ReadAhead(int fd, std::size_t blockSize, std::int64_t size, bool limited)
    : m_fd(fd), m_blockSize(blockSize), m_size(size), m_limited(limited)
{
    // If the thread cannot start, m_worker stays unjoinable, running() is false and no block is
    // ever queued.
    try {
        m_worker = std::thread([this] { work(); });
    } catch (const std::system_error&) {
        // No thread: the caller reads for itself.
    }
}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so that a worker between its check and its wait still sees it; the
        // worker checks it only before each read, so a read under way finishes before the join
        // returns.
        m_stop = true;
    }
    m_taken.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

BlockRead ReadReportBlock(int fd, char* into, std::size_t blockSize, std::int64_t& consumed,
                          std::int64_t size, bool limited) noexcept
{
    BlockRead read;
    while (read.count < blockSize) {
        // Stops at size once it is reached: always when limited, otherwise only for a size above
        // 0, so a size of 0 without a limit reads until read returns 0.
        if ((consumed >= size && size > 0) || (limited && consumed >= size))
            break;
        const std::size_t room =
            limited ? std::min(blockSize - read.count, static_cast<std::size_t>(size - consumed))
                    : blockSize - read.count;
        const ssize_t got = ::read(fd, into + read.count, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            read.error = errno;
            break;
        }
        if (got == 0) {
            read.fileEnded = true;
            break;
        }
        read.count += static_cast<std::size_t>(got);
        consumed += got;
    }
    return read;
}

// The read calls of one block, as the scanning thread makes them.
ReadAhead::Block ReadAhead::readOne()
{
    Block block;
    block.bytes.resize(m_blockSize);
    const BlockRead read =
        ReadReportBlock(m_fd, block.bytes.data(), m_blockSize, m_consumed, m_size, m_limited);
    block.bytes.resize(read.count);
    block.fileEnded = read.fileEnded;
    block.error = read.error;
    m_ended = read.error != 0 || read.fileEnded || (m_consumed >= m_size && (m_size > 0 || m_limited));
    return block;
}

void ReadAhead::work()
{
    for (;;) {
        {
            // A full queue waits until half of it is taken: one wake for many blocks.
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_blocks.size() >= BlocksAhead) {
                m_workerWaits = true;
                m_taken.wait(lock, [this] { return m_stop || m_blocks.size() <= BlocksAhead / 2; });
                m_workerWaits = false;
            }
            if (m_stop)
                return;
        }
        // The read runs without the lock, so next can hand out queued blocks meanwhile.
        Block block = readOne();
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_blocks.push_back(std::move(block));
        // The end is published together with the last block under one lock, so next never sees
        // m_finished before that block is queued.
        m_finished = m_ended;
        if (m_consumerWaits)
            m_ready.notify_one();
        if (m_ended)
            return;
    }
}

std::optional<ReadAhead::Block> ReadAhead::next()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_blocks.empty() && !m_finished) {
        m_consumerWaits = true;
        m_ready.wait(lock, [this] { return !m_blocks.empty() || m_finished; });
        m_consumerWaits = false;
    }
    if (m_blocks.empty())
        return std::nullopt;
    Block block = std::move(m_blocks.front());
    m_blocks.pop_front();
    // The worker is woken after the unlock, and only once the queue is down to 32 blocks.
    const bool wake = m_workerWaits && m_blocks.size() <= BlocksAhead / 2;
    lock.unlock();
    if (wake)
        m_taken.notify_one();
    return block;
}

} // namespace sq
