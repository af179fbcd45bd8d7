// What every dab kind shares: admission thresholds, the dab box, tip levels and tip sizes,
// which kinds a depth serves, and the tip orientation helpers.
#include "core/base/random.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/dab_contract.h"
#include "core/brush/manga_brush.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kiln {
namespace {

// Each threshold is a fraction of the dab radius, looked up from the kind passed in, with the
// brush consulted for its settings. The two eraser rows differ only in softEdge: a hard rim gives
// 0.1, a soft one 0.15.
TEST(DabContract, AdmissionThresholds) {
    struct Case {
        TBrushType type;
        bool softEdge;
        double threshold;
    } cases[] = {
        {BrushPen, false, 0.1},      {BrushEdge, false, 0.1},         {BrushEdge2, false, 0.1},
        {BrushErase, false, 0.1},    {BrushErase, true, 0.15},        {BrushAir, false, 0.15},
        {BrushWC, false, 0.15},      {BrushPattern, false, 0.15},     {BrushRoller, false, 0.15},
        {BrushBlur, false, 0.2},     {BrushStampSource, false, 0.15}, {BrushFinger, false, 0.05},
        {BrushScatter, false, 0.02}, {BrushScatterWC, false, 0.02},   {BrushDotPen, false, 0.0},
        {BrushDotErase, false, 0.0},
    };
    for (const Case& c : cases) {
        CBrushInfo b;
        b.softEdge = c.softEdge;
        EXPECT_DOUBLE_EQ(DabThreshold(c.type, b), c.threshold) << c.type;
    }
    // A dab 0.06 radius from the last: the pen waits, the finger draws.
    CBrushInfo b;
    EXPECT_LT(0.06, DabThreshold(BrushPen, b));
    EXPECT_GE(0.06, DabThreshold(BrushFinger, b));
    // The bitmap kinds space by their interval parameter (percent of the diameter).
    b.SetType(BrushBitmap);
    // The interval is a percentage of the diameter while the threshold counts radii, so the value
    // doubles: 30 percent is 0.3 diameters, or 0.6 radii.
    b.property.values[0] = 30;
    EXPECT_DOUBLE_EQ(DabThreshold(BrushBitmap, b), 0.6);
}

TEST(DabContract, CircleBoxTruncatesTowardZero) {
    // The left edge is 0.4 - 3 - 2 = -4.6, which truncates to -4; rounding down would give -5. The
    // side is twice the radius plus 4, here 10.
    EXPECT_EQ(CircleDabBox(0.4, 0.4, 3), NRECT(-4, -4, 10, 10));
    EXPECT_EQ(CircleDabBox(10.5, 20.9, 2.5), NRECT(6, 16, 9, 9));
    // Saturates instead of overflowing.
    EXPECT_EQ(CircleDabBox(0, 0, 1e300).width, std::numeric_limits<int>::max());
}

TEST(DabContract, TipLevelAndItsScale) {
    // The factor doubles while it is 0.5 or less, one level per doubling, so 0.5 itself moves to
    // level 1 and 0.6 stays. Level 7 is the last: 0.001 ends at 0.001 * 128 = 0.128, still below
    // one half.
    struct Case {
        double f;
        int level;
        double scale;
    } cases[] = {{2.0, 0, 2.0}, {0.6, 0, 0.6}, {0.5, 1, 1.0}, {0.3, 1, 0.6}, {0.001, 7, 0.128}};
    for (const Case& c : cases) {
        double scale = 0;
        EXPECT_EQ(TipLevel(c.f, &scale), c.level) << c.f;
        EXPECT_DOUBLE_EQ(scale, c.scale) << c.f;
    }
}

TEST(DabContract, DepthsRefuseOnlyTheColourMixingKindsOnOneBit) {
    // The loop walks the enum by value, so a kind placed outside BrushPen to BrushDotErase goes
    // untested.
    for (int t = BrushPen; t <= BrushDotErase; ++t) {
        const TBrushType type = TBrushType(t);
        const bool refused = type == BrushWC || type == BrushBlur || type == BrushFinger ||
                             type == BrushBitmapWC || type == BrushScatterWC;
        EXPECT_EQ(CMangaBrush::Enabled(type, 1), !refused) << t;
        EXPECT_TRUE(CMangaBrush::Enabled(type, 8)) << t;
        EXPECT_TRUE(CMangaBrush::Enabled(type, 32)) << t;
    }
}

TEST(DabContract, RotatedTipScratchIsEvenWithAMargin) {
    // Each side is the rotated extent rounded up to an even number, plus 2. At 45 degrees a 10 x
    // 10 tip spans 14.14, which becomes 16 and then 18; the 20 x 6 tip at half scale spans 10 x 3
    // and gives 12 x 6.
    struct Case {
        int w, h;
        double scale, angle;
        int mw, mh;
    } cases[] = {
        {10, 10, 1.0, 0.0, 12, 12},
        {10, 10, 1.1, 0.0, 14, 14}, // ceiling 11 becomes 12, plus 2
        {10, 10, 1.0, std::numbers::pi / 4, 18, 18},
        {20, 6, 0.5, 0.0, 12, 6},
    };
    for (const Case& c : cases) {
        int mw = 0, mh = 0;
        CMangaBrush::MwMh(c.w, c.h, c.scale, c.angle, &mw, &mh);
        EXPECT_EQ(mw, c.mw);
        EXPECT_EQ(mh, c.mh);
    }
}

TEST(DabContract, UseDirtyWantsScatteredScriptOutput) {
    CMangaBrush brush;
    brush.LuaDirty().Resize(3000, 3000, 128);
    brush.LuaDirty().Add(0, 0, 1, 1);
    brush.LuaDirty().Add(2000, 0, 1, 1);
    // Distance alone is not enough: the marks lie 2000 apart, yet one of the two flags must also
    // be set.
    EXPECT_FALSE(brush.UseDirty(false, false));
    EXPECT_TRUE(brush.UseDirty(true, false));
    EXPECT_TRUE(brush.UseDirty(false, true));
    // The marks accumulate, so the pair above is cleared first; otherwise the one at 2000 would
    // still count in the 500 case.
    brush.LuaDirty().SetNull();
    brush.LuaDirty().Add(0, 0, 1, 1);
    brush.LuaDirty().Add(500, 0, 1, 1);
    EXPECT_FALSE(brush.UseDirty(true, false));
}

TEST(DabContract, DirectionLooksAHundredthOfASegmentAhead) {
    CBrushStroke stroke;
    stroke.bezier = false;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}}) {
        TStrokePoint p;
        p.x = x, p.y = y;
        stroke.points.push_back(p);
    }
    double x1, y1, x2, y2;
    CMangaBrush::GetXY(&stroke, 0, 0.5, x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, 50.0);
    EXPECT_DOUBLE_EQ(x2, 51.0);
    // Past the segment's end the second position comes from the next segment.
    CMangaBrush::GetXY(&stroke, 0, 0.995, x1, y1, x2, y2);
    EXPECT_NEAR(x1, 99.5, 1e-9);
    EXPECT_NEAR(x2, 100.0, 1e-9);
    EXPECT_NEAR(y2, 0.5, 1e-9);
}

