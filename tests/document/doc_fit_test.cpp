/*
 * Checks the zoom that fits a page, upright or turned, into a window, and the canvas size left
 * beside the bars.
 */
#include "app/document/doc_fit.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kiln {
namespace {

TEST(DocFitTest, ThePageFitsWithAOnePercentMargin) {
    TFitRequest r{1210, 720, false, 1000, 500, 0.0};
    TFitResult fit = FitWindowZoom(r);
    ASSERT_TRUE(fit.fits);
    // The width limits the zoom: 1210 / 1000 * 0.99 is 1.1979, while the height would allow 720 /
    // 500.
    EXPECT_NEAR(fit.zoom, 1.1979, 1e-9);
    EXPECT_EQ(fit.offsetX, 0.0);

    r.rulerShow = true;
    fit = FitWindowZoom(r);
    // The ruler takes 20 pixels, so 1190 / 1000 * 0.99 is 1.1781, and the offset is half of those
    // 20.
    EXPECT_NEAR(fit.zoom, 1.1781, 1e-9);
    EXPECT_EQ(fit.offsetX, 10.0);
    EXPECT_EQ(fit.offsetY, 10.0);
}

TEST(DocFitTest, ATurnedPageFitsByItsBoundingBox) {
    const TFitResult fit = FitWindowZoom(TFitRequest{1210, 720, false, 1000, 500, std::numbers::pi / 2});
    ASSERT_TRUE(fit.fits);
    // As a 501 x 1001 page.
    EXPECT_NEAR(fit.zoom, std::min(1210.0 / 501, 720.0 / 1001) * 0.99, 1e-12);
}

TEST(DocFitTest, ATinyCanvasLeavesTheZoom) {
    EXPECT_FALSE(FitWindowZoom(TFitRequest{1210, 9, false, 1000, 500, 0.0}).fits);
    // 29 less the ruler's 20 leaves 9, too small just as in the case above; 10 is enough.
    EXPECT_FALSE(FitWindowZoom(TFitRequest{1210, 29, true, 1000, 500, 0.0}).fits);
    EXPECT_TRUE(FitWindowZoom(TFitRequest{10, 10, false, 1000, 500, 0.0}).fits);
}

TEST(DocFitTest, TheCanvasIsNeverEmpty) {
    const TCanvasSize normal = CanvasSize(711, 435, 19, 18, 19);
    EXPECT_EQ(normal.width, 692);
    EXPECT_EQ(normal.height, 398);
    // 10 - 19 and 20 - 18 - 19 are negative, so both sides are raised to 1.
    const TCanvasSize squeezed = CanvasSize(10, 20, 19, 18, 19);
    EXPECT_EQ(squeezed.width, 1);
    EXPECT_EQ(squeezed.height, 1);
}

} // namespace
} // namespace kiln
