/*
 * Checks the page object as a whole: how it is set up and resized, which layer is active, and how
 * it copies, imports and previews its content. Most tests start from the fixture's page and fill
 * it through Initialize, which also makes the first selection, or through BuildStack, which takes
 * a list of layers. Layers are found by index, which is their place in the stack, or by id, which
 * stays with them. The active index and the selected flags are separate state, and much of the
 * checking is about how calls move one with the other. The event lock at the end is shared by the
 * whole program and not part of a page.
 */
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/snap_data.h"

#include "core/engine/force_resolution.h"
#include "core/engine/manga_event_lock.h"
#include "engine/engine_fakes.h"
#include "engine/page_builder.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::BuildStack;
using test::EnglishPageTest;
using test::Ids;
using test::SelectedIndexes;
using PageTest = EnglishPageTest;

// A page is 10 by 10 before Initialize but has nothing in it, so the accessors for the active
// layer and selection must return null.
TEST_F(PageTest, NewPageHasNoLayerAndNoSelection) {
    EXPECT_EQ(page.LayerCount(), 0);
    EXPECT_EQ(page.selects.count(), 0);
    EXPECT_EQ(page.width, 10);
    EXPECT_EQ(page.height, 10);
    EXPECT_FALSE(page.busy);
    EXPECT_EQ(page.layerScroll, 0);
    EXPECT_EQ(page.ActiveLayer(), nullptr);
    EXPECT_EQ(page.ActiveSelect(), nullptr);
}

TEST_F(PageTest, InitializeGivesOneNamedLayerAndOneCurrentSelection) {
    ASSERT_TRUE(page.Initialize(640, 480, Layer8bpp));
    ASSERT_EQ(page.LayerCount(), 1);
    const CMangaLayer* layer = page.LayerAt(0);
    EXPECT_EQ(layer->type, Layer8bpp);
    EXPECT_EQ(layer->id, 0);
    EXPECT_EQ(layer->prop.name, L"Layer1");
    EXPECT_EQ(layer->page, &page);
    EXPECT_EQ(layer->Width(), 640);
    EXPECT_EQ(layer->Height(), 480);
    EXPECT_EQ(page.ActiveIndex(), 0);
    EXPECT_EQ(SelectedIndexes(page), std::vector<int>{0});

    ASSERT_EQ(page.selects.count(), 1);
    const CMangaSelect* select = page.ActiveSelect();
    ASSERT_EQ(select, page.SelectAt(0));
    EXPECT_EQ(select->m_engine, &page);
    EXPECT_EQ(select->m_image.Width(), 640);
    EXPECT_EQ(select->m_image.Height(), 480);
    // Each level halves the one before: 640 / 2 = 320. Level 7 divides by 128, and 480 / 128 =
    // 3.75 is rounded up to 4.
    EXPECT_EQ(select->m_mipmap.m_level[1]->Width(), 320);
    EXPECT_EQ(select->m_mipmap.m_level[7]->Height(), 4);
    // The thumbnail keeps the shape of the page: at width 50 the height is 50 * 480 / 640 = 37.5,
    // cut to 37.
    EXPECT_EQ(select->m_thumb.width, 50);
    EXPECT_EQ(select->m_thumb.height, 37);

    // In Japanese the same page names its layer with the Japanese text.
    SetSLocale(kLanguageJapanese);
    // The name is made during Initialize, so the language has to be set before it.
    page.Initialize(64, 64, Layer32bpp);
    EXPECT_EQ(page.LayerAt(0)->prop.name, L"レイヤー1");
}

TEST_F(PageTest, SizesOutsideTheLimitsAreClampedForPageSelectionAndLayer) {
    page.OnResize(40000, 0);
    EXPECT_EQ(page.width, 32760);
    EXPECT_EQ(page.height, 1);

    // The limits are 1 and 32760 on both sides. Page, selection, layer and cache must get the same
    // clamped size, or their coordinates would not match.
    page.Initialize(40000, 0, Layer32bpp);
    EXPECT_EQ(page.width, 32760);
    EXPECT_EQ(page.height, 1);
    EXPECT_EQ(page.ActiveSelect()->m_image.Width(), 32760);
    EXPECT_EQ(page.ActiveSelect()->m_image.Height(), 1);
    EXPECT_EQ(page.LayerAt(0)->Width(), 32760);
    EXPECT_EQ(page.LayerAt(0)->Height(), 1);
    EXPECT_EQ(page.pickCache.Width(), 32760);

    for (const auto& [w, h, cw, ch] :
         {std::tuple{0, -5, 1, 1}, {40000, 32760, 32760, 32760}, {7, 32761, 7, 32760}}) {
        // ForceResolution changes its arguments in place, and the loop's bindings are const, so it
        // gets copies.
        int x = w, y = h;
        ForceResolution(x, y);
        EXPECT_EQ(x, cw) << w;
        EXPECT_EQ(y, ch) << h;
    }
}

