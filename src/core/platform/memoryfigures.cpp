/*
 * Turns memory figures in bytes into the lines the memory window shows, and into the size of a
 * targeted run. Shares are whole hundredths of a percent: ShareHundredths computes them and
 * FormatHundredths writes them. Each line is then a fixed prefix, a figure and a formatted share.
 */
#include "core/platform/memoryfigures.h"

#include <cmath>
#include <cstdlib>

namespace sq {

std::int64_t ShareHundredths(std::int64_t part, std::uint64_t total)
{
    if (total == 0)
        return 0;
    // long double keeps the quotient of two 64-bit byte counts precise. For example, part
    // 2147483648 of total 8589934592 gives 0.25 × 10000 = 2500, which is written as "25".
    const long double share = static_cast<long double>(part) / static_cast<long double>(total) * 10000.0L;
    return static_cast<std::int64_t>(std::trunc(share));
}

std::string FormatHundredths(std::int64_t hundredths, char decimalSeparator)
{
    // There are at most two decimal places, and a trailing zero is dropped: 1205 -> "12.05" and
    // 1250 -> "12.5". The sign is written once, before the whole part, so -5 -> "-0.05".
    std::string text = hundredths < 0 ? "-" : "";
    const std::int64_t magnitude = std::llabs(hundredths);
    text += std::to_string(magnitude / 100);
    const std::int64_t fraction = magnitude % 100;
    if (fraction != 0) {
        text += decimalSeparator;
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

std::int64_t TargetMegabytes(std::uint64_t total, int targetPercent)
{
    // Example: 8589934592 bytes at 50% is 4294967296 bytes, which is 4096 MiB.
    const double bytes = std::nearbyint(static_cast<double>(total) / 100.0 * targetPercent);
    return static_cast<std::int64_t>(bytes) / 1048576;
}

std::string TotalMemoryLine(std::uint64_t total)
{
    return "Total Memory:  " + std::to_string(total);
}

std::string FreeMemoryLine(bool after, std::uint64_t free, std::uint64_t total, char decimalSeparator)
{
    const std::int64_t share = ShareHundredths(static_cast<std::int64_t>(free), total);
    return (after ? FreeMemoryAfterPrefix() : std::string("Free Memory (before):  ")) + std::to_string(free) +
           "  (" + FormatHundredths(share, decimalSeparator) + "%)";
}

std::string FreeMemoryAfterPrefix()
{
    return "Free Memory (after):  ";
}

std::string ImprovementPrefix(int targetPercent)
{
    if (targetPercent == -1)
        return "Improvement:  ";
    return "Improvement for (" + std::to_string(targetPercent) + "%):  ";
}

std::string ImprovementLine(int targetPercent, std::uint64_t before, std::uint64_t after, std::uint64_t total,
                            char decimalSeparator)
{
    // The difference is signed, so memory lost during a run gives a negative share.
    const std::int64_t gained = static_cast<std::int64_t>(after) - static_cast<std::int64_t>(before);
    return ImprovementPrefix(targetPercent) +
           FormatHundredths(ShareHundredths(gained, total), decimalSeparator) + "%";
}

} // namespace sq
