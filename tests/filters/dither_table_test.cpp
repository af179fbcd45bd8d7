/*
 * Pins down the shared noise table: what an update writes, what its bytes depend on, and how
 * lookups index it. The table is global, so the tests first fix the clock with CFakeTick, then
 * update, then read.
 */
#include "core/filters/dither_table.h"

#include "base/fake_tick.h"
#include "core/image/dab_services.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kiln {
namespace {

std::vector<uint8_t> TableCopy() {
    return std::vector<uint8_t>(std::begin(g_ditherTable), std::end(g_ditherTable));
}

TEST(DitherTable, UpdateFillsEveryByteAndHandsTheTableToTheDabFills) {
    CFakeTick tick(1234);
    DitherTableUpdate();
    EXPECT_EQ(DabDitherTable(), g_ditherTable);
    // Noise over the whole byte range, near-uniform: every value appears, none dominates.
    std::array<int, 256> histogram{};
    for (uint8_t v : g_ditherTable) ++histogram[v];
    // An even spread gives 512 * 512 / 256 = 1024 pixels per value; the limits accept 513 to 2047.
    for (int count : histogram) {
        EXPECT_GT(count, 512 * 512 / 256 / 2);
        EXPECT_LT(count, 512 * 512 / 256 * 2);
    }
}

TEST(DitherTable, SeededFromTheTick) {
    CFakeTick tick(1000);
    DitherTableUpdate();
    const std::vector<uint8_t> first = TableCopy();
    DitherTableUpdate();
    EXPECT_EQ(TableCopy(), first);
    tick.Set(1001);
    DitherTableUpdate();
    EXPECT_NE(TableCopy(), first);
}

TEST(DitherTable, CoordinatesWrapAt512) {
    CFakeTick tick(77);
    DitherTableUpdate();
    const struct {
        int x, y, wrappedX, wrappedY;
    } cases[] = {{0, 0, 0, 0}, {512, 0, 0, 0}, {-1, 0, 511, 0}, {3, -513, 3, 511}, {1030, 2049, 6, 1}};
    // Row -513 becomes 511 after adding 1024; a plain remainder would give -1 and read before the
    // table.
    for (const auto& c : cases) {
        EXPECT_EQ(DitherTableGet(c.x, c.y), g_ditherTable[c.wrappedY * 512 + c.wrappedX])
            << c.x << "," << c.y;
        EXPECT_EQ(DabDitherThreshold(DabDitherTable(), c.x, c.y), DitherTableGet(c.x, c.y));
    }
}

} // namespace
} // namespace kiln
