/*
 * Checks the colour a watercolour stroke carries: it starts between the brush's colour and a
 * picked one, takes up canvas samples and flows back towards the refill colour. Each mix continues
 * from the last result, so the order of calls matters.
 */
#include "core/brush/water_color.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(WaterColor, StartsFromTheBrushColourTowardsThePickedOne) {
    CWaterColor wc;
    const TBpp32 brush{0, 0, 200, 255}, picked{100, 100, 100, 255};
    wc.Initialize32(picked, brush, 0.5);
    EXPECT_DOUBLE_EQ(wc.red, 150);
    EXPECT_DOUBLE_EQ(wc.blue, 50);
    EXPECT_EQ(wc.refill, brush);
    wc.Initialize32(TBpp32{100, 100, 100, 0}, brush, 0.5);
    EXPECT_DOUBLE_EQ(wc.red, 200) << "a transparent pick changes nothing";
    EXPECT_EQ(wc.Color32(), (TBpp32{0, 0, 200, 255}));
}

TEST(WaterColor, MixesTheCanvasThenFlowsBack) {
    const TBpp32 brush{0, 0, 200, 255}, grey{100, 100, 100, 255}, clear{50, 50, 50, 0};
    CWaterColor wc;
    wc.Initialize32(brush, brush, 1.0);
    wc.Mix32(clear, clear, clear, clear, 1.0, 0.0);
    EXPECT_EQ(wc.Color32(), (TBpp32{0, 0, 200, 255})) << "transparent samples weigh nothing";

    // The clear samples' 50 must stay out of the mean: two greys give 100, and red moves only from
    // 200 to 150.
    wc.Mix32(grey, grey, clear, clear, 1.0, 0.0);
    // Mean of the opaque samples, weighed by half the mean alpha.
    EXPECT_DOUBLE_EQ(wc.red, 200 + (100 - 200) * 0.5);
    EXPECT_DOUBLE_EQ(wc.blue, 50);
    wc.Mix32(grey, grey, grey, grey, 0.0, 1.0);
    EXPECT_EQ(wc.Color32(), brush) << "full refill returns to the brush colour";
    // The canvas is mixed in before the refill: red reaches 100, then returns a quarter of the way
    // to 200, giving 125.
    wc.Mix32(grey, grey, grey, grey, 1.0, 0.25);
    EXPECT_DOUBLE_EQ(wc.red, 100 + (200 - 100) * 0.25);
}

TEST(WaterColor, CarriesInkDensityOnEightBitLayers) {
    CWaterColor wc;
    const TBpp32 black{0, 0, 0, 255};
    // Red holds ink density here: black is 255, and halfway to the picked 55 is 155, although the
    // pick's alpha is 0.
    wc.Initialize8(TBpp32{0, 0, 55, 0}, black, 0.5);
    EXPECT_EQ(wc.refill.r, 255);
    EXPECT_DOUBLE_EQ(wc.red, 155);
    wc.Mix8(TBpp32{0, 0, 10, 0}, TBpp32{0, 0, 20, 0}, TBpp32{0, 0, 30, 0}, TBpp32{0, 0, 41, 0}, 1.0, 0.0);
    EXPECT_DOUBLE_EQ(wc.red, 25.25);
    EXPECT_EQ(wc.Color8().v, 25);
    wc.Mix8(TBpp32{}, TBpp32{}, TBpp32{}, TBpp32{}, 0.0, 1.0);
    EXPECT_EQ(wc.Color8().v, 255);
}

} // namespace
} // namespace kiln
