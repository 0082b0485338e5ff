#pragma once
// The report read from standard input ("-" on the command line). The parser reads a report
// by position, so standard input is first copied whole into a private temporary file (mode
// 0600, in $TMPDIR or /tmp), which is removed when the copy goes out of scope, and by an
// interruption (it is one of the PendingFiles while it exists).

#include "core/platform/expected.h"

#include <string>

namespace sq {

class StandardInputCopy final
{
public:
    StandardInputCopy() = default;
    ~StandardInputCopy();
    StandardInputCopy(const StandardInputCopy&) = delete;
    StandardInputCopy& operator=(const StandardInputCopy&) = delete;

    // Copies standard input to the end; a failure names the step and the system's error.
    [[nodiscard]] Expected<void> copy();
    [[nodiscard]] const std::string& path() const noexcept { return m_path; }

private:
    void remove() noexcept;

    std::string m_path;
    int m_pendingSlot = -1;
};

// What messages and summaries call the report "-".
inline constexpr const char* StandardInputName = "standard input";

} // namespace sq
