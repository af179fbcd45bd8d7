/*
 * Checks the geometry a view keeps in its info object: zoom, rotation, offset and mirror. Zoom is
 * limited to a table of steps from the view's settings, and the same table drives stepping in and
 * out. The tests set a value and read it back at once, which shows where input is clamped,
 * wrapped, truncated or refused.
 */
#include "core/view/manga_view.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kiln {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(MangaViewInfoTest, ZoomIsClampedToTheSteps) {
    CMangaView view;
    CMangaViewInfo& info = view.Info();
    info.SetZoom(0);
    EXPECT_EQ(info.Zoom(), 1.0 / 64);
    info.SetZoom(1000);
    EXPECT_EQ(info.Zoom(), 64.0);
    EXPECT_EQ(info.ZoomConstant(-5), 1.0 / 64);
    EXPECT_EQ(info.ZoomConstant(12), 1.0);
    EXPECT_EQ(info.ZoomConstant(99), 64.0);
}

TEST(MangaViewInfoTest, ZoomStepsInAndOut) {
    struct Case {
        double from, in, out;
    };
    // A zoom between two steps goes to its neighbours: 2.5 steps in to 3.0 and out to 2.0. At
    // either end of the table the zoom stays where it is.
    const Case cases[] = {
        {3.0, 4.0, 2.0},   {2.5, 3.0, 2.0}, {64.0, 64.0, 48.0}, {1.0 / 64, 0.02078125, 1.0 / 64},
        {0.7, 1.0, 0.665},
    };
    CMangaView view;
    CMangaViewInfo& info = view.Info();
    for (const Case& c : cases) {
        info.SetZoom(c.from);
        info.ZoomIn();
        EXPECT_EQ(info.Zoom(), c.in) << c.from;
        info.SetZoom(c.from);
        info.ZoomOut();
        EXPECT_EQ(info.Zoom(), c.out) << c.from;
    }
    int index = -1;
    bool exact = true;
    // 2.5 is as far from 2.0 as from 3.0 and yields the lower step. Both outputs start with values
    // that the call has to overwrite.
    EXPECT_EQ(info.ZoomNearest(2.5, &index, &exact), 2.0);
    EXPECT_EQ(index, 14);
    EXPECT_FALSE(exact);
    EXPECT_EQ(info.ZoomNearest(3.0, &index, &exact), 3.0);
    EXPECT_EQ(index, 15);
    EXPECT_TRUE(exact);
    EXPECT_EQ(info.ZoomNearest(0.001, &index, &exact), 1.0 / 64);
    EXPECT_EQ(index, 0);
}

TEST(MangaViewInfoTest, MipmapLevelOfTheZoom) {
    struct Case {
        double zoom;
        int level;
        double mip, residual;
    };
    const Case cases[] = {
        {1.0, 0, 1.0, 1.0}, {3.0, 0, 1.0, 3.0},   {0.665, 0, 1.0, 0.665},       {0.5, 1, 0.5, 1.0},
        {0.3, 1, 0.5, 0.6}, {0.25, 2, 0.25, 1.0}, {1.0 / 64, 6, 1.0 / 64, 1.0}, {1.0 / 256, -1, 1.0, 1.0},
    };
    test::ViewFixture f(100, 100, 100, 100);
    // Level -1 needs a zoom of 1/128 or less, below the default steps.
    f.system.zoomSteps.insert(f.system.zoomSteps.begin(), 1.0 / 256);
    // The level is the deepest halving whose scale is not below the zoom, and the residual makes
    // up the rest: 0.3 = 0.5 x 0.6. Level -1 breaks this rule and reports 1.0 for both factors.
    for (const Case& c : cases) {
        f.view.Info().SetZoom(c.zoom);
        const TMipInfo mip = f.view.Info().MipInfo();
        EXPECT_EQ(mip.level, c.level) << c.zoom;
        EXPECT_DOUBLE_EQ(mip.mipScale, c.mip) << c.zoom;
        EXPECT_DOUBLE_EQ(mip.residual, c.residual) << c.zoom;
    }
}

TEST(MangaViewInfoTest, RotationWrapsOnceAndOffsetsAlignBelowZoomOne) {
    CMangaView view;
    CMangaViewInfo& info = view.Info();
    info.SetRot(-0.1);
    EXPECT_DOUBLE_EQ(info.Rot(), 2 * kPi - 0.1);
    info.SetRot(2 * kPi);
    EXPECT_EQ(info.Rot(), 0.0);
    info.SetRot(7 * kPi);
    EXPECT_DOUBLE_EQ(info.Rot(), 5 * kPi);

    info.SetZoom(0.5);
    info.SetView(-3.7, 2.9);
    // Alignment truncates towards zero, so -3.7 becomes -3 and not -4.
    info.AlignView();
    EXPECT_EQ(info.OfsX(), -3.0);
    EXPECT_EQ(info.OfsY(), 2.0);
    info.SetZoom(1.0);
    info.SetView(-3.7, 2.9);
    info.AlignView();
    EXPECT_EQ(info.OfsX(), -3.7);
}

TEST(MangaViewInfoTest, NumbersThatAreNotFiniteLeaveTheGeometry) {
    CMangaView view;
    CMangaViewInfo& info = view.Info();
    info.SetZoom(2.0);
    info.SetRot(1.0);
    info.SetView(5.0, 6.0);
    // One bad coordinate refuses the whole pair: SetView(1.0, bad) must not leave 1.0 in x.
    for (double bad : {NAN, INFINITY, -INFINITY}) {
        info.SetZoom(bad);
        info.SetRot(bad);
        info.SetView(bad, 1.0);
        info.SetView(1.0, bad);
        info.AddView(bad, 0.0);
        info.AddViewOnWindow(0.0, bad);
        view.SetViewCenter(bad, 0.0);
        view.SetViewAt(0.0, bad, 10, 10);
        EXPECT_EQ(info.Zoom(), 2.0) << bad;
        EXPECT_EQ(info.Rot(), 1.0) << bad;
        EXPECT_EQ(info.OfsX(), 5.0) << bad;
        EXPECT_EQ(info.OfsY(), 6.0) << bad;
    }
    // The first sum is finite and is kept. The second, 2e308, lies past the largest double, about
    // 1.8e308, so it is refused and x stays as it was.
    info.AddView(1e308, 0.0);
    info.AddView(1e308, 0.0); // would overflow to infinity
    EXPECT_EQ(info.OfsX(), 5.0 + 1e308);
}

TEST(MangaViewInfoTest, CopyTakesTheGeometry) {
    CMangaView a, b;
    a.Info().SetZoom(4.0);
    a.Info().SetView(1.5, -2.5);
    a.Info().SetRot(0.25);
    a.Info().SetMirror(-1.0, 1.0);
    b.Info().Copy(&a.Info());
    EXPECT_EQ(b.Info().Zoom(), 4.0);
    EXPECT_EQ(b.Info().OfsX(), 1.5);
    EXPECT_EQ(b.Info().OfsY(), -2.5);
    EXPECT_EQ(b.Info().Rot(), 0.25);
    EXPECT_TRUE(b.Info().UseMirror());
    EXPECT_TRUE(b.Info().UseRM());
}

} // namespace
} // namespace kiln
