#pragma once
// Files that exist only while they are being written: a CSV file under its temporary name, the
// text copy of an HTML report. A signal handler can remove them all, so that an interrupted run
// leaves no half-written file behind. Registering copies the name into fixed storage; removing
// them uses nothing but unlink, which a signal handler may call.

#include <csignal>
#include <string>

namespace sq {

class PendingFiles
{
public:
    // Remembers a file to remove if the process is stopped; answers its slot, or -1 when every
    // slot is taken (the file is then simply not removed by RemoveAll).
    static int Add(const std::string& fileName) noexcept;
    // Forgets the file of a slot (it was completed, renamed or removed by its writer).
    static void Release(int slot) noexcept;
    // Counts a file that was completed under its final name.
    static void CountCompleted() noexcept;
    [[nodiscard]] static int Completed() noexcept;
    // Unlinks every remembered file and answers how many there were. Safe in a signal handler.
    static int RemoveAll() noexcept;

    // Holds SIGINT and SIGTERM back while it lives, so that a step and its bookkeeping (a file
    // created and remembered, renamed and counted) happen together or not at all.
    class Hold
    {
    public:
        Hold() noexcept;
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        sigset_t m_previous{};
    };
};

} // namespace sq
