#pragma once
// Physical memory figures of the machine: the total and what is still available to programs,
// in bytes, as 64-bit numbers (machines have far more than 2 GiB). The memory optimisation
// and the memory check read them through this interface so that tests can inject figures.

#include <cstdint>
#include <optional>
#include <string_view>

namespace sq {

struct MemoryFigures
{
    std::uint64_t total = 0;     // bytes of physical memory
    std::uint64_t available = 0; // bytes the system can give to programs without swapping
};

class MemoryStatus
{
public:
    virtual ~MemoryStatus() = default;
    [[nodiscard]] virtual std::uint64_t totalPhysical() const = 0;
    [[nodiscard]] virtual std::uint64_t availablePhysical() const = 0;
};

// Reads MemTotal and MemAvailable (MemFree on kernels without it) from the text of
// /proc/meminfo; no figures when MemTotal is missing or zero.
[[nodiscard]] std::optional<MemoryFigures> ParseMemInfo(std::string_view text);

// The machine's own figures, read from /proc/meminfo at every call.
[[nodiscard]] MemoryStatus& systemMemoryStatus();

} // namespace sq
