/*
 * Checks how a dab's rows are divided into bands for several processors: the band heights, the
 * rounded total, and the first and last row.
 */
#include "core/image/dab_bands.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

std::vector<int> BandHeights(int h, int processors, int* rounded) {
    std::vector<int> heights;
    const TDabBands bands = PlanDabBands(40, h, processors);
    for (const TDabBand& b : bands) heights.push_back(b.rowEnd - b.rowBegin);
    *rounded = bands.roundedHeight;
    return heights;
}

TEST(DabBands, RowsSplitIntoEqualBandsWithAShorterLast) {
    int rounded = 0;
    // 250 / 8 rounds up to 32 rows a band; seven bands take 224 and leave 26. The rounded height
    // is 8 x 32 = 256, not the real 250.
    EXPECT_EQ(BandHeights(250, 8, &rounded), (std::vector<int>{32, 32, 32, 32, 32, 32, 32, 26}));
    EXPECT_EQ(rounded, 256);
    EXPECT_EQ(BandHeights(250, 4, &rounded), (std::vector<int>{63, 63, 63, 61}));
    EXPECT_EQ(rounded, 252);
    EXPECT_EQ(BandHeights(250, 64, &rounded).size(), 8u) << "never more than 8 bands";
    EXPECT_EQ(BandHeights(250, 0, &rounded), (std::vector<int>{250}));
    const TDabBands bands = PlanDabBands(40, 250, 8);
    EXPECT_EQ(bands.band[0].rowBegin, 40);
    EXPECT_EQ(bands.band[7].rowEnd, 290);
}

TEST(DabBands, BandsBeyondTheRowsAreEmpty) {
    // 5 rows over 4 bands of 2: the last band starts past the box and draws nothing.
    int rounded = 0;
    // Bands start at offsets 0, 2, 4 and 6, but ends stop at 5, so the last height is 5 - 6 = -1.
    EXPECT_EQ(BandHeights(5, 4, &rounded), (std::vector<int>{2, 2, 1, -1}));
    EXPECT_EQ(rounded, 8);
}

} // namespace
} // namespace kiln
