/*
 * Drives the page navigator with fake windows: it shows a small overview of the page, frames the
 * part visible on the canvas, and turns drags into panning or zooming of that canvas. OnResize
 * prepares the overview and UpdateView draws the frame and shows the result, so they are called in
 * that order. A 1000 pixel page in a 200 pixel navigator gives a scale of 0.2, so navigator
 * positions times five are page positions. Drags go through press, move and release, and their
 * effect is read back from the canvas view.
 */
#include "core/base/key_state.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_engine_merged.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/panelviews/manga_navi_view.h"
#include "engine/test_fonts.h"
#include "view/test_profiles.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kiln::manga_navi_view_test {
namespace {

constexpr TBpp32 kRed = Bpp32(0xFFFF0000);
constexpr TBpp32 kBlack = Bpp32(0xFF000000);
constexpr TBpp32 kWhite = Bpp32(0xFFFFFFFF);

// A black 1000 x 1000 page in a canvas of 800 x 600 at zoom 1, centred on (500, 500), with a
// 200 x 200 navigator below a strip of `top` pixels.
struct NaviFixture : test::ViewFixture {
    explicit NaviFixture(int top = 0) : ViewFixture(1000, 1000, 800, 600) {
        // The canvas view loads faces through fontconfig, which the test fonts release at exit.
        test::UseTestFonts();
        page.checkerBG = false;
        page.bgColor = kBlack;
        navi.Initialize(top);
        // The height passed includes the strip, so 200 + top leaves 200 pixels for the overview
        // whatever the strip is.
        navi.OnResize(&view, 200, 200 + top, false, 1, false);
        event.Initialize(&view, &tool, &undo, &control);
        event.SetSystem(&system);
        KeyEventClear();
    }
    // Key state outlives the fixture, so keys held down by a test are released here before the
    // next one runs.
    ~NaviFixture() { KeyEventClear(); }
    TBpp32 At(int x, int y) { return navi.Surface().PixelGet(x, y); }
    // The page point at the canvas centre.
    CVector2<double> Centre() const {
        CVector2<double> c;
        view.ClientToImage(400, 300, &c.x, &c.y);
        return c;
    }
    // The first point is the press and the rest are moves, so a single point tests the press
    // alone. The release comes at (0, 0), so a view that followed the release position would fail
    // the checks.
    void Drag(TButtonType button, std::initializer_list<std::pair<int, int>> points) {
        auto p = points.begin();
        navi.OnMouseDown(&panel, &canvas, &event, p->first, p->second, button);
        for (++p; p != points.end(); ++p)
            navi.OnMouseMove(&panel, &canvas, &event, p->first, p->second, button);
        navi.OnMouseUp(&panel, &canvas, &event, 0, 0, button);
    }

