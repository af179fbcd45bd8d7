/*
 * Tests the settings behind a texture fill: how typed text, sliders and spinners become density,
 * magnification, angle and offset, and how those become a CFilterTextureInfo for the fill or the
 * preview. The value used and the spinner shown may differ, because a spinner has a narrower range
 * than its value. Free functions for slider positions, view levels and the size question are
 * checked by their numbers.
 */
#include "core/panelviews/texture_fill_settings.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kiln {
namespace {

TEST(TextureFillSettings, DensityGivesTheOpacityRoundedHalfAwayFromZero) {
    CTextureFillSettings s;
    // The opacity is density * 255 / 100: 50 gives 127.5 and so 128, 1 gives 2.55 and so 3, and 99
    // gives 252.45 and so 252.
    for (const auto& [density, alpha] : {std::pair{100, 255}, {50, 128}, {0, 0}, {1, 3}, {99, 252}}) {
        s.densityBar.SetPosForce(0, density);
        EXPECT_EQ(s.Alpha(), alpha) << density;
    }
}

TEST(TextureFillSettings, TheDensitySliderReachesZeroWhileTheSpinnerStopsAtOne) {
    CTextureFillSettings s;
    // A press at the far left sets density 0. The spinner takes the value over in DensityReleased,
    // where it is held to its own minimum of 1.
    s.densityBar.OnMouseDown(0, 5);
    s.densityBar.OnMouseUp(0, 5);
    EXPECT_EQ(s.Alpha(), 0);
    s.DensityReleased();
    EXPECT_EQ(s.densitySpinner, 1);

    EXPECT_TRUE(s.TypeDensity("0"));
    EXPECT_EQ(s.Density(), 0);
    EXPECT_EQ(s.densitySpinner, 1);
    // Typed numbers above the range are held to 100, not refused; the return value tells whether
    // the text was a number.
    EXPECT_TRUE(s.TypeDensity("250"));
    EXPECT_EQ(s.Density(), 100);
    EXPECT_EQ(s.densitySpinner, 100);
    // Text that is no number changes nothing.
    EXPECT_FALSE(s.TypeDensity("5x"));
    EXPECT_FALSE(s.TypeDensity(""));
    EXPECT_EQ(s.Density(), 100);
}

TEST(TextureFillSettings, TypedMagnificationIsKeptAndTheScaleHeld) {
    CTextureFillSettings s;
    // The zoom is the typed percentage / 100 after it is held within 5 and 10000: 20000 gives
    // 100.0 and 2 gives 0.05.
    for (const auto& [typed, zoom] : {std::pair{"1000", 10.0}, {"20000", 100.0}, {"2", 0.05}, {"50", 0.5}}) {
        ASSERT_TRUE(s.TypeMagnification(typed));
        EXPECT_DOUBLE_EQ(s.Zoom(), zoom) << typed;
    }
    EXPECT_EQ(s.magnification, 50);
    EXPECT_FALSE(s.TypeMagnification("abc"));
    EXPECT_EQ(s.magnification, 50);
}

TEST(TextureFillSettings, ATypedAngleTurnsAsTypedWithTheSpinnerHeld) {
    CTextureFillSettings s;
    // The typed 500 degrees are used whole, without reduction to 140; the spinner alone is held to
    // 180 either way.
    ASSERT_TRUE(s.TypeAngle("500"));
    EXPECT_EQ(s.angleSpinner, 180);
    int level = 0;
    const CFilterTextureInfo info = s.FillInfo(32, 0, 0, false, &level);
    EXPECT_DOUBLE_EQ(info.angle, 500 / 360.0 * 2 * std::numbers::pi);
    ASSERT_TRUE(s.TypeAngle("-500"));
    EXPECT_EQ(s.angleSpinner, -180);
    EXPECT_EQ(s.angle, -500);
}

TEST(TextureFillSettings, SliderPositionsAndBack) {
    // Degrees map evenly over the slider: (90 + 180) / 360 * 180 is 135. Magnification has two
    // even halves that meet at 100 in the middle: 0 to 100 on the left, 100 to 400 on the right.
    // So 250 is half-way along the right half, at 90 + 45.
    EXPECT_EQ(PosFromDeg(180, 90), 135);
    EXPECT_EQ(PosFromDeg(180, 0), 90);
    EXPECT_EQ(PosFromDeg(180, -180), 0);
    EXPECT_EQ(PosFromZoom(180, 50), 45);
    EXPECT_EQ(PosFromZoom(180, 250), 135);
    EXPECT_EQ(PosFromZoom(180, 100), 90);
    EXPECT_EQ(DegFromPos(180, 135), 90);
    EXPECT_EQ(DegFromPos(180, -40), -180);
    EXPECT_EQ(DegFromPos(180, 400), 180);
    EXPECT_EQ(ZoomFromPos(180, 45), 50);
    EXPECT_EQ(ZoomFromPos(180, 135), 250);
    // Held within 5 and 400 at the ends.
    EXPECT_EQ(ZoomFromPos(180, 0), 5);
    // 100 + 89 / 90 * 300 is 396.67, and the fraction is dropped.
    EXPECT_EQ(ZoomFromPos(180, 179), 396);
    EXPECT_EQ(ZoomFromPos(180, 300), 400);
}

TEST(TextureFillSettings, TheFillReadsTheLevelItsScaleNeeds) {
    struct Case {
        int magnification, angle;
        int level;
        double zoom;
        bool smooth;
    };
    // Each level halves the pattern, and the zoom makes up the rest. The level is the deepest one
    // that needs no enlarging: 26 percent is above a quarter, so it reads level 1 at 0.52, while
    // 25 reads level 2 at 1.0. Smoothing is off when the remaining zoom is 1 and the angle is 0.
    const Case cases[] = {
        {50, 0, 1, 1.0, false}, {40, 0, 1, 0.8, true},  {100, 30, 0, 1.0, true}, {100, 0, 0, 1.0, false},
        {5, 0, 4, 0.8, true},   {26, 0, 1, 0.52, true}, {25, 0, 2, 1.0, false},
    };
    for (const Case& c : cases) {
        CTextureFillSettings s;
        s.magnification = c.magnification;
        s.angle = c.angle;
        s.offsetX = 10.7;
        s.offsetY = -7.9;
        int level = -1;
        const CFilterTextureInfo info = s.FillInfo(32, 40, 50, true, &level);
        EXPECT_EQ(level, c.level) << c.magnification;
        EXPECT_DOUBLE_EQ(info.zoom, c.zoom) << c.magnification;
        EXPECT_EQ(info.smooth, c.smooth) << c.magnification;
        // Offsets shrink with the level, and their fractions are dropped before and after scaling:
        // at level 1, -7.9 becomes -7, then -3.5, then -3.
        const double f = 1.0 / (1 << c.level);
        EXPECT_EQ(info.offsetX, int(10 * f)) << c.magnification;
        EXPECT_EQ(info.offsetY, int(-7 * f)) << c.magnification;
        EXPECT_EQ(info.pivotX, 40);
        EXPECT_TRUE(info.keepAlpha && info.repeat);
        EXPECT_EQ(info.scale, 1.0);
    }
    // Ink has no reduced levels: full size at the plain scale, never smoothed.
    CTextureFillSettings ink;
    ink.magnification = 40;
    ink.angle = 30;
    int level = -1;
    const CFilterTextureInfo info = ink.FillInfo(1, 0, 0, false, &level);
    EXPECT_EQ(level, 0);
    EXPECT_DOUBLE_EQ(info.zoom, 0.4);
    EXPECT_FALSE(info.smooth);
}

TEST(TextureFillSettings, ThePreviewFollowsTheCanvasLevel) {
    EXPECT_EQ(ViewLevel(1.0)->level, 0);
    EXPECT_EQ(ViewLevel(0.5)->level, 1);
    EXPECT_DOUBLE_EQ(ViewLevel(0.3)->factor, 0.5);
    EXPECT_EQ(ViewLevel(0.25)->level, 2);
    // 0.0079 is just above 1 / 128, so level 6 still serves; at exactly 1 / 128 there is no level,
    // and the caller gets an empty optional.
    EXPECT_EQ(ViewLevel(0.0079)->level, 6);
    EXPECT_FALSE(ViewLevel(1.0 / 128).has_value());

    CTextureFillSettings s;
    const CFilterTextureInfo quick = s.PreviewInfo({2, 0.25}, 3, 4, 10, 20, true, false);
    EXPECT_FALSE(quick.smooth);
    // The view factor arrives as the scale, while the mask position passes through unscaled.
    EXPECT_EQ(quick.scale, 0.25);
    EXPECT_EQ(quick.maskX, 3);
    EXPECT_EQ(quick.maskY, 4);
    EXPECT_TRUE(s.PreviewInfo({}, 0, 0, 0, 0, false, false).smooth);
}

TEST(TextureFillSettings, OnlyFillsOfMoreThan4194303PixelsAsk) {
    // 2048 * 2048 is 4194304, the first count that asks. The last case has 10,000,000,000 pixels,
    // more than 32 bits can hold.
    EXPECT_TRUE(AsksBeforeFill(2048, 2048));
    EXPECT_FALSE(AsksBeforeFill(2048, 2047));
    EXPECT_TRUE(AsksBeforeFill(100000, 100000));
}

TEST(TextureFillSettings, AnotherPatternResetsDensityHueAndMagnificationOnly) {
    CTextureFillSettings s;
    s.densityBar.SetPosForce(0, 40);
    s.densitySpinner = 40;
    s.hueBar.SetPosForce(0, 120);
    s.magnification = 300;
    s.angle = s.angleSpinner = 45;
    s.offsetX = 12;
    s.offsetY = -3;
    // Initialize keeps angle and offsets, so a placement survives a change of pattern; Reset
    // clears those as well.
    s.Initialize();
    EXPECT_EQ(s.Density(), 100);
    EXPECT_EQ(s.densitySpinner, 100);
    EXPECT_EQ(s.Hue(), 0);
    EXPECT_EQ(s.magnification, 100);
    EXPECT_EQ(s.angle, 45);
    EXPECT_EQ(s.offsetX, 12);
    s.Reset();
    EXPECT_EQ(s.angle, 0);
    EXPECT_EQ(s.angleSpinner, 0);
    EXPECT_EQ(s.offsetX, 0);
    EXPECT_EQ(s.offsetY, 0);
}

TEST(TextureFillSettings, ADragMovesThePatternTheOtherWayInPatternPixels) {
    CTextureFillSettings s;
    s.magnification = 200;
    // The drag is divided by view factor and zoom, then subtracted: 8 / (0.5 * 2.0) moves offsetX
    // by -8.
    s.DragPattern(8, -4, 0.5);
    EXPECT_DOUBLE_EQ(s.offsetX, -8.0);
    EXPECT_DOUBLE_EQ(s.offsetY, 4.0);
    // Drags add up: without a factor, 3 more pixels take the offset from -8 to -11.
    s.DragPattern(3, 3, std::nullopt);
    EXPECT_DOUBLE_EQ(s.offsetX, -11.0);
}

} // namespace
} // namespace kiln
