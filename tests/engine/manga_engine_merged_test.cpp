// The merged image: dirty rectangles, tile flags, building tile by tile and in rounds, memory,
// and tiles that cannot be allocated.
#include "core/engine/manga_engine_merged.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tile_count.h"
#include "core/image/image_malloc.h"

#include "engine/raster_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

using namespace test;

// Exercises the per-tile bookkeeping of the merged image on a 300 x 200 page, which 128-pixel
// tiles divide into three columns and two rows. The six flags run row by row, so tile (1, 0) is
// flag 1 and the lower row is flags 3 to 5. AddDirty and OnResize turn flags off, the build calls
// turn them on again, and MergedReady answers whether the build has caught up. The tests reach the
// flags and the dirty rectangle directly through the page's merged part.
class MergedTest : public ::testing::Test {
protected:
    void SetUp() override { page.Initialize(300, 200); }
    // The failure count lives outside the page, so it is reset here; otherwise a test that stops
    // early would leave allocations failing in the next one.
    void TearDown() override { NImageMallocFailNext(0); }

    CMangaEngineMerged& merged() { return *page.mergedPart; }
    std::vector<bool> Flags() { return merged().upToDate; }

    CMangaEngine page{nullptr, nullptr};
};

TEST_F(MergedTest, ResizeMakesEveryTileStale) {
    merged().enabled = true;
    merged().OnResize(300, 200);
    EXPECT_EQ(Flags(), std::vector<bool>(6, false));
    EXPECT_FALSE(merged().MergedReady());
    EXPECT_EQ(merged().merged.Width(), 300);
}

TEST_F(MergedTest, DirtyRectanglesStaleOnlyTheTilesTheyTouchWhileEnabled) {
    merged().AddDirty(10, 10, 5, 5);
    EXPECT_EQ(*merged().DirtyRect(), NRECT(10, 10, 5, 5));
    merged().enabled = true;
    merged().BuildMergedAll();
    EXPECT_TRUE(merged().MergedReady());
    merged().AddDirty(120, 0, 20, 10);
    // x 120 to 139 crosses the tile border at 128, so columns 0 and 1 of the upper row go stale.
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false, true, true, true, true}));
    // The rectangle is the union with the earlier (10, 10, 5, 5): building refreshes the flags but
    // does not empty it.
    EXPECT_EQ(*merged().DirtyRect(), NRECT(10, 0, 130, 15));

    merged().BuildMergedAll();
    merged().AddDirty(250, 150, 500, 500);
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true, true, false, false}));
    merged().DirtyRect()->SetNull();
    merged().AddDirty();
    EXPECT_EQ(Flags(), std::vector<bool>(6, false));
    EXPECT_EQ(*merged().DirtyRect(), NRECT(0, 0, 300, 200));
}

TEST_F(MergedTest, TransparentPageBuildsFlatTiles) {
    merged().enabled = true;
    merged().BuildMergedAll();
    EXPECT_TRUE(merged().MergedReady());
    // Ready means that the flags are set, not that pixels exist: tiles without content take no
    // memory.
    EXPECT_EQ(AllocatedTileCount(merged().merged), 0u);
    EXPECT_EQ(merged().Size(), 0u);
}

TEST_F(MergedTest, IncrementalRoundReportsItsProgress) {
    merged().enabled = true;
    int percent = -1;
    // The figure is 100 * done / 6 rounded down, with the tiles done before the call, so the sixth
    // call still reports 83 and a seventh ends the round.
    for (int expected : {0, 16, 33, 50, 66, 83}) {
        EXPECT_FALSE(merged().BuildMerged(&percent));
        EXPECT_EQ(percent, expected);
    }
    EXPECT_TRUE(merged().BuildMerged(&percent));
    EXPECT_EQ(percent, 100);
    EXPECT_TRUE(merged().MergedReady());

    merged().enabled = false;
    percent = -1;
    EXPECT_TRUE(merged().BuildMerged(&percent));
    EXPECT_EQ(percent, 100);
}

TEST_F(MergedTest, BuiltTileHoldsTheCompositeFramedInGreen) {
    CMangaLayer* layer = AddLayer(page, Layer32bpp, 0);
    Fill32(layer, kRed, NRECT(128, 0, 128, 128));
    layer->prop.draft = true;
    merged().enabled = true;
    // Taken after the layer is filled, so the difference below counts the merged image alone.
    const uint64_t pageBefore = page.Size();
    merged().BuildMerged(1, 0);
    EXPECT_TRUE(merged().TileUpToDate(1, 0));
    EXPECT_FALSE(merged().TileUpToDate(0, 0));
    // Drafts show; red inside, red half covered by green on the frame.
    EXPECT_EQ(merged().merged.PixelGet(200, 64), kRed);
    EXPECT_EQ(merged().merged.PixelGet(128, 64), Bpp32(0xff7f4000));
    EXPECT_EQ(merged().merged.PixelGet(255, 127), Bpp32(0xff7f4000));
    EXPECT_EQ(merged().mipmap.m_level[1]->PixelGet(100, 32), kRed);
    // One tile of 64 KiB in the image and in each of its seven levels, counted by the page.
    EXPECT_EQ(merged().Size(), 8u * 65536u);
    EXPECT_EQ(page.Size() - pageBefore, merged().Size());
}

TEST_F(MergedTest, TileThatCannotBeAllocatedStaysStaleAndARoundEnds) {
    Fill32(AddLayer(page, Layer32bpp, 0), kRed, Whole(page));
    merged().enabled = true;
    NImageMallocFailNext(1000000);
    merged().BuildMergedAll();
    EXPECT_EQ(Flags(), std::vector<bool>(6, false));
    int percent = 0, calls = 0;
    while (!merged().BuildMerged(&percent) && calls < 100) ++calls;
    // Each stale tile is tried once per round: six calls return false and the seventh ends it,
    // although nothing was built.
    EXPECT_EQ(calls, 6);
    NImageMallocFailNext(0);
    merged().BuildMergedAll();
    EXPECT_TRUE(merged().MergedReady());
    EXPECT_EQ(merged().merged.PixelGet(64, 64), kRed);
}

} // namespace
} // namespace kiln
