/*
 * Checks how a layer under transformation is previewed: where GetFreeVertex and GetMeshVertex put
 * the corners, which pixels MapTransform writes into a clear image, and how Composite lays them
 * over the layers below. The fixture cases share a one-layer page made by Build; those that look
 * at pixels paint it, start a transform on the view's floating part and read Preview at full size.
 * The composite case works at half size with two layers and puts the expected picture together
 * from its separate steps.
 */
#include "core/engine/manga_layer.h"
#include "core/geometry/free_transform.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_draw.h"
#include "core/view/manga_view_floating.h"
#include "engine/page_builder.h"
#include "view/page_paint.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

const TBpp32 kPreviewRed = Bpp32(0xFFFF0000);
const TBpp32 kPreviewBlue = Bpp32(0xFF0000FF);

class TransformPreviewTest : public ::testing::Test {
protected:
    // May be called again within a test: the page is stacked anew, so the layer pointer is fetched
    // again and its colour set again.
    void Build(TLayerType type) {
        test::BuildStack(page, {{type, 1}}, 400, 400);
        view.Initialize(&page);
        layer = page.LayerAt(0);
        layer->prop.color = kPreviewRed;
    }
    // The preview of the lifted layer drawn over a transparent 100 x 100 image of the page's
    // top-left corner at level 0.
    CImage32 Preview(TLayerType type) {
        CImage32 work(100, 100);
        // MapTransform leaves pixels outside the picture alone, so the image has to start clear
        // for a test to read alpha 0 there.
        work.Fill(TBpp32{});
        view.Draw().MapTransform(work, type, layer->prop.color, NRECT(0, 0, 100, 100), 0, 1.0, 0);
        return work;
    }
    CMangaViewFloating& F() { return view.Floating(); }

    CMangaEngine page{nullptr, nullptr};
    CMangaView view;
    CMangaLayer* layer = nullptr;
};

