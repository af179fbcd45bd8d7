#include "core/control/manga_align.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/view/manga_view.h"
#include "core/view/snap_ruler_marks.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiln {
namespace {

// A page bound to a view together with its own ruler state.
struct RulerFixture {
    RulerFixture(int pageW, int pageH, int clientW, int clientH) {
        page.Initialize(pageW, pageH);
        view.Initialize(&page);
        view.ResizeView(clientW, clientH);
        MangaTool()->SetBrushNormal();
    }
    int RedPixels(const CImage32& image) const {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const TBpp32 p = image.PixelGet(x, y);
                // Red at any opacity over white, black or clear.
                n += p.a != 0 && p.r - p.g > 50 && p.r - p.b > 50;
            }
        return n;
    }
    CMangaAlign align;
    CMangaSystem system;
    CMangaEngine page{&align, &system};
    CMangaView view;
};

TSnapPlacement PagePlacement(int pageW, int pageH) {
    TSnapPlacement place;
    place.pageWidth = pageW;
    place.pageHeight = pageH;
    place.clientWidth = 400;
    place.clientHeight = 300;
    place.imageWidth = 400;
    place.imageHeight = 300;
    return place;
}

TEST(SnapRulerMarksTest, ConcentricRingsSpreadWithThePage) {
    const struct {
        int w, h, step, count;
    } cases[] = {{500, 400, 30, 60}, {600, 400, 100, 20}, {2000, 1500, 100, 70}, {1, 1, 30, 0}};
    for (const auto& c : cases) {
        const TConcentricRings rings = ConcentricRings(c.w, c.h);
        EXPECT_EQ(rings.step, c.step) << c.w << " x " << c.h;
        EXPECT_EQ(rings.count, c.count) << c.w << " x " << c.h;
    }
    // The drawn rings: two dashes at the centre, then m dashes per ring, every dash centred on
    // its ring.
    CMangaAlign align;
    align.SetBrush(AlignBrushCircle);
    align.centerX = 250;
    align.centerY = 200;
    const TSnapMarks marks = BrushSnapMarks(align, PagePlacement(500, 400));
    int dashes = 2;
    for (int i = 1; i < 60; ++i) {
        const double around = 2 * 3.141592653589793 * i * 30;
        dashes += around < 768 ? std::max(4, int(around / 10)) : 48;
    }
    ASSERT_EQ(int(marks.lines.size()), dashes);
    const TSnapLine& last = marks.lines.back();
    EXPECT_NEAR(std::hypot((last.x1 + last.x2) / 2 - 250, (last.y1 + last.y2) / 2 - 200), 59 * 30, 1e-6);
    EXPECT_EQ(last.opacity, 128);
}

TEST(SnapRulerMarksTest, RadialRulerDrawsThirtyTwoRaysAndACross) {
    CMangaAlign align;
    align.SetBrush(AlignBrushRadial);
    align.centerX = 100;
    align.centerY = 50;
    TSnapPlacement place = PagePlacement(400, 300);
    place.scale = 0.5;
    place.originX = 10;
    place.originY = 20;
    TSnapMarks marks = BrushSnapMarks(align, place);
    ASSERT_EQ(marks.lines.size(), 32u + 2u);
    // Every ray starts 25 pixels from the mapped centre (60, 45).
    for (int k = 0; k < 32; ++k)
        EXPECT_NEAR(std::hypot(marks.lines[size_t(k)].x1 - 60, marks.lines[size_t(k)].y1 - 45), 25, 1e-9);
    EXPECT_EQ(marks.lines[0].opacity, 96);
    align.setting = true;
    marks = BrushSnapMarks(align, place);
    EXPECT_EQ(marks.lines[0].opacity, 196);
}

