// The experiments' pictures: the rainbow's known colours, the eight blit cases agreeing pixel
// for pixel, the disc drawn from its edge points, the gradient-map bands and the division
// shortcuts holding on the 15-bit generator.
#include "app/devtools/experiment_runs.h"
#include "core/engine/manga_layer.h"

#include "core/engine/manga_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kiln {
namespace {

// Draws the experiments' pictures into memory and compares chosen pixels with colours that can be
// worked out by hand. This helper flattens the top left square of a plain or tiled image row by
// row, so pixel (x, y) sits at y * side + x and results from both kinds of image can be compared
// directly. The filter experiments need a real page and get a small one with a single red square.
// The division check paints nothing and reports through a list of strings.
template <class Image> std::vector<uint32_t> Words(const Image& image, int side) {
    std::vector<uint32_t> words;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) words.push_back(image.PixelGet(x, y).Word());
    return words;
}

TEST(ExperimentRuns, RainbowRowsRunFromRedThroughCyan) {
    CImage32 image;
    DrawRainbow(image);
    ASSERT_EQ(image.width, 1024);
    ASSERT_EQ(image.height, 32);
    EXPECT_EQ(image.PixelGet(0, 0).Word(), 0xFFFF0000u);
    // Halfway along the 1024 columns the hue is opposite to the red at the start, hence cyan. Row
    // 31 must match row 0, as the colour depends on the column alone.
    EXPECT_EQ(image.PixelGet(512, 0).Word(), 0xFF00FFFFu);
    EXPECT_EQ(image.PixelGet(256, 31).Word(), image.PixelGet(256, 0).Word());
}

TEST(ExperimentRuns, EveryBlitCaseShowsTheSameSource) {
    constexpr int kSide = 256;
    std::vector<uint32_t> first;
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        CImageTile32 tiled;
        CImage32 plain;
        // The answer has three states: empty when there is no such step, true when the tiled image
        // was drawn, false when the plain one was. It must be tested before it is dereferenced.
        const auto made = DrawBltRect(step, tiled, plain, kSide);
        ASSERT_TRUE(made);
        const auto words = *made ? Words(tiled, kSide) : Words(plain, kSide);
        ASSERT_EQ(words.size(), size_t(kSide * kSide));
        if (step == 0) {
            // Step 0 serves as the reference, so its own pixels are checked against known values;
            // otherwise eight equally wrong pictures would pass.
            first = words;
            EXPECT_EQ(words[0], 0xFFFF0000u);
            // The hole, and the ramp square's pixel (20, 10) in.
            EXPECT_EQ(words[40 * kSide + 40], 0u);
            // The ramp starts at (128, 128). Here, 20 across and 10 down, red is 10 and green is
            // 5, half of each offset.
            EXPECT_EQ(words[(128 + 10) * kSide + 128 + 20], 0xFF0A0500u);
        }
        EXPECT_TRUE(words == first);
    }
    CImageTile32 tiled;
    CImage32 plain;
    EXPECT_FALSE(DrawBltRect(8, tiled, plain, kSide));
}

TEST(ExperimentRuns, CircleEdgeDrawsABlackDiscOfRadiusTwenty) {
    CImage32 image;
    DrawCircleEdge(image);
    ASSERT_EQ(image.width, 500);
    ASSERT_EQ(image.height, 500);
    double ink = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) {
            const TBpp32 c = image.PixelGet(x, y);
            EXPECT_EQ(c.a, 255);
            // Sums darkness as area: a black pixel adds 1, a white one 0 and a grey edge pixel its
            // share. A disc of radius 20 should give about 1257, and the tolerance of 60 leaves
            // room for the edge.
            ink += (255 - c.r) / 255.0;
            // Distance is taken from the pixel's centre. The 2 pixels beyond the radius allow for
            // a soft edge, and past them the paper must be pure white.
            if (std::hypot(x + 0.5 - 100, y + 0.5 - 100) > 22) {
                ASSERT_EQ(c.Word(), 0xFFFFFFFFu) << x << "," << y;
            }
        }
    EXPECT_EQ(image.PixelGet(100, 100).Word(), 0xFF000000u);
    EXPECT_NEAR(ink, std::numbers::pi * 20 * 20, 60);
}

TEST(ExperimentRuns, GradientMapsPaintTheirBands) {
    CImageTile32 image32;
    ASSERT_TRUE(DrawGradMap32(image32, 400, 300));
    // The linear band repeats every 100 pixels: its first quarter black, the rest white.
    EXPECT_EQ(image32.PixelGet(110, 50).Word(), 0xFF000000u);
    // 170 and 270 both fall 70 pixels into their repeat, past the black quarter that ends at 25,
    // while 110 falls only 10 in.
    EXPECT_EQ(image32.PixelGet(170, 50).Word(), 0xFFFFFFFFu);
    EXPECT_EQ(image32.PixelGet(270, 250).Word(), 0xFFFFFFFFu);
    CImageTile64 image64;
    ASSERT_TRUE(DrawGradMap64(image64, 400, 300));
    // At the centre the first stop.
    constexpr TBpp64 kFirstStop{0xFF00, 0xA600, 0, 65535};
    EXPECT_EQ(image64.PixelGet(100, 100).Word(), kFirstStop.Word());
}

TEST(ExperimentRuns, TheFilterExperimentsShowThePageBlurredOrNothing) {
    CMangaEngine page(nullptr, nullptr);
    ASSERT_TRUE(page.Initialize(200, 150, Layer32bpp));
    CImageTile32& layer = page.LayerAt(0)->img32;
    for (int y = 60; y < 90; ++y)
        for (int x = 80; x < 120; ++x) layer.PixelSet(x, y, Bpp32(0xFFFF0000u));
    // The square was written straight into the layer's image, so the layer is told of the change
    // before the experiment reads the page.
    page.LayerAt(0)->OnUpdate();
    CImageTile32 result;
    ASSERT_TRUE(DrawFilterExperiment(page, 0, result, nullptr));
    EXPECT_EQ(result.Width(), 200);
    EXPECT_EQ(result.Height(), 150);
    // The blur carries the square's red 10 px out, and leaves the far corner transparent.
    EXPECT_GT(result.PixelGet(70, 75).a, 0);
    EXPECT_GT(result.PixelGet(70, 75).r, result.PixelGet(70, 75).g);
    EXPECT_EQ(result.PixelGet(5, 5).Word(), 0u);
    CImageTile32 median;
    // Experiment 1 answers false, whereas experiment 2 answers true with an empty picture of the
    // page's size, so true does not mean that something was painted.
    EXPECT_FALSE(DrawFilterExperiment(page, 1, median, nullptr));
    CImageTile32 none;
    ASSERT_TRUE(DrawFilterExperiment(page, 2, none, nullptr));
    EXPECT_EQ(none.Width(), 200);
    EXPECT_EQ(none.PixelGet(100, 75).Word(), 0u);
}

TEST(ExperimentRuns, DivisionShortcutsHoldOnTheGenerator) {
    // An empty list is the passing answer; comparing with it makes a failure print the strings
    // that were returned.
    EXPECT_EQ(CheckDivideShortcuts(1, 200000, 5000000), std::vector<std::string>{});
    EXPECT_EQ(CheckDivideShortcuts(0xDEADBEEF, 200000, 0), std::vector<std::string>{});
}

} // namespace
} // namespace kiln
