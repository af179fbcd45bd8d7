/*
 * Checks the edge effect of a layer from its parts up to the whole. The strength table, edge
 * detection and edge growth are tested first on bare images, with expected values worked out in
 * integer arithmetic. Layer tests then set an effect, width and strength, paint into img32 and
 * call UpdateWcEdge, which derives wcEdge, wcImage and the wcMip levels; changed pixels or
 * settings are followed by another call before results are read. The parameterised test compares
 * an update limited to a brush step's rectangle with a full rebuild.
 */
#include "core/engine/manga_layer.h"
#include "core/engine/wc_edge.h"
#include "core/image/color_models.h"
#include "core/image/fill_circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace kiln {
namespace {

// Opacity comes from the top byte of the colour, which callers set to 0xFF.
void FillOpaque(CImageTile32& image, int x, int y, int w, int h, uint32_t colour) {
    CFillInfo<TBpp32> fill;
    fill.color = Bpp32(colour);
    image.Fill(&fill, x, y, w, h);
}

// A stroke of anti-aliased dabs from (x0, y0) to (x1, y1), as the pen lays it; returns the
// rectangle it painted.
NRECT PaintStroke(CImageTile32& image, double x0, double y0, double x1, double y1, double r,
                  uint32_t colour) {
    CCircleInfo<TBpp32> dab;
    dab.color = Bpp32(colour);
    dab.opacity = 200;
    NRECT painted;
    // Twenty-one dabs, so that both end points get one.
    for (int i = 0; i <= 20; ++i) {
        const double x = x0 + (x1 - x0) * i / 20, y = y0 + (y1 - y0) * i / 20;
        FillCircleAA32(&image, nullptr, 0, 0, x, y, r, &dab);
        // The box leaves a pixel of margin for the soft rim. With x = 120 and r = 11 it runs from
        // 108 to 132, while the dab itself reaches from 109 to 131.
        painted.Add(NRECT(int(x - r) - 1, int(y - r) - 1, int(2 * r) + 3, int(2 * r) + 3));
    }
    return painted;
}

struct WcLayer : ::testing::Test {
    WcLayer() { layer.Initialize(400, 300); }
    CMangaLayer layer;
};

TEST(WcEdge, StrengthTableAndDetection) {
    int table[256];
    MakeWcEdgeTable(table);
    // The table is far from linear: a half-strength difference of 128 gives only 45, while 255
    // stays 255.
    EXPECT_EQ(table[128], 45);
    EXPECT_EQ(table[255], 255);
    EXPECT_EQ(kWcEdgeThreshold, 16);

    CImageTile32 image;
    image.Resize(300, 200);
    image.PixelSet(150, 100, Bpp32(0xFF000000)); // a lone pixel: its differences cancel
    FillOpaque(image, 0, 0, 50, 50, 0xFF808080);
    CImageTile8 edge;
    edge.Resize(300, 200);
    GetWcEdge(&image, &edge, nullptr, kWcEdgeThreshold);
    EXPECT_EQ(DetectWcEdge(&image, 150, 100, table), 0);
    EXPECT_EQ(edge.PixelGet(150, 100).v, 0);
    EXPECT_EQ(edge.PixelGet(0, 10).v, 255); // outside the image counts as transparent
    EXPECT_EQ(edge.PixelGet(10, 0).v, 255);
    // The square covers columns 0 to 49, so 49 is its last painted column and 50 the first
    // transparent one.
    EXPECT_EQ(edge.PixelGet(49, 10).v, 255);
    EXPECT_EQ(edge.PixelGet(10, 10).v, 0);
    EXPECT_EQ(edge.PixelGet(50, 10).v, 0); // transparent pixels have no edge
    // A soft alpha ramp gives intermediate strengths, the weak ones not written.
    CImageTile32 ramp;
    ramp.Resize(256, 1);
    for (int x = 0; x < 256; ++x) ramp.PixelSet(x, 0, Bpp32(uint32_t(x) << 24));
    EXPECT_EQ(DetectWcEdge(&ramp, 128, 0, table), table[255]); // transparent above and below
}

TEST(WcEdge, GrowthByDistanceWithTheSoftFallOff) {
    CImageTile8 edge;
    edge.Resize(200, 200);
    edge.PixelSet(50, 50, Bpp8(255));
    edge.PixelSet(150, 150, Bpp8(100));
    CImageTile8 before;
    before.Copy(edge);
    // A width of 11 is past the limit of 10: the call returns false and must leave the map as it
    // was.
    EXPECT_FALSE(ExtendBlur8(&edge, 11, true, nullptr));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(edge.PixelGet(x, y).v, before.PixelGet(x, y).v);

    ASSERT_TRUE(ExtendBlur8(&edge, 1, true, nullptr));
    EXPECT_EQ(edge.PixelGet(50, 50).v, 255);
    EXPECT_EQ(edge.PixelGet(51, 50).v, 128);
    EXPECT_EQ(edge.PixelGet(50, 49).v, 128);
    // The fall-off applies once for each axis, so a diagonal neighbour gets 128 * 128 / 255 = 64.
    EXPECT_EQ(edge.PixelGet(51, 51).v, 128 * 128 / 255);
    EXPECT_EQ(edge.PixelGet(52, 50).v, 0);
    // The fall-off scales with the source: 100 * 128 / 255 gives 50.
    EXPECT_EQ(edge.PixelGet(149, 150).v, 100 * 128 / 255);

    // Farther growth follows its table; without the fall-off it is a square maximum.
    CImageTile8 wide;
    wide.Resize(200, 200);
    wide.PixelSet(100, 100, Bpp8(255));
    ASSERT_TRUE(ExtendBlur8(&wide, 3, true, nullptr));
    // Values at distances 0 to 4 for width 3: the first neighbour keeps full strength, then it
    // drops by thirds of 255 and is gone at 4.
    const int row[] = {255, 255, 170, 85, 0};
    for (int d = 0; d <= 4; ++d) {
        EXPECT_EQ(wide.PixelGet(100 + d, 100).v, row[d]) << d;
        EXPECT_EQ(wide.PixelGet(100, 100 - d).v, row[d]) << d;
    }
    EXPECT_EQ(wide.PixelGet(102, 102).v, 170 * 170 / 255);
    CImageTile8 hard;
    hard.Resize(200, 200);
    // A pixel in the corner also has growth running off the image on two sides.
    hard.PixelSet(0, 199, Bpp8(90));
    ASSERT_TRUE(ExtendBlur8(&hard, 10, false, nullptr));
    // Ten to the right and ten up is still the full 90, so the grown shape is a square, not a
    // circle; one step further either way is 0.
    EXPECT_EQ(hard.PixelGet(10, 189).v, 90);
    EXPECT_EQ(hard.PixelGet(11, 189).v, 0);
    EXPECT_EQ(hard.PixelGet(10, 188).v, 0);
}

TEST(WcEdge, SetterLimits) {
    CMangaLayer layer;
    // Widths are held to the range 1 to 10, so 25 becomes 10 and -3 becomes 1.
    for (const auto& [given, stored] : {std::pair{0, 1}, {1, 1}, {7, 7}, {10, 10}, {25, 10}, {-3, 1}}) {
        layer.SetEffectWcPixel(given);
        EXPECT_EQ(layer.prop.wcEdgePx, stored) << given;
    }
    layer.SetEffectType(2);
    EXPECT_TRUE(layer.EffectTypeWc());
    layer.SetEffectType(3);
    EXPECT_FALSE(layer.EffectTypeWc());
    layer.SetEffectWcAlpha(300);
    // Unlike the width, the strength is stored as given, even above 255.
    EXPECT_EQ(layer.prop.wcEdgeAlpha, 300);
}

TEST_F(WcLayer, FullStrengthDarkensByAThirdOrATenthAndGreyOnlyDarkens) {
    FillOpaque(layer.img32, 20, 20, 40, 40, 0xFFC8C8C8); // grey 200
    FillOpaque(layer.img32, 200, 20, 40, 40, 0xFFC86464);
    layer.SetEffectWcPixel(1);
    for (const auto& [effect, level] : {std::pair{2, 133}, {1, 180}}) { // 200 x 170 / 255, 200 x 230 / 255
        layer.SetEffectType(effect);
        layer.UpdateWcEdge(nullptr);
        const TBpp32 rim = layer.wcImage.PixelGet(20, 30);
        // Multiplying by 0x010101 repeats the grey level in all three channels: 133 is 0x85,
        // giving 0xFF858585.
        EXPECT_EQ(rim.Word(), 0xFF000000u | uint32_t(level) * 0x010101u) << effect;
        EXPECT_EQ(layer.wcImage.PixelGet(30, 30).Word(), 0xFFC8C8C8u) << effect; // no edge inside
        // A coloured rim gains saturation as well as darkening.
        double h0, s0, v0, h1, s1, v1;
        RGB2HSV(Bpp32(0xFFC86464), &h0, &s0, &v0);
        RGB2HSV(layer.wcImage.PixelGet(200, 30), &h1, &s1, &v1);
        EXPECT_GT(s1, s0) << effect;
        EXPECT_LT(v1, v0) << effect;
        EXPECT_NEAR(h1, h0, 1.0) << effect;
    }
    // Without strength nothing darkens and no saturation is added.
    layer.SetEffectWcAlpha(0);
    layer.UpdateWcEdge(nullptr);
    EXPECT_EQ(layer.wcImage.PixelGet(20, 30).Word(), 0xFFC8C8C8u);
    // Any other effect value only saturates.
    layer.SetEffectWcAlpha(255);
    layer.SetEffectType(3);
    layer.UpdateWcEdge(nullptr);
    EXPECT_EQ(layer.wcImage.PixelGet(20, 30).Word(), 0xFFC8C8C8u);
    // Effect 0 empties every image of the edge.
    layer.SetEffectType(0);
    layer.UpdateWcEdge(nullptr);
    EXPECT_TRUE(layer.wcImage.AllocatedRect().IsNull());
    EXPECT_TRUE(layer.wcEdge.AllocatedRect().IsNull());
    EXPECT_TRUE(layer.wcMip.m_level[1]->AllocatedRect().IsNull());
}

TEST_F(WcLayer, UniformTilesAreNotExaminedForEdges) {
    // Exactly one tile is filled, so Optimize can later turn it into a flat cell.
    FillOpaque(layer.img32, 0, 0, 128, 128, 0xFF2040C0);
    layer.SetEffectType(2);
    layer.UpdateWcEdge(nullptr);
    EXPECT_NE(layer.wcEdge.PixelGet(127, 10).v, 0); // a painted tile: its rim has an edge
    EXPECT_NE(layer.wcImage.PixelGet(127, 10).Word(), 0xFF2040C0u);
    layer.img32.Optimize(0, 0); // the same pixels, now a flat cell
    ASSERT_EQ(layer.img32.Tile(0, 0), nullptr);
    layer.UpdateWcEdge(nullptr);
    // The pixels have not changed, but a flat cell is skipped, so the edge at column 127
    // disappears and the image keeps its plain colour.
    EXPECT_TRUE(layer.wcEdge.AllocatedRect().IsNull());
    EXPECT_EQ(layer.wcImage.PixelGet(127, 10).Word(), 0xFF2040C0u);
    EXPECT_EQ(layer.wcMip.m_level[1]->PixelGet(10, 10).Word(), 0xFF2040C0u);
}

using EdgeCase = std::tuple<int, int, int>; // effect, edge width, strength

struct WcRectangle : ::testing::TestWithParam<EdgeCase> {};

TEST_P(WcRectangle, ABrushStepsUpdateEqualsTheWholeRebuildInsideItsRectangle) {
    const auto [effect, width, strength] = GetParam();
    CMangaLayer stepped, whole;
    // Both layers get the same settings, first stroke and full update, so any later difference
    // comes from how the second step is updated.
    for (CMangaLayer* layer : {&stepped, &whole}) {
        layer->Initialize(500, 400);
        layer->SetEffectType(effect);
        layer->SetEffectWcPixel(width);
        layer->SetEffectWcAlpha(strength);
        PaintStroke(layer->img32, 40, 60, 300, 200, 18, 0xFF3070D0);
        layer->UpdateWcEdge(nullptr);
    }
    // The next step crosses tile borders and ends near the first stroke.
    NRECT painted;
    for (CMangaLayer* layer : {&stepped, &whole})
        painted = PaintStroke(layer->img32, 120, 250, 260, 130, 11, 0xFFD04020);
    // Growth reaches up to the edge width, 10 in one case, so edges just outside the rectangle can
    // affect pixels inside it. An update that looked only at the rectangle would differ near its
    // border.
    stepped.UpdateWcEdge(&painted);
    whole.UpdateWcEdge(nullptr);
    int edges = 0;
    for (int y = painted.y; y < painted.Bottom(); ++y) {
        for (int x = painted.x; x < painted.Right(); ++x) {
            edges += whole.wcEdge.PixelGet(x, y).v != 0;
            ASSERT_EQ(stepped.wcEdge.PixelGet(x, y).v, whole.wcEdge.PixelGet(x, y).v) << x << ", " << y;
            ASSERT_EQ(stepped.wcImage.PixelGet(x, y).Word(), whole.wcImage.PixelGet(x, y).Word())
                << x << ", " << y;
        }
    }
    // Two empty edge maps would also be equal; this makes sure that there were edges to compare.
    EXPECT_GT(edges, 500);
    const int x = painted.x + painted.width / 2, y = painted.y + painted.height / 2;
    // Level 2 is a quarter of the full size, hence the division by 4.
    EXPECT_EQ(stepped.wcMip.m_level[2]->PixelGet(x / 4, y / 4).Word(),
              whole.wcMip.m_level[2]->PixelGet(x / 4, y / 4).Word());
    // The steps' scratch is kept through the stroke and released at its end.
    EXPECT_FALSE(stepped.wcWork.AllocatedRect().IsNull());
    stepped.OnUpdateBrushClose(painted.x, painted.y, painted.width, painted.height);
    EXPECT_TRUE(stepped.wcWork.AllocatedRect().IsNull());
}

// Covers both effects, the narrowest and widest edges and a reduced strength.
INSTANTIATE_TEST_SUITE_P(Widths, WcRectangle,
                         ::testing::Values(EdgeCase{1, 1, 255}, EdgeCase{2, 2, 255}, EdgeCase{1, 3, 128},
                                           EdgeCase{2, 10, 255}));

} // namespace
} // namespace kiln
