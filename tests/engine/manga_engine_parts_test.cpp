// The page's overlay images and animation frames, and the page calls into them.
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_engine_overlay.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tile_count.h"

#include "engine/raster_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

using namespace test;

// Covers two parts that the page owns and its compositor draws: overlay pictures, and frames
// derived from the layer stack. The overlay test fills the list, copies the page and looks at the
// composite of the copy. The animation tests give each drawn layer its own row of ink, so the
// composite itself tells which layers are shown. There SetActive chooses the current frame and
// refreshes the prev and next images, while the enabled and background switches are set directly.
class PartsTest : public ::testing::Test {
protected:
    void SetUp() override { page.Initialize(300, 200); }
    CMangaEngine page{nullptr, nullptr};
};

TEST_F(PartsTest, OverlaysAreEightAtMostAndCopiedWithThePage) {
    CMangaEngineOverlay& overlays = *page.overlayPart;
    overlays.ClearOverlay();
    // The picture spans two 128-pixel tiles, but its ink lies in the first, so one allocated tile
    // is expected below.
    CImage32 picture(200, 20);
    picture.Fill(TBpp32{});
    picture.Fill(10, 5, 3, 3, kRed);
    for (int i = 0; i < 8; ++i) EXPECT_NE(overlays.AddOverlay(&picture), nullptr);
    EXPECT_EQ(overlays.AddOverlay(), nullptr);
    EXPECT_EQ(overlays.AddOverlay(&picture), nullptr);
    EXPECT_EQ(overlays.OverlayNum(), 8);
    EXPECT_EQ(overlays.Overlay(-1), nullptr);
    EXPECT_EQ(overlays.Overlay(8), nullptr);

    COverlayImage* first = overlays.Overlay(0);
    first->SetOfs(40, 50);
    // Empty chunks stay flat; the mipmap is built.
    EXPECT_EQ(AllocatedTileCount(*first), 1u);
    // Level 1 halves coordinates: (5, 3) stands for pixels (10, 6) to (11, 7), all inside the red
    // square.
    EXPECT_EQ(first->mipmap.m_level[1]->PixelGet(5, 3).a, 255);

    CMangaEngine copy(nullptr, nullptr);
    copy.Copy(page);
    ASSERT_EQ(copy.overlayPart->OverlayNum(), 8);
    COverlayImage* copied = copy.overlayPart->Overlay(0);
    EXPECT_EQ(copied->ofsX, 40);
    EXPECT_EQ(copied->ofsY, 50);
    EXPECT_EQ(copied->PixelGet(11, 6), kRed);
    EXPECT_EQ(copied->mipmap.m_level[1]->PixelGet(5, 3).a, 255);
    // Overlay pixel (11, 6) plus the offset (40, 50) lands on page pixel (51, 56), so the copied
    // offset is used in drawing too.
    EXPECT_EQ(Slice(copy).PixelGet(51, 56), kRed);

    overlays.ClearOverlay();
    // Clearing an already empty list must be harmless.
    overlays.ClearOverlay();
    EXPECT_EQ(overlays.OverlayNum(), 0);
}

// A, B, C, F (folder of B and C), D, bottom to top, each a 1-bit layer inked at its own row.
class AnimationTest : public PartsTest {
protected:
    void SetUp() override {
        PartsTest::SetUp();
        // Layers 1 and 2 name 3 as their parent. The folder gets no ink, so 3 cannot appear in
        // Shown().
        for (int i = 0; i < 5; ++i) {
            CMangaLayer* layer =
                AddLayer(page, i == 3 ? LayerFolder : Layer1bpp, i, i == 1 || i == 2 ? 3 : -1);
            if (i != 3) Fill1(layer, NRECT(0, i * 10, 300, 10));
        }
    }
    CMangaEngineAnimation& animation() { return *page.animationPart; }
    // Which layers' rows the compositor shows.
    std::vector<int> Shown() {
        const CImage32 image = Slice(page);
        std::vector<int> shown;
        // Samples the middle of each ten-pixel row: layer 4 inks y 40 to 49 and is read at y 45.
        for (int i = 0; i < 5; ++i)
            if (image.PixelGet(5, i * 10 + 5) == kBlack) shown.push_back(i);
        return shown;
    }
};

TEST_F(AnimationTest, FramesAreTopLevelEntries) {
    std::vector<int> frames;
    for (int i = -1; i <= 5; ++i) frames.push_back(animation().FrameIndex(i));
    // The folder and its two members share frame 1, so D, at layer index 4, is frame 2; indices
    // outside the stack give -1.
    EXPECT_EQ(frames, (std::vector<int>{-1, 0, 1, 1, 1, 2, -1}));
    EXPECT_EQ(animation().GetFrameLayerIndex(), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(animation().LayerIndex(1), 3);
    EXPECT_EQ(animation().LayerIndex(3), -1);
    int background = -1;
    EXPECT_EQ(animation().GetFrameLayerIndex_Raster(&background), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(background, 0);
    // The background index is reported either way; this switch decides whether that layer also
    // counts as a frame.
    animation().firstIsBackground = true;
    EXPECT_EQ(animation().GetFrameLayerIndex_Raster(&background), (std::vector<int>{3, 4}));
    EXPECT_EQ(background, 0);
}

TEST_F(AnimationTest, OnionModeShowsTheActiveFrameBetweenItsNeighbours) {
    animation().enabled = true;
    page.SetActive(2);
    EXPECT_EQ(animation().active, 1);
    // Making a folder member active selects the whole folder as the frame, so B shows along with
    // C.
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2}));
    // prev holds A's ink, next D's; neither holds the other's.
    EXPECT_EQ(animation().prev.PixelGet(5, 5).v, 255);
    EXPECT_EQ(animation().prev.PixelGet(5, 45).v, 0);
    EXPECT_EQ(animation().next.PixelGet(5, 45).v, 255);
    EXPECT_EQ(animation().next.PixelGet(5, 5).v, 0);
    EXPECT_EQ(animation().prevMipmap.m_level[1]->PixelGet(2, 2).v, 255);
    // Both neighbours come back as layer indices, not frame numbers: D is layer 4 but frame 2.
    EXPECT_EQ(animation().NextIndex(), 4);
    EXPECT_EQ(animation().PrevIndex(), 0);

    page.SetActive(0);
    EXPECT_EQ(Shown(), std::vector<int>{0});
    // The first frame has no predecessor, so A's ink from the previous step must be gone, not
    // merely hidden.
    EXPECT_EQ(AllocatedTileCount(animation().prev), 0u);
    EXPECT_EQ(animation().prev.PixelGet(5, 5).v, 0);
    EXPECT_EQ(animation().PrevIndex(), -1);
    page.SetActive(4);
    EXPECT_EQ(animation().next.PixelGet(5, 45).v, 0);
    EXPECT_EQ(animation().prev.PixelGet(5, 15).v, 255);

    animation().firstIsBackground = true;
    // D is still active; the background shows beneath it without being a frame itself.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 4}));
    // Layer 1 belongs to the first real frame, whose only predecessor is the background, so there
    // is nothing to draw as previous.
    EXPECT_FALSE(animation().RasterPrev(1));
    EXPECT_TRUE(animation().RasterPrev(4));
    EXPECT_FALSE(animation().RasterNext(0));
    EXPECT_TRUE(animation().RasterNext(1));

    animation().enabled = false;
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 4}));
}

} // namespace
} // namespace kiln
