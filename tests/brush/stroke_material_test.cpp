/*
 * Checks how a picture becomes a brush tip and how several tips work as a set. Setting a picture
 * fills the tip's density plane and two chains of halved copies, one of density and one of colour,
 * which the tests read back. A holder of numbered slots then picks tips by slot, index, turn or
 * chance, and reports each one's relative size.
 */
#include "core/brush/stroke_material_multi.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kiln {
namespace {

CImage32 FlatPicture(int w, int h, TBpp32 c) {
    CImage32 p(w, h);
    p.Fill(c);
    return p;
}

TEST(StrokeMaterial, NewTipIsOneTransparentPixel) {
    const CStrokeMaterial tip;
    EXPECT_EQ(tip.width, 1);
    EXPECT_EQ(tip.PixelGet(0, 0), TBpp32{});
    EXPECT_EQ(tip.density.PixelGet(0, 0).v, 0);
    EXPECT_EQ(tip.densityMipmap.m_level[7]->width, 1);
    EXPECT_FALSE(tip.hasTransparency);
}

TEST(StrokeMaterial, HalvingsRoundUpToOne) {
    CStrokeMaterial tip;
    const CImage32 picture = FlatPicture(100, 60, TBpp32{0, 0, 0, 255});
    ASSERT_TRUE(tip.Set(&picture));
    std::vector<std::pair<int, int>> density, colour;
    for (int i = 1; i <= kMipmapLevels; ++i) {
        density.emplace_back(tip.densityMipmap.m_level[i]->width, tip.densityMipmap.m_level[i]->height);
        colour.emplace_back(tip.mipmap.m_level[i]->width, tip.mipmap.m_level[i]->height);
    }
    // Each level halves the one before, rounding up: 25 x 15 becomes 13 x 8, and a side that
    // reaches 1 stays there.
    const std::vector<std::pair<int, int>> expected{{50, 30}, {25, 15}, {13, 8}, {7, 4},
                                                    {4, 2},   {2, 1},   {1, 1}};
    EXPECT_EQ(density, expected);
    EXPECT_EQ(colour, expected);
    EXPECT_EQ(tip.densityMipmap.m_level[0], &tip.density);
    // Column 12 has only one source column left out of 25, yet it must stay at 255 and not fade
    // towards the missing neighbour.
    EXPECT_EQ(tip.densityMipmap.m_level[3]->PixelGet(12, 7).v, 255);
    EXPECT_EQ(tip.mipmap.m_level[2]->PixelGet(24, 14), (TBpp32{0, 0, 0, 255}));
}

TEST(StrokeMaterial, DensityIsInkOverWhite) {
    CImage32 picture(4, 1);
    picture.PixelSet(0, 0, TBpp32{0, 0, 0, 0});         // transparent
    picture.PixelSet(1, 0, TBpp32{0, 0, 0, 255});       // opaque black
    picture.PixelSet(2, 0, TBpp32{0, 0, 0, 128});       // half-transparent black
    picture.PixelSet(3, 0, TBpp32{255, 255, 255, 255}); // white
    CStrokeMaterial tip;
    ASSERT_TRUE(tip.Set(&picture));
    EXPECT_EQ(tip.density.PixelGet(0, 0).v, 0);
    EXPECT_EQ(tip.density.PixelGet(1, 0).v, 255);
    EXPECT_NEAR(tip.density.PixelGet(2, 0).v, 128, 1);
    EXPECT_EQ(tip.density.PixelGet(3, 0).v, 0);
    EXPECT_TRUE(tip.hasTransparency);
    const CImage32 opaque = FlatPicture(3, 3, TBpp32{9, 9, 9, 255});
    ASSERT_TRUE(tip.Set(&opaque));
    EXPECT_FALSE(tip.hasTransparency);
    // A null picture answers false but still resets the tip to one pixel; the 3 x 3 tip set before
    // does not survive.
    EXPECT_FALSE(tip.Set(nullptr));
    EXPECT_EQ(tip.width, 1);
    EXPECT_EQ(tip.density.width, 1);
}

TEST(StrokeMaterialMulti, SlotsScaleByTheLongestTip) {
    CStrokeMaterialMulti tips;
    EXPECT_EQ(tips.Num(), 1);
    const CImage32 wide = FlatPicture(200, 100, TBpp32{0, 0, 0, 255}),
                   square = FlatPicture(50, 50, TBpp32{0, 0, 0, 255});
    ASSERT_TRUE(tips.Set(&wide, 0));
    ASSERT_TRUE(tips.Set(&square, 1));
    EXPECT_FALSE(tips.Set(&square, 32));
    EXPECT_EQ(tips.Num(), 2);
    double scale = 0;
    CStrokeMaterial* second = tips.SafeSM(1, &scale);
    EXPECT_EQ(second->width, 50);
    // The tip's longer side over the longest in the set, 50 / 200, so tips keep their sizes
    // relative to each other.
    EXPECT_DOUBLE_EQ(scale, 0.25);
    for (int slot : {5, -3, 40}) {
        EXPECT_EQ(tips.SafeSM(slot, &scale), tips.SM()) << slot;
        EXPECT_DOUBLE_EQ(scale, 1.0);
    }
    EXPECT_DOUBLE_EQ(tips.GetZ(1), 0.25);
    EXPECT_DOUBLE_EQ(tips.GetZ(5), 1.0);
    // With two tips, 3 wraps to slot 1, and so does -1, where the plain C++ remainder would be
    // negative.
    EXPECT_EQ(tips.IndexSM(3, nullptr), second);
    EXPECT_EQ(tips.IndexSM(-1, nullptr), second) << "the index wraps like a modulo";
    EXPECT_EQ(tips.OrderSM(nullptr), tips.SM());
    EXPECT_EQ(tips.OrderSM(nullptr), second);
    EXPECT_EQ(tips.OrderSM(nullptr), tips.SM());

    // Clearing drops the extra slots but keeps the first tip's picture, so every later choice
    // lands on it.
    tips.Clear();
    EXPECT_EQ(tips.Num(), 1);
    EXPECT_EQ(tips.SM()->width, 200);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tips.RandomSM(&scale), tips.SM());
    EXPECT_EQ(tips.IndexSM(7, nullptr), tips.SM());
}

} // namespace
} // namespace kiln
