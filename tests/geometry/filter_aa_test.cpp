#include "core/geometry/ants.h"
#include "core/geometry/filter_aa.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

int At(const CImageTile8& m, int x, int y) {
    return m.PixelGet(x, y).v;
}

void FillMaskRect(CImageTile8& m, int x, int y, int w, int h) {
    CFillInfo<TBpp8> fill{FillCopy, 255, Bpp8(255)};
    m.Fill(&fill, x, y, w, h);
}

NRECT Whole(const CImageTile8& m) {
    return NRECT(0, 0, m.Width(), m.Height());
}

TEST(FilterAATest, LonePixelGets85InItsFourNeighbours) {
    CImageTile8 mask;
    mask.Resize(200, 150);
    mask.PixelSet(130, 60, Bpp8(255));
    const NRECT all = Whole(mask);
    EXPECT_TRUE(FilterAA(&mask, &all));
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const bool neighbour = std::abs(dx) + std::abs(dy) == 1;
            const int expected = dx == 0 && dy == 0 ? 255 : neighbour ? 85 : 0;
            EXPECT_EQ(At(mask, 130 + dx, 60 + dy), expected) << dx << "," << dy;
        }
}

// Rows 10 .. 13 filled from x = 4 * (14 - y): each row reaches 4 pixels further left than the
// one above it, so the empty pixels left of each fill sit on a step 4 pixels long.
void Staircase(CImageTile8& mask) {
    mask.Resize(64, 32);
    for (int y = 10; y < 14; ++y) FillMaskRect(mask, 4 * (14 - y), y, 64 - 4 * (14 - y), 1);
    FillMaskRect(mask, 0, 14, 64, 18);
}

TEST(FilterAATest, FourPixelStairGetsRisingRamps) {
    CImageTile8 mask, temp;
    Staircase(mask);
    temp.Resize(64, 32);
    const NRECT all = Whole(mask);
    CFilterAA::FilterAA_X(&all, &mask, temp);
    // Row 11 starts at 12; row 12 below it starts at 8: the step is x = 8 .. 11.
    const std::vector<int> ramp{42, 85, 127, 170};
    for (int y = 10; y < 13; ++y) {
        const int start = 4 * (14 - y) - 4;
        for (int j = 0; j < 4; ++j) EXPECT_EQ(At(temp, start + j, y), ramp[j]) << y << "," << j;
        EXPECT_EQ(At(temp, start - 1, y), 0);
    }

    // The whole filter adds the vertical pass: the last pixel of each step also sits above a
    // one-pixel vertical step, a rising ramp of length 1 (85), blended over the 170:
    // (255 x 85 + 170 x 170) / 255 = 198.
    EXPECT_TRUE(FilterAA(&mask, &all));
    EXPECT_EQ(At(mask, 8, 11), 42);
    EXPECT_EQ(At(mask, 10, 11), 127);
    EXPECT_EQ(At(mask, 11, 11), 198);
    EXPECT_EQ(At(mask, 12, 11), 255);
}

TEST(FilterAATest, FallingRampAndFullWidthHump) {
    CImageTile8 mask, temp;
    mask.Resize(300, 40);
    temp.Resize(300, 40);
    FillMaskRect(mask, 0, 20, 300, 20);
    const NRECT all = Whole(mask);
    CFilterAA::FilterAA_X(&all, &mask, temp);
    // One hump over the full width above the edge: n = 300, w(j) = 255 (j + 1) / 302.
    EXPECT_EQ(At(temp, 0, 19), 0);
    EXPECT_EQ(At(temp, 149, 19), 2 * (255 * 150 / 302));
    EXPECT_EQ(At(temp, 150, 19), 255);
    EXPECT_EQ(At(temp, 299, 19), 255 - 2 * (255 * 150 / 302));

    // A step down to the right: the fill below ends 4 pixels after the fill of this row.
    CImageTile8 step, ramps;
    step.Resize(64, 16);
    ramps.Resize(64, 16);
    FillMaskRect(step, 0, 5, 20, 1);
    FillMaskRect(step, 0, 6, 24, 10);
    const NRECT stepAll = Whole(step);
    CFilterAA::FilterAA_X(&stepAll, &step, ramps);
    const std::vector<int> fall{213, 170, 128, 85};
    for (int j = 0; j < 4; ++j) EXPECT_EQ(At(ramps, 20 + j, 5), fall[j]) << j;
}

TEST(FilterAATest, EmptyAndFullMasksAreUnchanged) {
    CImageTile8 empty, full;
    empty.Resize(300, 200);
    full.Resize(300, 200);
    full.Fill(Bpp8(255));
    const NRECT all = Whole(empty);
    EXPECT_TRUE(FilterAA(&empty, &all));
    EXPECT_TRUE(FilterAA(&full, &all));
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 300; x += 7) {
            ASSERT_EQ(At(empty, x, y), 0);
            ASSERT_EQ(At(full, x, y), 255);
        }
    EXPECT_EQ(empty.Tile(0, 0), nullptr);
}

// A rectangle reaching far past the mask is clipped to it first (it once walked every line of
// it) and gives what the mask's own rectangle gives.
TEST(FilterAATest, AbsurdRectangleIsClippedToTheMask) {
    CImageTile8 clipped, whole;
    for (CImageTile8* m : {&clipped, &whole}) {
        m->Resize(200, 150);
        FillMaskRect(*m, 20, 30, 40, 50);
    }
    const NRECT huge(-1000000000, -1000000000, 2000000000, 2000000000), all = Whole(whole);
    EXPECT_TRUE(FilterAA(&clipped, &huge));
    EXPECT_TRUE(FilterAA(&whole, &all));
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(At(clipped, x, y), At(whole, x, y)) << x << "," << y;
}

TEST(AntsTest, RegionRectListsTopBottomThenLeftRight) {
    CImageTile8 mask;
    mask.Resize(40, 30);
    CAnts ants;
    ants.data.push_back({1, 1, 1});
    ants.GetRegionRect(&mask, 5, 7, 3, 2);
    const std::vector<TAntsData> expected{{5, 7, 0}, {5, 9, 0}, {6, 7, 0}, {6, 9, 0}, {7, 7, 0},
                                          {7, 9, 0}, {5, 7, 1}, {8, 7, 1}, {5, 8, 1}, {8, 8, 1}};
    EXPECT_EQ(ants.data, expected);
    EXPECT_EQ(ants.width, 40);
    EXPECT_EQ(ants.height, 30);

    ants.GetRegionRect(&mask, 5, 7, 0, 2);
    EXPECT_EQ(ants.data.size(), 4u); // only the left and right edges
}

} // namespace
} // namespace kiln
