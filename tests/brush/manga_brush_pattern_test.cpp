// The kinds that paint a picture: the pattern brush through its coverage, the roller as a strip
// of tips along the stroke.
#include "brush/brush_target.h"
#include "core/brush/stroke_material_multi.h"
#include "core/image/color_models.h"

#include <gtest/gtest.h>

#include <functional>

namespace kiln {
namespace {

// A tip of w x h whose pixel (x, y) is colour(x, y).
CImage32 Picture(int w, int h, const std::function<TBpp32(int, int)>& colour) {
    CImage32 picture;
    picture.Resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.PixelSetNC(x, y, colour(x, y));
    return picture;
}

// Even columns of the tip in one colour, odd ones in another.
CImage32 Stripes(TBpp32 even, TBpp32 odd) {
    return Picture(8, 8, [=](int x, int) { return x % 2 ? odd : even; });
}

struct PatternTarget : CBrushTarget {
    CStrokeMaterialMulti tips;
    PatternTarget(int depth, const CImage32& tip) : CBrushTarget(depth, 64, 64) {
        tips.Set(&tip, 0);
        brush.tips = &tips;
        Kind(BrushPattern);
        info.width = 20;
        info.antiAlias = false; // full coverage under the whole dab
    }
};

TEST(MangaBrushPattern, ForegroundPaintsTheTipsDarknessAsAlpha) {
    PatternTarget t(32, Picture(8, 8, [](int, int) { return Bpp32(0xff808080u); }));
    t.brush.property.values[0] = 1;
    t.info.color = Bpp32(0xffff0000u);
    t.Draw({{30, 30}});
    EXPECT_EQ(t.layer32.PixelGet(30, 30), Bpp32(0x7fff0000u));
    EXPECT_EQ(t.layer32.PixelGet(30, 50), Bpp32(0));
}

TEST(MangaBrushPattern, ErasingLowersAlphaOnlyUnderFullPatternAndCoverage) {
    PatternTarget t(32, Stripes(Bpp32(0xff000000u), Bpp32(0x00000000u)));
    t.layer32.Fill(Bpp32(0xff0000ffu));
    t.Sync();
    t.renderer.SetErase(true);
    t.Draw({{30, 30}});
    EXPECT_EQ(t.layer32.PixelGet(30, 30), Bpp32(0x000000ffu)) << "opaque pattern pixel";
    EXPECT_EQ(t.layer32.PixelGet(31, 30), Bpp32(0xff0000ffu)) << "transparent pattern pixel";
    EXPECT_EQ(t.layer32.PixelGet(30, 50), Bpp32(0xff0000ffu));
}

TEST(MangaBrushPattern, OneBitWhiteClearsAndDarkSets) {
    PatternTarget t(1, Stripes(Bpp32(0xff000000u), Bpp32(0xffffffffu)));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; x += 4) t.layer1.PixelSet(x + 1, y, TBpp1{1}); // odd columns 1, 5, ...
    t.Sync();
    t.Draw({{30, 30}});
    EXPECT_EQ(t.layer1.PixelGet(30, 30).v, 1) << "dark pattern pixel sets";
    EXPECT_EQ(t.layer1.PixelGet(29, 30).v, 0) << "white pattern pixel clears";
    EXPECT_EQ(t.layer1.PixelGet(29, 55).v, 1) << "outside the dab";
}

TEST(MangaBrushPattern, TheCallerChoosesTexturesOverTheTip) {
    PatternTarget t(8, Picture(8, 8, [](int, int) { return Bpp32(0xff000000u); }));
    CImage8 texture;
    texture.Resize(4, 4);
    texture.Fill(TBpp8{77});
    t.renderer.SetTexture(nullptr, &texture, nullptr);
    t.renderer.SetPatternFromTip(false);
    t.Draw({{30, 30}});
    EXPECT_EQ(t.layer8.PixelGet(30, 30).v, 77);
    // The tip again: its ink, black, is full.
    PatternTarget tip(8, Picture(8, 8, [](int, int) { return Bpp32(0xff000000u); }));
    tip.renderer.SetTexture(nullptr, &texture, nullptr);
    tip.Draw({{30, 30}});
    EXPECT_EQ(tip.layer8.PixelGet(30, 30).v, 255);
}

struct RollerTarget : CBrushTarget {
    CStrokeMaterialMulti tips;
    explicit RollerTarget(const std::vector<TBpp32>& colours, int w = 200) : CBrushTarget(32, w, 64) {
        for (size_t i = 0; i < colours.size(); ++i) {
            const CImage32 tip = Picture(10, 10, [&](int, int) { return colours[i]; });
            tips.Set(&tip, int(i));
        }
        brush.tips = &tips;
        Kind(BrushRoller);
        // Plain tips in order, once: each test turns on what it checks.
        for (int i = 0; i < 6; ++i) brush.property.values[i] = 0;
        info.width = 10;
    }
    CMangaBrushParam Dab(double x, double y) {
        CMangaBrushParam p;
        p.stroke = &stroke;
        p.info = &info;
        p.x = x, p.y = y, p.radius = 5;
        return p;
    }
};

TEST(MangaBrushRoller, TipOfEachStep) {
    RollerTarget t({Bpp32(0xffff0000u), Bpp32(0xff00ff00u), Bpp32(0xff0000ffu)});
    const CStrokeMaterial* tip[3] = {t.brush.IndexMaterial(0, nullptr), t.brush.IndexMaterial(1, nullptr),
                                     t.brush.IndexMaterial(2, nullptr)};
    // Two tips, repeat off: tip 0, then tip 1 for every later step.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(t.renderer.RollerMaterial(k, 1, &t.brush), tip[k == 0 ? 0 : 1]) << k;
    t.brush.property.values[4] = 1; // repeat: the step itself
    for (int k = 0; k < 3; ++k) EXPECT_EQ(t.renderer.RollerMaterial(k, 2, &t.brush), tip[k]) << k;
    t.brush.property.values[5] = 1; // random: the stroke's table
    const int k = 7;
    EXPECT_EQ(t.renderer.RollerMaterial(k, 2, &t.brush),
              t.brush.IndexMaterial(t.renderer.Randoms()[k], nullptr));
}

TEST(MangaBrushRoller, FirstTwoPositionsOnlyCollect) {
    RollerTarget t({Bpp32(0xffff0000u)});
    t.Add(10, 30);
    t.Bind();
    bool drawn[3] = {};
    const double xs[3] = {10, 30, 50};
    NRECT dirty;
    for (int i = 0; i < 3; ++i) {
        CMangaBrushParam p = t.Dab(xs[i], 30);
        t.renderer.DrawRoller(&p, 1.0, 0.0, drawn[i]);
        dirty = p.dirty;
    }
    EXPECT_FALSE(drawn[0] || drawn[1]);
    EXPECT_TRUE(drawn[2]);
    // The first quad runs from the first position to the second, 5 either side.
    EXPECT_EQ(t.density.density32.PixelGet(20, 30).a, 255);
    EXPECT_EQ(t.density.density32.PixelGet(40, 30).a, 0);
    EXPECT_TRUE(dirty.Inside(10, 25) && dirty.Inside(30, 35));
}

TEST(MangaBrushRoller, OneCycleStopsAfterTheLastTip) {
    RollerTarget t({Bpp32(0xffff0000u), Bpp32(0xff00ff00u), Bpp32(0xff0000ffu)});
    t.brush.property.values[3] = 1;
    std::vector<CVector2<double>> points;
    for (int x = 10; x <= 190; x += 10) points.push_back({double(x), 32});
    t.Draw(points);
    // Three tips of one diameter each roll out over the first 30 pixels; nothing comes after.
    EXPECT_EQ(t.layer32.PixelGet(15, 32), Bpp32(0xffff0000u));
    EXPECT_EQ(t.layer32.PixelGet(35, 32), Bpp32(0xff0000ffu));
    EXPECT_EQ(t.layer32.PixelGet(120, 32), Bpp32(0));
    EXPECT_LT(t.renderer.RollerLength(), 5.0);
}

TEST(MangaBrushRoller, HueTurnsColouredPixelsAndLeavesGreys) {
    RollerTarget t({Bpp32(0xffff0000u)});
    t.brush.property.values[1] = 50;
    CImage32 image = Picture(2, 1, [](int x, int) { return x ? Bpp32(0xff808080u) : Bpp32(0xffff0000u); });
    const CMangaBrushParam p = t.Dab(0, 0);
    t.renderer.RollerApplyColor(3, &image, &p);
    EXPECT_EQ(image.PixelGet(0, 0), Bpp32(0xff00ffffu));
    EXPECT_EQ(image.PixelGet(1, 0), Bpp32(0xff808080u));
}

} // namespace
} // namespace kiln
