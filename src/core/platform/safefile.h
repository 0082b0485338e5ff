#pragma once
// A file that appears under its name only when it is complete. It is written under a hidden
// temporary name in the target's own folder (".NAME.xxxxxx", so that the rename stays on one
// file system), renamed when complete, and removed on failure, when abandoned or destroyed, and
// by an interruption (it is one of the PendingFiles while it is written). Every failing call
// answers the error number of the step that failed, never 0.
//
// A target that exists and is no regular file (a device such as /dev/null) is written
// directly: it is never renamed over nor removed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sq {

class SafeFile final
{
public:
    explicit SafeFile(std::string path);
    // Removes the file unless it was committed.
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Creates the temporary file: 0, or the error number (EISDIR for a folder of the name).
    [[nodiscard]] int create();
    // Writes all bytes: 0, or the error number; after a failure every write answers it again.
    [[nodiscard]] int write(std::string_view bytes);
    // Closes the file and gives it its name: 0, or the error number; the file is removed then.
    [[nodiscard]] int commit();
    // Closes and removes the unfinished file.
    void abandon() noexcept;

    [[nodiscard]] bool isOpen() const noexcept { return m_fd >= 0; }
    [[nodiscard]] const std::string& path() const noexcept { return m_path; }
    // The open file, for writers that place their bytes themselves (pwrite, a QFile on the
    // handle); -1 when it is not open. It stays ours: commit() and abandon() close it.
    [[nodiscard]] int descriptor() const noexcept { return m_fd; }
    // The name the bytes go to while the file is open, for libraries that open a file by name:
    // the temporary name, or the target itself when it is written directly.
    [[nodiscard]] const std::string& writingPath() const noexcept
    {
        return m_temporary.empty() ? m_path : m_temporary;
    }

private:
    std::string m_path;
    std::string m_temporary; // empty when the target is written directly
    int m_fd = -1;
    int m_error = 0;
    int m_pendingSlot = -1;
};

// The temporary name of path in buffer: its folder, ".", its name, ".", six letters and digits
// of tag. False when it does not fit. Safe in a signal handler.
[[nodiscard]] bool FormatTemporaryName(std::string_view path, std::uint64_t tag, char* buffer,
                                       std::size_t size) noexcept;

// Gives a complete temporary file its final name: 0, or the error number. Safe in a signal
// handler.
[[nodiscard]] int CompleteTemporaryFile(const char* temporary, const char* path) noexcept;

} // namespace sq
