#include "core/control/manga_system.h"
#include "core/engine/manga_select.h"
#include "core/view/manga_view.h"
#include "core/view/update_view_presets.h"
#include "view/repaint_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace kiln {
namespace {

using test::RepaintFixture;

constexpr double kTurnDegree = std::numbers::pi / 180.0;

struct ZoomPointCase {
    double degrees, mirror;
    int cx, cy;
};

// The page point under the pointer stays there through a zoom step in and out, whatever the
// turn and mirror; a pointer beside the page keeps the page's nearest edge point.
TEST(MangaViewEventTest, ZoomingAtAPointKeepsThePagePointUnderIt) {
    RepaintFixture f(1000, 800, 400, 300);
    for (const ZoomPointCase c :
         {ZoomPointCase{0, 1, 123, 77}, ZoomPointCase{30, 1, 300, 250}, ZoomPointCase{200, -1, 50, 280}}) {
        f.view.Info().SetZoom(0.5);
        f.view.Info().SetRot(c.degrees * kTurnDegree);
        f.view.Info().SetMirror(c.mirror, 1.0);
        f.view.Info().SetView(20, -10);
        double ix = 0, iy = 0;
        f.view.ClientToImage(c.cx, c.cy, &ix, &iy);
        const std::string row = "turn " + std::to_string(c.degrees) + " mirror " + std::to_string(c.mirror);
        for (const bool in : {true, false, true}) {
            const double before = f.view.Info().Zoom();
            if (in)
                f.view.Event().OnZoomIn(&f.window, c.cx, c.cy);
            else
                f.view.Event().OnZoomOut(&f.window, c.cx, c.cy);
            EXPECT_NE(f.view.Info().Zoom(), before) << row;
            double jx = 0, jy = 0;
            f.view.ClientToImage(c.cx, c.cy, &jx, &jy);
            EXPECT_NEAR(jx, ix, 1e-6) << row;
            EXPECT_NEAR(jy, iy, 1e-6) << row;
        }
    }

    // Left of the page: the zoom keeps the page's left edge under the pointer.
    f.view.Info().SetRot(0);
    f.view.Info().SetMirror(1, 1);
    f.view.Info().SetZoom(0.25);
    f.view.Info().SetView(0, 0);
    double ix = 0, iy = 0;
    f.view.ClientToImage(30, 150, &ix, &iy);
    ASSERT_LT(ix, 0);
    f.view.Event().OnZoomIn(&f.window, 30, 150);
    double jx = 0, jy = 0;
    f.view.ClientToImage(30, 150, &jx, &jy);
    EXPECT_NEAR(jx, 0, 1e-6);
    EXPECT_NEAR(jy, iy, 1e-6);

    // Zooming about the centre by the settings: the centre's page point stays at the centre.
    f.system.zoomCenter = true;
    double mx = 0, my = 0;
    f.view.GetViewCenter(&mx, &my);
    f.view.Event().OnZoomIn(&f.window, 30, 150);
    double nx = 0, ny = 0;
    f.view.GetViewCenter(&nx, &ny);
    EXPECT_NEAR(nx, mx, 1e-6);
    EXPECT_NEAR(ny, my, 1e-6);
}

TEST(MangaViewEventTest, FitToWindowLeavesRoomForTheRulers) {
    const struct {
        int clientW, clientH;
        bool rulers;
        double zoom, ofsX, ofsY;
    } cases[] = {
        {800, 600, false, 0.792, 0, 0}, {800, 600, true, 0.7722, 10, 10}, {29, 600, true, 2.0, 3, 4}};
    for (const auto& c : cases) {
        RepaintFixture f(1000, 500, c.clientW, c.clientH);
        f.system.rulerShow = c.rulers;
        f.view.Info().SetZoom(2.0);
        f.view.Info().SetView(3, 4);
        f.view.Event().OnZoomAdjust();
        EXPECT_NEAR(f.view.Info().Zoom(), c.zoom, 1e-9) << c.clientW;
        EXPECT_EQ(f.view.Info().OfsX(), c.ofsX) << c.clientW;
        EXPECT_EQ(f.view.Info().OfsY(), c.ofsY) << c.clientW;
    }
    // A turned page fits by its box.
    RepaintFixture f(1000, 500, 800, 600);
    f.system.rulerShow = false;
    f.view.Info().SetRot(90 * kTurnDegree);
    f.view.Event().OnZoomAdjust();
    EXPECT_NEAR(f.view.Info().Zoom(), std::min(600.0 / 1001.0, 800.0 / 501.0) * 0.99, 1e-6);
}

// Grey levels other than black, white and the colour around the page: what smoothing makes of
// a black and white page.
int SmoothedPixels(const CImage32& image) {
    int n = 0;
    for (int y = 20; y < image.height; ++y)
        for (int x = 20; x < image.width; ++x) {
            const TBpp32 p = image.PixelGetNC(x, y);
            n += p.r != 0 && p.r != 255 && p.r != 0x70 ? 1 : 0;
        }
    return n;
}

// A turn from no rotation repaints at full quality; a turn from one angle to another is shown
// unsmoothed while it goes on; angles wrap into one turn.
TEST(MangaViewEventTest, TurnsWrapAndAreShownUnsmoothedWhileTurning) {
    RepaintFixture f(300, 300, 200, 150);
    test::Paint32(f.layer, NRECT(0, 0, 150, 300), Bpp32(0xFF000000));
    CMangaViewEvent& event = f.view.Event();
    event.OnAddRot(&f.window, 30 * kTurnDegree);
    EXPECT_GT(SmoothedPixels(f.view.BackBuffer()), 0);
    event.OnAddRot(&f.window, 30 * kTurnDegree);
    EXPECT_NEAR(f.view.Info().Rot(), 60 * kTurnDegree, 1e-12);
    EXPECT_EQ(SmoothedPixels(f.view.BackBuffer()), 0);
    event.OnSetRot(&f.window, 75 * kTurnDegree, true);
    EXPECT_GT(SmoothedPixels(f.view.BackBuffer()), 0) << "no turn preview asked for";

    event.OnSetRot(&f.window, 350 * kTurnDegree, false);
    event.OnAddRot(&f.window, 20 * kTurnDegree);
    EXPECT_NEAR(f.view.Info().Rot(), 10 * kTurnDegree, 1e-12);
    event.OnAddRot(&f.window, -20 * kTurnDegree);
    EXPECT_NEAR(f.view.Info().Rot(), 350 * kTurnDegree, 1e-12);
    event.OnSetRot(&f.window, -0.1, false);
    EXPECT_NEAR(f.view.Info().Rot(), 2 * std::numbers::pi - 0.1, 1e-12);
}

TEST(MangaViewEventTest, ClearingRotationAndMirrorKeepsTheVerticalMirror) {
    RepaintFixture f(300, 300, 200, 150);
    CMangaViewInfo& info = f.view.Info();
    info.SetRot(1.0);
    info.SetMirror(-1.0, -1.0);
    CUpdateViewState start = HandStartState();
    f.view.UpdateView(&f.window, start);
    EXPECT_NE(f.view.MarginX(), CMangaView::kNoMargin);
    f.view.Event().OnClearRotMirror(&f.window);
    EXPECT_EQ(info.Rot(), 0.0);
    EXPECT_EQ(info.MirrorX(), 1.0);
    EXPECT_EQ(info.MirrorY(), -1.0);
    EXPECT_EQ(f.view.MarginX(), CMangaView::kNoMargin);

    f.view.Event().OnReverse(&f.window);
    EXPECT_EQ(info.MirrorX(), -1.0);
    f.view.Event().OnReverse(&f.window);
    EXPECT_EQ(info.MirrorX(), 1.0);
    EXPECT_EQ(info.MirrorY(), -1.0);
}

// An outline of n horizontal segments inside the page's top-left quarter.
void SetOutline(CMangaEngine& page, int n) {
    CAnts& ants = page.ActiveSelect()->m_ants;
    ants.data.clear();
    for (int i = 0; i < n; ++i) ants.data.push_back({60 + i % 100, 60 + (i / 100) % 80, 0});
    ants.width = page.width;
    ants.height = page.height;
}

int Differences(const CImage32& a, const CImage32& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) n += a.PixelGetNC(x, y) == b.PixelGetNC(x, y) ? 0 : 1;
    return n;
}

