/*
 * Checks that snapshots of a single layer and of a page bring back what was there when they were
 * taken. A test typically builds a small page, takes a snapshot with one of the Inflate calls,
 * changes the live page, then calls the matching Deflate and reads the page again. Deflate works
 * from what an earlier Inflate stored in the same packed object and writes into the layer or page
 * passed to it. The page tests share a fixture of five layers that can be told apart by their ids.
 */
#include "core/engine/manga_engine_packed.h"
#include "core/engine/manga_layer_packed.h"
#include "core/engine/manga_select.h"
#include "core/image/opaque_colours.h"

#include "tests/engine/page_builder.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::BuildStack;
using test::Ids;

TEST(LayerPackedTest, AnEmptyLayerPacksToTheCountZeroAndComesBackEmptyAtItsSize) {
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(300, 200, Layer32bpp);
    CMangaLayer* layer = page.LayerAt(0);
    CMangaLayerPacked packed;
    ASSERT_TRUE(packed.Inflate(layer, &page));
    ASSERT_NE(packed.m_packed32, nullptr);
    // An empty layer still gets a buffer: four bytes for the count and no tile data after it.
    EXPECT_EQ(packed.m_packed32->Length(), 4);
    EXPECT_EQ(packed.m_packed32->Data()[0], 0);

    // The live layer is made larger and gets a pixel outside the old 300 x 200 area, so the
    // restore has to bring back the size as well as the emptiness.
    layer->Initialize(1000, 1000);
    layer->img32.PixelSet(900, 900, kRed);
    ASSERT_TRUE(packed.Deflate(layer, &page));
    EXPECT_EQ(layer->Width(), 300);
    EXPECT_EQ(layer->Height(), 200);
    EXPECT_TRUE(layer->img32.AllocatedRect().IsNull());
}

TEST(LayerPackedTest, ALayerWhoseTypeChangedGetsItsTypeAndPixelsBack) {
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(256, 256, Layer8bpp);
    CMangaLayer* layer = page.LayerAt(0);
    layer->prop.name = L"ink";
    // The two pixels lie in different 128-pixel tiles, (1, 0) and (0, 1), so a restore that mixed
    // up tile positions would fail.
    layer->img8.PixelSet(130, 5, TBpp8{200});
    layer->img8.PixelSet(3, 250, TBpp8{17});
    CMangaLayerPacked packed;
    ASSERT_TRUE(packed.Inflate(layer, &page));

    // Converted to colour and renamed.
    layer->type = Layer32bpp;
    layer->img8.Clear();
    layer->img32.PixelSet(10, 10, kRed);
    layer->prop.name = L"colour";
    ASSERT_TRUE(packed.Deflate(layer, &page));
    EXPECT_EQ(layer->type, Layer8bpp);
    EXPECT_EQ(layer->prop.name, L"ink");
    EXPECT_EQ(layer->img8.PixelGet(130, 5).v, 200);
    EXPECT_EQ(layer->img8.PixelGet(3, 250).v, 17);
    EXPECT_EQ(layer->img8.PixelGet(10, 10).v, 0);
    EXPECT_TRUE(layer->img32.AllocatedRect().IsNull());
    // Restoring does not use the snapshot up.
    layer->img8.Clear();
    ASSERT_TRUE(packed.Deflate(layer, &page));
    EXPECT_EQ(layer->img8.PixelGet(130, 5).v, 200);
}