TEST(SnapRulerMarksTest, AVanishingPointIsStoredRoundedOrTheRulerReset) {
    CMangaAlign align;
    align.SetBrush(AlignBrushVanish);
    align.vanishCount = 4;
    // Two lines meeting at (100.4, 49.6).
    align.vanishPoints = {CVector2<double>(0.4, 49.6), CVector2<double>(50.4, 49.6),
                          CVector2<double>(100.4, 149.6), CVector2<double>(100.4, 99.6)};
    TSnapMarks marks = BrushSnapMarks(align, PagePlacement(400, 300));
    EXPECT_EQ(align.vanishX, 100);
    EXPECT_EQ(align.vanishY, 50);
    EXPECT_EQ(align.vanishCount, 4);
    ASSERT_EQ(marks.lines.size(), 9u);
    EXPECT_EQ(marks.lines[2].opacity, 128);
    EXPECT_EQ(marks.lines[6].opacity, 128);
    EXPECT_EQ(marks.lines[4].opacity, 64);

    // Parallel construction lines: nothing drawn and the ruler starts over.
    align.vanishPoints = {CVector2<double>(0, 0), CVector2<double>(10, 0), CVector2<double>(0, 5),
                          CVector2<double>(10, 5)};
    marks = BrushSnapMarks(align, PagePlacement(400, 300));
    EXPECT_TRUE(marks.lines.empty());
    EXPECT_EQ(align.vanishCount, 0);

    // While placing: the line from the pointer to the last click, and the first line.
    align.setting = true;
    align.vanishCount = 3;
    align.vanishPoints[0] = CVector2<double>(0, 0);
    align.vanishPoints[1] = CVector2<double>(10, 0);
    align.vanishPoints[2] = CVector2<double>(0, 5);
    align.pointerX = 30;
    align.pointerY = 40;
    marks = BrushSnapMarks(align, PagePlacement(400, 300));
    ASSERT_EQ(marks.lines.size(), 2u);
    EXPECT_EQ(marks.lines[0].x1, 30);
    EXPECT_EQ(marks.lines[0].y2, 5);
}

TEST(SnapRulerMarksTest, ParallelAndLatticeRulersCoverTheWindow) {
    CMangaAlign align;
    align.SetBrush(AlignBrushPara);
    align.angle = 0.1; // flat: lines stacked every 50 pixels down the client height
    TSnapMarks marks = BrushSnapMarks(align, PagePlacement(400, 300));
    EXPECT_EQ(marks.lines.size(), 12u);
    EXPECT_NEAR(marks.lines[1].y1 - marks.lines[0].y1, 50, 1e-9);
    EXPECT_TRUE(marks.boxes.empty());
    align.setting = true;
    marks = BrushSnapMarks(align, PagePlacement(400, 300));
    EXPECT_EQ(marks.boxes.size(), 1u);

    align.SetBrush(AlignBrushCross);
    TSnapPlacement place = PagePlacement(400, 300);
    place.tempShiftX = 130;
    place.tempShiftY = -20;
    marks = BrushSnapMarks(align, place);
    // Rows k = 0 .. 300 / 100 + 2, columns k = 0 .. 400 / 100 + 2.
    ASSERT_EQ(marks.lines.size(), 6u + 7u);
    EXPECT_EQ(marks.lines[0].x1, -30);
    EXPECT_EQ(marks.lines[0].y1, 20 - 100);
}

TEST(SnapRulerMarksTest, TheBasePointShowsOnlyWithAScriptBrushPoint) {
    CMangaAlign align;
    align.marks = {40, 60, -1, -1};
    TSnapPlacement place = PagePlacement(400, 300);
    EXPECT_TRUE(BrushSnapMarks(align, place).lines.empty());
    place.brushPoint = true;
    const TSnapMarks marks = BrushSnapMarks(align, place);
    ASSERT_EQ(marks.lines.size(), 2u);
    EXPECT_EQ(marks.lines[0].x1, 10);
    ASSERT_EQ(marks.boxes.size(), 2u);
    EXPECT_EQ(marks.boxes[1].x, 38);
    EXPECT_EQ(marks.boxes[1].side, 5);
}

// The repaint draws the brush ruler over the page only for tools that follow rulers.
TEST(SnapRulerDrawTest, TheRepaintShowsTheRulerForBrushTools) {
    RulerFixture f(400, 300, 400, 300);
    f.system.rulerShow = false;
    f.align.SetBrush(AlignBrushRadial);
    f.align.centerX = 200;
    f.align.centerY = 150;
    test::FakeWindow window;
    f.view.UpdateView(&window);
    EXPECT_GT(f.RedPixels(f.view.BackBuffer()), 1000);
    MangaTool()->SetPath();
    f.view.UpdateView(&window);
    EXPECT_EQ(f.RedPixels(f.view.BackBuffer()), 0);
    MangaTool()->SetBrushNormal();
}

