// The record of blended coverage tiles: which parts of a blend's area still need the blend.
#include "core/brush/blended_coverage.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

int Area(const std::vector<NRECT>& parts) {
    int sum = 0;
    for (const NRECT& r : parts) sum += r.width * r.height;
    return sum;
}

TEST(BlendedCoverage, OnlyTilesWhoseCoverageChangedAreBlendedAgain) {
    CImageTile8 coverage;
    coverage.Resize(300, 300);
    CBlendedCoverage record;
    const TCoverageBlend blend{nullptr, nullptr, &coverage, 0, 0, 1, 0xff000000u};
    const NRECT area(0, 0, 300, 300);
    coverage.PixelSet(10, 10, TBpp8{200});
    EXPECT_EQ(Area(record.Changed(blend, area)), 300 * 300);
    // Nothing changed: nothing to blend.
    EXPECT_TRUE(record.Changed(blend, area).empty());
    // One pixel in the middle tile: that row of the tile alone.
    coverage.PixelSet(130, 140, TBpp8{9});
    EXPECT_EQ(record.Changed(blend, area), std::vector<NRECT>{NRECT(128, 140, 128, 1)});
    // A tile that was never allocated and now is: its rows that differ from the flat value.
    coverage.PixelSet(5, 200, TBpp8{1});
    coverage.PixelSet(5, 202, TBpp8{1});
    EXPECT_EQ(record.Changed(blend, area),
              (std::vector<NRECT>{NRECT(0, 200, 128, 1), NRECT(0, 202, 128, 1)}));
    // Another blend (here another paint) keeps nothing of the first.
    TCoverageBlend other = blend;
    other.paint = 0xff0000ffu;
    EXPECT_EQ(Area(record.Changed(other, area)), 300 * 300);
    record.Forget();
    EXPECT_EQ(Area(record.Changed(other, area)), 300 * 300);
}

TEST(BlendedCoverage, TilesBlendedInPartAndAreasPastTheBufferAreAlwaysBlended) {
    CImageTile8 coverage;
    coverage.Resize(256, 256);
    CBlendedCoverage record;
    const TCoverageBlend blend{nullptr, nullptr, &coverage, 0, 0, 1, 0};
    // Half of the first tile: the other half may hold an older blend, so nothing is kept.
    const NRECT half(0, 0, 64, 128);
    record.Changed(blend, half);
    EXPECT_EQ(record.Changed(blend, half).size(), 1u);
    // Past the right edge: the area goes whole, every time.
    const NRECT past(200, 0, 100, 100);
    EXPECT_EQ(record.Changed(blend, past), std::vector<NRECT>{past});
    EXPECT_EQ(record.Changed(blend, past), std::vector<NRECT>{past});
}

} // namespace
} // namespace kiln
