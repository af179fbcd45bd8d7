/*
 * Times phases on a fake clock and checks that a slot adds up the milliseconds between its Begin
 * and End calls, that slot numbers outside the table do nothing, and that a clear function resets
 * its own slots and no others.
 */
#include "core/base/manga_bench.h"

#include "base/fake_tick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kiln {
namespace {

// The clock is set before both calls because Begin and End read it themselves.
void Time(CMangaBench& bench, CFakeTick& clock, int slot, uint32_t start, uint32_t ms) {
    clock.Set(start);
    bench.Begin(slot);
    clock.Set(start + ms);
    bench.End(slot);
}

TEST(MangaBenchTest, SlotSumsItsPhasesAcrossTheTickWrap) {
    CFakeTick clock(1000);
    CMangaBench bench;
    Time(bench, clock, 5, 1000, 10);
    Time(bench, clock, 5, 5000, 5);
    EXPECT_EQ(bench.Ms(5), 15u);
    // The end tick wraps to 6, and the 32-bit unsigned difference 6 - 0xfffffffa is still 12.
    Time(bench, clock, 69, 0xfffffffau, 12);
    EXPECT_EQ(bench.Ms(69), 12u);
    EXPECT_EQ(bench.Ms(4), 0u);
}

TEST(MangaBenchTest, SlotsOutsideTheTableAreIgnored) {
    CFakeTick clock(1000);
    CMangaBench bench;
    for (int slot : {-1, 70, 100}) {
        Time(bench, clock, slot, 1000, 10);
        EXPECT_EQ(bench.Ms(slot), 0u);
    }
    for (int slot = 0; slot < CMangaBench::kSlots; ++slot) EXPECT_EQ(bench.Ms(slot), 0u) << slot;
}

TEST(MangaBenchTest, EachClearZeroesOnlyItsGroup) {
    struct Group {
        void (CMangaBench::*clear)();
        std::vector<int> slots;
    };
    const std::vector<Group> groups = {
        {&CMangaBench::ClearBrush, {0, 1, 2, 3}},
        {&CMangaBench::ClearUV, {10, 11, 12, 13, 14, 15, 16, 40, 41, 42}},
        {&CMangaBench::ClearMB, {20, 21}},
        {&CMangaBench::ClearWCE, {30, 31, 32, 33, 34}},
        {&CMangaBench::ClearWqm, {50, 51}},
        {&CMangaBench::ClearBucket, {60, 61, 62, 63, 64, 65, 66, 67, 68}},
    };
    CFakeTick clock(0);
    for (const Group& g : groups) {
        CMangaBench bench;
        // Loading the whole table, including slots that belong to no group such as 4, exposes a
        // clear that reaches too far as well as one that misses a slot.
        for (int slot = 0; slot < CMangaBench::kSlots; ++slot) Time(bench, clock, slot, 100, 7);
        (bench.*g.clear)();
        for (int slot = 0; slot < CMangaBench::kSlots; ++slot) {
            const bool cleared = std::find(g.slots.begin(), g.slots.end(), slot) != g.slots.end();
            EXPECT_EQ(bench.Ms(slot), cleared ? 0u : 7u) << slot;
        }
    }
}

} // namespace
} // namespace kiln
