/*
 * Checks how a brush property value becomes a particle rate: a hundredth of the value up to 43,
 * then a jump, from 0.43 at 43 to 1.44 at 44.
 */
#include "core/brush/scatter_strong.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(ScatterStrong, ParticlesPerDiameterOfTravel) {
    CBrushProperty p;
    const struct {
        int value;
        double rate;
    } cases[] = {{1, 0.01}, {20, 0.2}, {40, 0.4},  {43, 0.43},  {44, 1.44},
                 {50, 2.5}, {70, 7.7}, {80, 20.8}, {85, 26.85}, {100, 121.0}};
    for (const auto& c : cases) {
        p.values[3] = c.value;
        EXPECT_DOUBLE_EQ(ScatterStrong(p, 3), c.rate) << c.value;
    }
    EXPECT_EQ(ScatterStrong(p, 10), 0.0);
    EXPECT_EQ(ScatterStrong(p, -1), 0.0);
}

} // namespace
} // namespace kiln
