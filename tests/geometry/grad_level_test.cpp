// Levels and inks of the two-colour gradients: the worked examples of the linear and circular
// forms under each wrap, the sub-pixel refusal, and levels far from a short gradient, where a
// 32-bit accumulator would wrap.
#include "core/geometry/grad_level.h"
#include "core/geometry/grad_paint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiln {
namespace {

// Uses EXPECT_TRUE because the ASSERT macros need a function returning void; a refused gradient is
// reported as a failure but still returned.
CGradLevel Level(double x0, double y0, double x1, double y1, TGradationType type, TGradationWrap wrap,
                 int maximum = 255) {
    CGradParam p;
    p.Set(x0, y0, x1, y1, type, wrap);
    CGradLevel g;
    EXPECT_TRUE(g.Set(p, maximum));
    return g;
}

// Reading a linear level takes two steps: Accum gives the unwrapped position of the pixel, and
// Linear folds or clamps it into a level.
int LinearAt(const CGradLevel& g, int x, int y) {
    return g.Linear(g.Accum(x, y));
}

TEST(GradLevelTest, LinearUnderEachWrap) {
    struct Case {
        TGradationWrap wrap;
        int x;
        int level;
    } cases[] = {
        {GradClamp, 128, 128}, {GradClamp, 255, 255}, {GradClamp, 256, 255},  {GradClamp, 5000, 255},
        {GradClamp, -1, 0},    {GradClamp, -300, 0},  {GradRepeat, 128, 128}, {GradRepeat, 256, 0},
        {GradRepeat, -1, 255}, {GradRepeat, 300, 44}, {GradMirror, 256, 255}, {GradMirror, 300, 211},
        {GradMirror, 512, 0},  {GradMirror, -44, 44},
    };
    for (const Case& c : cases) {
        // At 256 pixels long, one pixel is one level. Repeat gives 300 - 256 = 44 and takes -1 to
        // 255; mirror gives 511 - 300 = 211 and reflects -44 about the start to 44. The y of 7 has
        // no effect on a horizontal gradient.
        const CGradLevel g = Level(0, 0, 256, 0, GradLinear, c.wrap);
        EXPECT_EQ(LinearAt(g, c.x, 7), c.level) << "wrap " << c.wrap << " x " << c.x;
    }
}

TEST(GradLevelTest, LinearFollowsTheDirection) {
    // Down the page: only y counts.
    const CGradLevel down = Level(10, 0, 10, 256, GradLinear, GradClamp);
    EXPECT_EQ(LinearAt(down, 9999, 128), 128);
    // The 16-bit scale uses the 16.16 position itself.
    const CGradLevel wide = Level(0, 0, 65536, 0, GradLinear, GradClamp, 65535);
    EXPECT_EQ(LinearAt(wide, 32768, 0), 32768);
    EXPECT_EQ(LinearAt(wide, 70000, 0), 65535);
}

TEST(GradLevelTest, CircleClampIsSquaredRepeatIsLinear) {
    const CGradLevel clamp = Level(0, 0, 100, 0, GradCircle, GradClamp);
    EXPECT_EQ(clamp.Circle(50, 0), 63); // 2500 * 255 / 10000
    // (30, 40) is also 50 pixels from the centre, so it must match (50, 0).
    EXPECT_EQ(clamp.Circle(30, 40), 63);
    EXPECT_EQ(clamp.Circle(0, 0), 0);
    EXPECT_EQ(clamp.Circle(100, 0), 255);
    // Squared distances here are around 1e25, far beyond a 64-bit integer, so the clamp has to act
    // before any conversion to an integer.
    EXPECT_EQ(clamp.Circle(-1e12, 3e12), 255);
    const CGradLevel repeat = Level(0, 0, 100, 0, GradCircle, GradRepeat);
    // The wrapped forms use the distance itself: 50 x 255 / 100 = 127, where the squared form
    // gives 63.
    EXPECT_EQ(repeat.Circle(50, 0), 127);
    EXPECT_EQ(repeat.Circle(0, 0), 0);
    EXPECT_EQ(repeat.Circle(110, 0), 24); // 280 AND 255
    const CGradLevel mirror = Level(0, 0, 100, 0, GradCircle, GradMirror);
    // 110 x 255 / 100 = 280, and the second period runs back: 511 - 280 = 231.
    EXPECT_EQ(mirror.Circle(110, 0), 231);
}

TEST(GradLevelTest, PointsUnderAPixelApartAreRefused) {
    CGradParam p;
    p.Set(3.0, 3.0, 3.9, 3.0, GradLinear, GradClamp);
    CGradLevel g;
    EXPECT_FALSE(g.Set(p, 255));
    p.Set(3.0, 3.0, 3.0, 3.0, GradCircle, GradClamp);
    EXPECT_FALSE(g.Set(p, 255));
    // Comparisons with NaN are false, so a plain "length < 1" test would let this through; the
    // refusal must cover it as well.
    p.Set(0, 0, std::nan(""), 0, GradLinear, GradClamp);
    EXPECT_FALSE(g.Set(p, 255));
}

TEST(GradLevelTest, ShortGradientFarAwayDoesNotWrapTheAccumulator) {
    // One pixel long: the position grows by 65536 per pixel, past 2^31 on a large page.
    const CGradLevel clamp = Level(0, 0, 1, 0, GradLinear, GradClamp);
    EXPECT_EQ(LinearAt(clamp, 32767, 0), 255);
    EXPECT_EQ(LinearAt(clamp, -32767, 0), 0);
    const CGradLevel mirror = Level(0, 0, 1, 0, GradLinear, GradMirror);
    EXPECT_EQ(LinearAt(mirror, 32767, 0), 255); // odd period: runs back from the top
    // A start point far out on a large page.
    const CGradLevel far = Level(32000, 32000, 32001, 32000, GradLinear, GradClamp);
    EXPECT_EQ(LinearAt(far, 31999, 0), 0);
    EXPECT_EQ(LinearAt(far, 32002, 0), 255);
}

TEST(GradPaintTest, InkOfEachMode) {
    CGradInk<TBpp8> g{};
    // GradInk turns a level and a coverage of 0 .. 255 into a colour and an opacity. It returns
    // false when there is nothing to paint, as at the transparent end of a fade.
    ASSERT_TRUE(GradInk(128, 255, TBpp8{0}, TBpp8{255}, GradForeToBack, &g));
    EXPECT_EQ(g.color.v, 128);
    EXPECT_EQ(g.opacity, 255);
    ASSERT_TRUE(GradInk(128, 51, TBpp8{0}, TBpp8{255}, GradForeToBack, &g));
    EXPECT_EQ(g.opacity, 51);

    const TBpp32 a = Bpp32(0xff102030), b = Bpp32(0xffa0b0c0);
    CGradInk<TBpp32> c{};
    ASSERT_TRUE(GradInk(0, 255, a, b, GradForeToTransparent, &c));
    EXPECT_EQ(c.color, a);
    EXPECT_EQ(c.opacity, 255);
    EXPECT_FALSE(GradInk(255, 255, a, b, GradForeToTransparent, &c));
    // The smallest coverage at the full end of the fade must still give opacity 1 and not round
    // away to nothing.
    ASSERT_TRUE(GradInk(0, 1, a, b, GradForeToTransparent, &c)); // t = 255: one step
    EXPECT_EQ(c.opacity, 1);
    EXPECT_FALSE(GradInk(0, 255, a, b, GradTransparentToFore, &c));
    ASSERT_TRUE(GradInk(255, 255, a, b, GradTransparentToFore, &c));
    EXPECT_EQ(c.opacity, 255);
    EXPECT_FALSE(GradInk(100, 255, a, b, GradCustom, &c));

    CGradInk<TBpp64> w{};
    const TBpp64 wa = Bpp64(0xffff100020003000), wb = Bpp64(0xffffa000b000c000);
    ASSERT_TRUE(GradInk(0, 255, wa, wb, GradForeToTransparent, &w));
    // For 16-bit colours the opacity is on the 0 .. 65535 scale, although the coverage passed in
    // is still 255.
    EXPECT_EQ(w.opacity, 65535);
    ASSERT_TRUE(GradInk(65535, 255, wa, wb, GradForeToBack, &w));
    EXPECT_EQ(w.color, wb);
}

TEST(GradPaintTest, WriteKeepsOrCompositesAlpha) {
    const CGradInk<TBpp32> ink{Bpp32(0xffffffff), 255};
    TBpp32 keep = Bpp32(0x00000000), onto = keep;
    // The last argument keeps the pixel's own alpha: the transparent pixel stays transparent even
    // under fully opaque ink, while the second call makes it opaque white.
    GradWrite(&keep, ink, true);
    GradWrite(&onto, ink, false);
    EXPECT_EQ(keep.a, 0);
    EXPECT_EQ(onto, Bpp32(0xffffffff));
}

} // namespace
} // namespace kiln