TEST_F(TransformPreviewTest, TheFreeQuadLandsInLevelPixelsOverTheWholeSource) {
    Build(Layer32bpp);
    // The corners run clockwise from the top left: (0, 0), (400, 0), (400, 400), (0, 400). At
    // scale 0.25 a corner at 400 lands at 100, while u and v span the 100 x 100 source.
    for (int i = 0; i < 4; ++i) F().FreeV(i) = {i == 1 || i == 2 ? 400.0 : 0.0, i >= 2 ? 400.0 : 0.0};
    CTexMapVertex quad;
    CMangaViewDraw::GetFreeVertex(quad, &F(), 100, 100, 0.25, NRECT(0, 0, 400, 400), 0);
    ASSERT_EQ(quad.count, 4);
    const double expected[4][4] = {{0, 0, 0, 0}, {100, 0, 100, 0}, {100, 100, 100, 100}, {0, 100, 0, 100}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(quad.vertices[i].x, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(quad.vertices[i].y, expected[i][1]) << i;
        EXPECT_DOUBLE_EQ(quad.vertices[i].u, expected[i][2]) << i;
        EXPECT_DOUBLE_EQ(quad.vertices[i].v, expected[i][3]) << i;
    }
    // A band lower down moves the quad up; the flip mirrors only the texture.
    F().flip = true;
    CTexMapVertex flipped;
    CMangaViewDraw::GetFreeVertex(flipped, &F(), 100, 100, 0.25, NRECT(0, 0, 400, 400), -30);
    EXPECT_DOUBLE_EQ(flipped.vertices[0].y, -30);
    EXPECT_DOUBLE_EQ(flipped.vertices[0].u, 100);
    EXPECT_DOUBLE_EQ(flipped.vertices[1].u, 0);
    EXPECT_DOUBLE_EQ(flipped.vertices[2].x, 100);
}

TEST_F(TransformPreviewTest, TheFlipShowsTheSourceMirrored) {
    Build(Layer32bpp);
    test::Paint32(layer, NRECT(0, 0, 40, 80), kPreviewRed);
    test::Paint32(layer, NRECT(40, 0, 40, 80), kPreviewBlue);
    F().BeginTransformFree();
    // The lifted picture is 80 pixels wide, so the flip mirrors about x = 40: pixel 10 then shows
    // what stood at 69, which is blue.
    EXPECT_EQ(Preview(Layer32bpp).PixelGetNC(10, 40).Word(), kPreviewRed.Word());
    F().Flip();
    const CImage32 mirrored = Preview(Layer32bpp);
    EXPECT_EQ(mirrored.PixelGetNC(10, 40).Word(), kPreviewBlue.Word());
    EXPECT_EQ(mirrored.PixelGetNC(70, 40).Word(), kPreviewRed.Word());
}

TEST_F(TransformPreviewTest, ACrossedQuadWithPerspectiveIsDrawnBilinearly) {
    Build(Layer32bpp);
    test::Paint32(layer, NRECT(0, 0, 80, 80), kPreviewRed);
    F().BeginTransformFree();
    // The order becomes top left, bottom right, top right, bottom left, so two sides cross.
    // Perspective stays switched on, yet the bytes must equal those of CFreeTextureTransform run
    // on the same quad with a default CTexmapInfo.
    std::swap(F().FreeV(1), F().FreeV(2)); // a bow tie
    ASSERT_TRUE(F().perspective);
    const CImage32 shown = Preview(Layer32bpp);
    EXPECT_FALSE(shown.IsNull());
    CImage32 bilinear(100, 100);
    bilinear.Fill(TBpp32{});
    CTexMapVertex quad;
    CMangaViewDraw::GetFreeVertex(quad, &F(), F().floating32.Width(), F().floating32.Height(), 1.0,
                                  NRECT(0, 0, 100, 100), 0);
    CTexmapInfo info;
    CFreeTextureTransform transform;
    transform.Blt(&bilinear, &F().floating32, &quad, &info);
    EXPECT_TRUE(shown.IsSame(bilinear));
}

TEST_F(TransformPreviewTest, TheMeshTexturesARegularGrid) {
    Build(Layer32bpp);
    F().BeginTransformMesh();
    TTexMapMesh grid;
    CMangaViewDraw::GetMeshVertex(grid, &F(), 400, 200, 1.0, NRECT(0, 0, 400, 400), 0);
    // Five vertices a side make four cells, so a 400 x 200 source steps by 100 in u and 50 in v:
    // grid[2][3] has u 300 and v 100.
    ASSERT_EQ(grid.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(grid[size_t(i)].size(), 5u);
        for (int j = 0; j < 5; ++j) {
            EXPECT_DOUBLE_EQ(grid[size_t(i)][size_t(j)].u, 100.0 * j);
            EXPECT_DOUBLE_EQ(grid[size_t(i)][size_t(j)].v, 50.0 * i);
        }
    }
}

TEST_F(TransformPreviewTest, CoverageIsShownInTheLayerColour) {
    Build(Layer8bpp);
    test::Paint8(layer, NRECT(0, 0, 64, 64), 128);
    F().BeginTransform();
    // Coverage 128 becomes the alpha, 0x80, and the layer's red the colour. A set bit of the 1-bit
    // layer below gives opaque red instead.
    EXPECT_EQ(Preview(Layer8bpp).PixelGetNC(10, 10).Word(), 0x80FF0000u);
    // The transform is ended before Build replaces the layer it was lifted from.
    F().EndTransform();

    Build(Layer1bpp);
    test::Paint1(layer, NRECT(0, 0, 64, 64));
    F().BeginTransform();
    const CImage32 bits = Preview(Layer1bpp);
    EXPECT_EQ(bits.PixelGetNC(10, 10).Word(), kPreviewRed.Word());
    EXPECT_EQ(bits.PixelGetNC(80, 80).a, 0);
}

// A plain layer at full opacity takes the preview straight onto the composite: the bytes are
// those of the preview mapped into a clear image and blended over the page drawn without it, for
// a half-transparent picture over another layer, at each depth the preview maps.
TEST(TransformPreviewCompositeTest, TheMappedPictureIsBlendedOverWhatLiesUnderIt) {
    for (const TLayerType type : {Layer32bpp, Layer8bpp}) {
        SCOPED_TRACE(type == Layer32bpp ? "32-bit" : "8-bit");
        CMangaEngine page{nullptr, nullptr};
        test::BuildStack(page, {{Layer32bpp, 1}, {type, 2}}, 256, 256);
        page.checkerBG = false;
        page.bgColor = Bpp32(0xFFFFFFFF);
        CMangaView view;
        view.Initialize(&page);
        view.Info().SetZoom(0.5);
        test::Paint32(page.LayerAt(0), NRECT(20, 30, 200, 60), Bpp32(0x8000C0FF));
        CMangaLayer* top = page.LayerAt(1);
        top->prop.color = kPreviewRed;
        // Colour and opacity vary from pixel to pixel, so a shifted or doubly blended preview
        // would differ. The last byte wraps: at (169, 139) the sum 308 becomes 52.
        if (type == Layer32bpp)
            for (int y = 40; y < 140; ++y)
                for (int x = 50; x < 170; ++x)
                    top->img32.PixelSet(x, y, TBpp32{uint8_t(x), uint8_t(y), 90, uint8_t(x + y)});
        else
            test::Paint8(top, NRECT(50, 40, 120, 100), 150);
        // The loop above wrote straight into img32, so the layer is told of the change before it
        // is lifted and drawn at level 1.
        top->OnUpdate();
        CMangaViewFloating& f = view.Floating();
        f.BeginTransform();
        f.rot = 0.3;
        f.ofsX = 11;
        const NRECT rect(0, 0, 256, 256);
        CImage32 shown(128, 128);
        view.Draw().Composite(&shown, rect, 1, false);

        // Clearing just the flag leaves the lifted picture, rot and ofsX in place, so the
        // MapTransform call below maps the same picture as the composite above. Ending the
        // transform here would not guarantee that.
        f.transformMode = false;
        CImage32 expected(128, 128);
        view.Draw().Composite(&expected, rect, 1, false);
        f.transformMode = true;
        CImage32 preview(128, 128);
        preview.Fill(TBpp32{});
        view.Draw().MapTransform(preview, type, top->prop.color, rect, 1, 0.5, 0);
        CBltInfo<TBpp32> over;
        over.op = BltNormalDA;
        expected.Blt(&over, 0, 0, &preview);
        EXPECT_TRUE(shown.IsSame(expected));
    }
}

} // namespace
} // namespace kiln