TEST_F(PageTest, OnResizeSizesTheCachesAndPreviewButNotTheLayers) {
    page.Initialize(300, 200, Layer32bpp);
    // Plants a row and a pixel of the old size, to show below that resizing drops both.
    page.rowCache[5].reset(new TBpp32[300]);
    page.pickCache.PixelSet(10, 10, Bpp32(0xFF112233));
    page.OnResize(1000, 403);
    EXPECT_EQ(page.pickCache.Width(), 1000);
    EXPECT_EQ(page.pickCache.PixelGet(10, 10).Word(), 0u);
    EXPECT_EQ(page.rowCount, 403);
    ASSERT_EQ(page.rowCache.size(), 403u);
    // The old row has room for 300 pixels and would be too short for a page 1000 wide.
    EXPECT_EQ(page.rowCache[5], nullptr);
    EXPECT_NE(page.spareRow, nullptr);
    EXPECT_EQ(page.copy32.Width(), 1000);
    EXPECT_EQ(page.copySelect.Height(), 403);
    EXPECT_EQ(page.density.density8.Width(), 1000);
    // The preview is a quarter of the page with the fraction cut: 1000 / 4 = 250 and 403 / 4 =
    // 100.75, so 100.
    EXPECT_EQ(page.previewPage.width, 250);
    EXPECT_EQ(page.previewPage.height, 100);
    EXPECT_EQ(page.LayerAt(0)->Width(), 300);
    EXPECT_EQ(page.ActiveSelect()->m_image.Width(), 300);

    page.rowCache[7].reset(new TBpp32[1000]);
    page.ClearCache();
    // ClearCache frees the rows but keeps one slot for each, so the row index stays valid.
    EXPECT_EQ(page.rowCache[7], nullptr);
    EXPECT_EQ(page.rowCache.size(), 403u);
}

TEST_F(PageTest, LayerIdsCountFromZero) {
    // An empty page gives the same answers as one whose single layer has id 0. The 0 of a first
    // layer therefore does not come from NextLayerID.
    EXPECT_EQ(page.NextLayerID(), 1);
    EXPECT_EQ(page.MaxLayerID(), 0);
    BuildStack(page, {{Layer32bpp, 0}, {Layer8bpp, 3}, {Layer1bpp, 7}});
    EXPECT_EQ(page.NextLayerID(), 8);
    EXPECT_EQ(page.MaxLayerID(), 7);
    EXPECT_EQ(page.FindLayerIndexByID(3), 1);
    EXPECT_EQ(page.FindLayerByID(7), page.LayerAt(2));
    EXPECT_EQ(page.FindLayerByID(4), nullptr);
    // Layers at the top level have -1 as their parent, so looking that value up must find nothing.
    EXPECT_EQ(page.FindLayerIndexByID(-1), -1);
}

TEST_F(PageTest, SetActiveClampsAndSelectsOnlyTheTarget) {
    BuildStack(page, {{Layer32bpp, 0}, {Layer32bpp, 1}, {Layer32bpp, 2}});
    for (const auto& [target, active] : {std::pair{-5, 0}, {99, 2}, {1, 1}}) {
        // Sets a flag in advance, so that the check below notices if SetActive fails to clear it.
        page.layers.set_selected(0, true);
        page.SetActive(target);
        EXPECT_EQ(page.ActiveIndex(), active) << target;
        EXPECT_EQ(SelectedIndexes(page), std::vector<int>{active}) << target;
    }

    // A target inside the multiple selection keeps every flag.
    page.layers.set_selected(0, true);
    page.layers.set_selected(2, true);
    // SetActiveTo differs from SetActive here: index 0 is already flagged, so the flags on 1 and 2
    // survive.
    page.SetActiveTo(0);
    EXPECT_EQ(page.ActiveIndex(), 0);
    EXPECT_EQ(SelectedIndexes(page), (std::vector<int>{0, 1, 2}));
    page.layers.set_selected(1, false);
    // Index 1 is no longer flagged, so the same call now drops the others and selects just this
    // one.
    page.SetActiveTo(1);
    EXPECT_EQ(SelectedIndexes(page), std::vector<int>{1});

    page.SetActiveByID(2);
    EXPECT_EQ(page.ActiveIndex(), 2);
    // An id that no layer has leaves the active layer as it was.
    page.SetActiveByID(42);
    EXPECT_EQ(page.ActiveIndex(), 2);

    CMangaEngine empty(nullptr, nullptr);
    empty.Initialize(20, 20);
    // Without a layer type Initialize makes no layer. Clamping has no valid index to offer, and
    // the result is -1.
    empty.SetActive(3);
    EXPECT_EQ(empty.ActiveIndex(), -1);
}