    CMangaNaviView navi;
    test::FakeWindow panel, canvas;
    CMangaTool tool;
    CMangaControl control;
    CMangaUndo undo;
    CMangaEvent event;
};

TEST(MangaNaviView, TheVisibleAreaIsFramedTwiceInRedAndFaintlyInWhite) {
    for (const int top : {0, 24}) {
        NaviFixture f(top);
        // The canvas shows page x 100 to 900 and y 200 to 800, which at 0.2 is a frame from (20,
        // 40) up to, but not including, (180, 160). The strip shifts where the surface lands in
        // the window, not positions within it.
        f.navi.UpdateView(&f.panel, &f.view);
        ASSERT_EQ(f.navi.Surface().width, 200);
        ASSERT_EQ(f.navi.Surface().height, 200);
        EXPECT_EQ(f.panel.last.clientY, top);
        int ox = -1, oy = -1;
        f.navi.NaviImgPos(&f.view, &ox, &oy);
        EXPECT_EQ(ox, 0);
        EXPECT_EQ(oy, 0);
        // The outer frame (20, 40)-(179, 159) and the second one inside it.
        for (const auto& [x, y] : {std::pair{20, 40},
                                   {179, 40},
                                   {20, 159},
                                   {179, 159},
                                   {100, 40},
                                   {20, 100},
                                   {21, 41},
                                   {178, 158},
                                   {100, 158},
                                   {178, 100}})
            EXPECT_EQ(f.At(x, y), kRed) << x << ", " << y;
        // White at 96 over the black page two pixels inside; the page around and within.
        for (const auto& [x, y] : {std::pair{22, 42}, {177, 157}, {100, 42}})
            EXPECT_EQ(f.At(x, y).Word(), 0xFF606060u) << x << ", " << y;
        for (const auto& [x, y] : {std::pair{19, 40}, {180, 100}, {100, 39}, {23, 43}, {100, 100}})
            EXPECT_EQ(f.At(x, y), kBlack) << x << ", " << y;
    }
}

TEST(MangaNaviView, ATurnedCanvasIsFramedByRedEdgesOverAWhiteShadow) {
    NaviFixture f;
    // The turn swaps the half extents: 400 * 0.2 = 80 now reaches up and down from the centre
    // (100, 100), and 300 * 0.2 = 60 left and right.
    f.view.Info().SetRot(std::numbers::pi / 2);
    f.navi.UpdateView(&f.panel, &f.view);
    // Turned a quarter, the 800 x 600 view covers x 40..160 and y 20..180 of the overview; each
    // edge is two pixels wide with the shadow's second pixel showing past it.
    for (const auto& [x, y] : {std::pair{160, 100},
                               {161, 100},
                               {40, 100},
                               {41, 100},
                               {100, 20},
                               {100, 21},
                               {100, 180},
                               {100, 181}})
        EXPECT_EQ(f.At(x, y), kRed) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{162, 100}, {42, 100}, {100, 22}, {100, 182}})
        EXPECT_EQ(f.At(x, y), kWhite) << x << ", " << y;
    // (20, 40) was a corner of the unturned frame and has to be bare now.
    for (const auto& [x, y] : {std::pair{159, 100}, {39, 100}, {100, 19}, {100, 100}, {20, 40}})
        EXPECT_EQ(f.At(x, y), kBlack) << x << ", " << y;
}

TEST(MangaNaviView, SmallPreviewsAreSmoothedAndLargeOnesStretchedUnlessHighQuality) {
    CImage32 render(642, 640);
    // A one-pixel checkerboard tells the two methods apart: averaging neighbours gives a grey near
    // 128, while picking single pixels leaves pure black or white.
    for (int y = 0; y < render.height; ++y)
        for (int x = 0; x < render.width; ++x) render.PixelSetNC(x, y, (x + y) % 2 ? kWhite : kBlack);
    struct Case {
        int w, h;
        bool highQuality, smooth;
    };
    for (const Case& c :
         {Case{320, 320, false, true}, Case{321, 320, false, false}, Case{321, 320, true, true}}) {
        CImage32 preview(c.w, c.h);
        CMangaNaviView::Draw(&preview, &render, c.highQuality);
        const TBpp32 p = preview.PixelGet(100, 100);
        if (c.smooth)
            EXPECT_NEAR(p.g, 128, 8) << c.w;
        else
            EXPECT_TRUE(p == kWhite || p == kBlack) << c.w;
    }
}