TEST(LayerPackedTest, VectorObjectsComeBackAndAreCountedWithTheirPictures) {
    CMangaEngine page(nullptr, nullptr);
    BuildStack(page, {{LayerVector, 1}});
    CMangaLayer* layer = page.LayerAt(0);
    CImageTile32 picture;
    ASSERT_TRUE(picture.Resize(256, 256));
    picture.PixelSet(1, 1, kRed);
    page.AddVector(layer, 0)->SetImg32(picture, VectorImage);
    CMangaLayerPacked packed;
    ASSERT_TRUE(packed.Inflate(layer, &page));
    // The next check keeps this one from passing with zero on both sides.
    EXPECT_GE(packed.Size(), layer->vectors[0]->Size());
    EXPECT_GT(layer->vectors[0]->Size(), 0u);

    // With the only object gone, Deflate has to create it again instead of writing into an
    // existing one.
    layer->vectors.erase(0);
    ASSERT_TRUE(packed.Deflate(layer, &page));
    ASSERT_EQ(layer->vectors.count(), 1);
    EXPECT_EQ(layer->vectors[0]->m_image32.PixelGet(1, 1), kRed);
}

TEST(LayerPackedTest, MaterialsAddedAfterTheSnapshotGoAndRemovedOnesReturn) {
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(256, 256, Layer32bpp);
    CMangaLayer* layer = page.LayerAt(0);
    CMangaLayerOverlayProp frame;
    frame.x1 = 40.0;
    layer->materials.AddFrame(frame, true, true);
    CMangaLayerPacked packed;
    ASSERT_TRUE(packed.Inflate(layer, &page));

    layer->materials.Clear();
    ASSERT_TRUE(packed.Deflate(layer, &page));
    ASSERT_EQ(layer->materials.materials.count(), 1);
    EXPECT_EQ(layer->materials.materials[0]->kind, MaterialFrameRect);
    EXPECT_EQ(layer->materials.materials[0]->x1, 40.0);

    // The opposite case: a snapshot taken without materials must remove a frame added later, not
    // leave it alone.
    CMangaLayerPacked none;
    layer->materials.Clear();
    ASSERT_TRUE(none.Inflate(layer, &page));
    layer->materials.AddFrame(frame, true, true);
    ASSERT_TRUE(none.Deflate(layer, &page));
    EXPECT_FALSE(layer->materials.Exists());
}

// Index i holds id i + 1, and the 8-bit layer at index 1 is active. Since each red pixel's
// position depends on its layer's index, a picture restored into the wrong layer is noticed.
class PagePackedTest : public test::EnglishPageTest {
protected:
    void SetUp() override {
        // The override replaces the base SetUp, so it has to be called by hand.
        test::EnglishPageTest::SetUp();
        BuildStack(page, {{Layer32bpp, 1}, {Layer8bpp, 2}, {Layer1bpp, 3}, {Layer32bpp, 4}, {Layer32bpp, 5}});
        // The 32-bit layers carry a red pixel on the diagonal at their index.
        for (int i : {0, 3, 4}) page.LayerAt(i)->img32.PixelSet(i, i, kRed);
        page.SetActive(1);
    }
};

