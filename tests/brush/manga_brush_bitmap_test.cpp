// The bitmap and scatter dabs and their watercolour forms: tips turned, scaled and painted
// straight into the layer (or the watercolour buffer), and the scatter kinds' particle count.
#include "brush/brush_target.h"
#include "core/base/frand.h"
#include "core/base/random.h"
#include "core/brush/dab_contract.h"
#include "core/brush/dab_placement.h"
#include "core/brush/stroke_material_multi.h"
#include "core/image/color_helpers.h"
#include "core/image/mipmap_size.h"
#include "core/image/opaque_colours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kiln {
namespace {

// A 20 x 20 tip: the left half in one colour, the right half in another.
CImage32 HalfTip(TBpp32 left, TBpp32 right) {
    CImage32 tip;
    tip.Resize(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) tip.PixelSetNC(x, y, x < 10 ? left : right);
    return tip;
}

struct TipTarget : CBrushTarget {
    CStrokeMaterialMulti tips;
    TipTarget(int depth, TBrushType type, const CImage32& tip) : CBrushTarget(depth, 100, 100) {
        tips.Set(&tip, 0);
        brush.tips = &tips;
        Kind(type);
        // Unturned, no jitter: each test turns on what it checks.
        for (int i = 0; i < CBrushProperty::kMax; ++i) brush.property.values[i] = 0;
        info.width = 20; // the tip drawn at its own size
        info.antiAlias = false;
        Add(50, 50);
        Add(60, 50);
    }
    // One dab at (x, y) at the start of the stroke's first segment.
    CMangaBrushParam Dab(double x, double y) {
        CMangaBrushParam p;
        p.stroke = &stroke;
        p.info = &info;
        p.x = x, p.y = y, p.radius = 10, p.alpha = 255;
        p.distance = 0;
        return p;
    }
};

TEST(MangaBrushBitmap, UnturnedTipInTheForegroundColour) {
    TipTarget t(32, BrushBitmap, HalfTip(kBlack, kWhite));
    t.brush.property.values[2] = 50; // rotation angle: none
    t.brush.property.values[4] = 1;  // the foreground colour through the tip's ink
    t.info.color = Bpp32(0xffff0000u);
    t.Bind();
    CMangaBrushParam p = t.Dab(50, 50);
    bool drawn = false;
    t.renderer.DrawBitmap(&p, 0, 1.0, 0.0, drawn);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(p.scale, 1.0);
    EXPECT_EQ(t.layer32.PixelGet(45, 50), Bpp32(0xffff0000u)) << "black half: full ink";
    EXPECT_EQ(t.layer32.PixelGet(55, 50).a, 0) << "white half: no ink";
    EXPECT_TRUE(p.dirty.Inside(41, 41) && p.dirty.Inside(58, 58));
}

TEST(MangaBrushBitmap, RotateAlongFollowsTheStroke) {
    for (bool leftward : {false, true}) {
        TipTarget t(32, BrushBitmap, HalfTip(kBlack, kWhite));
        t.stroke.points.clear();
        t.Add(50, 50);
        t.Add(leftward ? 40 : 60, 50);
        t.brush.property.values[1] = 1;  // along the stroke
        t.brush.property.values[2] = 50; // no fixed turn
        t.brush.property.values[4] = 1;
        t.Bind();
        CMangaBrushParam p = t.Dab(50, 50);
        bool drawn = false;
        t.renderer.DrawBitmap(&p, 0, 1.0, 0.0, drawn);
        // Rightward the tip stays as it is; leftward it turns half a turn, black to the right.
        EXPECT_EQ(p.scale, leftward ? 1.42 : 1.0);
        EXPECT_EQ(t.layer32.PixelGet(45, 50).a, leftward ? 0 : 255) << leftward;
        EXPECT_EQ(t.layer32.PixelGet(55, 50).a, leftward ? 255 : 0) << leftward;
    }
}

// A brush file may give a size far beyond int: the dab stops at the largest radius, and the tip
// is sized for that.
TEST(MangaBrushBitmap, ADiameterBeyondIntIsClamped) {
    TipTarget t(32, BrushBitmap, HalfTip(kBlack, kBlack));
    t.brush.property.values[2] = 50;
    t.brush.property.values[4] = 1;
    t.brush.size = t.brush.registeredSize = 3e9;
    t.Bind();
    CMangaBrushParam p = t.Dab(50, 50);
    p.radius = DabRadius(t.brush, 3e9, 1.0, false);
    bool drawn = false;
    t.renderer.DrawBitmap(&p, 0, 1.0, 0.0, drawn);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(t.layer32.PixelGet(0, 0).a, 255);
    EXPECT_EQ(t.layer32.PixelGet(99, 99).a, 255);
}

TEST(MangaBrushBitmap, TipColoursOnEightBitAndWhiteOnOneBit) {
    const TBpp32 orange{50, 100, 200, 255};
    TipTarget grey(8, BrushBitmap, HalfTip(orange, orange));
    grey.brush.property.values[2] = 50;
    grey.Bind();
    CMangaBrushParam p = grey.Dab(50, 50);
    bool drawn = false;
    grey.renderer.DrawBitmap(&p, 0, 1.0, 0.0, drawn);
    EXPECT_EQ(grey.layer8.PixelGet(50, 50).v, 255 - ARGB2Y(orange));

    TipTarget bits(1, BrushBitmap, HalfTip(kBlack, kBlack));
    bits.layer1.Fill(TBpp1{1});
    bits.Sync();
    bits.brush.property.values[2] = 50;
    bits.brush.property.values[4] = 1;
    bits.info.color = kWhite;
    bits.Bind();
    CMangaBrushParam q = bits.Dab(50, 50);
    bits.renderer.DrawBitmap(&q, 0, 1.0, 0.0, drawn);
    EXPECT_EQ(bits.layer1.PixelGet(50, 50).v, 0) << "a white foreground clears";
    EXPECT_EQ(bits.layer1.PixelGet(50, 80).v, 1);
}

TEST(MangaBrushScatter, CarryGrowsByStrengthPerDiameter) {
    struct Case {
        TBrushType type;
        int strength;
        double distance, start, end;
        bool drawn;
    };
    // 100 over one diameter owes 121 particles, all thrown; 20 over half a radius owes 0.05.
    for (const Case& c :
         {Case{BrushScatter, 100, 20, 0.25, 0.25, true}, Case{BrushScatter, 20, 5, 0, 0.05, false},
          Case{BrushScatterWC, 20, 5, 0, 0.05, false}}) {
        TipTarget t(32, c.type, HalfTip(kBlack, kBlack));
        t.brush.property.values[0] = c.strength;
        t.brush.property.values[1] = 30;
        t.brush.scatterCarry = c.start;
        t.Bind();
        CMangaBrushParam p = t.Dab(50, 50);
        p.distance = c.distance;
        bool drawn = false;
        if (c.type == BrushScatter)
            t.renderer.DrawScatter(&p, 0, 1.0, 0.0, drawn);
        else
            t.renderer.DrawScatterWC(&p, 0, 1.0, 0.0, drawn);
        EXPECT_NEAR(t.brush.scatterCarry, c.end, 1e-9) << c.strength;
        EXPECT_EQ(drawn, c.drawn) << c.strength;
    }
}

TEST(MangaBrushScatter, RandomDrawsComeInTheirOrder) {
    TipTarget t(32, BrushScatter, HalfTip(kBlack, kBlack));
    CImage32 second = HalfTip(kBlack, kBlack);
    t.tips.Set(&second, 1);
    t.brush.property.values[0] = 50;
    t.brush.property.values[1] = 100; // particles of the dab's diameter
    t.brush.property.values[2] = 100; // size randomness: one draw per dab
    t.brush.property.values[4] = 50;  // no fixed turn
    t.brush.property.values[7] = 40;  // colour jitter: one draw per particle
    t.brush.scatterCarry = 2.0;
    t.Bind();
    CMangaBrushParam p = t.Dab(50, 50);
    NSrand(1234);
    bool drawn = false;
    t.renderer.DrawScatter(&p, 0, 1.0, 0.0, drawn);
    const int next = NRand();

    // The same sequence by hand: the size, then per particle the tip, the sign, the rotation,
    // the two offsets and the jitter.
    NSrand(1234);
    const double w = 20.0 * (1.0 - Frand());
    double scale = 0;
    NRECT expected;
    for (int k = 0; k < 2; ++k) {
        NRand();
        NRand();
        Frand();
        const double a = Frand(), b = Frand() * 2.0 * std::numbers::pi;
        Frand();
        const int level = TipLevel(w / 20.0, &scale);
        const int side = MipmapPlainSize(20, level);
        int mw = 0, mh = 0;
        CMangaBrush::MwMh(side, side, scale, 0.0, &mw, &mh);
        expected.Add(NRECT(int(50 + a * 10 * std::cos(b) - mw * 0.5),
                           int(50 + a * 10 * std::sin(b) - mh * 0.5), mw, mh));
    }
    EXPECT_EQ(p.dirty, expected);
    EXPECT_EQ(next, NRand());
    EXPECT_TRUE(drawn);
}

TEST(MangaBrushBitmapWC, PaintsTheCarriedColourIntoTheBuffer) {
    TipTarget t(32, BrushBitmapWC, HalfTip(kBlack, kWhite));
    t.brush.property.values[2] = 50;
    t.brush.waterColor.Initialize32(TBpp32{}, Bpp32(0xff00ff00u), 1.0);
    t.Bind();
    CMangaBrushParam p = t.Dab(50, 50);
    bool drawn = false;
    t.renderer.DrawBitmapWC(&p, 0, 1.0, 0.0, drawn);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(Bpp32(t.density.density64.PixelGet(45, 50)), Bpp32(0xff00ff00u));
    EXPECT_EQ(t.density.density64.PixelGet(55, 50).a, 0);
    EXPECT_EQ(t.layer32.PixelGet(45, 50).a, 0) << "the composite paints the layer";
    const NRECT all(0, 0, 100, 100);
    t.renderer.UpdateBlt32(&t.brush, &t.info, &all);
    EXPECT_EQ(t.layer32.PixelGet(45, 50), Bpp32(0xff00ff00u)) << "fully opaque at full opacity";
}

} // namespace
} // namespace kiln
