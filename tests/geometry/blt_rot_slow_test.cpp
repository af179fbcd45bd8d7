/*
 * Checks the rotating blit on tiled layers of 32, 8 and 1 bits per pixel. The typed tests run once
 * per format and cover the identity and the cases where the destination must keep its pixels; the
 * plain tests use 8-bit layers for the direction of the angle, the axis scale and very wide
 * layers. Samples of value 0 are not written, so a destination has to read 0 beforehand wherever a
 * 0 is expected.
 */
#include "core/geometry/blt_rot_slow.h"

#include "tests/image/tile_test_util.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kiln {
namespace {

using test::PixelOf;
using test::ValueOf;

template <class Tile> using PixelT = typename Tile::PixelType;

// No two neighbours equal, and no pixel 0 (which the rotation never writes), 1-bit aside.
template <class Tile> PixelT<Tile> NonZeroPattern(int x, int y) {
    // Two values cannot keep all neighbours apart, so one pixel in three is set, shifted from row
    // to row: x = 0, 3, 6 in row 0 and x = 1, 4, 7 in row 1.
    if constexpr (std::is_same_v<PixelT<Tile>, TBpp1>)
        return PixelOf<TBpp1>((x + 2 * y) % 3 == 0);
    else
        return PixelOf<PixelT<Tile>>(0xff000000u | (uint32_t(x * 37 + y * 101) % 250 + 1));
}

// Returns void because ASSERT_TRUE needs it; a failed Resize leaves only this helper, and the
// calling test goes on.
template <class Tile> void PaintNonZeroPattern(Tile& img, int w, int h) {
    ASSERT_TRUE(img.Resize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.PixelSet(x, y, NonZeroPattern<Tile>(x, y));
}

template <class Tile> class RotSlow : public ::testing::Test {};
using SlowRotFormats = ::testing::Types<CImageTile32, CImageTile8, CImageTile1>;
TYPED_TEST_SUITE(RotSlow, SlowRotFormats);

TYPED_TEST(RotSlow, UnturnedUnscaledIsTheIdentityNearestAndSmooth) {
    TypeParam src;
    PaintNonZeroPattern(src, 150, 90);
    for (const bool smooth : {false, true}) {
        TypeParam dst;
        ASSERT_TRUE(dst.Resize(150, 90));
        BltRotSlow(&dst, &src, 0, 1, smooth, nullptr, 0, 0, 150, 90, 75, 45, nullptr);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 150; ++x)
                ASSERT_EQ(ValueOf(dst.PixelGet(x, y)), ValueOf(src.PixelGet(x, y)))
                    << (smooth ? "smooth " : "nearest ") << x << "," << y;
    }
}

TYPED_TEST(RotSlow, ZeroSamplesAndZeroScaleLeaveTheDestination) {
    using Pixel = PixelT<TypeParam>;
    TypeParam src, dst;
    ASSERT_TRUE(src.Resize(64, 64));
    src.PixelSet(10, 10, PixelOf<Pixel>(0xff123456u));
    ASSERT_TRUE(dst.Resize(64, 64));
    dst.PixelSet(40, 40, PixelOf<Pixel>(0xff654321u));
    BltRotSlow(&dst, &src, 0, 0, false, nullptr, 0, 0, 64, 64, 32, 32, nullptr);
    EXPECT_EQ(ValueOf(dst.PixelGet(10, 10)), 0u);
    // Covers columns and rows 0 to 63. The source is 0 at (40, 40), so the mark there survives
    // only because zero samples are skipped.
    BltRotSlow(&dst, &src, 0, 1, false, nullptr, 64, 64, -64, -64, 32, 32, nullptr); // negative extent
    EXPECT_EQ(ValueOf(dst.PixelGet(10, 10)), ValueOf(PixelOf<Pixel>(0xff123456u)));
    EXPECT_EQ(ValueOf(dst.PixelGet(40, 40)), ValueOf(PixelOf<Pixel>(0xff654321u)));
}

TEST(RotSlow, PositiveAngleTurnsCounterClockwiseOnScreen) {
    CImageTile8 src, dst;
    ASSERT_TRUE(src.Resize(21, 21));
    ASSERT_TRUE(dst.Resize(21, 21));
    src.PixelSet(10, 15, Bpp8(200)); // below the centre (10, 10)
    BltRotSlow(&dst, &src, std::numbers::pi / 2, 1, false, nullptr, 0, 0, 21, 21, 10, 10, nullptr);
    EXPECT_EQ(dst.PixelGet(15, 10).v, 200); // now right of it
    // Scale 2 doubles the distance; axisScale (2, 1) halves it again along x only.
    ASSERT_TRUE(dst.Resize(41, 41));
    BltRotSlow(&dst, &src, 0, 2, false, nullptr, 0, 0, 41, 41, 10, 10, nullptr);
    EXPECT_EQ(dst.PixelGet(20, 29).v, 200);
    EXPECT_EQ(dst.PixelGet(20, 30).v, 200);
    EXPECT_EQ(dst.PixelGet(20, 31).v, 0);
    const CVector2<double> axis(1, 2);
    // The blit before left 200 in row 30, and the zero sample now falling there would not
    // overwrite it, so the layer must be emptied first. The vertical scale becomes 2 / 2 = 1,
    // which puts the pixel at 20 + 5 = 25.
    ASSERT_TRUE(dst.Resize(41, 41));
    BltRotSlow(&dst, &src, 0, 2, false, &axis, 0, 0, 41, 41, 10, 10, nullptr);
    EXPECT_EQ(dst.PixelGet(20, 25).v, 200);
    EXPECT_EQ(dst.PixelGet(20, 30).v, 0);
}

TEST(RotSlow, LayersWiderThan32767Pixels) {
    // Source positions past x = 32767 exceed 2^31 in 16.16.
    CImageTile8 src, dst;
    PaintNonZeroPattern(src, 40000, 3);
    ASSERT_TRUE(dst.Resize(40000, 3));
    // Starting at column 32000 draws 768 columns before 32768 and the rest after it, so both sides
    // of the limit are compared. The centre 20000 is the layer's middle, which makes this a plain
    // copy.
    BltRotSlow(&dst, &src, 0, 1, false, nullptr, 32000, 0, 8000, 3, 20000, 1, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 32000; x < 40000; ++x) ASSERT_EQ(dst.PixelGet(x, y).v, src.PixelGet(x, y).v) << x;
}

} // namespace
} // namespace kiln
