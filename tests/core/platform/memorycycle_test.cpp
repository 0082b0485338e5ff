// The memory optimisation cycle with injected memory figures and a counting block backend.

#include "core/platform/memorycycle.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <vector>

namespace sq {
namespace {

// One block is one MiB; FakeMemory checks that every commit and release uses exactly this size.
constexpr std::uint64_t MiB = 1048576;

// Available memory shrinks by one MiB for every block held, as on a real machine.
class FakeMemory final : public MemoryStatus, public MemoryBlocks
{
public:
    FakeMemory(std::uint64_t totalMiB, std::uint64_t availableMiB)
        : m_total(totalMiB * MiB), m_free(availableMiB * MiB)
    {
    }

    [[nodiscard]] std::uint64_t totalPhysical() const override { return m_total; }
    [[nodiscard]] std::uint64_t availablePhysical() const override
    {
        // The min keeps the subtraction from wrapping when more blocks are live than the free
        // figure covers; 900 MiB free with 200 live blocks reports 700 MiB.
        return m_free - std::min<std::uint64_t>(m_free, live.size() * MiB);
    }
    [[nodiscard]] void* commit(std::size_t bytes) override
    {
        EXPECT_EQ(bytes, MiB);
        // failAfter of -1 never refuses; with failAfter 7, seven commits succeed and the eighth
        // and every later one return nullptr.
        if (failAfter >= 0 && commits >= failAfter)
            return nullptr;
        ++commits;
        // A deque keeps the addresses of earlier elements when it grows, so every block pointer
        // stays valid and distinct.
        void* block = &m_cells.emplace_back();
        live.insert(block);
        peak = std::max(peak, live.size());
        return block;
    }
    void release(void* block, std::size_t bytes) noexcept override
    {
        EXPECT_EQ(bytes, MiB);
        // erase returns 1 only for a block that is currently live.
        EXPECT_EQ(live.erase(block), 1U) << "released a block twice or one never committed";
        ++releases;
    }