// The curve ruler's frame is at least 150 pixels wide, with its bar above it, the buttons on
// the bar and the handles on its right and bottom edges, all stored in the ruler state.
TEST(SnapRulerDrawTest, TheCurveFrameStoresItsBarButtonsAndHandles) {
    RulerFixture f(400, 300, 400, 300);
    f.align.SetBrush(AlignBrushCurve);
    f.align.curve = {CVector2<double>(190, 140), CVector2<double>(210, 160)};
    CImage32 image(400, 300);
    image.Fill(TBpp32{});
    f.view.Aux().DrawBrushSnapCurve(&image, nullptr, false);
    const NRECT bar = f.align.curveBar;
    EXPECT_GE(bar.width, 148);
    EXPECT_LE(bar.width, 150);
    EXPECT_EQ(bar.height, 24);
    EXPECT_GT(f.align.curveClient.size(), 2u);
    const NRECT& rotate = f.align.curveButtons[CMangaAlign::CurveButtonRotate].rect;
    const NRECT& close = f.align.curveButtons[CMangaAlign::CurveButtonClose].rect;
    EXPECT_EQ(rotate, NRECT(bar.x + 2, bar.y + 2, 20, 20));
    EXPECT_EQ(f.align.curveButtons[CMangaAlign::CurveButtonUpdown].rect.x, bar.x + 24);
    EXPECT_EQ(f.align.curveButtons[CMangaAlign::CurveButtonMirror].rect.x, bar.x + 46);
    EXPECT_EQ(close.x, bar.x + bar.width - 22);
    const NRECT& corner = f.align.curveScaleRects[CMangaAlign::CurveScaleCorner];
    EXPECT_EQ(corner.x, bar.x + bar.width);
    EXPECT_EQ(corner.width, 16);
    // The buttons' pictures (white by default) are on the red bar.
    EXPECT_EQ(image.PixelGet(rotate.x + 10, rotate.y + 10).Word(), 0xFFFFFFFFu);
    EXPECT_GT(f.RedPixels(image), 150 * 10);

    // While points are placed there is no frame, and no stale places are left to hit.
    f.align.setting = true;
    f.view.Aux().DrawBrushSnapCurve(&image, nullptr, false);
    EXPECT_TRUE(f.align.curveBar.IsNull());
    EXPECT_TRUE(f.align.curveButtons[CMangaAlign::CurveButtonClose].rect.IsNull());
}

// While the curve ruler is edited it is drawn over the canvas as last shown, which keeps no trace
// of it: each step shows the ruler where it is now, and only there.
TEST(SnapRulerDrawTest, CurveEditsRedrawTheRulerOverTheCleanCanvas) {
    RulerFixture f(400, 300, 400, 300);
    f.system.rulerShow = false;
    f.align.SetBrush(AlignBrushCurve);
    f.align.curve = {CVector2<double>(100, 100), CVector2<double>(200, 120)};
    test::FakeWindow window;
    f.view.UpdateView(&window);
    EXPECT_GT(f.RedPixels(f.view.BackBuffer()), 150) << "the ordinary repaint shows the ruler";
    f.view.UpdateViewBeforeCurveOp(&window);
    EXPECT_EQ(f.RedPixels(f.view.CacheBitmap()), 0);
    f.view.UpdateViewSnapCurve(&window);
    const int first = f.RedPixels(f.view.BackBuffer());
    EXPECT_GT(first, 150);
    EXPECT_EQ(f.RedPixels(f.view.CacheBitmap()), 0);
    f.align.curve = {CVector2<double>(100, 200), CVector2<double>(200, 220)};
    window.areas.clear();
    f.view.UpdateViewSnapCurve(&window);
    ASSERT_EQ(window.areas.size(), 1u);
    EXPECT_EQ(f.RedPixels(f.view.BackBuffer()), first) << "the old ruler is gone";
    EXPECT_EQ(f.view.BackBuffer().PixelGet(150, 110).Word(), f.view.CacheBitmap().PixelGet(150, 110).Word());
}

} // namespace
} // namespace kiln