TEST_F(PagePackedTest, AWholePageRestoreGivesBackTheStackAndTheActiveSelection) {
    int second = -1;
    CMangaSelect* select = page.AddSelect8(&second);
    ASSERT_NE(select, nullptr);
    select->m_image.Resize(page.width, page.height);
    select->m_image.PixelSet(200, 40, TBpp8{255});
    select->m_type = SelectRect;
    page.SelectAt(0)->m_image.PixelSet(5, 5, TBpp8{255});
    CMangaEnginePacked packed;
    ASSERT_TRUE(packed.Inflate(&page));

    // Two layers added and one removed leave six, with another one active, so the count, the order
    // and the active index all have to be put back.
    int index = 0;
    page.AddLayer32(&index, false, false);
    page.AddLayer32(&index, false, false);
    page.RemoveLayer(0);
    page.SetActive(4);
    select->m_image.Clear();
    select->m_type = SelectNone;
    ASSERT_TRUE(packed.Deflate(&page));

    EXPECT_EQ(Ids(page), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(page.ActiveIndex(), 1);
    for (int i : {0, 3, 4}) EXPECT_EQ(page.LayerAt(i)->img32.PixelGet(i, i), kRed);
    EXPECT_EQ(page.LayerAt(1)->type, Layer8bpp);
    ASSERT_EQ(page.selects.count(), 2);
    EXPECT_EQ(page.ActiveSelect(), page.SelectAt(1));
    EXPECT_EQ(page.SelectAt(1)->m_type, SelectRect);
    EXPECT_EQ(page.SelectAt(1)->m_image.PixelGet(200, 40).v, 255);
    EXPECT_FALSE(page.SelectAt(1)->m_ants.data.empty());
    // Only the active selection is kept; the others come back empty at the page size.
    EXPECT_TRUE(page.SelectAt(0)->m_image.AllocatedRect().IsNull());
    EXPECT_EQ(page.SelectAt(0)->m_image.Width(), page.width);
    EXPECT_EQ(page.SelectAt(0)->m_type, SelectNone);
}

TEST_F(PagePackedTest, ARangeOfOneLayerIsWrittenBackIntoThatLayerAndCounted) {
    CMangaEnginePacked packed;
    // First and last index are both included, so 3 to 3 is one layer.
    ASSERT_TRUE(packed.InflateRange(&page, 3, 3));
    EXPECT_EQ(packed.LayerCount(), 1);
    EXPECT_FALSE(packed.WholePage());
    // Range and index snapshots count their layers, so the undo cap sees them.
    EXPECT_GE(packed.Size(), packed.m_layers[0]->Size());
    EXPECT_GT(packed.m_layers[0]->Size(), 0u);

    // Both layers lose their pixels but only index 3 is in the snapshot. Layer 4 staying empty
    // shows that DeflateRange writes no further than the layers it holds.
    page.LayerAt(3)->img32.Clear();
    page.LayerAt(4)->img32.Clear();
    ASSERT_TRUE(packed.DeflateRange(&page, 3));
    EXPECT_EQ(page.LayerAt(3)->img32.PixelGet(3, 3), kRed);
    EXPECT_EQ(page.LayerAt(4)->img32.PixelGet(4, 4).a, 0);
}

TEST_F(PagePackedTest, IndexEntriesOutsideTheStackStayEmpty) {
    CMangaEnginePacked packed;
    // Index 9 is outside the five layers. Its entry takes nothing but keeps its place, so entries
    // still line up with the index list passed later.
    ASSERT_TRUE(packed.InflateIndexed(&page, {4, 9, 0}));
    ASSERT_EQ(packed.LayerCount(), 3);
    EXPECT_FALSE(packed.m_layers[1]->Taken());
    EXPECT_TRUE(packed.FitsIndexed(page, {4, 9, 0}));
    // Indexes 0 to 3 remain, so the taken entry aimed at 4 no longer fits. The 9 does no harm,
    // because an empty entry needs no layer.
    page.RemoveLayer(4);
    EXPECT_FALSE(packed.FitsIndexed(page, {4, 9, 0}));
    EXPECT_TRUE(packed.FitsIndexed(page, {3, 9, 0}));
    page.LayerAt(0)->img32.Clear();
    // Entries are matched by their place in the list: the first, taken from index 4, now goes into
    // index 3.
    ASSERT_TRUE(packed.DeflateIndexed(&page, {3, 9, 0}));
    EXPECT_EQ(page.LayerAt(0)->img32.PixelGet(0, 0), kRed);
    // Index 3 had id 4 after the removal, so id 5 shows that the restore brings the layer's
    // identity along.
    EXPECT_EQ(page.LayerAt(3)->id, 5);
}

TEST_F(PagePackedTest, ASnapshotPageHoldsNoPageSizedBuffers) {
    page.OnResize(4961, 7016);
    CMangaEnginePacked packed;
    ASSERT_TRUE(packed.InflateRange(&page, 0, 0));
    // One 32-bit picture of this page would take 4961 * 7016 * 4 bytes, about 139 million, so a
    // full-size buffer cannot slip under the limit.
    EXPECT_LT(packed.m_page->Size(), 4096u);
    ASSERT_TRUE(packed.Inflate(&page));
    EXPECT_LT(packed.m_page->Size(), 4096u);
}

} // namespace
} // namespace kiln