// The ants go into the cache bitmap, which is shown; the back buffer and the window outside
// its paint are never drawn on. A long outline is drawn on a fresh copy of the back buffer,
// or of the cache bitmap while a layer preview is on it.
TEST(MangaViewEventTest, AntsAreDrawnIntoTheCacheBitmapAndShown) {
    RepaintFixture f(300, 300, 200, 150);
    f.view.UpdateView(&f.window);
    const CImage32 back = f.view.BackBuffer();
    CMangaViewEvent& event = f.view.Event();
    const auto* cachePixels = reinterpret_cast<const uint8_t*>(f.view.CacheBitmap().PixelAddressNC(0, 0));

    SetOutline(f.page, 19999);
    ASSERT_TRUE(event.OnAnts(&f.window, 0, 0, 0, false, false));
    EXPECT_FALSE(event.AntsCopied());
    EXPECT_EQ(f.window.last.pixels, cachePixels);
    EXPECT_EQ(f.window.areas.back(), NRECT(0, 0, 200, 150));
    EXPECT_TRUE(f.view.BackBuffer().IsSame(back));
    EXPECT_GT(Differences(f.view.CacheBitmap(), back), 0);

    SetOutline(f.page, 20000);
    ASSERT_TRUE(event.OnAnts(&f.window, 1, 0, 0, false, false));
    EXPECT_TRUE(event.AntsCopied());
    EXPECT_EQ(f.window.last.pixels, cachePixels);
    EXPECT_TRUE(f.view.BackBuffer().IsSame(back));

    // A layer preview sits in the cache bitmap: the ants go on a copy of it.
    f.view.CacheBitmap().Fill(Bpp32(0xFF123456));
    ASSERT_TRUE(event.OnAnts(&f.window, 2, 0, 0, false, true));
    EXPECT_TRUE(event.AntsCopied());
    EXPECT_NE(f.window.last.pixels, cachePixels);
    EXPECT_EQ(f.view.CacheBitmap().PixelGet(5, 5).Word(), 0xFF123456u);
    EXPECT_EQ(f.view.CacheBitmap().PixelGet(100, 100).Word(), 0xFF123456u);
}