TEST(MangaNaviView, TheOverviewIsCompositedAgainOnlyWhenSomethingChanged) {
    NaviFixture f;
    int index = 0;
    CMangaLayer* layer = f.page.AddLayer32(&index, false, false);
    const auto paint = [&](TBpp32 c) {
        for (int y = 0; y < 1000; y += 1)
            for (int x = 0; x < 1000; ++x) layer->img32.PixelSet(x, y, c);
        layer->OnUpdate();
    };
    paint(kRed);
    // The fixture's own OnResize made the first render with stamp 1, so stamp 2 makes the second.
    f.navi.OnResize(&f.view, 200, 200, false, 2, false);
    EXPECT_EQ(f.navi.Renders(), 2);
    // The sample at y 10 lies above the frame, whose top is at y 40 or lower down at 38 or 24 for
    // the smaller sizes. This matters because the frame has the same red as the first layer
    // colour.
    const auto shown = [&] {
        f.navi.UpdateView(&f.panel, &f.view);
        return f.At(f.navi.Surface().width / 2, 10);
    };
    EXPECT_EQ(shown(), kRed);

    // The layer turns blue but the stamp stays 2, so the old red is still shown. The stamp, not
    // the pixels or the dirty rectangle, tells the navigator that the page changed.
    paint(Bpp32(0xFF0000FF));
    *f.page.mergedPart->DirtyRect() = NRECT(10, 20, 30, 40);
    f.navi.OnResize(&f.view, 200, 200, false, 2, false);
    f.navi.OnResize(&f.view, 190, 190, false, 2, false); // the same render scale of 1/4
    EXPECT_EQ(f.navi.Renders(), 2) << "only rescaled";
    EXPECT_EQ(shown(), kRed);
    // The pending rectangle has been emptied although nothing was composited again.
    EXPECT_EQ(*f.page.mergedPart->DirtyRect(), NRECT());

    struct Step {
        int size;
        uint64_t stamp;
        bool force;
        const char* why;
    };
    // Each step differs from the call before it in one argument, so each new render has a single
    // cause.
    int renders = 2;
    for (const Step& s : {Step{120, 2, false, "a new render scale"}, Step{120, 3, false, "a new stamp"},
                          Step{120, 3, true, "forced"}}) {
        f.navi.OnResize(&f.view, s.size, s.size, false, s.stamp, s.force);
        EXPECT_EQ(f.navi.Renders(), ++renders) << s.why;
    }
    EXPECT_EQ(shown(), Bpp32(0xFF0000FF));
    test::ViewFixture other(1000, 1000, 800, 600);
    // Size and stamp match the last step and force is off, so the change of document alone has to
    // cause the render.
    f.navi.OnResize(&other.view, 120, 120, false, 3, false);
    EXPECT_EQ(f.navi.Renders(), ++renders) << "another document";
}

TEST(MangaNaviView, NothingIsShownWhileThePageIsBusyAndGreyWithoutADocument) {
    NaviFixture f;
    f.page.busy = true;
    f.navi.UpdateView(&f.panel, &f.view);
    EXPECT_TRUE(f.panel.areas.empty());
    f.page.busy = false;

    CMangaNaviView alone;
    // Without a document the strip is not kept free: the surface takes all 60 rows and lands at y
    // 0 despite the 24 set here.
    alone.Initialize(24);
    alone.SetBGColor(Bpp32(0xFF304050));
    alone.OnResize(nullptr, 50, 60, false, 0, false);
    alone.UpdateView(&f.panel, nullptr);
    ASSERT_EQ(f.panel.areas.size(), 1u);
    EXPECT_EQ(f.panel.last.clientY, 0);
    EXPECT_EQ(alone.Surface().height, 60);
    EXPECT_EQ(alone.Surface().PixelGet(25, 30), Bpp32(0xFF304050));
    // Starting from -1 shows that the call writes zeros rather than leaving its outputs untouched.
    double px = -1, py = -1;
    alone.ClientToImage(nullptr, 10, 10, &px, &py);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 0);
}

