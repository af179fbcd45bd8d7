// Gradient maps: the table index of a position under each shape and wrap, the linear table
// builder, and the anti-aliased lookup on smooth stretches and across a repeat seam.
#include "core/geometry/grad_map.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// With the axis from (0, 0) to (100, 0), x is the percentage along a linear ramp and 100 is the
// radius of a circle.
CGradParam Param(TGradationType type, TGradationWrap wrap) {
    CGradParam p;
    p.Set(0, 0, 100, 0, type, wrap);
    return p;
}

TEST(GradMapIteratorTest, IndexUnderEachShapeAndWrap) {
    // The index is t * 65535 truncated, then wrapped over 65,536 entries. For x = 101 repeat gives
    // int(66190.35) - 65536 = 654, and mirror counts that back from the end, 65535 - 654 = 64881.
    // For x = -1 repeat gives -655 + 65536 = 64881.
    struct Case {
        TGradationType type;
        TGradationWrap wrap;
        double x, y;
        int index;
    } cases[] = {
        {GradLinear, GradClamp, 50, 0, 32767},   {GradLinear, GradClamp, 100, 0, 65535},
        {GradLinear, GradClamp, 200, 0, 65535},  {GradLinear, GradClamp, -10, 0, 0},
        {GradLinear, GradClamp, 50, 80, 32767},  {GradLinear, GradRepeat, 101, 0, 654},
        {GradLinear, GradMirror, 101, 0, 64881}, {GradLinear, GradRepeat, -1, 0, 64881},
        {GradCircle, GradClamp, 50, 0, 32767},   {GradCircle, GradClamp, 0, -50, 32767},
        {GradCircle, GradClamp, 0, 0, 0},        {GradCircle2, GradRepeat, 37, 12, 0},
    };
    for (const Case& c : cases) {
        const CGradParam p = Param(c.type, c.wrap);
        CGradMapIterator it;
        ASSERT_TRUE(it.Set(&p));
        EXPECT_EQ(it.Index(&p, c.x, c.y), c.index) << c.type << " " << c.wrap << " " << c.x << "," << c.y;
    }
}

TEST(GradMapIteratorTest, PointsThatTruncateTogetherAreRefused) {
    CGradParam p;
    // Both x values become 0 as whole numbers, which leaves an axis of no length to measure along,
    // so Set answers false.
    p.Set(0.2, 0, 0.9, 0, GradLinear, GradClamp);
    CGradMapIterator it;
    EXPECT_FALSE(it.Set(&p));
}

TEST(GradMapTest, MakeLinearOfTwoStops) {
    CGradMap<TBpp64> map;
    ASSERT_TRUE(map.MakeLinear({Bpp64(0xffff000000000000), Bpp64(0xffffffffffffffff)}));
    const TBpp64* t = map.Table();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t[0], Bpp64(0xffff000000000000));
    EXPECT_EQ(t[32768], Bpp64(65535, 32767, 32767, 32767)); // weight trunc(0.5 * 65535)
    EXPECT_EQ(t[65535].r, 65534);                           // the last entry stops one short of the end stop
    for (int i = 0; i < kGradMapSize; i++) ASSERT_EQ(t[i].a, 65535) << i;
}

TEST(GradMapTest, MakeLinearOfThreeStopsAndOfOne) {
    CGradMap<TBpp64> map;
    const TBpp64 red = Bpp64(65535, 65535, 0, 0), green = Bpp64(65535, 0, 65535, 0),
                 blue = Bpp64(65535, 0, 0, 65535);
    ASSERT_TRUE(map.MakeLinear({red, green, blue}));
    EXPECT_EQ(map.Table()[0], red);
    EXPECT_EQ(map.Table()[32768], green);
    // Three stops share the table as two spans of 32,768 entries. Entry 49152 is halfway through
    // the second: blue has weight int(32767.5) = 32767 and green the rest, 65535 - 32767 = 32768.
    EXPECT_EQ(map.Table()[49152], Bpp64(65535, 0, 32768, 32767));

    // A single stop keeps its colour and fades its alpha out along the table.
    ASSERT_TRUE(map.MakeLinear({red}));
    EXPECT_EQ(map.Table()[0].a, 65534);
    EXPECT_EQ(map.Table()[1].a, 65534);
    EXPECT_EQ(map.Table()[65535].a, 0);
    EXPECT_EQ(map.Table()[65535].r, 65535);

    // An empty list counts as success but leaves the map without a table, so a true result does
    // not promise that Table() is non-null.
    ASSERT_TRUE(map.MakeLinear({}));
    EXPECT_EQ(map.Table(), nullptr);
}

TEST(GradMapTest, AntiAliasedLookup) {
    CGradMap<TBpp64> map;
    ASSERT_TRUE(map.MakeLinear({Bpp64(0xffff000000000000), Bpp64(0xffffffffffffffff)}));
    // Smooth: over 20000 pixels neighbouring corners differ by 3 or 4 per channel.
    CGradParam longRamp;
    longRamp.Set(0, 0, 20000, 0, GradLinear, GradClamp);
    CGradMapIterator it;
    ASSERT_TRUE(it.Set(&longRamp));
    for (int x : {0, 5000, 12345, 25000}) {
        EXPECT_EQ(GetGradMapColorAA(&longRamp, &it, map.Table(), x, 3),
                  map.Table()[it.Index(&longRamp, x, 3)])
            << x;
    }
    // Across the repeat seam at x = 100 the colour is the mean of 100 samples.
    const CGradParam repeat = Param(GradLinear, GradRepeat);
    // The iterator was set up for longRamp and has to be set again before it serves repeat.
    ASSERT_TRUE(it.Set(&repeat));
    uint64_t sum = 0;
    for (int j = 0; j < 10; j++)
        for (int i = 0; i < 10; i++) sum += map.Table()[it.Index(&repeat, 99 + 0.1 * i, 0.1 * j)].r;
    const TBpp64 seam = GetGradMapColorAA(&repeat, &it, map.Table(), 99, 0);
    EXPECT_EQ(seam.r, sum / 100);
    // The mean lies above the corner's own entry because the samples climb to the right; equality
    // would mean that no averaging took place.
    EXPECT_NE(seam.r, map.Table()[it.Index(&repeat, 99, 0)].r);
}

} // namespace
} // namespace kiln
