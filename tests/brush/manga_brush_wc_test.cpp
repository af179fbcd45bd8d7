// The watercolour disc: the carried paint mixes with what shows under the dab's four corners,
// then the dab paints in the mixed colour.
#include "brush/brush_target.h"
#include "core/brush/manga_brush_wc.h"
#include "core/image/fill_circle.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

CMangaBrushParam DabAt(double x, double y, double r) {
    CMangaBrushParam p;
    p.x = x, p.y = y, p.radius = r;
    return p;
}

TEST(MangaBrushWC, MixingAndRefillFactors) {
    CBrushTarget t(32, 64, 64);
    t.layer32.Fill(Bpp32(0xff00ff00u)); // green canvas under every corner
    t.Kind(BrushWC);
    t.Bind();
    struct Case {
        double mixing, refill, red, green;
    };
    // The carried paint starts at red 100; the brush colour is red 200.
    for (const Case& c : {Case{0.0, 0.0, 100, 0}, Case{0.0, 0.15, 115, 0}, Case{0.2, 0.0, 80, 51}}) {
        t.brush.waterColor.red = 100, t.brush.waterColor.green = 0, t.brush.waterColor.blue = 0;
        t.brush.waterColor.refill = TBpp32{0, 0, 200, 255};
        CMangaBrushParam p = DabAt(30, 30, 10);
        t.renderer.MixWC32(&p, &t.brush.waterColor, 8, c.mixing, c.refill);
        EXPECT_DOUBLE_EQ(t.brush.waterColor.red, c.red) << c.mixing << " " << c.refill;
        EXPECT_DOUBLE_EQ(t.brush.waterColor.green, c.green) << c.mixing << " " << c.refill;
    }
    CMangaBrushParam p = DabAt(30, 30, 10);
    const TWaterMix mix = WaterMix(&p, 50, 100);
    EXPECT_DOUBLE_EQ(mix.distance, 8.0);
    EXPECT_DOUBLE_EQ(mix.mixing, 0.1);
    EXPECT_DOUBLE_EQ(mix.refill, 0.15);
}

TEST(MangaBrushWC, CornersOutsideTheLayerMixInTransparentBlack) {
    CBrushTarget t(32, 64, 64);
    t.layer32.Fill(Bpp32(0xffffffffu));
    t.Kind(BrushWC);
    t.Bind();
    CMangaBrushParam p = DabAt(2, 2, 10);
    // Corners at -6 and 10: only (10, 10) lies on the layer, so white weighs a quarter.
    t.renderer.MixWC32(&p, &t.brush.waterColor, 8, 1.0, 0.0);
    EXPECT_DOUBLE_EQ(t.brush.waterColor.red, 255 * 0.25);
}

TEST(MangaBrushWC, StrokePaintIsSampledAtPagePositions) {
    // A 50 x 50 layer at (30, 30) on a 100 x 100 page: the stroke's paint lies in page pixels.
    CBrushTarget t(32, 50, 50, 100, 100);
    t.Kind(BrushWC);
    t.renderer.SetMaskOffset(30, 30);
    t.Bind();
    for (int y : {12, 28})
        for (int x : {12, 28}) t.density.density64.PixelSet(x + 30, y + 30, Bpp64(Bpp32(0xff00ff00u)));
    CMangaBrushParam p = DabAt(20, 20, 10);
    t.renderer.MixWC32(&p, &t.brush.waterColor, 8, 1.0, 0.0);
    EXPECT_DOUBLE_EQ(t.brush.waterColor.green, 255);
}

TEST(MangaBrushWC, DiscPaintsTheCarriedColourWithASoftRim) {
    for (bool soft : {false, true}) {
        CBrushTarget t(32, 64, 64);
        t.Kind(BrushWC);
        t.brush.softEdge = soft;
        t.brush.waterColor.Initialize32(TBpp32{}, Bpp32(0xffff0000u), 1.0);
        t.Bind();
        CMangaBrushParam p = DabAt(30, 30, 15);
        p.stroke = &t.stroke;
        p.info = &t.info;
        bool drawn = false;
        t.renderer.DrawWC(&p, 1.0, drawn);
        EXPECT_TRUE(drawn);
        CImageTile64 expected;
        expected.Resize(64, 64);
        CCircleInfo<TBpp64> c;
        c.color = Bpp64(Bpp32(0xffff0000u));
        c.opacity = 65535;
        c.fade = soft;
        c.fadePower = 2.5;
        FillCircleAA64_Auto(&expected, nullptr, 0, 0, 30, 30, 15, &c);
        for (int x : {30, 36, 40, 43, 46})
            EXPECT_EQ(t.density.density64.PixelGet(x, 30), expected.PixelGet(x, 30)) << soft << " " << x;
        const int rim = t.density.density64.PixelGet(42, 30).a >> 8;
        EXPECT_EQ(rim == 255, !soft) << rim;
        // At full opacity the composite leaves the layer fully opaque.
        const NRECT all(0, 0, 64, 64);
        t.renderer.UpdateBlt32(&t.brush, &t.info, &all);
        EXPECT_EQ(t.layer32.PixelGet(30, 30), Bpp32(0xffff0000u));
    }
}

TEST(MangaBrushWC, EightBitDiscPaintsTheLayerAndErasesToZero) {
    for (bool erase : {false, true}) {
        CBrushTarget t(8, 64, 64);
        t.layer8.Fill(TBpp8{100});
        t.Sync();
        t.Kind(BrushWC);
        t.brush.property.values[0] = 50;
        t.brush.property.values[1] = 50;
        t.renderer.SetErase(erase);
        t.info.width = 20;
        t.Draw({{30, 30}});
        // The picked-up ink 100 mixed with the black brush's 255.
        EXPECT_EQ(t.layer8.PixelGet(30, 30).v, erase ? 0 : t.brush.waterColor.Color8().v) << erase;
        EXPECT_GT(t.brush.waterColor.Color8().v, 100);
        EXPECT_EQ(t.layer8.PixelGet(30, 50).v, 100);
    }
}

} // namespace
} // namespace kiln