TEST(DabContract, TipAngleFromTheRotationParameters) {
    CBrushInfo b;
    b.SetType(BrushBitmap);
    // The angle goes in as the stroke direction and comes back as the tip angle. With along at 0
    // the direction is dropped. A turn of 50 is neutral, and the ends 0 and 100 give plus and
    // minus half a turn.
    auto angle = [&](int along, int turn, int random, double direction) {
        b.property.values[1] = along, b.property.values[2] = turn, b.property.values[3] = random;
        double a = direction;
        CMangaBrush::ApplyRotParam2(&b, 1, 2, 3, a);
        return a;
    };
    EXPECT_DOUBLE_EQ(angle(0, 50, 0, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(angle(1, 50, 0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(angle(0, 0, 0, 1.0), std::numbers::pi);
    EXPECT_DOUBLE_EQ(angle(0, 100, 0, 1.0), -std::numbers::pi);
    // The random turn: the sign from one draw, the amount from the next.
    NSrand(7);
    const int sign = NRand();
    const double amount = NRand() / double(kRandMax);
    // Seeding again replays the same two draws inside ApplyRotParam2. Drawing them in another
    // order, or drawing anything in between, would break the expected value.
    NSrand(7);
    const double expected = (sign & 1 ? 1 : -1) * amount * 0.4 * std::numbers::pi;
    EXPECT_DOUBLE_EQ(angle(0, 50, 40, 1.0), expected);
}

TEST(DabContract, PolygonBoxGrowsByTwo) {
    CMangaBrushParam p;
    p.UpdatePoints({{3.7, 4.2}, {10.9, -1.5}, {6.0, 8.0}}, 100, 50);
    // Corners truncate before the offset is added: -1.5 becomes -1, then -1 - 2 + 50 = 47. The
    // width is 10 - 3 + 4 = 11 and the height 8 + 1 + 4 = 13.
    EXPECT_EQ(p.dirty, NRECT(101, 47, 11, 13));
    // An empty polygon leaves the previous box as it was, even though the offset differs.
    p.UpdatePoints({}, 0, 0);
    EXPECT_EQ(p.dirty, NRECT(101, 47, 11, 13));
}

} // namespace
} // namespace kiln
