// The per-dab rules of the renderer: pressure curve, radius, opacity, spacing and sampling.
#include "core/brush/brush_info.h"
#include "core/brush/dab_placement.h"
#include "core/brush/manga_brush.h"
#include "core/image/dab_box.h"

#include <gtest/gtest.h>

#include <limits>

namespace kiln {
namespace {

// Ordered comparisons with NaN are false, so the cases using it pin down which bound such a value
// falls to.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

CBrushInfo Brush(TBrushType type) {
    CBrushInfo b;
    b.SetType(type);
    return b;
}

TEST(DabPlacement, SpacingByKindRadiusAndRedraw) {
    // Pen and eraser space at 0.2 of the radius while small: 14.9 gives 2.98. At 15 the pen drops
    // to 0.02 of it, 0.3, the share the WC and air kinds already use at 10. A redraw takes 0.01.
    struct Case {
        TBrushType type;
        double radius;
        bool redraw;
        double spacing;
    } cases[] = {
        {BrushPen, 10, false, 2.0},   {BrushPen, 15, false, 0.3}, {BrushWC, 10, false, 0.2},
        {BrushPen, 10, true, 0.1},    {BrushAir, 10, false, 0.2}, {BrushErase, 14.9, false, 2.98},
        {BrushPen, 0.1, false, 0.04}, // radius below 0.2 spaces as 0.2
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(DabSpacing(c.type, c.radius, c.redraw), c.spacing) << c.radius;
}

TEST(DabPlacement, StepCountsShortSegmentsAsATenthOfAPixel) {
    // The step is the spacing as a share of the segment length, 2 / 20 = 0.1. Lengths under 0.1
    // count as 0.1, giving 2 / 0.1 = 20, which also keeps a zero length from dividing.
    EXPECT_DOUBLE_EQ(DabStep(2.0, 20.0), 0.1);
    EXPECT_DOUBLE_EQ(DabStep(2.0, 0.05), 20.0);
    EXPECT_DOUBLE_EQ(DabStep(2.0, 0.0), 20.0);
    EXPECT_DOUBLE_EQ(DabStep(2.0, kNaN), 20.0);
}

TEST(DabPlacement, RadiusFloorsAntiAliasAndSoftKinds) {
    // The radius is half the width, floored at 0.1 with anti-aliasing and at 0.5 without. Soft
    // kinds are then widened by 1.4, after the upper limit, so they may reach 1.4 * kMaxDabRadius.
    struct Case {
        TBrushType type;
        bool softEdge;
        double width;
        bool antiAlias;
        double radius;
    } cases[] = {
        {BrushPen, false, 0.4, false, 0.5},
        {BrushPen, false, 0.4, true, 0.2},
        {BrushPen, false, 0.1, true, 0.1},
        {BrushPen, false, 0.1, false, 0.5},
        {BrushPen, false, 20, true, 10.0},
        {BrushAir, false, 20, true, 14.0},
        {BrushErase, true, 20, true, 14.0},
        {BrushErase, false, 20, true, 10.0},
        {BrushPen, false, kNaN, true, 0.1},
        // A brush file may give any size: the radius stops at the largest dab.
        {BrushPen, false, 3e9, true, kMaxDabRadius},
        {BrushAir, false, 1e300, true, 1.4 * kMaxDabRadius},
    };
    for (const Case& c : cases) {
        CBrushInfo b = Brush(c.type);
        b.softEdge = c.softEdge;
        EXPECT_DOUBLE_EQ(DabRadius(b, c.width, 1.0, c.antiAlias), c.radius) << c.type << " " << c.width;
    }
    CBrushInfo b = Brush(BrushPen);
    b.minRatio = 0.5;
    // At zero pressure the width shrinks to minRatio of itself: 20 * 0.5 = 10, a radius of 5.
    EXPECT_DOUBLE_EQ(DabRadius(b, 20, 0.0, true), 5.0);
}

TEST(DabPlacement, OpacityWithPressure) {
    CBrushInfo b = Brush(BrushPen);
    b.opacity = 0.5;
    int alpha = 0, pressureAlpha = 0;
    // Without pressTrans the pressure is ignored: 0.5 * 255 = 127.5 is cut to 127. With it both
    // halves apply, and 63.75 is cut to 63.
    DabOpacity(b, 0.5, &alpha, &pressureAlpha);
    EXPECT_EQ(alpha, 127);
    EXPECT_EQ(pressureAlpha, 255);
    b.pressTrans = true;
    DabOpacity(b, 0.5, &alpha, &pressureAlpha);
    EXPECT_EQ(alpha, 63);
    EXPECT_EQ(pressureAlpha, 127);
}

// Values from a brush file are clamped before they become integers.
TEST(DabPlacement, OpacityOutOfRangeIsClamped) {
    for (auto [opacity, alpha] : {std::pair{2.0, 255}, {-1.0, 0}, {kNaN, 0}, {1.0, 255}}) {
        CBrushInfo b = Brush(BrushPen);
        b.opacity = opacity;
        // Starting at -1, outside the 0 to 255 range, makes an output that was never written fail
        // the check.
        int a = -1, pa = -1;
        DabOpacity(b, 1.0, &a, &pa);
        EXPECT_EQ(a, alpha) << opacity;
    }
}

TEST(DabPlacement, PressureCurveResultStaysWithinZeroToOne) {
    // The result is the pressure raised to the exponent, then clamped. An exponent of -1 turns 0.5
    // into 2 and 0 into infinity, and both end at 1; NaN in either input gives 0.
    struct Case {
        double exponent, pressure, result;
    } cases[] = {
        {1.0, 0.5, 0.5}, {2.0, 0.5, 0.25}, {-1.0, 0.0, 1.0}, {-1.0, 0.5, 1.0},
        {1.0, 1.5, 1.0}, {1.0, -0.5, 0.0}, {kNaN, 0.5, 0.0}, {1.0, kNaN, 0.0},
    };
    for (const Case& c : cases) {
        CBrushInfo b = Brush(BrushPen);
        b.control = c.exponent;
        EXPECT_DOUBLE_EQ(DabPressure(b, c.pressure), c.result) << c.exponent << " " << c.pressure;
    }
}

TEST(DabPlacement, SamplingFollowsTheStrokeDirection) {
    struct Case {
        double dx, dy, radius;
        int sampling, stepX, stepY;
    } cases[] = {
        {3, 1, 10, 25, 5, 1},  {1, 3, 10, 25, 1, 5},  {2, 2, 10, 11, 1, 1},
        {3, 1, 125, 16, 4, 1}, {1, 3, 125, 16, 1, 4}, {0, 0, 125, 11, 1, 1},
    };
    for (const Case& c : cases) {
        // A fresh parameter block for each case matters, because a coarse step can carry over from
        // one call to the next.
        CMangaBrushParam p;
        DabSampling(&p, c.dx, c.dy, c.radius);
        EXPECT_EQ(p.sampling, c.sampling);
        EXPECT_EQ(p.samplingStepX, c.stepX);
        EXPECT_EQ(p.samplingStepY, c.stepY);
    }
    // Below 250 pixels a step once coarse stays coarse for the call; the large-dab rule resets it.
    CMangaBrushParam p;
    DabSampling(&p, 3, 1, 10);
    DabSampling(&p, 1, 3, 10);
    // The second call sets only the Y step, so X keeps the 5 from the first. Radius 125 is a 250
    // pixel diameter, where both steps are set anew.
    EXPECT_EQ(p.samplingStepX, 5);
    EXPECT_EQ(p.samplingStepY, 5);
    DabSampling(&p, 1, 3, 125);
    EXPECT_EQ(p.samplingStepX, 1);
}

} // namespace
} // namespace kiln
