/*
 * Mirrors images left to right and top to bottom, in tiled and plain forms, and compares each
 * pixel with a pattern computed from its coordinates. Since the pattern can be evaluated at any
 * position, no copy of the source is kept. Turning twice must restore the image, which also lets
 * one image serve several rectangles in a row. The whole-image functions are tested on tiled
 * images only, including which cells own a tile afterwards.
 */
#include "core/geometry/mirror.h"

#include "tests/image/tile_test_util.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::PixelOf;
using test::TileCount;
using test::ValueOf;

template <class Image> using PixelT = typename Image::PixelType;

// A pattern in which no two neighbours along a row or a column are equal, so any misplaced
// pixel shows (1-bit: a pattern of period 3 that is not symmetric).
template <class Image> PixelT<Image> MirrorPattern(int x, int y) {
    if constexpr (std::is_same_v<PixelT<Image>, TBpp1>)
        return PixelOf<TBpp1>((x + 2 * y) % 3 == 0);
    else
        return PixelOf<PixelT<Image>>(0xff000000u | uint32_t(x * 131 + y * 7919 + 1));
}

// Returns void because ASSERT_TRUE can only be used in functions that do.
template <class Image> void PaintMirrorPattern(Image& img, int w, int h) {
    ASSERT_TRUE(img.Resize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.PixelSet(x, y, MirrorPattern<Image>(x, y));
}

template <class Image> class MirrorForms : public ::testing::Test {};
using Forms = ::testing::Types<CImageTile32, CImageTile8, CImageTile1, CImage32>;
TYPED_TEST_SUITE(MirrorForms, Forms);

TYPED_TEST(MirrorForms, ReversesTheRectangleAndTwiceRestoresIt) {
    TypeParam img;
    PaintMirrorPattern(img, 300, 140);
    // The whole image, a rectangle across the tile boundary at 128, and two strips one pixel wide
    // or high, for which one of the two turns changes nothing.
    const NRECT rects[] = {{0, 0, 300, 140}, {17, 9, 150, 120}, {120, 100, 1, 20}, {5, 60, 40, 1}};
    for (const NRECT& r : rects) {
        ASSERT_TRUE(Mirror(&img, &r, nullptr));
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int k = 0; k < r.width; ++k)
                ASSERT_EQ(ValueOf(img.PixelGet(r.x + r.width - 1 - k, y)),
                          ValueOf(MirrorPattern<TypeParam>(r.x + k, y)))
                    << r.x + k << "," << y;
        // Undoes the first turn before the vertical one, because the checks below compare with the
        // unturned pattern.
        ASSERT_TRUE(Mirror(&img, &r, nullptr));
        ASSERT_TRUE(UpsideDown(&img, &r, nullptr));
        for (int x = r.x; x < r.x + r.width; ++x)
            for (int k = 0; k < r.height; ++k)
                ASSERT_EQ(ValueOf(img.PixelGet(x, r.y + r.height - 1 - k)),
                          ValueOf(MirrorPattern<TypeParam>(x, r.y + k)));
        ASSERT_TRUE(UpsideDown(&img, &r, nullptr));
        // Looks at the whole image, so stray changes outside the rectangle that the second turn
        // did not undo show up too, and the next rectangle starts from a known state.
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 300; ++x)
                ASSERT_EQ(ValueOf(img.PixelGet(x, y)), ValueOf(MirrorPattern<TypeParam>(x, y)))
                    << x << "," << y;
    }
}

// What a rectangle reaching out of the image gives: inside positions take the mirrored
// position's pixel, 0 where that lies outside.
template <class Image> PixelT<Image> Expected(const NRECT& r, bool alongX, int x, int y, int w, int h) {
    const bool inRect = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    if (!inRect) return MirrorPattern<Image>(x, y);
    // Mirroring maps x to 2 * r.x + r.width - 1 - x. For x = 100 and width 80 in an image 150
    // wide, pixel 149 takes 130, while pixel 120 would take 159, which is outside, and becomes 0.
    const int sx = alongX ? 2 * r.x + r.width - 1 - x : x, sy = alongX ? y : 2 * r.y + r.height - 1 - y;
    return sx >= 0 && sx < w && sy >= 0 && sy < h ? MirrorPattern<Image>(sx, sy) : PixelT<Image>{};
}

