#include "core/engine/manga_layer.h"
#include "core/view/manga_view_aux.h"

#include "core/base/units.h"
#include "core/control/manga_tool.h"
#include "core/view/manga_view.h"
#include "engine/test_fonts.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kiln {
namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

// A 400 x 300 page filling a 400 x 300 window, so page and window pixels coincide until the
// test turns, mirrors or zooms the view.
struct AuxFixture : test::ViewFixture {
    AuxFixture() : ViewFixture(400, 300, 400, 300) { Clear(); }
    void Clear() { image.Fill(Bpp32(0)); }
    CMangaViewAux& aux() { return view.Aux(); }
    uint32_t At(int x, int y) const { return image.PixelGet(x, y).Word(); }
    int Painted() const {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) n += image.PixelGet(x, y).a != 0;
        return n;
    }
    CMangaLayer* VectorLayer() {
        int index = 0;
        return page.AddLayerVector(&index, false);
    }
    CImage32 image{400, 300};
};

// The path tool for the life of the object; the tool is shared by the whole program.
struct PathToolOn {
    PathToolOn() { MangaTool()->SetPath(); }
    ~PathToolOn() { MangaTool()->SetBrushNormal(); }
};

TEST(MangaViewAuxAnchorTest, AnchorBoxesAndLinesFollowTheObjectKind) {
    AuxFixture f;
    CMangaLayer* layer = f.VectorLayer();

    // A stroke of one point: one box (white inside black), no line.
    CMangaVector* stroke = f.page.AddVector(layer, -1);
    stroke->SetStroke({{50, 60, 1.0}}, 3, 0, true);
    f.aux().DrawAnchor(&f.image, stroke, false);
    EXPECT_EQ(f.Painted(), 36);
    EXPECT_EQ(f.At(48, 58), kOpaqueBlack);
    EXPECT_EQ(f.At(50, 60), kOpaqueWhite);

    // A rectangle shows its eight box handles, never joined.
    f.Clear();
    CMangaVector* rect = f.page.AddVector(layer, -1);
    rect->SetRect(100, 100, 200, 100);
    f.aux().DrawAnchor(&f.image, rect, false);
    EXPECT_EQ(f.Painted(), 8 * 36);
    EXPECT_EQ(f.At(150, 100), 0u);

    // A polygon is joined only when rounded; a panel boxes its vertices and edge middles.
    const std::vector<CVector2<double>> corners = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
    CMangaVector* polygon = f.page.AddVector(layer, -1);
    for (const bool round : {false, true}) {
        f.Clear();
        polygon->SetPolygon(corners, round, 1.0);
        f.aux().DrawAnchor(&f.image, polygon, false);
        EXPECT_EQ(f.At(100, 50) != 0, round);
        EXPECT_EQ(f.At(100, 51) != 0, round); // the white twin below a flat line
        EXPECT_EQ(f.At(50, 100), 0u);         // not closed
    }
    f.Clear();
    CMangaVector* panel = f.page.AddVector(layer, -1);
    panel->SetFrame(corners, 3);
    f.aux().DrawAnchor(&f.image, panel, false);
    EXPECT_EQ(f.Painted(), 8 * 36);
    EXPECT_EQ(f.At(100, 150), kOpaqueWhite);
    EXPECT_EQ(f.At(75, 150), 0u);
}

TEST(MangaViewAuxAnchorTest, SeveralSelectedObjectsInvertEveryBox) {
    AuxFixture f;
    CMangaLayer* layer = f.VectorLayer();
    f.page.AddVector(layer, -1)->SetStroke({{50, 60, 1.0}}, 3, 0, true);
    f.page.AddVector(layer, -1)->SetStroke({{150, 60, 1.0}}, 3, 0, true);
    // Adding selects only the newest object.
    f.aux().DrawAnchor(&f.image, layer);
    EXPECT_EQ(f.At(50, 60), 0u);
    EXPECT_EQ(f.At(150, 60), kOpaqueWhite);
    layer->vectors.set_selected(0, true);
    f.Clear();
    f.aux().DrawAnchor(&f.image, layer);
    for (const int x : {50, 150}) {
        EXPECT_EQ(f.At(x, 60), kOpaqueBlack);
        EXPECT_EQ(f.At(x - 2, 58), kOpaqueWhite);
    }
    // A layer without an active object shows nothing.
    layer->vectors.set_active(5);
    f.Clear();
    f.aux().DrawAnchor(&f.image, layer);
    EXPECT_EQ(f.Painted(), 0);
}

