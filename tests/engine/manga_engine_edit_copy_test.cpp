#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "tests/engine/page_builder.h"
#include "tests/engine/raster_fixture.h"
#include "tests/image/tile_test_util.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::BuildStack;
using test::FillTiles;
using test::SamePixels;

template <class Tile> bool Empty(const Tile& tile) {
    return tile.AllocatedRect().IsNull();
}

struct EditCopyPage : ::testing::Test {
    // An 8-bit, a 32-bit, a 1-bit and a text layer on a 256 x 256 page; each raster layer
    // and the selection hold something.
    EditCopyPage() {
        BuildStack(page, {{Layer8bpp, 0}, {Layer32bpp, 1}, {Layer1bpp, 2}, {LayerText, 3}});
        FillTiles(page.LayerAt(0)->img8, TBpp8{200}, NRECT(10, 10, 50, 50));
        FillTiles(page.LayerAt(1)->img32, Bpp32(0xFF102030), NRECT(140, 20, 60, 30));
        FillTiles(page.LayerAt(2)->img1, TBpp1{1}, NRECT(0, 0, 256, 256));
        FillTiles(page.ActiveSelect()->m_image, TBpp8{255}, NRECT(5, 5, 100, 100));
        page.ActiveSelect()->OnUpdate();
    }
    CMangaEngine page{nullptr, nullptr};
};

TEST_F(EditCopyPage, SetActiveTakesFullCopiesOfTheLayerDepthAndTheSelectionOnly) {
    page.SetActive(0);
    EXPECT_TRUE(SamePixels(page.copy8, page.LayerAt(0)->img8));
    EXPECT_TRUE(Empty(page.copy32));
    EXPECT_TRUE(Empty(page.copy1));
    EXPECT_TRUE(SamePixels(page.copySelect, page.ActiveSelect()->m_image));

    page.SetActive(1);
    EXPECT_TRUE(SamePixels(page.copy32, page.LayerAt(1)->img32));
    EXPECT_TRUE(Empty(page.copy8));

    page.SetActive(2);
    EXPECT_TRUE(SamePixels(page.copy1, page.LayerAt(2)->img1));
    EXPECT_TRUE(Empty(page.copy32));

    // A text layer has no copy: every layer copy is emptied.
    page.SetActive(3);
    EXPECT_TRUE(page.UpdateCopy());
    EXPECT_TRUE(Empty(page.copy1));
    EXPECT_TRUE(Empty(page.copy8));
    EXPECT_TRUE(Empty(page.copy32));
}

TEST_F(EditCopyPage, RectangleRefreshCopiesTheTouchedTilesAndAWholeRectangleEverything) {
    page.SetActive(0);
    CImageTile8& store = page.LayerAt(0)->img8;
    FillTiles(store, TBpp8{7}, NRECT(0, 0, 256, 256));

    // One pixel short of the layer: the tiles the rectangle touches (the first column) follow,
    // the second column keeps the pre-edit pixels.
    page.UpdateCopy(0, 0, 100, 255);
    EXPECT_EQ(page.copy8.PixelGet(100, 200).v, 7);
    EXPECT_EQ(page.copy8.PixelGet(30, 30).v, 7);
    EXPECT_EQ(page.copy8.PixelGet(200, 200).v, 0);

    page.UpdateCopy(0, 0, 256, 256);
    EXPECT_TRUE(SamePixels(page.copy8, store));
}

TEST_F(EditCopyPage, CancelRestoresTheRectangleAndKeepsPaintingOutsideIt) {
    page.SetActive(1);
    CImageTile32& store = page.LayerAt(1)->img32;
    FillTiles(store, Bpp32(0xFFFF0000), NRECT(0, 0, 256, 256)); // the "stroke"
    const NRECT rect(130, 10, 80, 50);
    page.UnsyncCopy(&rect);
    EXPECT_EQ(store.PixelGet(150, 30).Word(), 0xFF102030u);  // restored
    EXPECT_EQ(store.PixelGet(135, 15).Word(), 0u);           // restored to empty
    EXPECT_EQ(store.PixelGet(100, 100).Word(), 0xFFFF0000u); // outside: kept
    // The layer's levels follow the restored pixels.
    EXPECT_EQ(page.LayerAt(1)->mip32.m_level[1]->PixelGet(85, 17).Word(), 0xFF102030u);

    page.UnsyncCopy();
    EXPECT_TRUE(SamePixels(store, page.copy32));
}

TEST_F(EditCopyPage, CancelOfTheSelectionRestoresMaskAndLevels) {
    page.SetActive(0);
    CMangaSelect& select = *page.ActiveSelect();
    FillTiles(select.m_image, TBpp8{0}, NRECT(0, 0, 256, 256));
    select.OnUpdate();
    ASSERT_EQ(select.m_mipmap.m_level[2]->PixelGet(10, 10).v, 0);

    const NRECT rect(0, 0, 128, 128);
    EXPECT_TRUE(page.UnsyncCopySelect(&rect));
    EXPECT_EQ(select.m_image.PixelGet(50, 50).v, 255);
    EXPECT_EQ(select.m_image.PixelGet(104, 104).v, 255);
    EXPECT_EQ(select.m_mipmap.m_level[2]->PixelGet(10, 10).v, 255);

    // A refresh of the selection's rectangle brings copySelect in step.
    FillTiles(select.m_image, TBpp8{90}, NRECT(200, 200, 10, 10));
    page.UpdateCopySelect(200, 200, 10, 10);
    EXPECT_EQ(page.copySelect.PixelGet(205, 205).v, 90);
}

TEST_F(EditCopyPage, RefreshAfterTheStoreChangedSizeTakesAFullCopySoCancelIsNotStale) {
    page.SetActive(1);
    CMangaLayer& layer = *page.LayerAt(1);
    layer.Move(-150, 0); // the picture passes the left edge: the store grows
    ASSERT_NE(layer.img32.Width(), page.copy32.Width());
    page.UpdateCopy(0, 0, 64, 64);
    EXPECT_TRUE(SamePixels(page.copy32, layer.img32));

    // Cancelling a stroke now puts back the moved picture, not the one before the move.
    const NRECT all(0, 0, layer.img32.Width(), layer.img32.Height());
    FillTiles(layer.img32, Bpp32(0xFF00FF00), all);
    page.UnsyncCopy(&all);
    EXPECT_TRUE(SamePixels(layer.img32, page.copy32));
}

TEST_F(EditCopyPage, LayerResizeSizesTheLevelsToTheStoreAndTheWorkBuffersToThePage) {
    CMangaLayer& layer = *page.LayerAt(0);
    layer.img8.Resize(300, 100);
    page.OnLayerResize(&layer);
    EXPECT_EQ(layer.mip8.m_level[1]->Width(), 150);
    EXPECT_EQ(layer.mip8.m_level[3]->Height(), 12);
    EXPECT_EQ(layer.mip8.m_level[7]->Width(), 2);
    EXPECT_EQ(page.density.density8.Width(), 256);
    EXPECT_TRUE(page.ResizeWorkBuffer());
}

} // namespace
} // namespace kiln