TEST(MangaViewEventTest, AntsShowOnlyWhenThereIsAnOutlineToShow) {
    RepaintFixture f(300, 300, 200, 150);
    f.view.UpdateView(&f.window);
    CMangaViewEvent& event = f.view.Event();
    const size_t shown = f.window.areas.size();
    EXPECT_FALSE(event.OnAnts(&f.window, 0, 0, 0, false, false)) << "no outline";
    SetOutline(f.page, 10);
    f.system.antsEnabled = false;
    EXPECT_FALSE(event.OnAnts(&f.window, 0, 0, 0, false, false));
    f.system.antsEnabled = true;
    f.system.selectPenActive = true;
    EXPECT_FALSE(event.OnAnts(&f.window, 0, 0, 0, false, false));
    f.system.selectPenActive = false;
    f.view.Floating().transformMode = true;
    EXPECT_FALSE(event.OnAnts(&f.window, 0, 0, 0, false, false));
    f.view.Floating().transformMode = false;
    // The coloured display alone shows no ants, unless the selection is being dragged.
    f.system.selectDisplay = 2;
    EXPECT_TRUE(event.OnAnts(&f.window, 0, 0, 0, false, false));
    EXPECT_EQ(f.window.areas.size(), shown);
    EXPECT_TRUE(event.OnAnts(&f.window, 0, 0, 0, true, false));
    EXPECT_EQ(f.window.areas.size(), shown + 1);
}

// After a hand scroll shifted the back buffer, the ants go over what the window shows now.
TEST(MangaViewEventTest, AntsFollowAHandScroll) {
    RepaintFixture f(480, 360, 400, 300);
    f.PaintSquares();
    CUpdateViewState start = HandStartState();
    f.view.UpdateView(&f.window, start);
    f.view.Info().AddView(100, 30);
    CUpdateViewState move = HandMoveState();
    f.view.UpdateView(&f.window, move);
    SetOutline(f.page, 100);
    ASSERT_TRUE(f.view.Event().OnAnts(&f.window, 0, 0, 0, false, false));
    const int ants = Differences(f.view.CacheBitmap(), f.view.BackBuffer());
    EXPECT_GT(ants, 0);
    EXPECT_LE(ants, 100);
}

} // namespace
} // namespace kiln