TEST_F(PageTest, SelectionsStopAtSixteen) {
    page.Initialize(100, 100);
    int index = -1;
    // Initialize already made the first selection, so fifteen more reach the limit and the last
    // index is 15.
    for (int i = 1; i < 16; ++i) {
        CMangaSelect* select = page.AddSelect8(&index);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->m_engine, &page);
        EXPECT_EQ(page.ActiveSelect(), select);
    }
    EXPECT_EQ(index, 15);
    EXPECT_EQ(page.AddSelect8(&index), nullptr);
    EXPECT_EQ(page.selects.count(), 16);
}

TEST_F(PageTest, CopyTakesLayersSelectionsAndTheActiveLayerOnly) {
    CMangaEngine src(nullptr, nullptr);
    src.Initialize(300, 260, Layer32bpp);
    int index = 0;
    src.AddLayer8(&index, false, 0);
    src.AddLayer1(&index, false);
    src.LayerAt(0)->img32.PixelSet(5, 6, Bpp32(0xFF0000FF));
    src.LayerAt(1)->img8.PixelSet(200, 130, Bpp8(77));
    src.SetActive(1);
    // The source has two flagged layers, 1 and 2. The copy keeps the active one alone.
    src.layers.set_selected(2, true);
    src.ActiveSelect()->m_image.PixelSet(40, 41, Bpp8(255));
    src.ActiveSelect()->m_type = SelectShape;
    src.AddSelect8(&index);
    src.title = L"Cover";
    src.snaps.push_back(CSnapData{});

    page.Initialize(10, 10, Layer1bpp);
    page.Copy(src);
    EXPECT_EQ(page.width, 300);
    EXPECT_EQ(page.height, 260);
    EXPECT_EQ(page.title, L"Cover");
    ASSERT_EQ(page.LayerCount(), 3);
    EXPECT_EQ(page.ActiveIndex(), 1);
    EXPECT_EQ(SelectedIndexes(page), std::vector<int>{1});
    EXPECT_EQ(page.LayerAt(0)->img32.PixelGet(5, 6).Word(), 0xFF0000FFu);
    EXPECT_EQ(page.LayerAt(1)->img8.PixelGet(200, 130).v, 77);
    EXPECT_EQ(page.LayerAt(2)->type, Layer1bpp);
    EXPECT_EQ(Ids(page), Ids(src));
    for (int i = 0; i < 3; ++i) {
        // The copied layers must point to their new page; a pointer to src would tie them to
        // another object's size and lifetime.
        EXPECT_EQ(page.LayerAt(i)->page, &page);
        EXPECT_NE(page.LayerAt(i), src.LayerAt(i));
    }
    ASSERT_EQ(page.selects.count(), 2);
    EXPECT_EQ(page.SelectAt(0)->m_image.PixelGet(40, 41).v, 255);
    EXPECT_EQ(page.SelectAt(0)->m_type, SelectShape);
    EXPECT_EQ(page.SelectAt(0)->m_engine, &page);
    // Snap data stays with the source, unlike the title.
    EXPECT_TRUE(page.snaps.empty());

    // Later edits of the source leave the copy alone.
    src.LayerAt(0)->img32.PixelSet(5, 6, Bpp32(0));
    EXPECT_EQ(page.LayerAt(0)->img32.PixelGet(5, 6).Word(), 0xFF0000FFu);

    // The properties alone: empty layers and selections in the same numbers.
    CMangaEngine shell(nullptr, nullptr);
    shell.CopyProp(src);
    ASSERT_EQ(shell.LayerCount(), 3);
    EXPECT_EQ(shell.LayerAt(0)->img32.PixelGet(5, 6).Word(), 0u);
    // Copy kept active index 1, but CopyProp leaves the last layer active, here index 2.
    EXPECT_EQ(shell.ActiveIndex(), 2);
    EXPECT_EQ(SelectedIndexes(shell), std::vector<int>{2});
    EXPECT_EQ(shell.selects.count(), 2);
    EXPECT_EQ(shell.ActiveSelect(), shell.SelectAt(1));
}

