#include "core/geometry/ants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace kiln {
namespace {

using TSegment = std::tuple<int, int, int>;

std::set<TSegment> Segments(const CAnts& ants) {
    std::set<TSegment> s;
    for (const TAntsData& d : ants.data) s.insert({d.x, d.y, d.vertical});
    return s;
}

// Every edge between a set and a clear pixel, the outside of the mask reading as clear,
// found pixel by pixel.
std::set<TSegment> ReferenceOutline(const CImageTile8& mask) {
    const int w = mask.Width(), h = mask.Height();
    auto set = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && mask.PixelGet(x, y).v != 0; };
    std::set<TSegment> s;
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x) {
            if (y < h && set(x - 1, y) != set(x, y)) s.insert({x, y, 1});
            if (x < w && set(x, y - 1) != set(x, y)) s.insert({x, y, 0});
        }
    return s;
}

void FillRect(CImageTile8& mask, int x, int y, int w, int h, uint8_t v) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) mask.PixelSet(i, j, Bpp8(v));
}

TEST(AntsRegionTest, FilledRectangleMatchesTheRectangleOutline) {
    const NRECT rects[] = {
        {10, 20, 50, 30},   // inside one cell
        {100, 100, 60, 60}, // across cell borders
        {0, 0, 40, 10},     // on the top and left border
        {250, 150, 50, 50}, // on the right and bottom border
        {0, 0, 300, 200},   // the whole mask
        {7, 0, 1, 200},     // one column from border to border
    };
    for (const NRECT& r : rects) {
        CImageTile8 mask;
        mask.Resize(300, 200);
        FillRect(mask, r.x, r.y, r.width, r.height, 255);
        CAnts traced, rect;
        traced.GetRegion(&mask);
        rect.GetRegionRect(&mask, r.x, r.y, r.width, r.height);
        EXPECT_EQ(Segments(traced), Segments(rect)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        EXPECT_EQ(traced.data.size(), rect.data.size()); // no segment twice
        EXPECT_EQ(traced.width, 300);
        EXPECT_EQ(traced.height, 200);
    }
}

TEST(AntsRegionTest, SelectAllWithoutTilesGivesThePageBorder) {
    CImageTile8 mask;
    mask.Resize(333, 260);
    mask.Fill(Bpp8(255));
    CAnts traced, border;
    traced.GetRegion(&mask);
    border.GetRegionRect(&mask, 0, 0, 333, 260);
    EXPECT_EQ(Segments(traced), Segments(border));
    EXPECT_EQ(traced.data.size(), size_t(2 * 333 + 2 * 260));
}

TEST(AntsRegionTest, EmptyMaskHasNoOutlineButKeepsItsSize) {
    CImageTile8 mask;
    mask.Resize(300, 200);
    CAnts ants;
    ants.data.push_back({1, 1, 0});
    ants.GetRegion(&mask);
    EXPECT_TRUE(ants.data.empty());
    EXPECT_EQ(ants.width, 300);
    EXPECT_EQ(ants.height, 200);
}

// Soft values, speckles, flat cells of several values beside tiles and runs of eight set or
// clear pixels that end mid-word: every shortcut of the tracer meets its edge cases.
TEST(AntsRegionTest, MixedMaskMatchesPixelByPixelReference) {
    std::mt19937 rng(7);
    for (int round = 0; round < 4; ++round) {
        CImageTile8 mask;
        mask.Resize(517, 389);
        for (int r = 0; r < mask.Rows(); ++r)
            for (int c = 0; c < mask.Cols(); ++c) {
                const int kind = int(rng() % 4);
                if (kind == 1) mask.SetFlat(c, r, Bpp8(255));
                if (kind == 2) mask.SetFlat(c, r, Bpp8(uint8_t(1 + rng() % 254)));
                if (kind == 3)
                    FillRect(mask, c * 128 + int(rng() % 60), r * 128 + int(rng() % 60), int(rng() % 90),
                             int(rng() % 90), uint8_t(1 + rng() % 255));
            }
        for (int i = 0; i < 400; ++i)
            mask.PixelSet(int(rng() % 517), int(rng() % 389), Bpp8(uint8_t(rng() % 2 ? 0 : 1 + rng() % 255)));
        CAnts ants;
        ants.GetRegion(&mask);
        const std::set<TSegment> reference = ReferenceOutline(mask);
        EXPECT_EQ(Segments(ants), reference) << "round " << round;
        EXPECT_EQ(ants.data.size(), reference.size());
    }
}

} // namespace
} // namespace kiln
