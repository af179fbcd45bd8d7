// The blend of the work buffers: every call starts again from the layer's pre-stroke copy and
// applies the stroke's buffers once, by kind and depth.
#include "brush/brush_target.h"
#include "core/base/parallel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiln {
namespace {

// A plus sign: the third segment crosses the first at (50, 50); the last point repeated so
// that the last segment is final.
const std::vector<CVector2<double>> kPlus = {{10, 50}, {90, 50}, {50, 10}, {50, 90}, {50, 90}};
// Along a line and back over it.
const std::vector<CVector2<double>> kThereAndBack = {{10, 50}, {90, 50}, {10, 50.5}, {10, 50.5}};

TEST(MangaBrushBlend, PenCrossingItselfShowsItsOpacityOnce) {
    CBrushTarget t(32, 100, 100);
    t.brush.opacity = 0.5;
    t.Draw(kPlus);
    EXPECT_EQ(t.layer32.PixelGet(20, 50), Bpp32(0x7f000000u));
    EXPECT_EQ(t.layer32.PixelGet(50, 50), Bpp32(0x7f000000u));
    EXPECT_EQ(t.layer32.PixelGet(50, 80), Bpp32(0x7f000000u));
}

TEST(MangaBrushBlend, HardEraserPassingTwiceRemovesItsOpacityOnce) {
    CBrushTarget t(32, 100, 100);
    t.layer32.Fill(Bpp32(0xffff0000u));
    t.Sync();
    t.Kind(BrushErase);
    t.brush.opacity = 0.5;
    t.Draw(kThereAndBack);
    EXPECT_EQ(t.layer32.PixelGet(50, 50), Bpp32(0x80ff0000u));
    EXPECT_EQ(t.layer32.PixelGet(50, 70), Bpp32(0xffff0000u));
}

TEST(MangaBrushBlend, ProtectAlphaKeepsATransparentHole) {
    CBrushTarget t(32, 100, 100);
    t.layer32.Fill(Bpp32(0xffffffffu));
    for (int y = 40; y < 60; ++y)
        for (int x = 40; x < 60; ++x) t.layer32.PixelSet(x, y, Bpp32(0));
    t.Sync();
    t.renderer.SetProtectAlpha(true);
    t.info.color = Bpp32(0xffff0000u);
    t.info.width = 30;
    t.Draw({{10, 50}, {90, 50}, {90, 50}});
    EXPECT_EQ(t.layer32.PixelGet(50, 50).a, 0);
    EXPECT_EQ(t.layer32.PixelGet(20, 50), Bpp32(0xffff0000u));
}

TEST(MangaBrushBlend, EightBitPenPaintsInkAndEraserSubtractsIt) {
    CBrushTarget t(8, 100, 100);
    t.layer8.Fill(TBpp8{40});
    t.Sync();
    t.info.color = Bpp32(0xff808080u); // ink 255 - 128
    t.Draw({{20, 50}, {40, 50}, {40, 50}});
    EXPECT_EQ(t.layer8.PixelGet(30, 50).v, 127);
    EXPECT_EQ(t.layer8.PixelGet(30, 70).v, 40);

    CBrushTarget e(8, 100, 100);
    e.layer8.Fill(TBpp8{200});
    e.Sync();
    e.Kind(BrushErase);
    e.Draw({{20, 50}, {40, 50}, {40, 50}});
    EXPECT_EQ(e.layer8.PixelGet(30, 50).v, 0);
    EXPECT_EQ(e.layer8.PixelGet(30, 70).v, 200);
}

TEST(MangaBrushBlend, EightBitAirbrushErasingPaintsZero) {
    CBrushTarget t(8, 100, 100);
    t.layer8.Fill(TBpp8{200});
    t.Sync();
    t.Kind(BrushAir);
    t.renderer.SetErase(true);
    t.info.width = 20;
    std::vector<CVector2<double>> dabs;
    for (int k = 0; k < 40; ++k) dabs.push_back({50.0 + (k & 1) * 3.0, 50.0});
    t.Draw(dabs);
    EXPECT_LT(t.layer8.PixelGet(51, 50).v, 20);
    EXPECT_EQ(t.layer8.PixelGet(51, 80).v, 200);
}

TEST(MangaBrushBlend, EdgePensDrawARimOfTheForegroundAroundTheBackground) {
    // Edge 2 pixels wide on a dab of radius 6.
    CBrushTarget bits(1, 64, 64);
    bits.Kind(BrushEdge2);
    bits.brush.property.values[0] = 2;
    bits.info.width = 12;
    bits.Draw({{20, 20}});
    EXPECT_EQ(bits.layer1.PixelGet(20, 20).v, 0);
    EXPECT_EQ(bits.layer1.PixelGet(24, 20).v, 1);
    EXPECT_EQ(bits.layer1.PixelGet(20, 28).v, 0);
    // Erasing takes the rim away instead.
    CBrushTarget erased(1, 64, 64);
    erased.layer1.Fill(TBpp1{1});
    erased.Sync();
    erased.Kind(BrushEdge2);
    erased.brush.property.values[0] = 2;
    erased.info.width = 12;
    erased.renderer.SetErase(true);
    erased.Draw({{20, 20}});
    EXPECT_EQ(erased.layer1.PixelGet(24, 20).v, 0);
    EXPECT_EQ(erased.layer1.PixelGet(20, 28).v, 1);

    CBrushTarget colour(32, 64, 64);
    colour.Kind(BrushEdge2);
    colour.brush.property.values[0] = 2;
    colour.info.width = 12;
    colour.info.color = Bpp32(0xff0000ffu);
    colour.info.colorBG = Bpp32(0xff00ff00u);
    colour.Draw({{20, 20}});
    EXPECT_EQ(colour.layer32.PixelGet(20, 20), Bpp32(0xff00ff00u));
    EXPECT_EQ(colour.layer32.PixelGet(24, 20), Bpp32(0xff0000ffu));
}

TEST(MangaBrushBlend, CarriedColourAndRollerBuffersBlendOverTheCopy) {
    CBrushTarget t(32, 64, 64);
    const NRECT r(0, 0, 64, 64);
    t.density.density64.PixelSet(10, 10, Bpp64(Bpp32(0xff00ff00u)));
    t.density.density32.PixelSet(20, 20, Bpp32(0xff0000ffu));
    t.layer32.PixelSet(30, 30, Bpp32(0xffffffffu)); // a dab painted straight in, undone by the restore
    t.Bind();
    t.renderer.SetType(BrushWC);
    t.renderer.UpdateBlt32(&t.brush, &t.info, &r);
    EXPECT_EQ(t.layer32.PixelGet(10, 10), Bpp32(0xff00ff00u));
    EXPECT_EQ(t.layer32.PixelGet(30, 30), Bpp32(0));
    t.renderer.SetType(BrushRoller);
    t.info.opacity = 0.5;
    t.renderer.UpdateBlt32(&t.brush, &t.info, &r);
    EXPECT_EQ(t.layer32.PixelGet(10, 10), Bpp32(0));
    EXPECT_EQ(t.layer32.PixelGet(20, 20), Bpp32(0x7f0000ffu));
    // Kinds that paint straight into the layer are left as their dabs left it.
    t.layer32.PixelSet(30, 30, Bpp32(0xffffffffu));
    t.renderer.SetType(BrushBitmap);
    t.renderer.UpdateBlt32(&t.brush, &t.info, &r);
    EXPECT_EQ(t.layer32.PixelGet(30, 30), Bpp32(0xffffffffu));
}

TEST(MangaBrushBlend, ScriptCoverageFarApartIsBlendedCellByCell) {
    CMangaBrush::SetBrushScriptMode(1);
    for (int apart : {2000, 500}) {
        CBrushTarget t(32, 2200, 130);
        t.density.density8.Fill(TBpp8{255});
        t.Bind();
        t.renderer.SetType(BrushProgram);
        t.renderer.LuaDirty().Resize(2200, 130, 128);
        t.renderer.LuaDirty().Add(10, 10, 1, 1);
        t.renderer.LuaDirty().Add(10 + apart, 10, 1, 1);
        const NRECT r(0, 0, 2200, 128);
        t.renderer.UpdateBlt32(&t.brush, &t.info, &r);
        EXPECT_EQ(t.layer32.PixelGet(10, 10).a, 255) << apart;
        EXPECT_EQ(t.layer32.PixelGet(1000, 10).a, apart == 500 ? 255 : 0) << apart;
    }
    // In direct mode the script drew into the layer itself.
    CMangaBrush::SetBrushScriptMode(0);
    CBrushTarget t(32, 64, 64);
    t.density.density8.Fill(TBpp8{255});
    t.Bind();
    t.renderer.SetType(BrushProgram);
    const NRECT r(0, 0, 64, 64);
    t.renderer.UpdateBlt32(&t.brush, &t.info, &r);
    EXPECT_EQ(t.layer32.PixelGet(10, 10).a, 0);
    CMangaBrush::SetBrushScriptMode(7); // ignored
    EXPECT_EQ(CMangaBrush::BrushScriptMode(), 0);
}

// A wide brush's step blends only the coverage tiles its dabs changed, on the worker pool; the
// layer must come out exactly as when every step blends its whole box, which forgetting before
// each step forces, and as when one thread blends the changed tiles.
TEST(MangaBrushBlend, WideStrokeBlendingChangedTilesMatchesWholeBoxBlendsAndOneThread) {
    struct Case {
        int depth;
        TBrushType kind;
        double opacity;
        double startX;
    };
    // Half opacity shows a pixel blended twice; the last case runs off the page's left edge.
    const Case cases[] = {{32, BrushPen, 0.5, 700},
                          {32, BrushErase, 0.6, 700},
                          {8, BrushPen, 0.5, 700},
                          {8, BrushErase, 1.0, 700},
                          {32, BrushPen, 0.5, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << int(c.kind) << " " << c.startX);
        std::vector<CVector2<double>> points;
        for (int i = 0; i < 24; ++i)
            points.push_back({c.startX + 24.0 * i * std::cos(0.02 * i), 900 + 14.0 * i});
        points.push_back(points.back());
        auto run = [&](CBrushTarget& t, bool wholeBoxes) {
            for (int y = 0; y < 1800; y += 7)
                for (int x = 0; x < 1800; x += 5) {
                    t.layer32.PixelSet(x, y, Bpp32(0x80204060u + uint32_t(x * 131 + y)));
                    t.layer8.PixelSet(x, y, TBpp8{uint8_t(x + y)});
                }
            t.Sync();
            t.Kind(c.kind);
            t.brush.opacity = c.opacity;
            t.info.width = 1000;
            t.info.color = Bpp32(0xff3060a0u);
            for (const CVector2<double>& p : points) {
                if (wholeBoxes) t.renderer.ForgetBlended();
                t.Draw({p});
            }
        };
        CBrushTarget tiles(c.depth, 1800, 1800), boxes(c.depth, 1800, 1800), serial(c.depth, 1800, 1800);
        run(tiles, false);
        run(boxes, true);
        NSetMultiThread(false);
        run(serial, false);
        NSetMultiThread(true);
        for (const CBrushTarget* other : {&boxes, &serial})
            for (int y = 0; y < 1800; ++y)
                for (int x = 0; x < 1800; ++x) {
                    if (c.depth == 32)
                        ASSERT_EQ(tiles.layer32.PixelGet(x, y), other->layer32.PixelGet(x, y))
                            << x << "," << y;
                    else
                        ASSERT_EQ(tiles.layer8.PixelGet(x, y), other->layer8.PixelGet(x, y)) << x << "," << y;
                }
        // The stroke did paint (or erase) a pixel the fill set: the layers compared were touched.
        const int x = int(c.startX) + 200;
        if (c.depth == 32)
            EXPECT_NE(tiles.layer32.PixelGet(x, 1001), tiles.saved32.PixelGet(x, 1001));
        else
            EXPECT_NE(tiles.layer8.PixelGet(x, 1001), tiles.saved8.PixelGet(x, 1001));
    }
}

} // namespace
} // namespace kiln