    std::set<void*> live;
    // Largest number of blocks live at the same time.
    std::size_t peak = 0;
    int commits = 0;
    int releases = 0;
    int failAfter = -1;

private:
    std::uint64_t m_total;
    std::uint64_t m_free;
    std::deque<char> m_cells; // stable addresses standing in for blocks
};

// Records the events of one cycle; optionally aborts at a given progress event.
struct CycleRecorder
{
    explicit CycleRecorder(MemoryCycle& mem, int abortAtEvent = -1)
    {
        mem.OnBeforeDefrag = [this] { ++before; };
        mem.OnAfterDefrag = [this] { ++after; };
        // abortAtEvent counts progress events from 1, and CancelDefrag is called from inside the
        // callback; the default of -1 never matches because the size is at least 1 here.
        mem.OnProgress = [this, &mem, abortAtEvent](int percent) {
            progress.push_back(percent);
            if (static_cast<int>(progress.size()) == abortAtEvent)
                mem.CancelDefrag();
        };
    }
    int before = 0;
    int after = 0;
    std::vector<int> progress;
};

TEST(MemoryCycle, TwentyPercentOfAThousandMegabytesRunsTwoHundredBlocks)
{
    FakeMemory fake(1000, 900);
    MemoryCycle mem(fake, fake);
    CycleRecorder events(mem);
    mem.RunDefragCycle(200);
    EXPECT_EQ(fake.commits, 200);
    EXPECT_EQ(fake.peak, 200U);
    EXPECT_TRUE(fake.live.empty());
    // Two progress events per block, one for each commit and one for each release: 200 blocks give
    // 400 events, and event 200 (index 199) reports 50%.
    EXPECT_EQ(events.progress.size(), 400U);
    EXPECT_EQ(events.progress[199], 50);
    EXPECT_EQ(events.progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(events.progress.begin(), events.progress.end()));
    EXPECT_EQ(events.before, 1);
    EXPECT_EQ(events.after, 1);
    EXPECT_FALSE(mem.running());
}

TEST(MemoryCycle, LargeRequestsAreCappedAtThreeThousandSeventyTwoBlocks)
{
    FakeMemory fake(64 * 1024, 60 * 1024);
    MemoryCycle mem(fake, fake);
    CycleRecorder events(mem);
    mem.DefragAllMemory();
    // 60 GiB free would allow far more blocks, but the count stops at 3072.
    EXPECT_EQ(fake.commits, 3072);
    EXPECT_EQ(fake.peak, 3072U);
    EXPECT_TRUE(fake.live.empty());
    EXPECT_EQ(events.progress.back(), 100);
}

TEST(MemoryCycle, AbortInEitherPhaseReleasesEveryBlockAndEndsOnce)
{
    struct Case
    {
        int abortAtEvent;
        int commits;
        std::size_t events;
    };
    // 10 blocks: events 1-10 commit, 11-20 release.
    for (const Case c : {Case{4, 4, 4}, Case{10, 10, 10}, Case{13, 10, 13}, Case{20, 10, 20}}) {
        FakeMemory fake(1000, 900);
        MemoryCycle mem(fake, fake);
        CycleRecorder events(mem, c.abortAtEvent);
        mem.RunDefragCycle(10);
        EXPECT_EQ(fake.commits, c.commits) << "abort at " << c.abortAtEvent;
        EXPECT_EQ(fake.releases, c.commits) << "abort at " << c.abortAtEvent;
        EXPECT_TRUE(fake.live.empty());
        EXPECT_EQ(events.progress.size(), c.events);
        EXPECT_EQ(events.after, 1);
        EXPECT_FALSE(mem.running());
    }
}

TEST(MemoryCycle, NeverCommitsBelowATenthOfTotalMemory)
{
    // 1000 MiB total, 300 available: the floor of 100 MiB leaves room for 200 blocks.
    FakeMemory fake(1000, 300);
    MemoryCycle mem(fake, fake);
    CycleRecorder events(mem);
    mem.DefragAllMemory();
    EXPECT_EQ(fake.commits, 200);
    EXPECT_TRUE(fake.live.empty());
    EXPECT_EQ(events.progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(events.progress.begin(), events.progress.end()));
    EXPECT_EQ(events.after, 1);
}

TEST(MemoryCycle, ARefusedBlockEndsTheCommitPhase)
{
    FakeMemory fake(1000, 900);
    fake.failAfter = 7;
    MemoryCycle mem(fake, fake);
    CycleRecorder events(mem);
    // The eighth commit is refused, yet the seven held blocks are released and progress still ends
    // at 100.
    mem.RunDefragCycle(50);
    EXPECT_EQ(fake.commits, 7);
    EXPECT_EQ(fake.releases, 7);
    EXPECT_EQ(events.progress.back(), 100);
    EXPECT_EQ(events.after, 1);
}

TEST(MemoryCycle, ARequestDuringACycleIsIgnoredAndKeepsThePendingAbort)
{
    FakeMemory fake(1000, 900);
    MemoryCycle mem(fake, fake);
    int afters = 0;
    mem.OnAfterDefrag = [&afters] { ++afters; };
    // The nested RunDefragCycle runs while a cycle is running, so it is ignored: only one end
    // event is raised, and the cancel issued just before it still ends the outer cycle.
    mem.OnProgress = [&mem](int) {
        mem.CancelDefrag();
        mem.RunDefragCycle(5);
    };
    mem.RunDefragCycle(10);
    EXPECT_EQ(afters, 1);
    EXPECT_TRUE(fake.live.empty());
}

TEST(MemoryCycle, EmptyRequestStillRaisesBeginAndEnd)
{
    FakeMemory fake(1000, 900);
    MemoryCycle mem(fake, fake);
    CycleRecorder events(mem);
    // A negative count commits nothing, yet the begin and end events each fire once.
    mem.RunDefragCycle(-3);
    EXPECT_EQ(fake.commits, 0);
    EXPECT_EQ(events.before, 1);
    EXPECT_EQ(events.after, 1);
}

TEST(MemoryCycle, FiguresAreSixtyFourBit)
{
    // 48 GiB and 64 GiB exceed 32 bits, so any truncation of the figures would show here.
    FakeMemory fake(64 * 1024, 48 * 1024); // 64 GiB total, 48 GiB free
    MemoryCycle mem(fake, fake);
    EXPECT_EQ(mem.TotalMemory(), 64ULL << 30);
    EXPECT_EQ(mem.FreeMemory(), 48ULL << 30);
}

} // namespace
} // namespace sq
