/*
 * Covers the screening of 8-bit ink (img8) into 1-bit halftone dots (img1). The fixture installs
 * fake halftone cells whose bit for a position and a density can be computed, so results are
 * compared exactly instead of by look. UpdateHalftone works on whole tiles, gives cells without
 * ink no tile, and shifts the pattern by the layer's offset so that dots stay fixed to the page.
 * The last test calls the static overload directly, to compare serial and parallel runs.
 */
#include "core/base/parallel.h"
#include "core/base/random.h"
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"

#include "engine/engine_fakes.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::FakeHalftoneCells;

struct TonedLayer : ::testing::Test {
    TonedLayer() {
        layer.page = &page;
        // The type is set before Initialize, and the page before the tone, so the layer is
        // complete when SetHalftone runs.
        layer.type = Layer8bpp;
        layer.Initialize(600, 400);
        layer.SetHalftone(HalftoneCircle, 60, true); // the fake's cells are 10 wide: period 20
    }
    // Every pixel of the tone is the fake's bit at its pattern position.
    void ExpectScreened(int phaseX, int phaseY) {
        // Steps of 7 and 3 share no factor with the period of 20, so the samples still reach each
        // position of the pattern.
        for (int y = 0; y < layer.img8.Height(); y += 7)
            for (int x = 0; x < layer.img8.Width(); x += 3)
                ASSERT_EQ(layer.img1.PixelGet(x, y).v,
                          FakeHalftoneCells::Bit(x + phaseX, y + phaseY, layer.img8.PixelGet(x, y).v))
                    << x << ", " << y;
    }
    // Members are built in this order and destroyed in reverse, so the fake cells outlast both the
    // page and the layer.
    test::HalftoneCellsInstalled installed;
    CMangaCore page{nullptr, nullptr};
    CMangaLayer layer;
};

void PaintNoise(CImageTile8& image, int x0, int y0, int w, int h) {
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    NSrand(7);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) image.PixelSet(x, y, Bpp8(uint8_t(NRand())));
}

TEST_F(TonedLayer, PhaseOfTheLayerOffset) {
    FakeHalftoneCells cells;
    // With a period of 20, negative offsets wrap into 0 to 19: -3 gives 17, -128 + 140 gives 12
    // and -41 + 60 gives 19. The positive offset 5 is expected to give 0, not 5.
    cells.Create(HalftoneCircle, 60, 600);
    for (const auto& [offset, phase] : {std::pair{-3, 17}, {-20, 0}, {5, 0}, {-128, 12}, {0, 0}, {-41, 19}}) {
        int ox, oy;
        CMangaLayer::GetHalftoneOffset(cells, offset, offset, &ox, &oy);
        EXPECT_EQ(ox, phase) << offset;
        EXPECT_EQ(oy, phase) << offset;
    }
    cells.Create(HalftoneXLine, 60, 600); // lines repeat every cell
    int ox, oy;
    // The period is 10 here, so -128 + 130 = 2 and -3 + 10 = 7.
    CMangaLayer::GetHalftoneOffset(cells, -128, -3, &ox, &oy);
    EXPECT_EQ(ox, 2);
    EXPECT_EQ(oy, 7);
}

TEST_F(TonedLayer, TheToneIsAnchoredToThePage) {
    PaintNoise(layer.img8, 100, 50, 300, 200);
    layer.UpdateHalftone();
    ExpectScreened(0, 0);
    // A layer reaching one tile past the page's left edge reads the pattern 12 further on, so
    // its page pixels keep their dots.
    layer.SetOffset(-128, 0);
    layer.UpdateHalftone();
    ExpectScreened(12, 0);
}

TEST_F(TonedLayer, FullInkIsAllInkAndPaperHasNoTiles) {
    layer.UpdateHalftone();
    EXPECT_TRUE(layer.img1.AllocatedRect().IsNull());
    layer.img8.Fill(Bpp8(255));
    layer.UpdateHalftone();
    for (int row = 0; row < layer.img1.Rows(); ++row)
        for (int col = 0; col < layer.img1.Cols(); ++col) ASSERT_NE(layer.img1.Tile(col, row), nullptr);
    EXPECT_EQ(layer.img1.AllocatedRectDetail(), NRECT(0, 0, 600, 400));
    // Level 3 is an eighth of the size, so (30, 30) stands for the area around (240, 240).
    EXPECT_EQ(layer.mip1.m_level[3]->PixelGet(30, 30).v, 255);
    // Paper again in one cell: its tone tile is dropped.
    layer.img8.Fill(Bpp8(0));
    // 300 / 128 is 2 in both directions, so cell (2, 2) alone keeps ink and a tile.
    layer.img8.PixelSet(300, 300, Bpp8(255));
    layer.UpdateHalftone(0, 0, 600, 400);
    EXPECT_EQ(layer.img1.Tile(0, 0), nullptr);
    EXPECT_EQ(layer.img1.Flat(0, 0).v, 0);
    EXPECT_NE(layer.img1.Tile(2, 2), nullptr);
}

