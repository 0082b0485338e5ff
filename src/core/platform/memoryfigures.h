#pragma once
// The figures the memory optimisation window shows: the total, the free memory before and
// after a run with its share of the total, and the improvement, as texts; and the size of a
// run that targets a share of memory.

#include <cstdint>
#include <string>

namespace sq {

// part / total × 10000, truncated toward zero: a share in hundredths of a percent.
[[nodiscard]] std::int64_t ShareHundredths(std::int64_t part, std::uint64_t total);

// Hundredths written in the shortest form: 1234 -> "12.34", 1230 -> "12.3", 1200 -> "12".
[[nodiscard]] std::string FormatHundredths(std::int64_t hundredths, char decimalSeparator);

// Megabytes of a run over targetPercent of total memory: total / 100 × target rounded to the
// nearest byte (halves to even), divided by 1 MiB and truncated.
[[nodiscard]] std::int64_t TargetMegabytes(std::uint64_t total, int targetPercent);

[[nodiscard]] std::string TotalMemoryLine(std::uint64_t total);
// "Free Memory (before):  " or "Free Memory (after):  " + figure + "  (" + share + "%)".
[[nodiscard]] std::string FreeMemoryLine(bool after, std::uint64_t free, std::uint64_t total,
                                         char decimalSeparator);
// The bare prefix of the after line, shown until a run ends.
[[nodiscard]] std::string FreeMemoryAfterPrefix();
// "Improvement:  " for a run over all memory (target -1), else "Improvement for (N%):  ".
[[nodiscard]] std::string ImprovementPrefix(int targetPercent);
[[nodiscard]] std::string ImprovementLine(int targetPercent, std::uint64_t before, std::uint64_t after,
                                          std::uint64_t total, char decimalSeparator);

} // namespace sq
