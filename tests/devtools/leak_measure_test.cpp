// The Leak buttons' measurement stops at the memory it is told is available, in whole blocks.
#include "app/devtools/leak_measure.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(LeakMeasure, CountsWholeBlocksUpToTheAvailableMemory) {
    const struct {
        bool fine;
        uint64_t available;
        int64_t megabytes;
    } cases[] = {
        {false, 25'000'000, 20}, {true, 25'000'000, 25}, {false, 9'999'999, 0},
        {true, 9'999'999, 9},    {true, 30'000'000, 30}, {true, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeasureLeak(c.fine, c.available), c.megabytes) << c.fine << " " << c.available;
}

TEST(LeakMeasure, TheLimitIsWhatTheSystemHasLeft) {
    // Bounded by the physical memory: a limit past it would let overcommit call the OOM killer.
    const uint64_t limit = LeakLimit();
    EXPECT_GT(limit, 0u);
    EXPECT_LT(limit, uint64_t(1) << 47);
}

} // namespace
} // namespace kiln
