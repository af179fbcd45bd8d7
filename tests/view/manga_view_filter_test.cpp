#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/view/manga_view_filter.h"

#include "core/engine/tile_count.h"
#include "core/view/manga_view.h"
#include "engine/page_builder.h"
#include "view/page_paint.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

const TBpp32 kWorkRed = Bpp32(0xFFFF0000);

// A 2000 x 2000 page of one painted layer, shown in a 120 x 90 window whose top-left shows
// page (100.4, 100.4) at the zoom.
class FilterPreviewTest : public ::testing::Test {
protected:
    void Build(TLayerType type, double zoom) {
        test::BuildStack(page, {{type, 1}}, 2000, 2000);
        view.Initialize(&page);
        view.ResizeView(120, 90);
        layer = page.LayerAt(0);
        if (type == Layer32bpp) test::Paint32(layer, NRECT(0, 0, 2000, 2000), kWorkRed);
        if (type == Layer1bpp) test::Paint1(layer, NRECT(0, 0, 2000, 2000));
        view.Info().SetZoom(zoom);
        view.SetViewAt(100.4, 100.4, 0, 0);
    }
    CMangaViewFilter& Filter() { return view.Filter(); }

    CMangaEngine page{nullptr, nullptr};
    CMangaView view;
    CMangaLayer* layer = nullptr;
};

TEST_F(FilterPreviewTest, TheVisibleAreaInTheLayersLevelPixels) {
    Build(Layer32bpp, 0.3);
    layer->SetOffset(10, 20);
    ASSERT_EQ(view.ShownClient(), NRECT(100, 100, 400, 300));
    EXPECT_EQ(Filter().ShownClientFilter(), NRECT(45, 40, 264, 214));
    int x = 0, y = 0;
    Filter().MaskOfs(&x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(Filter().PreviewScale(), 0.5);
    EXPECT_EQ(Filter().PreviewMask(), page.ActiveSelect()->m_mipmap.m_level[1]);
}

TEST_F(FilterPreviewTest, WorkUpdateCopiesTheVisibleAreaWithItsMargin) {
    Build(Layer32bpp, 1.0);
    ASSERT_EQ(view.ShownClient(), NRECT(100, 100, 120, 90));
    Filter().WorkUpdate(32);
    EXPECT_TRUE(Filter().Shown());
    // (100, 100, 248, 218) grown by 32: columns 68..379, rows 68..349, in nine tiles.
    EXPECT_EQ(Filter().work32.Width(), 2000);
    EXPECT_EQ(Filter().work32.PixelGet(68, 68).Word(), kWorkRed.Word());
    EXPECT_EQ(Filter().work32.PixelGet(379, 349).Word(), kWorkRed.Word());
    EXPECT_EQ(Filter().work32.PixelGet(67, 100).Word(), 0u);
    EXPECT_EQ(Filter().work32.PixelGet(100, 350).Word(), 0u);
    EXPECT_EQ(AllocatedTileCount(Filter().work32), 9u);

    Filter().WorkClear();
    EXPECT_FALSE(Filter().Shown());
    EXPECT_EQ(Filter().work32.Width(), 2000);
    EXPECT_EQ(AllocatedTileCount(Filter().work32), 0u);
}

// A selection that limits edits narrows the rectangle, painted or held in flat cells; one of
// everything does not.
TEST_F(FilterPreviewTest, ASelectionThatLimitsNarrowsTheFilterRect) {
    Build(Layer32bpp, 1.0);
    const NRECT shown = Filter().ShownClientFilter();
    CImageTile8& mask = page.ActiveSelect()->m_image;
    mask.Fill(TBpp8{255});
    EXPECT_EQ(Filter().FilterRect(), shown);
    // The visible (100, 100, 120, 90) within the selection's cell (128, 0, 128, 128).
    const NRECT narrowed(128, 100, 92 + 128, 28 + 128);
    mask.Fill(TBpp8{0});
    mask.SetFlat(1, 0, TBpp8{255});
    EXPECT_EQ(Filter().FilterRect(), narrowed) << "a flat cell";
    mask.Fill(TBpp8{0});
    test::SelectRect(page, NRECT(150, 110, 10, 10));
    EXPECT_EQ(Filter().FilterRect(), narrowed) << "painted";
}

// A filter reading its neighbours 10 pixels away gets the visible part grown by that much (and
// the edge slack) on every side, cut to the selection's cells; a second restore at the same
// place copies back only the range it handed out, over the same tiles; a scrolled view starts
// afresh.
TEST_F(FilterPreviewTest, WorkRestoreCopiesBackOnlyTheRangeItHandedOut) {
    Build(Layer32bpp, 1.0);
    ASSERT_EQ(view.ShownClient(), NRECT(100, 100, 120, 90));
    Filter().ShownClientFilter();
    EXPECT_EQ(Filter().WorkRestore(10), NRECT(87, 87, 146, 116));
    CImageTile32& work = Filter().work32;
    EXPECT_EQ(work.PixelGet(87, 202).Word(), kWorkRed.Word());
    EXPECT_EQ(work.PixelGet(86, 150).Word(), 0u);
    const void* tile = work.Tile(1, 1);
    ASSERT_NE(tile, nullptr);
    const TBpp32 scribble = Bpp32(0xFF00FF00);
    work.PixelSet(150, 150, scribble);
    work.PixelSet(300, 150, scribble);
    Filter().WorkRestore(10);
    EXPECT_EQ(work.PixelGet(150, 150).Word(), kWorkRed.Word()) << "handed out: copied back";
    EXPECT_EQ(work.PixelGet(300, 150), scribble) << "not handed out: left";
    EXPECT_EQ(work.Tile(1, 1), tile);

    test::SelectRect(page, NRECT(150, 110, 10, 10));
    EXPECT_EQ(Filter().WorkRestore(10), NRECT(128, 87, 105, 41));

    view.SetViewAt(600.4, 600.4, 0, 0);
    Filter().ShownClientFilter();
    Filter().WorkRestore(10);
    EXPECT_EQ(work.PixelGet(650, 650).Word(), kWorkRed.Word());
    EXPECT_EQ(work.PixelGet(150, 150).Word(), 0u) << "the old place emptied";
}

TEST_F(FilterPreviewTest, AOneBitLayerPreviewsItsCoverageBelowFullSize) {
    Build(Layer1bpp, 0.5);
    Filter().WorkUpdate(32);
    EXPECT_GT(AllocatedTileCount(Filter().work8), 0u);
    EXPECT_EQ(Filter().work8.PixelGet(60, 60).v, 255);
    EXPECT_EQ(AllocatedTileCount(Filter().work1), 0u);
    Filter().WorkClear();

    view.Info().SetZoom(1.0);
    view.SetViewAt(100.4, 100.4, 0, 0);
    Filter().WorkUpdate(32);
    EXPECT_EQ(AllocatedTileCount(Filter().work8), 0u);
    EXPECT_GT(AllocatedTileCount(Filter().work1), 0u);
    EXPECT_EQ(Filter().work1.PixelGet(120, 120).v, 1);
}

} // namespace
} // namespace kiln