TEST(MangaViewAuxAnchorTest, AnActiveFrameMaterialShowsHandlesAndItsButtons) {
    AuxFixture f;
    int index = 0;
    CMangaLayer* layer = f.page.AddLayer32(&index, false, false);
    CMangaLayerOverlayProp prop;
    prop.x0 = 100.4;
    prop.y0 = 80.7;
    prop.x1 = 220.2;
    prop.y1 = 160.9;
    layer->materials.AddFrame(prop, true, false);
    CImage32 red(30, 30);
    red.Fill(Bpp32(0xFFFF0000));
    for (int i = 0; i < CMangaViewAux::kMaterialIcons; ++i) f.aux().SetMaterialOpIcon(i, red);

    // Only the path tool shows materials; the strip stays where it was.
    f.aux().DrawAnchorMaterial(&f.image, layer);
    EXPECT_EQ(f.Painted(), 0);
    EXPECT_TRUE(f.aux().MaterialButtonStrip().IsNull());

    PathToolOn path;
    f.aux().DrawAnchorMaterial(&f.image, layer);
    const CMangaLayerOverlayData& material = *layer->materials.materials[0];
    for (const CVector2<double>& p : material.GetCoordinate8())
        EXPECT_EQ(f.At(int(std::floor(p.x)), int(std::floor(p.y))), kOpaqueWhite) << p.x << "," << p.y;
    const double cx = std::floor(material.GetCenterCoordinate().x),
                 by = std::floor(material.GetBottomCoordinate().y);
    const NRECT strip(int(cx - 60), int(by + 5), 150, 30);
    EXPECT_EQ(f.aux().MaterialButtonStrip(), strip);
    // Rotate and both order buttons are off for a lone frame; delete and button 4 are on.
    const bool on[] = {false, false, false, true, true};
    for (int i = 0; i < 5; ++i) {
        const TBpp32 p = f.image.PixelGet(strip.x + 30 * i + 15, strip.y + 15);
        EXPECT_EQ(p.Word() == 0xFFFF0000u, on[i]) << i;
        EXPECT_EQ(p.r, 255) << i;
    }
    // With a second material below it, the active one can move down.
    layer->materials.AddFrame(0, prop, true, false);
    layer->materials.materials.set_active(1);
    f.page.SetActive(index);
    f.aux().DrawAnchorMaterial(&f.image, layer);
    EXPECT_EQ(f.image.PixelGet(strip.x + 30 * 2 + 15, strip.y + 15).Word(), 0xFFFF0000u);
    EXPECT_NE(f.image.PixelGet(strip.x + 30 * 1 + 15, strip.y + 15).Word(), 0xFFFF0000u);
}

TEST(MangaViewAuxGridTest, TheCachedGridStaysInsideTheRepaintRectangle) {
    AuxFixture f;
    f.view.Info().SetZoom(8.0);
    f.view.Placement().cz = 8.0;
    f.view.Placement().gridX = -3;
    f.view.Placement().gridY = 5;
    f.view.Placement().overlayX = -3;
    f.view.Placement().overlayY = 5;
    const NRECT rect(40, 30, 100, 60);
    f.aux().DrawGridGPU(&f.image, &rect, 0);
    int inside = 0;
    for (int y = 0; y < f.image.height; ++y)
        for (int x = 0; x < f.image.width; ++x) {
            if (f.image.PixelGet(x, y).a == 0) continue;
            ASSERT_TRUE(rect.Inside(x, y)) << x << "," << y;
            ++inside;
        }
    EXPECT_GT(inside, 0);
    // The plain form draws each line whose position falls in the rectangle along its length.
    f.Clear();
    f.aux().DrawGrid(&f.image, &rect, 0);
    EXPECT_NE(f.At(45, 200), 0u); // x = -3 + 8 k = 45 for k = 6
    EXPECT_EQ(f.At(45, 200), f.At(45, 10));
    // A ruler with the "no grid" setting hides it.
    f.system.skipGrid = true;
    f.Clear();
    f.aux().DrawGrid(&f.image, &rect, 1);
    EXPECT_EQ(f.Painted(), 0);
}

TEST(MangaViewAuxGridTest, GuidesAreSingleBlueLinesTurningWithThePage) {
    AuxFixture f;
    f.page.guides = {{0, 100.0}, {1, 50.0}};
    f.aux().DrawGuide(&f.image, true);
    EXPECT_EQ(f.Painted(), 0);
    f.aux().DrawGuide(&f.image, false);
    EXPECT_EQ(f.At(100, 7), 0xFF4080FFu);
    EXPECT_EQ(f.At(101, 7), 0u);
    EXPECT_EQ(f.At(7, 50), 0xFF4080FFu);
    EXPECT_EQ(f.Painted(), 400 + 300 - 1);

    // A quarter turn lays the vertical guide across the window.
    f.Clear();
    f.page.guides = {{0, 200.0}};
    f.view.Info().SetRot(std::numbers::pi / 2);
    f.aux().DrawGuide(&f.image, false);
    EXPECT_EQ(f.At(10, 150), 0xFF4080FFu);
    EXPECT_EQ(f.At(390, 150), 0xFF4080FFu);
}