TYPED_TEST(MirrorForms, RectanglesReachingOutOfTheImage) {
    const int w = 150, h = 70;
    // Past the right edge, past the left edge, and far wider or taller than the image.
    const NRECT rects[] = {
        {100, 10, 80, 30}, {-30, 5, 60, 40}, {-500, -200, 2000, 900}, {40, -3000, 20, 9000}};
    for (const bool alongX : {true, false}) {
        for (const NRECT& r : rects) {
            // Each case needs a new image, since pixels turned out of the image are lost and a
            // second turn cannot bring them back.
            TypeParam img;
            PaintMirrorPattern(img, w, h);
            ASSERT_TRUE(alongX ? Mirror(&img, &r, nullptr) : UpsideDown(&img, &r, nullptr));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(ValueOf(img.PixelGet(x, y)),
                              ValueOf(Expected<TypeParam>(r, alongX, x, y, w, h)))
                        << alongX << " " << r.x << "," << r.width << " at " << x << "," << y;
        }
    }
}

template <class Tile> class MirrorTiled : public ::testing::Test {};
using TiledForms = ::testing::Types<CImageTile32, CImageTile8, CImageTile1>;
TYPED_TEST_SUITE(MirrorTiled, TiledForms);

TYPED_TEST(MirrorTiled, WholeImageTurnsAcrossTileBoundaries) {
    TypeParam img;
    PaintMirrorPattern(img, 300, 200);
    ASSERT_TRUE(MirrorTile(img, nullptr));
    // Neither side is a multiple of 128, so swapping whole tiles is not enough: columns 127 and
    // 128 come from different tiles but land side by side at 172 and 171, inside one tile.
    for (const auto& [from, to] : {std::pair{0, 299}, {127, 172}, {128, 171}, {299, 0}})
        for (int y : {0, 127, 199})
            EXPECT_EQ(ValueOf(img.PixelGet(to, y)), ValueOf(MirrorPattern<TypeParam>(from, y)));
    ASSERT_TRUE(UpsideDownTile(img, nullptr));
    // The pixel from (127, 5) has now been turned both ways: x becomes 299 - 127 = 172 and y
    // becomes 199 - 5 = 194.
    EXPECT_EQ(ValueOf(img.PixelGet(172, 199 - 5)), ValueOf(MirrorPattern<TypeParam>(127, 5)));
    ASSERT_TRUE(MirrorTile(img, nullptr));
    ASSERT_TRUE(UpsideDownTile(img, nullptr));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ(ValueOf(img.PixelGet(x, y)), ValueOf(MirrorPattern<TypeParam>(x, y)));
}

TYPED_TEST(MirrorTiled, EmptyCellsStayEmpty) {
    using Pixel = PixelT<TypeParam>;
    TypeParam img;
    ASSERT_TRUE(img.Resize(300, 300));
    ASSERT_TRUE(MirrorTile(img, nullptr));
    ASSERT_TRUE(UpsideDownTile(img, nullptr));
    EXPECT_EQ(TileCount(img), 0);
    // One dot in the top-left cell lands in the bottom-right cell only; a rectangle turn over
    // flat cells writes nothing.
    img.PixelSet(3, 4, PixelOf<Pixel>(0xff0000ffu));
    ASSERT_TRUE(MirrorTile(img, nullptr));
    ASSERT_TRUE(UpsideDownTile(img, nullptr));
    // The dot moves from (3, 4) to (296, 295), in cell (2, 2). A count of 1 also means that the
    // cell it left no longer owns a tile.
    EXPECT_EQ(TileCount(img), 1);
    EXPECT_NE(img.Tile(2, 2), nullptr);
    EXPECT_EQ(ValueOf(img.PixelGet(296, 295)), ValueOf(PixelOf<Pixel>(0xff0000ffu)));
    // Covers exactly the four empty cells at the top left and stays clear of the dot, so neither
    // turn has a reason to allocate a tile.
    const NRECT flat{0, 0, 256, 256};
    ASSERT_TRUE(Mirror(&img, &flat, nullptr));
    ASSERT_TRUE(UpsideDown(&img, &flat, nullptr));
    EXPECT_EQ(TileCount(img), 1);
}

} // namespace
} // namespace kiln