TEST_F(PageTest, SetImageMakesAPageOfTheImage) {
    CImageTile8 tiles;
    tiles.Resize(100, 50);
    tiles.PixelSet(99, 49, Bpp8(200));
    ASSERT_TRUE(page.SetImage(&tiles));
    EXPECT_EQ(page.width, 100);
    EXPECT_EQ(page.height, 50);
    ASSERT_EQ(page.LayerCount(), 1);
    EXPECT_EQ(page.LayerAt(0)->type, Layer8bpp);
    EXPECT_EQ(page.LayerAt(0)->img8.PixelGet(99, 49).v, 200);
    EXPECT_EQ(page.ActiveIndex(), 0);

    CImage32 plain(70, 30);
    plain.Fill(Bpp32(0x80102030));
    ASSERT_TRUE(page.SetImage(&plain));
    EXPECT_EQ(page.width, 70);
    EXPECT_EQ(page.LayerAt(0)->type, Layer32bpp);
    EXPECT_EQ(page.LayerAt(0)->img32.PixelGet(69, 29).Word(), 0x80102030u);
    // Column 70 is the first one past the image. It must read as blank, although tiles are wider
    // than that.
    EXPECT_EQ(page.LayerAt(0)->img32.PixelGet(70, 29).Word(), 0u);

    CImage1 bits(20, 20);
    bits.Fill(Bpp1(0));
    bits.PixelSet(3, 4, Bpp1(1));
    ASSERT_TRUE(page.SetImage(&bits));
    EXPECT_EQ(page.LayerAt(0)->type, Layer1bpp);
    EXPECT_EQ(page.LayerAt(0)->img1.PixelGet(3, 4).v, 1);
    EXPECT_EQ(page.LayerAt(0)->img1.PixelGet(4, 4).v, 0);

    // The cast picks an overload, which a bare nullptr could not do. The failed call must leave
    // the 20 by 20 page from before.
    EXPECT_FALSE(page.SetImage(static_cast<CImage8*>(nullptr)));
    EXPECT_EQ(page.width, 20);
}

TEST_F(PageTest, EditFlagsAndMemory) {
    page.Initialize(512, 512, Layer32bpp);
    const uint64_t empty = page.Size();
    page.Edit();
    EXPECT_TRUE(page.edited);
    EXPECT_TRUE(page.LayerAt(0)->IsEdited());
    page.ClearEdited();
    // ClearEdited resets the layers' flags, not the page's own.
    EXPECT_TRUE(page.edited);
    EXPECT_FALSE(page.LayerAt(0)->IsEdited());

    // One painted tile of the layer and one of the selection, with nothing in their levels.
    page.LayerAt(0)->img32.PixelSet(1, 1, Bpp32(0xFF000000));
    page.ActiveSelect()->m_image.PixelSet(300, 300, Bpp8(9));
    page.pickCache.PixelSet(0, 0, Bpp32(1));
    // A tile is 128 by 128 pixels: 65536 bytes at 32bpp and 16384 at 8bpp. The second 65536 is the
    // tile of pickCache, so caches count too.
    EXPECT_EQ(page.Size() - empty, 65536u + 16384u + 65536u);
}