TEST(MangaViewAuxTemplateTest, TheTemplateTurnsWithThePageMirroredOrNot) {
    AuxFixture f;
    f.view.Info().SetRot(std::numbers::pi / 6);
    double cx = 0, cy = 0;
    f.aux().GetCenter(&cx, &cy);
    for (const bool mirror : {false, true}) {
        f.view.Info().SetMirror(mirror ? -1 : 1, 1);
        f.Clear();
        // Page point centre + (100, 0) lies 100 pixels right of the centre on an unturned view,
        // left of it on a mirrored one.
        const double sx = mirror ? -100 : 100;
        f.aux().DrawRotLine(&f.image, cx, cy, cx + sx, cy, Bpp32(kOpaqueBlack), 255, false);
        double px = 0, py = 0;
        f.view.ImageToClient(200 + 100, 150, &px, &py);
        EXPECT_EQ(f.At(int(std::ceil(px)) - 1, int(std::ceil(py)) - 1), kOpaqueBlack) << mirror;
    }
}

TEST(MangaViewAuxTemplateTest, LinesOutsideTheClipAreSkippedAndThickOnesDoubled) {
    AuxFixture f;
    const NRECT clip(100, 100, 50, 50);
    f.aux().SetComicTemplateRect(&clip);
    f.aux().DrawRotLine(&f.image, 10, 10, 90, 200, Bpp32(kOpaqueBlack), 255, false);
    EXPECT_EQ(f.Painted(), 0);
    f.aux().DrawRotLine(&f.image, 10, 120, 300, 120, Bpp32(kOpaqueBlack), 255, true);
    EXPECT_EQ(f.At(9, 119), kOpaqueBlack);
    EXPECT_EQ(f.At(9, 120), kOpaqueBlack);
    f.aux().SetComicTemplateRect(nullptr);
    f.Clear();
    f.aux().DrawRotLine(&f.image, 10, 10, 90, 200, Bpp32(kOpaqueBlack), 255, false);
    EXPECT_GT(f.Painted(), 0);

    // The whole template on the page: template-coloured frames and black marks.
    f.page.comicGuide.outerWidth = 5.0;
    f.page.comicGuide.outerHeight = 4.0;
    f.page.comicGuide.innerWidth = 4.0;
    f.page.comicGuide.innerHeight = 3.0;
    f.page.SetDpi(100);
    f.Clear();
    f.aux().DrawComicTemplate(&f.image);
    int frames = 0, marks = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            frames += f.image.PixelGet(x, y).r == 0x4D;
            marks += f.At(x, y) == kOpaqueBlack;
        }
    EXPECT_GT(frames, 0);
    EXPECT_GT(marks, 0);
}

TEST(MangaViewAuxRulerTest, BandsShowCentimetresThePointerAndInvertWhenMirrored) {
    test::UseTestFonts();
    // A 600 dpi page (42 x 33 mm) at half size: its origin at window (150, 100).
    test::ViewFixture f(1000, 800, 800, 600);
    CMangaViewAux& aux = f.view.Aux();
    f.page.SetDpi(600);
    f.view.Info().SetZoom(0.5);
    f.view.Event().OnMouseMove(333, 260);
    aux.UpdateRuler();
    CImage32& h = aux.RulerH();
    ASSERT_EQ(h.width, 800);
    ASSERT_EQ(h.height, 20);
    // Centimetre ticks 600 / 2.54 x 0.5 pixels apart, from row 4 to the inner edge lines.
    const double cm = Cm2Pixel(1.0, 600) * 0.5;
    for (int k = 1; k <= 4; ++k) {
        const int x = int(std::floor(150 + k * cm));
        EXPECT_EQ(h.PixelGet(x, 6).Word(), kOpaqueBlack) << k;
        EXPECT_EQ(h.PixelGet(x, 3).Word(), kOpaqueWhite) << k;
    }
    EXPECT_EQ(h.PixelGet(5, 19).Word(), kOpaqueBlack);
    EXPECT_EQ(h.PixelGet(5, 18).Word(), kOpaqueBlack);
    EXPECT_EQ(aux.RulerV().PixelGet(19, 5).Word(), kOpaqueBlack);
    // The pointer's marks: red at half opacity over white.
    for (const TBpp32 mark : {h.PixelGet(333, 10), aux.RulerV().PixelGet(10, 260)}) {
        EXPECT_EQ(mark.r, 255);
        EXPECT_NEAR(mark.g, 127, 2);
    }
    // The mark follows the pointer and leaves nothing behind.
    f.view.Event().OnMouseMove(444, 260);
    aux.UpdateRuler();
    EXPECT_EQ(h.PixelGet(333, 10).Word(), kOpaqueWhite);
    EXPECT_NEAR(h.PixelGet(444, 10).g, 127, 2);

    // Mirrored, the horizontal band is black and the page's centimetres run leftward from its
    // origin, now at window x 650; the vertical band stays as it was.
    f.view.Info().SetMirror(-1, 1);
    aux.UpdateRuler();
    EXPECT_EQ(h.PixelGet(593, 2).Word(), kOpaqueBlack);
    EXPECT_EQ(h.PixelGet(int(std::floor(650 - cm)), 6).Word(), kOpaqueWhite);
    EXPECT_EQ(h.PixelGet(int(std::floor(650 + cm)), 6).Word(), kOpaqueWhite);
    EXPECT_EQ(aux.RulerV().PixelGet(10, 2).Word(), kOpaqueWhite);
}

} // namespace
} // namespace kiln
