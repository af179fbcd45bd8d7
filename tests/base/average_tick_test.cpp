/*
 * Drives CAverageTick with a clock set by hand, so that the expected averages are exact.
 */
#include "core/base/average_tick.h"

#include "base/fake_tick.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Records one duration; start + duration may wrap past 32 bits.
void Measure(CAverageTick& average, CFakeTick& clock, uint32_t start, uint32_t duration) {
    clock.Set(start);
    average.begin();
    clock.Set(start + duration);
    average.end();
}

TEST(AverageTickTest, AveragesTheTenLatestDurationsTruncated) {
    CFakeTick clock(1000);
    CAverageTick average;
    EXPECT_EQ(average.ms(), 0u);
    Measure(average, clock, 1000, 1);
    Measure(average, clock, 2000, 2);
    EXPECT_EQ(average.ms(), 1u); // 3 / 2
    // Ten more durations push 1 and 2 out; with them kept, 78 / 12 would give 6.
    for (uint32_t d = 3; d <= 12; ++d) Measure(average, clock, 1000 * d, d);
    EXPECT_EQ(average.ms(), 7u); // (3 + ... + 12) / 10 = 75 / 10
}

TEST(AverageTickTest, MeasurementAcrossTheTickWrapKeepsItsDuration) {
    CFakeTick clock(0);
    CAverageTick average;
    // The end tick wraps to 0x10, and the unsigned difference is still 32.
    Measure(average, clock, 0xfffffff0u, 32);
    EXPECT_EQ(average.ms(), 32u);
}

} // namespace
} // namespace kiln