TEST_F(TonedLayer, WithoutAToneOrOnOtherDepthsNothingIsScreened) {
    layer.img8.Fill(Bpp8(200));
    layer.SetHalftone(HalftoneNone, 60, true);
    layer.UpdateHalftone();
    EXPECT_TRUE(layer.img1.AllocatedRect().IsNull());
    layer.UpdateHalftone(0, 0, 100, 100);
    EXPECT_TRUE(layer.img1.AllocatedRect().IsNull());
    layer.type = Layer32bpp;
    layer.prop.halftoneType = HalftoneCircle;
    // A bit set by hand, which must still be there after both overloads have been called on a
    // 32-bit layer.
    layer.img1.PixelSet(3, 3, Bpp1(1));
    layer.UpdateHalftone();
    layer.UpdateHalftone(0, 0, 100, 100);
    EXPECT_EQ(layer.img1.PixelGet(3, 3).v, 1);
}

TEST_F(TonedLayer, ARectangleRecomputesTheWholeTilesItTouchesAndIsClipped) {
    PaintNoise(layer.img8, 0, 0, 600, 400);
    layer.UpdateHalftone();
    // Two bits in neighbouring tiles are flipped as markers. A recomputed tile restores its bit,
    // while a tile left alone keeps the wrong one.
    const uint8_t a = layer.img1.PixelGet(100, 100).v, b = layer.img1.PixelGet(200, 5).v;
    layer.img1.PixelSet(100, 100, Bpp1(!a));
    layer.img1.PixelSet(200, 5, Bpp1(!b));
    layer.UpdateHalftone(5, 5, 1, 1);
    EXPECT_EQ(layer.img1.PixelGet(100, 100).v, a); // same tile as (5, 5)
    EXPECT_EQ(layer.img1.PixelGet(200, 5).v, !b);  // the next tile is left alone
    // Clipped to the layer, this is x 590 to 599 and y 0 to 49, all in tile column 4 and so away
    // from the marker in column 1.
    layer.UpdateHalftone(590, -50, 100, 100);      // partly outside the layer
    EXPECT_EQ(layer.img1.PixelGet(200, 5).v, !b);
    layer.UpdateHalftone(-1000, -1000, 10, 10); // wholly outside
    // A brush edit's refresh screens its tiles too.
    layer.img8.Fill(Bpp8(0));
    layer.img8.PixelSet(450, 300, Bpp8(255));
    layer.OnUpdate(450, 300, 1, 1);
    EXPECT_EQ(layer.img1.PixelGet(450, 300).v, 1);
    // One set pixel among the four that level 1 averages: 255 / 4 rounds to 64.
    EXPECT_EQ(layer.mip1.m_level[1]->PixelGet(225, 150).v, 64);
}

TEST(HalftoneTiles, ParallelAndSerialScreensAreTheSameBitForBit) {
    FakeHalftoneCells cells;
    cells.Create(HalftoneCircle, 60, 600);
    CImageTile8 src;
    src.Resize(1000, 900);
    PaintNoise(src, 0, 0, 1000, 600);
    CImageTile1 serial, parallel;
    serial.Resize(1000, 900);
    parallel.Resize(1000, 900);
    // The switch is shared by the whole program. It is put back before the first ASSERT, so a
    // failed comparison cannot leave it changed.
    const bool was = NMultiThread();
    NSetMultiThread(false);
    CMangaLayer::UpdateHalftone(cells, serial, src, 0, 0, 1000, 900, -256, -128);
    NSetMultiThread(true);
    CMangaLayer::UpdateHalftone(cells, parallel, src, 0, 0, 1000, 900, -256, -128);
    NSetMultiThread(was);
    for (int row = 0; row < serial.Rows(); ++row) {
        for (int col = 0; col < serial.Cols(); ++col) {
            const CImage1* a = serial.Tile(col, row);
            const CImage1* b = parallel.Tile(col, row);
            // Both must agree on which cells have tiles before the bits can be compared, as a cell
            // without one gives a null pointer.
            ASSERT_EQ(a == nullptr, b == nullptr) << col << ", " << row;
            if (a) {
                ASSERT_TRUE(a->IsSame(*b)) << col << ", " << row;
            }
        }
    }
    // The noise ends at row 599. Tile row 4 covers 512 to 639 and has ink, while row 5 starts at
    // 640.
    EXPECT_NE(serial.Tile(7, 4), nullptr);
    EXPECT_EQ(serial.Tile(7, 5), nullptr); // rows without ink have no tiles
}

} // namespace
} // namespace kiln
