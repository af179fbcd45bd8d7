/*
 * Checks the tiled work buffers of a brush: how their memory is counted and which of them each
 * clear or resize reaches. Clearing the density buffers includes the edge buffers, while the
 * blurred copies are cleared and sized on their own.
 */
#include "core/engine/manga_density.h"

#include <gtest/gtest.h>

using namespace kiln;

namespace {

void Touch(CImageTile8& image, int x, int y) {
    image.PixelSet(x, y, TBpp8{200});
}

} // namespace

TEST(MangaDensityTest, ClearedBuffersHoldNothing) {
    CMangaDensity d;
    d.ResizeDensity(300, 200);
    d.ClearDensity();
    EXPECT_EQ(d.Size(), 0u);
}

TEST(MangaDensityTest, CountsTheTilesADabTouched) {
    CMangaDensity d;
    d.ResizeDensity(300, 200);
    // One dab across the corner where four tiles meet.
    for (int y = 120; y < 136; ++y) d.density8.DrawXLine(120, 135, y, TBpp8{255}, 255);
    // The dab spans 120 to 135 both ways and so crosses 128: four tiles of 128 x 128 one-byte
    // pixels are 4 x 16384 = 65536 bytes.
    EXPECT_EQ(d.Size(), 65536u);
}

TEST(MangaDensityTest, EachClearEmptiesOnlyItsOwnBuffers) {
    CMangaDensity d;
    d.ResizeDensity(256, 256);
    d.ResizeGauss(256, 256);
    auto fillAll = [&] {
        Touch(d.density8, 1, 1);
        d.density16.PixelSet(1, 1, TBpp16{9});
        Touch(d.edgeA, 1, 1);
        Touch(d.edgeB, 1, 1);
        Touch(d.gauss8, 1, 1);
    };
    fillAll();
    d.ClearDensity();
    EXPECT_EQ(d.density8.PixelGet(1, 1).v, 0);
    EXPECT_EQ(d.edgeA.PixelGet(1, 1).v, 0);
    EXPECT_EQ(d.gauss8.PixelGet(1, 1).v, 200);

    // Filled again because the density clear also emptied the edges.
    fillAll();
    d.ClearGauss();
    EXPECT_EQ(d.gauss8.PixelGet(1, 1).v, 0);
    EXPECT_EQ(d.density8.PixelGet(1, 1).v, 200);

    // Narrower than the density clear: density8 and density16 must survive it.
    d.ClearEdge();
    EXPECT_EQ(d.edgeA.PixelGet(1, 1).v, 0);
    EXPECT_EQ(d.edgeB.PixelGet(1, 1).v, 0);
    EXPECT_EQ(d.density8.PixelGet(1, 1).v, 200);
    EXPECT_EQ(d.density16.PixelGet(1, 1).v, 9);
}

TEST(MangaDensityTest, ResizeDensityLeavesTheBlurredCopies) {
    CMangaDensity d;
    d.ResizeGauss(50, 40);
    d.ResizeDensity(300, 200);
    EXPECT_EQ(d.density64.Width(), 300);
    EXPECT_EQ(d.edgeB.Height(), 200);
    EXPECT_EQ(d.gauss32.Width(), 50);
    EXPECT_EQ(d.gauss8.Height(), 40);
}
