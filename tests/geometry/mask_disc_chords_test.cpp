// The chord passes of the disc grow and shrink of soft-edged masks against the running-extreme
// sampler, pixel for pixel: grow, shrink, and shrink holding the border, at small and large
// radii on sizes that end inside a tile, with flat cells of every kind.
#include "core/base/parallel.h"
#include "core/geometry/mask_disc_chords.h"
#include "core/geometry/mask_grow.h"
#include "core/geometry/mask_shrink.h"

#include "geometry/mask_test_util.h"

#include <gtest/gtest.h>

#include <random>

namespace kiln {
namespace {

// Soft blobs over grey noise, a full flat cell and an empty one: every value, edges of every
// direction, and cells the passes read as flat values.
void RandomGrey(CImageTile8& img, int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    img.Resize(w, h);
    for (int i = 0; i < w * h / 40; ++i) img.PixelSet(int(rng() % w), int(rng() % h), Bpp8(uint8_t(rng())));
    for (int i = 0; i < 4; ++i) {
        const int cx = int(rng() % w), cy = int(rng() % h), r = 5 + int(rng() % 40);
        for (int y = std::max(0, cy - r); y < std::min(h, cy + r); ++y)
            for (int x = std::max(0, cx - r); x < std::min(w, cx + r); ++x) {
                const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (d2 < r * r) img.PixelSet(x, y, Bpp8(uint8_t(255 - 255 * d2 / (r * r))));
            }
    }
    if (img.Cols() > 1 && img.Rows() > 1) img.SetFlat(1, 1, Bpp8(255));
}

using Kind = test::TDiscKind;

TEST(DiscChords, SameMasksAsTheSampler) {
    struct Case {
        int radius, width, height;
    };
    for (const Case c : {Case{1, 150, 133},
                         {2, 300, 260},
                         {3, 140, 131},
                         {7, 260, 140},
                         {16, 150, 133},
                         {33, 140, 131},
                         {64, 140, 131},
                         {200, 260, 200}})
        for (Kind k : {Kind::Grow, Kind::Shrink, Kind::ShrinkHoldBorder}) {
            CImageTile8 sampled, chords;
            RandomGrey(sampled, c.width, c.height, uint32_t(c.radius));
            RandomGrey(chords, c.width, c.height, uint32_t(c.radius));
            const int mode = k == Kind::Shrink ? 1 : 2;
            ASSERT_TRUE(k == Kind::Grow ? ExtendRoundSampled(&sampled, c.radius, nullptr)
                                        : _ShrinkRoundSampled(&sampled, c.radius, mode, nullptr));
            ASSERT_TRUE(k == Kind::Grow ? ExtendRound(&chords, c.radius, nullptr)
                                        : _ShrinkRound(&chords, c.radius, mode, nullptr));
            ASSERT_EQ(test::Plain(chords), test::Plain(sampled))
                << "kind " << int(k) << " radius " << c.radius;
        }
}

TEST(DiscChords, SerialEqualsParallelAndEmptyCellsStayFlat) {
    CImageTile8 src, a, b;
    RandomGrey(src, 700, 300, 5);
    NSetMultiThread(false);
    ASSERT_TRUE(DiscByChords(src, a, 9, true, nullptr, nullptr));
    NSetMultiThread(true);
    ASSERT_TRUE(DiscByChords(src, b, 9, true, nullptr, nullptr));
    EXPECT_EQ(test::Plain(a), test::Plain(b));
    EXPECT_EQ(test::CellState(a), test::CellState(b));
    // The full flat cell grows into its neighbours and stays flat; nothing reaches far corners
    // of an otherwise empty image as tiles.
    CImageTile8 lone, grown;
    lone.Resize(600, 400);
    lone.SetFlat(1, 1, Bpp8(255));
    ASSERT_TRUE(DiscByChords(lone, grown, 3, true, nullptr, nullptr));
    EXPECT_FALSE(grown.Tile(1, 1));
    EXPECT_EQ(grown.Flat(1, 1).v, 255);
    EXPECT_FALSE(grown.Tile(4, 3));
    EXPECT_EQ(grown.PixelGet(127, 200).v, 255);
    EXPECT_EQ(grown.PixelGet(124, 200).v, 0);
}

} // namespace
} // namespace kiln