TEST(MangaNaviView, WithColourManagementTheSurfaceIsShownConverted) {
    NaviFixture f;
    const TBpp32 grey = Bpp32(0xFF808080);
    f.page.bgColor = grey;
    // The page colour changed under the same stamp, so the render is forced. It is made before the
    // profiles are opened, so the conversion checked below has to happen in UpdateView.
    f.navi.OnResize(&f.view, 200, 200, false, 1, true);
    const std::vector<uint8_t> srgb = test::ProfileBytes(cmsCreate_sRGBProfile());
    const std::vector<uint8_t> display = test::LinearDisplay();
    ASSERT_TRUE(f.page.cmsPart->OpenProfileRGB(srgb.data(), srgb.size()));
    ASSERT_TRUE(f.page.cmsPart->OpenProfileDisp(display.data(), display.size()));
    f.page.cmsPart->SetEnabled(true);
    f.page.cmsPart->RefreshTransform();
    f.navi.UpdateView(&f.panel, &f.view);
    CImage32 expected(1, 1);
    expected.Fill(grey);
    f.page.cmsPart->TransformAuto(&expected);
    // Makes sure the transform really changes the colour, or the comparison below would prove
    // nothing. sRGB 128 is about 0.216 in linear light, near 55 of 255.
    ASSERT_LT(expected.PixelGetNC(0, 0).g, 100);
    EXPECT_EQ(f.At(100, 100), expected.PixelGetNC(0, 0));
}

TEST(MangaNaviView, ALeftDragCentresTheCanvasOnThePagePointUnderIt) {
    NaviFixture f(24);
    // The strip's 24 pixels come off first, and (100, 60) / 0.2 is page point (500, 300). In the
    // second drag the last point counts: (60, 140) / 0.2 is (300, 700).
    f.Drag(ButtonLeft, {{100, 24 + 60}});
    EXPECT_NEAR(f.Centre().x, 500, 1);
    EXPECT_NEAR(f.Centre().y, 300, 1);
    EXPECT_FALSE(f.navi.Dragging());
    KeyEventDown(MK_Ctrl); // without Space it still pans
    f.Drag(ButtonLeft, {{40, 24 + 100}, {60, 24 + 140}});
    EXPECT_NEAR(f.Centre().x, 300, 1);
    EXPECT_NEAR(f.Centre().y, 700, 1);
    EXPECT_EQ(f.view.Zoom(), 1.0);
    // A move after the release does nothing.
    f.navi.OnMouseMove(&f.panel, &f.canvas, &f.event, 100, 100, ButtonLeft);
    // A pan to x 100 would have moved the centre to 500.
    EXPECT_NEAR(f.Centre().x, 300, 1);
}

TEST(MangaNaviView, OtherDragsZoomByOnePercentAPixel) {
    struct Case {
        TButtonType button;
        bool ctrlSpace, horizontal;
        std::vector<std::pair<int, int>> moves;
        double zoom;
    };
    // A move multiplies the current zoom by 1 + pixels / 100: 50 up gives 0.5, 50 down gives 1.5,
    // and two moves of 10 give 0.9 * 0.9 = 0.81, not 0.8. With dragZoomDir at 1 the x distance
    // counts instead, so the last case, straight up, stays at 1.0.
    const Case cases[] = {
        {ButtonRight, false, false, {{100, 50}}, 0.5},
        {ButtonMiddle, false, false, {{100, 150}}, 1.5},
        {ButtonRight, false, false, {{100, 90}, {100, 80}}, 0.81},
        {ButtonLeft, true, false, {{100, 50}}, 0.5},
        {ButtonRight, false, true, {{50, 100}}, 0.5},
        {ButtonRight, false, true, {{100, 50}}, 1.0},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case starts again at zoom 1 with no keys held.
        NaviFixture f;
        f.system.dragZoomDir = c.horizontal ? 1 : 0;
        if (c.ctrlSpace) KeyEventDown(MK_Ctrl), KeyEventDown(0x20);
        f.navi.OnMouseDown(&f.panel, &f.canvas, &f.event, 100, 100, c.button);
        for (const auto& [x, y] : c.moves) f.navi.OnMouseMove(&f.panel, &f.canvas, &f.event, x, y, c.button);
        f.navi.OnMouseUp(&f.panel, &f.canvas, &f.event, 0, 0, c.button);
        EXPECT_NEAR(f.view.Zoom(), c.zoom, 1e-9) << c.button << " " << c.moves.size();
        EXPECT_NEAR(f.Centre().x, 500, 1) << "the centre stays";
        EXPECT_NEAR(f.Centre().y, 500, 1);
    }
}

} // namespace
} // namespace kiln::manga_navi_view_test
