#pragma once
// The system and processor lines of a failure report, from uname, /etc/os-release and
// /proc/cpuinfo.

#include <string>
#include <string_view>

namespace sq {

struct SystemFacts
{
    std::string name;        // "Linux"
    std::string productType; // the distribution's name
    int major = 0;           // kernel version
    int minor = 0;
    unsigned build = 0;      // kernel patch level
    std::string servicePack; // the kernel's build text
};

struct ProcessorFacts
{
    std::string vendor;
    std::string name;
    int megahertz = 0;
    bool mmx = false;
    bool sse2 = false;
};

// System   : Linux Debian GNU/Linux 12 (bookworm), Version: 6.1, Build: 4c, "#1 SMP ..."
[[nodiscard]] std::string SystemLine(const SystemFacts& facts);
// Processor: GenuineIntel, Intel(R) Xeon(R) CPU, 2200 MHz MMX SSE2
[[nodiscard]] std::string ProcessorLine(const ProcessorFacts& facts);

[[nodiscard]] SystemFacts ReadSystemFacts();
// The first processor of a /proc/cpuinfo text: vendor, model name without leading blanks and
// tabs, rounded clock, and two feature marks.
[[nodiscard]] ProcessorFacts ParseCpuInfo(std::string_view text);
[[nodiscard]] ProcessorFacts ReadProcessorFacts();

} // namespace sq
