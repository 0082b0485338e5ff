#pragma once
// Reads a large report ahead on a second thread, so that the scanning thread does not wait in
// the kernel for each block. The worker makes exactly the read calls the scanning thread would
// make, block by block, and keeps up to a fixed number of finished blocks; the scanning thread
// takes them in order with their byte counts, end flags and error numbers as they were.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace sq {

// What one block's read calls gave: the bytes read, whether the file ended, the error number
// (0 when none).
struct BlockRead
{
    std::size_t count = 0;
    bool fileEnded = false;
    int error = 0;
};

// Reads up to blockSize bytes from fd into `into`, calling read again after short reads and
// interruptions, and never past size bytes of the file when limited or when size is above 0;
// consumed counts the file's bytes read so far.
BlockRead ReadReportBlock(int fd, char* into, std::size_t blockSize, std::int64_t& consumed,
                          std::int64_t size, bool limited) noexcept;

class ReadAhead final
{
public:
    // One block as the file gave it: its bytes, whether the file ended, the error number (0).
    struct Block
    {
        std::string bytes;
        bool fileEnded = false;
        int error = 0;
    };

    // Reads blocks of blockSize bytes from fd (not owned), stopping at size bytes when limited
    // or when size is above 0, as the scanning thread would.
    ReadAhead(int fd, std::size_t blockSize, std::int64_t size, bool limited);
    ~ReadAhead(); // stops and joins the worker
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Whether the worker runs (false where it could not start).
    [[nodiscard]] bool running() const noexcept { return m_worker.joinable(); }
    // Waits for the next block and hands it over; none once the worker has stopped (the file
    // ended, or a block ended with an error) and every block was taken: the caller reads on
    // from where the worker stopped.
    std::optional<Block> next();

private:
    void work();
    Block readOne();

    static constexpr std::size_t BlocksAhead = 64;

    int m_fd;
    std::size_t m_blockSize;
    std::int64_t m_size;
    bool m_limited;
    std::int64_t m_consumed = 0; // worker only
    bool m_ended = false;        // worker only: the file ended or an error stopped it

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_taken;
    std::deque<Block> m_blocks;
    bool m_finished = false; // the worker made its last block
    bool m_stop = false;
    bool m_workerWaits = false;   // for room: woken once half the blocks are taken
    bool m_consumerWaits = false; // for a block
    std::thread m_worker;
};

} // namespace sq
