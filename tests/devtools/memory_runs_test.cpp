// Max Malloc on small blocks with a stepped clock: its lines, and the three ways a run ends
// besides a refused block (the memory limit, the time limit, a full table).
#include "app/devtools/memory_runs.h"

#include "core/base/tick.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

uint32_t g_mallocNow = 0;
uint32_t g_mallocStep = 0;
uint32_t SteppedMallocTick() {
    return g_mallocNow += g_mallocStep;
}

class MaxMalloc : public ::testing::Test {
protected:
    void SetUp() override {
        g_mallocNow = 0;
        g_mallocStep = 7;
        NSetTickSource(SteppedMallocTick);
    }
    void TearDown() override { NSetTickSource(nullptr); }
};

TEST_F(MaxMalloc, EachSizeStopsAtTheLimitAndPrintsUnitsAndMilliseconds) {
    // Units of 1 KiB under a 3000-byte limit: two 1-unit blocks, nothing larger. Every read of
    // the clock is 7 ms on: the span, the run's start, one per block, the span's end.
    const std::vector<std::string> expected{
        "2 [MB] (malloc/1MB) 28 [ms]",   "0 [MB] (malloc/10MB) 14 [ms]",  "0 [MB] (malloc/100MB) 14 [ms]",
        "0 [MB] (malloc/256MB) 14 [ms]", "0 [MB] (malloc/512MB) 14 [ms]", "0 [MB] (malloc/1024MB) 14 [ms]",
    };
    EXPECT_EQ(RunMaxMallocBench(3000, 1024), expected);
}

TEST_F(MaxMalloc, ARunLongerThanTenSecondsStopsAndSaysSo) {
    bool timedOut = false;
    // 7 ms per block: the block read at 10,003 ms is the last.
    EXPECT_EQ(MallocTest(16, &timedOut, uint64_t(1) << 30), 1429);
    EXPECT_TRUE(timedOut);
    const std::vector<std::string> lines = RunMaxMallocBench(uint64_t(1) << 30, 16);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "1429 [MB] (malloc/1MB) 10017 [ms] (timeout)");
    EXPECT_EQ(lines[5], "1463296 [MB] (malloc/1024MB) 10017 [ms] (timeout)");
}

TEST_F(MaxMalloc, AFullTableEndsTheRunWithoutATimeout) {
    g_mallocStep = 0;
    bool timedOut = true;
    EXPECT_EQ(MallocTest(1, &timedOut, uint64_t(1) << 30), kMallocTestBlocks);
    EXPECT_FALSE(timedOut);
}

TEST_F(MaxMalloc, ABlockLargerThanTheLimitIsNeverAskedFor) {
    bool timedOut = true;
    EXPECT_EQ(MallocTest(size_t(1) << 40, &timedOut, uint64_t(1) << 20), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(MallocTest(100, &timedOut, 1000), 10) << "the limit itself may be reached";
}

} // namespace
} // namespace kiln
