// Memory figures: /proc/meminfo reading and the texts of the memory optimisation window.

#include "core/platform/memoryfigures.h"
#include "core/platform/memorystatus.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(MemInfo, ReadsTotalAndAvailableAsBytes)
{
    // Values are given in kB and come back multiplied by 1024.
    const auto figures = ParseMemInfo("MemTotal:       65849420 kB\n"
                                      "MemFree:         1021000 kB\n"
                                      "MemAvailable:   40123456 kB\n");
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->total, 65849420ULL * 1024);
    EXPECT_EQ(figures->available, 40123456ULL * 1024);
}

TEST(MemInfo, FallsBackToFreeAndRejectsMissingTotal)
{
    // Without MemAvailable, MemFree is used as the available figure. Without MemTotal the parse
    // fails, and a key that only begins with MemTotal does not count.
    const auto old = ParseMemInfo("MemTotal: 2048 kB\nMemFree: 1024 kB\n");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->available, 1024ULL * 1024);
    EXPECT_FALSE(ParseMemInfo("MemFree: 1024 kB\n"));
    EXPECT_FALSE(ParseMemInfo("MemTotalX: 5 kB\n"));
}

TEST(MemInfo, SystemFiguresArePlausible)
{
    // This reads the live system, so only bounds can be checked.
    const MemoryStatus& status = systemMemoryStatus();
    EXPECT_GT(status.totalPhysical(), 0U);
    EXPECT_LE(status.availablePhysical(), status.totalPhysical());
}

TEST(MemoryFigures, SharesAreTruncatedToHundredthsAndWrittenShortest)
{
    struct Case
    {
        std::int64_t part;
        std::uint64_t total;
        char separator;
        const char* text;
    };
    // 2/3 gives 66.66, not 66.67, so shares are truncated. Trailing zeros are dropped (1230/10000
    // gives "12,3" and 1200/10000 gives "12"), and a total of 0 gives "0".
    for (const Case c : {Case{1234, 10000, '.', "12.34"}, Case{1230, 10000, ',', "12,3"},
                         Case{1200, 10000, '.', "12"}, Case{1, 3, '.', "33.33"}, Case{2, 3, '.', "66.66"},
                         Case{-5, 1000, '.', "-0.5"}, Case{0, 0, '.', "0"}}) {
        EXPECT_EQ(FormatHundredths(ShareHundredths(c.part, c.total), c.separator), c.text)
            << c.part << "/" << c.total;
    }
}

TEST(MemoryFigures, TargetMegabytesRoundsBytesThenTruncates)
{
    // 1000 MiB at 20% is 200. 65536 MiB at 20% is 13107.2, which gives 13107, and one byte short
    // of a MiB gives 0.
    EXPECT_EQ(TargetMegabytes(1000ULL * 1048576, 20), 200);
    EXPECT_EQ(TargetMegabytes(1048575, 100), 0);
    EXPECT_EQ(TargetMegabytes(64ULL << 30, 20), 13107);
}

TEST(MemoryFigures, LinesOfTheWindow)
{
    const std::uint64_t total = 8ULL << 30;
    // Byte counts are written in full with no grouping; the share uses the given separator and is
    // truncated, so 1/3 gives "33,33".
    EXPECT_EQ(TotalMemoryLine(total), "Total Memory:  8589934592");
    EXPECT_EQ(FreeMemoryLine(false, total / 4, total, '.'), "Free Memory (before):  2147483648  (25%)");
    EXPECT_EQ(FreeMemoryLine(true, total / 3, total, ','), "Free Memory (after):  2863311530  (33,33%)");
    // An improvement of -1 leaves the percentage out of the label. The improvement is the change
    // in free memory as a share of the total, so falling from half to a quarter gives -25%.
    EXPECT_EQ(ImprovementLine(-1, total / 4, total / 2, total, '.'), "Improvement:  25%");
    EXPECT_EQ(ImprovementLine(20, total / 2, total / 4, total, '.'), "Improvement for (20%):  -25%");
}

} // namespace
} // namespace sq
