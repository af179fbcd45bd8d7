#include "core/view/repaint_geometry.h"

#include "core/view/manga_view.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(RepaintGeometryTest, RenderScaleIsAMipScaleBelowOneAndAPowerOfTwoAbove) {
    const struct {
        double zoom, cz, mz;
        int level;
    } cases[] = {{1.5, 2, 0.75, 0},  {2.0, 2, 1.0, 0},    {2.5, 4, 0.625, 0},
                 {64, 64, 1.0, 0},   {1.0, 1, 1.0, 0},    {0.3, 0.5, 0.6, 1},
                 {0.5, 0.5, 1.0, 1}, {0.2, 0.25, 0.8, 2}, {1.0 / 64, 1.0 / 64, 1.0, 6}};
    test::ViewFixture f(100, 100, 100, 100);
    for (const auto& c : cases) {
        f.view.Info().SetZoom(c.zoom);
        UpdateRenderScales(f.view);
        EXPECT_DOUBLE_EQ(f.view.Placement().cz, c.cz) << c.zoom;
        EXPECT_DOUBLE_EQ(f.view.Placement().mz, c.mz) << c.zoom;
        EXPECT_EQ(f.view.Info().MipInfo().level, c.level) << c.zoom;
        EXPECT_DOUBLE_EQ(c.cz * c.mz, f.view.Info().Zoom());
    }
}

TEST(RepaintGeometryTest, ShownCoordCoversTheIntermediateImageAndClipsToThePage) {
    test::ViewFixture f(1000, 800, 200, 100);
    f.view.TmpImage().Resize(200, 100);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    EXPECT_FALSE(UVShownCoord(f.view, &x0, &y0, &x1, &y1, 0, 0, true));
    // The page centre is under the image's centre: 100 x 50 either side, plus two pixels.
    EXPECT_EQ(x0, 400);
    EXPECT_EQ(y0, 350);
    EXPECT_EQ(x1, 602);
    EXPECT_EQ(y1, 452);
    // Scrolled so that the image's cover starts left of the page: clipped to 0.
    EXPECT_FALSE(UVShownCoord(f.view, &x0, &y0, &x1, &y1, 450, 0, true));
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(x1, 152);
    // Wholly off the page: empty, and still clipped.
    EXPECT_TRUE(UVShownCoord(f.view, &x0, &y0, &x1, &y1, -2000, 0, true));
    EXPECT_EQ(x1, 1000);
    // A given rectangle is judged as it is.
    x0 = 10, y0 = 10, x1 = 10, y1 = 20;
    EXPECT_TRUE(UVShownCoord(f.view, &x0, &y0, &x1, &y1, 0, 0, false));
    x0 = -5, y0 = 10, x1 = 30, y1 = 900;
    EXPECT_FALSE(UVShownCoord(f.view, &x0, &y0, &x1, &y1, 0, 0, false));
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(y1, 800);
}

} // namespace
} // namespace kiln
