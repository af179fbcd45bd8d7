// The disc grow and shrink of 1-bit masks (the chord passes at radius 12 or less, the distance
// passes above) against the running-extreme sampler, pixel for pixel, on random blobs and
// noise: grow, shrink, and shrink holding the border, on sizes that are not whole bytes or
// whole tiles, with flat full and flat empty cells, ink on the image border and a tile inked
// past the image's last column and row.
#include "core/geometry/mask_grow.h"
#include "core/geometry/mask_shrink.h"

#include "geometry/mask_test_util.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace kiln {
namespace {

enum class OneBitStyle { Blobs, Noise, Full };

void InkDisc(CImageTile1& img, int cx, int cy, int r, int v) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) img.PixelSet(x, y, Bpp1(uint8_t(v)));
}

void InkRect(CImageTile1& img, int x0, int y0, int w, int h, int v) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) img.PixelSet(x, y, Bpp1(uint8_t(v)));
}

// Blobs: discs and rectangles of ink, some across the border, over sparse specks, carved with
// holes, the last cell a tile inked past the image. Noise: ink whose density rises from none at
// the left edge to all at the right, so both grow and shrink leave something at small radii.
// Full: every cell flat and full.
void RandomOneBit(CImageTile1& img, int w, int h, OneBitStyle style, uint32_t seed) {
    std::mt19937 rng(seed);
    img.Resize(w, h);
    if (style == OneBitStyle::Full) {
        img.Fill(Bpp1(1));
        return;
    }
    if (style == OneBitStyle::Noise) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.PixelSet(x, y, Bpp1(rng() % uint32_t(w) < uint32_t(x)));
    } else {
        if (auto* tile = img.TileAlloc(img.Cols() - 1, img.Rows() - 1)) tile->Fill(true);
        for (int i = 0; i < 4; ++i)
            InkDisc(img, int(rng() % w), int(rng() % h), 3 + int(rng() % std::max(4, w / 5)), 1);
        for (int i = 0; i < 4; ++i)
            InkRect(img, int(rng() % w) - w / 8, int(rng() % h) - h / 8, 1 + int(rng() % (w / 2)),
                    1 + int(rng() % (h / 2)), 1);
        for (int i = 0; i < w * h / 60; ++i) img.PixelSet(int(rng() % w), int(rng() % h), Bpp1(1));
        for (int i = 0; i < 3; ++i) InkDisc(img, int(rng() % w), int(rng() % h), 2 + int(rng() % 9), 0);
        for (int i = 0; i < w * h / 90; ++i) img.PixelSet(int(rng() % w), int(rng() % h), Bpp1(0));
    }
    if (img.Cols() > 1 && img.Rows() > 1) {
        img.SetFlat(0, 1, Bpp1(1));
        img.SetFlat(1, 0, Bpp1(0));
    }
}

// No cell of the result keeps a tile whose pixels are all empty, nor a tile wholly inside the
// image whose pixels are all full.
void ExpectUniformCellsFlat(const CImageTile1& img) {
    constexpr int kSide = CImageTile1::kSide;
    for (int row = 0; row < img.Rows(); ++row)
        for (int col = 0; col < img.Cols(); ++col) {
            if (!img.Tile(col, row)) continue;
            const int x1 = std::min(img.Width(), (col + 1) * kSide),
                      y1 = std::min(img.Height(), (row + 1) * kSide);
            int set = 0;
            for (int y = row * kSide; y < y1; ++y)
                for (int x = col * kSide; x < x1; ++x) set += MaskValue(img, x, y);
            const bool inside = x1 == (col + 1) * kSide && y1 == (row + 1) * kSide;
            EXPECT_NE(set, 0) << "empty tile at cell " << col << "," << row;
            if (inside) {
                EXPECT_NE(set, kSide * kSide) << "full tile at cell " << col << "," << row;
            }
        }
}

struct OneBitCase {
    int radius, width, height;
    OneBitStyle style;
};

class DiscOneBit : public ::testing::TestWithParam<OneBitCase> {};

TEST_P(DiscOneBit, SameMasksAsTheSampler) {
    const OneBitCase c = GetParam();
    CImageTile1 src;
    RandomOneBit(src, c.width, c.height, c.style, uint32_t(c.radius * 7 + c.width));
    for (test::TDiscKind k :
         {test::TDiscKind::Grow, test::TDiscKind::Shrink, test::TDiscKind::ShrinkHoldBorder}) {
        SCOPED_TRACE("kind " + std::to_string(int(k)));
        CImageTile1 sampled, ours;
        ASSERT_TRUE(sampled.Copy(src) && ours.Copy(src));
        const int mode = k == test::TDiscKind::Shrink ? 1 : 2;
        ASSERT_TRUE(k == test::TDiscKind::Grow ? ExtendRoundSampled(&sampled, c.radius, nullptr)
                                               : _ShrinkRoundSampled(&sampled, c.radius, mode, nullptr));
        ASSERT_TRUE(k == test::TDiscKind::Grow ? ExtendRound(&ours, c.radius, nullptr)
                                               : _ShrinkRound(&ours, c.radius, mode, nullptr));
        ASSERT_EQ(test::Plain(ours), test::Plain(sampled));
        ExpectUniformCellsFlat(ours);
    }
}

std::vector<OneBitCase> OneBitCases() {
    std::vector<OneBitCase> cases;
    // Smaller than a tile, and a few tiles; neither width is a whole number of bytes.
    for (int r : {0, 1, 2, 12, 13, 64})
        for (auto [w, h] : {std::pair{101, 77}, std::pair{301, 263}})
            for (OneBitStyle style : {OneBitStyle::Blobs, OneBitStyle::Noise})
                cases.push_back({r, w, h, style});
    for (int r : {2, 13}) cases.push_back({r, 301, 263, OneBitStyle::Full});
    cases.push_back({200, 261, 203, OneBitStyle::Blobs});
    cases.push_back({200, 101, 77, OneBitStyle::Noise});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, DiscOneBit, ::testing::ValuesIn(OneBitCases()));

} // namespace
} // namespace kiln
