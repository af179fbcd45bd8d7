/*
 * Checks the images that vector layers keep for display: which part of the page they hold, at what
 * scale, and when a refresh replaces them or leaves them alone. A test puts objects on a page,
 * sizes the intermediate image by hand and then calls UpdateCanvas or UpdateVectorCache. The
 * refresh leaves the page position of the images' corner in the view's placement, so page
 * coordinates become image pixels by subtracting that corner and, at half size, dividing by 2.
 */
#include "core/engine/manga_layer.h"
#include "core/view/vector_display_cache.h"

#include "core/view/manga_view.h"
#include "engine/engine_fakes.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace kiln {
namespace {

// Opaque black, the colour the rectangles come out in, as no test here gives them another.
constexpr uint32_t kInk = 0xFF000000;

// A page of vector layers seen through a window as large as the intermediate image a
// whole-window repaint would have made.
struct VectorCacheFixture : test::ViewFixture {
    VectorCacheFixture() : ViewFixture(1000, 800, 200, 100) {}

    CMangaLayer* AddVectorLayer() {
        int index = 0;
        CMangaLayer* layer = page.AddLayerVector(&index, false);
        layer->Initialize(page.width, page.height);
        return layer;
    }
    CMangaVector* AddRect(CMangaLayer* layer, double x, double y, double w, double h) {
        CMangaVector* object = page.AddVector(layer, -1);
        object->SetRect(x, y, w, h);
        return object;
    }
};

TEST(VectorDisplayCacheTest, HoldsTheShownAreaAtTheCompositingScale) {
    VectorCacheFixture f;
    CMangaLayer* layer = f.AddVectorLayer();
    f.AddRect(layer, 460, 380, 10, 10);

    // Zoom 2 composites 1:1: the image holds the shown area pixel for pixel.
    f.view.Info().SetZoom(2.0);
    f.view.TmpImage().Resize(200, 100);
    UpdateCanvas(f.view, -1);
    EXPECT_EQ(f.view.Placement().cz, 2.0);
    EXPECT_EQ(f.view.Placement().vectorCacheX, 450);
    EXPECT_EQ(f.view.Placement().vectorCacheY, 375);
    // At zoom 2 the 200 x 100 window shows 100 x 50 page pixels, and the image is two pixels
    // larger each way. Counted from the corner (450, 375), the rectangle at (460, 380) starts at
    // (10, 5) and, being 10 wide, ends before column 20.
    ASSERT_EQ(layer->vectorCache.width, 102);
    ASSERT_EQ(layer->vectorCache.height, 52);
    EXPECT_EQ(layer->vectorCache.PixelGet(10, 5).Word(), kInk);
    EXPECT_EQ(layer->vectorCache.PixelGet(9, 5).a, 0);
    EXPECT_EQ(layer->vectorCache.PixelGet(20, 5).a, 0);

    // Zoom 0.3 composites at level 1: the area is aligned to 2 page pixels and held at half size.
    f.view.Info().SetZoom(0.3);
    f.view.Info().SetView(0.3, 0.3);
    f.view.TmpImage().Resize(340, 174);
    UpdateVectorCache(f.view, 0);
    EXPECT_EQ(f.view.Placement().cz, 0.5);
    EXPECT_EQ(f.view.Placement().vectorCacheX, 158);
    EXPECT_EQ(f.view.Placement().vectorCacheY, 224);
    // At half size the 340 x 174 intermediate image spans 680 x 348 page pixels; the held image
    // again has two pixels more each way.
    EXPECT_EQ(layer->vectorCache.width, 342);
    EXPECT_EQ(layer->vectorCache.height, 176);
    // The rectangle's corner falls on (302 / 2, 156 / 2) = (151, 78); one pixel further in avoids
    // testing its very edge.
    EXPECT_EQ(layer->vectorCache.PixelGet((460 - 158) / 2 + 1, (380 - 224) / 2 + 1).Word(), kInk);
}

TEST(VectorDisplayCacheTest, HiddenLayersKeepTheirImageAndHiddenObjectsLeaveNone) {
    VectorCacheFixture f;
    CMangaLayer* layer = f.AddVectorLayer();
    CMangaVector* object = f.AddRect(layer, 500, 400, 10, 10);
    f.view.TmpImage().Resize(200, 100);
    UpdateCanvas(f.view, 0);
    const int width = layer->vectorCache.width;
    ASSERT_GT(width, 1);
    // A marker entry: if it is gone after the next refresh, the object's own cache was emptied
    // even though its layer is hidden and keeps its image.
    object->m_cache.m_anchor.push_back({1, 1});

    layer->prop.visible = false;
    UpdateCanvas(f.view, 0);
    EXPECT_EQ(layer->vectorCache.width, width);
    EXPECT_TRUE(object->m_cache.m_anchor.empty());

    layer->prop.visible = true;
    object->m_prop.m_visible = false;
    UpdateCanvas(f.view, 0);
    // With no visible object the image shrinks to one transparent pixel instead of keeping the old
    // picture.
    EXPECT_EQ(layer->vectorCache.width, 1);
    EXPECT_EQ(layer->vectorCache.height, 1);
    EXPECT_EQ(layer->vectorCache.PixelGet(0, 0).Word(), 0u);

    // Indexes of no layer, and layers of other kinds, are left alone.
    int index = 0;
    CMangaLayer* raster = f.page.AddLayer32(&index, false, false);
    // A size that neither the 1 x 1 of an empty layer nor a refit to the window would leave, so a
    // wrong refresh shows.
    raster->vectorCache.Resize(3, 3);
    UpdateCanvas(f.view, index);
    UpdateCanvas(f.view, 7);
    EXPECT_EQ(raster->vectorCache.width, 3);
}

TEST(VectorDisplayCacheTest, ScrolledOutThePageLeavesTheClippedAreaAtLeastAPixel) {
    VectorCacheFixture f;
    CMangaLayer* layer = f.AddVectorLayer();
    f.AddRect(layer, 0, 0, 10, 10);
    f.view.TmpImage().Resize(200, 100);
    f.view.Info().SetView(5000, 0);
    UpdateCanvas(f.view, -1);
    EXPECT_GE(layer->vectorCache.width, 1);
    EXPECT_GE(layer->vectorCache.height, 1);
}

TEST(VectorDisplayCacheTest, ObjectsMovingWithALayerDragAreDrawnAtTheRoundedOffset) {
    VectorCacheFixture f;
    CMangaLayer* linked = f.AddVectorLayer();
    f.AddRect(linked, 500, 400, 4, 4);
    CMangaLayer* loose = f.AddVectorLayer();
    f.AddRect(loose, 510, 400, 4, 4);
    CMangaLayer* active = f.AddVectorLayer();
    f.AddRect(active, 520, 400, 4, 4);
    // The shared group ties linked to the active layer's drag; loose stays out of it.
    linked->group = active->group = 3;
    for (CMangaLayer* layer : {linked, loose}) {
        // With nothing selected, only the group can make an object follow the drag.
        layer->vectors.clear_selection();
        layer->SetMoving(2.6, -1.4);
    }
    f.page.SetActive(2);
    f.view.TmpImage().Resize(200, 100);
    UpdateCanvas(f.view, -1);
    const int x0 = f.view.Placement().vectorCacheX, y0 = f.view.Placement().vectorCacheY;
    // The offset (2.6, -1.4) rounds to (3, -1), so the 4 x 4 square covers x 503 to 506 and y 399
    // to 402. Pixel (502, 403) would be ink only if the square had stayed at (500, 400).
    EXPECT_EQ(linked->vectorCache.PixelGet(500 + 3 - x0, 400 - 1 - y0).Word(), kInk);
    EXPECT_EQ(linked->vectorCache.PixelGet(500 + 2 - x0, 400 + 3 - y0).a, 0);
    EXPECT_EQ(loose->vectorCache.PixelGet(510 - x0, 400 - y0).Word(), kInk);
    // Column 514 would be covered if this square had moved by 3 as well.
    EXPECT_EQ(loose->vectorCache.PixelGet(510 + 4 - x0, 400 - y0).a, 0);
    // A selected object moves with its own layer's drag.
    loose->vectors.set_selected(0, true);
    UpdateCanvas(f.view, 1);
    EXPECT_EQ(loose->vectorCache.PixelGet(510 + 3 - x0, 400 - 1 - y0).Word(), kInk);
}

// A scene whose render leaves one vanishing point at (10, 20) pixels of its box's image.
class PointScene : public test::FakeScene3D {
public:
    // Assigns the list instead of adding to it, so each render starts again from raw image pixels.
    void Rasterize(CImage32*, CImage32*, const NRECT&) override { points = {{10, 20}}; }
};

TEST(VectorDisplayCacheTest, SceneVanishingPointsComeBackInPagePixelsOncePerRender) {
    test::ViewFixture f(1000, 800, 1000, 800);
    int index = 0;
    CMangaLayer* layer = f.page.AddLayerVector(&index, false);
    CMangaVector* scene = f.page.AddVector(layer, -1);
    scene->Set3D(L"scene");
    scene->m_scene = std::make_unique<PointScene>();
    // A plain object beside the scene, which keeps the layer from being empty once the scene is
    // hidden.
    f.page.AddVector(layer, -1)->SetRect(0, 0, 5, 5);
    f.view.TmpImage().Resize(1000, 800);
    f.view.Info().SetZoom(0.5);
    for (int round = 0; round < 2; ++round) {
        UpdateCanvas(f.view, -1);
        ASSERT_EQ(scene->m_scene->VanishingPoints().size(), 1u);
        // 10 / 0.5 = 20 and 20 / 0.5 = 40. The second round must give the same: converting the old
        // result again would give 40 and 80.
        EXPECT_DOUBLE_EQ(scene->m_scene->VanishingPoints()[0].x, 20);
        EXPECT_DOUBLE_EQ(scene->m_scene->VanishingPoints()[0].y, 40);
    }
    // A hidden scene is not drawn, so its points stay where the last render put them.
    scene->m_prop.m_visible = false;
    // Refreshed twice because any conversion without a new render would double the points.
    UpdateCanvas(f.view, -1);
    UpdateCanvas(f.view, -1);
    EXPECT_DOUBLE_EQ(scene->m_scene->VanishingPoints()[0].x, 20);
    EXPECT_DOUBLE_EQ(scene->m_scene->VanishingPoints()[0].y, 40);
}

} // namespace
} // namespace kiln