TEST_F(PageTest, PreviewScaleIsTheCoarsestThatKeepsTheWidth) {
    BuildStack(page, {{LayerVector, 0}, {Layer32bpp, 1}}, 2000, 1000);
    page.ResizePreview(100, 80);
    EXPECT_EQ(page.previewImage.width, 100);
    EXPECT_EQ(page.previewImage.height, 80);
    // 2000 / 16 = 125 still covers the width of 100, while 2000 / 32 = 62.5 would not. The height
    // plays no part: 62 is less than the 80 asked for.
    EXPECT_EQ(page.previewScale, 1.0 / 16);
    EXPECT_EQ(page.previewPage.width, 125);
    EXPECT_EQ(page.previewPage.height, 62);
    EXPECT_EQ(page.LayerAt(0)->navi.width, 125);
    // Of the two kinds here, the vector layer gets a navi image of the preview's size, and the
    // raster layer's stays at one pixel.
    EXPECT_EQ(page.LayerAt(1)->navi.width, 1);
    page.ResizePreview(3000, 80);
    // The page is narrower than the preview area, and the scale stops at 1 and does not enlarge.
    EXPECT_EQ(page.previewScale, 1.0);
    EXPECT_EQ(page.previewPage.width, 2000);
}

TEST_F(PageTest, AccessIsRangeChecked) {
    BuildStack(page, {{Layer32bpp, 0}, {LayerVector, 1}});
    CMangaVector* object = page.AddVector(page.LayerAt(1), 0);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->m_parent, &page);
    EXPECT_EQ(page.AddVector(page.LayerAt(0), 0), nullptr);
    EXPECT_EQ(page.AddVector(nullptr, 0), nullptr);
    EXPECT_EQ(page.VectorAt(1, 0), object);
    EXPECT_EQ(page.VectorAt(1, 1), nullptr);
    EXPECT_EQ(page.VectorAt(5, 0), nullptr);
    EXPECT_EQ(page.VectorAt(-1, 0), nullptr);
    EXPECT_EQ(page.LayerAt(2), nullptr);
    EXPECT_EQ(page.SelectAt(1), nullptr);
    page.SetActive(1);
    EXPECT_EQ(page.ActiveVectors(), &page.LayerAt(1)->vectors);
    page.SetActive(0);
    EXPECT_EQ(page.ActiveVectors(), nullptr);

    CMangaLayer* stored = new CMangaLayer();
    // SetLayer swaps the pointer and hands the previous layer back, which the caller then owns.
    CMangaLayer* old = page.SetLayer(1, stored);
    EXPECT_EQ(page.LayerAt(1), stored);
    EXPECT_EQ(SelectedIndexes(page), std::vector<int>{0});
    // A refused call returns null and does not take the layer, so old is still ours and can be put
    // back below.
    EXPECT_EQ(page.SetLayer(2, old), nullptr);
    EXPECT_EQ(page.SetLayer(0, nullptr), nullptr);
    // Puts the first layer back and deletes stored, which the swap returns.
    delete page.SetLayer(1, old);
}

TEST_F(PageTest, WholePageHelpers) {
    // Must stand before NewHalftoneCells: the static_cast below is valid only if the cells made
    // there are of the fake type.
    test::HalftoneCellsInstalled cells;
    BuildStack(page, {{Layer8bpp, 0}, {Layer32bpp, 1}});
    CMangaLayer* toned = page.LayerAt(0);
    toned->halftone = NewHalftoneCells();
    toned->SetHalftone(HalftoneCircle, 85, true);
    page.SetDpi(350);
    // SetDpi is followed by this call, after which the layer's halftone cells hold the new value.
    page.AfterDpiChanged();
    EXPECT_EQ(static_cast<test::FakeHalftoneCells*>(toned->halftone.get())->dpi, 350);

    CMangaLayer* painted = page.LayerAt(1);
    painted->img32.PixelSet(0, 0, Bpp32(0xFFFFFFFF));
    // Fills the mipmap levels from the image, so there is something to free.
    painted->OnUpdate();
    ASSERT_NE(painted->mip32.m_level[1]->PixelGet(0, 0).Word(), 0u);
    page.FreeLayerMipmap();
    EXPECT_EQ(painted->mip32.m_level[1]->PixelGet(0, 0).Word(), 0u);
    // The levels are built again from the layer's image, which FreeLayerMipmap left in place.
    page.RevertLayerMipmap();
    EXPECT_NE(painted->mip32.m_level[1]->PixelGet(0, 0).Word(), 0u);
}

TEST(PageEventLockTest, OneFlagForTheProgram) {
    EXPECT_FALSE(EventLocked());
    SetEventLocked(true);
    EXPECT_TRUE(EventLocked());
    // The flag outlives the test, so it has to end as false.
    SetEventLocked(false);
    EXPECT_FALSE(EventLocked());
}

} // namespace
} // namespace kiln
