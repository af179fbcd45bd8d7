/*
 * Checks the rotating blit on plain 8-bit and 32-bit images, nearest and antialiased. Unturned
 * copies are held against their source and quarter turns against RotLeft and RotRight, while
 * single marked pixels show how scale and aspect move a point. Unlike an exact turn, the blit
 * leaves destination pixels alone when they map outside the source, so most tests fill the
 * destination first.
 */
#include "core/geometry/blt_rot.h"

#include "core/image/rotate.h"
#include "tests/image/tile_test_util.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kiln {
namespace {

using test::PixelOf;
using test::ValueOf;

template <class Image> using PixelT = typename Image::PixelType;

// No two neighbours equal, every pixel opaque and non-zero.
template <class Image> void PaintOpaquePattern(Image& img, int w, int h) {
    ASSERT_TRUE(img.Resize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.PixelSetNC(x, y,
                           PixelOf<PixelT<Image>>(0xff000000u | (uint32_t(x * 37 + y * 101) % 250 + 1)));
}

// The sizes are compared first, since the loops use those of a for both images. The first
// differing pixel ends the helper, giving one message instead of one per pixel.
template <class Image> void ExpectSame(const Image& a, const Image& b, const char* what) {
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            ASSERT_EQ(ValueOf(a.PixelGet(x, y)), ValueOf(b.PixelGet(x, y)))
                << what << " at " << x << "," << y;
}

template <class Image> class PlainRot : public ::testing::Test {};
using PlainRotFormats = ::testing::Types<CImage8, CImage32>;
TYPED_TEST_SUITE(PlainRot, PlainRotFormats);

TYPED_TEST(PlainRot, UnturnedCopyStaysInPlaceNearestAndAntialiased) {
    TypeParam src;
    PaintOpaquePattern(src, 37, 22);
    for (const bool aa : {false, true}) {
        TypeParam dst(37, 22);
        dst.Fill(PixelOf<PixelT<TypeParam>>(0));
        BltRot(&dst, &src, 0, 1, aa, nullptr, 0, 0, 37, 22, 18, 11);
        ExpectSame(dst, src, aa ? "antialiased" : "nearest");
    }
}

TYPED_TEST(PlainRot, QuarterTurnMatchesTheExactTurns) {
    // An odd square turns about its centre pixel onto itself.
    TypeParam src, scratch;
    PaintOpaquePattern(src, 31, 31);
    for (const double angle : {-std::numbers::pi / 2, std::numbers::pi / 2}) {
        // The destination is not filled here because the turned square covers it all: with centre
        // 15, rows and columns 0 to 30 map onto 0 to 30. The exact turn works in place, hence the
        // copy of src.
        TypeParam dst(31, 31), exact;
        exact.Copy(src);
        if (angle < 0)
            ASSERT_TRUE(RotRight(&exact, &scratch, nullptr)); // -angle on screen is clockwise
        else
            ASSERT_TRUE(RotLeft(&exact, &scratch, nullptr));
        BltRot(&dst, &src, angle, 1, false, nullptr, 0, 0, 31, 31, 15, 15);
        ExpectSame(dst, exact, angle < 0 ? "clockwise" : "counter-clockwise");
    }
}

TYPED_TEST(PlainRot, PixelsMappedOutsideTheSourceAndScaleZeroKeepTheDestination) {
    using Pixel = PixelT<TypeParam>;
    TypeParam src;
    PaintOpaquePattern(src, 10, 10);
    // The low byte 255 lies outside the pattern's 1 to 250, so a pixel copied from the source
    // cannot pass for the mark.
    const Pixel mark = PixelOf<Pixel>(0xff0000ffu);
    for (const bool aa : {false, true}) {
        TypeParam dst(40, 40);
        dst.Fill(mark);
        BltRot(&dst, &src, 0, 0, aa, nullptr, 0, 0, 40, 40, 5, 5);
        EXPECT_EQ(ValueOf(dst.PixelGet(20, 20)), ValueOf(mark)) << "scale 0";
        // A negative extent reaches left and up from (40, 40): the whole image.
        BltRot(&dst, &src, 0.3, 1, aa, nullptr, 40, 40, -40, -40, 5, 5);
        EXPECT_EQ(ValueOf(dst.PixelGet(0, 0)), ValueOf(mark));
        EXPECT_EQ(ValueOf(dst.PixelGet(39, 39)), ValueOf(mark));
        EXPECT_NE(ValueOf(dst.PixelGet(20, 20)), ValueOf(mark));
    }
}

TEST(PlainRot, ScaleAndAspectStretchTheMapping) {
    CImage8 src(21, 21), dst(41, 41);
    src.Fill(Bpp8(0));
    src.PixelSetNC(10, 15, Bpp8(200)); // 5 below the centre
    dst.Fill(Bpp8(0));
    // Row y reads source row 10 + (y - 20) / 2, with halves going up: 28 gives 14, 29 gives 14.5
    // and so 15, 30 gives 15, and 31 gives 15.5 and so 16.
    BltRot(&dst, &src, 0, 2, false, nullptr, 0, 0, 41, 41, 10, 10);
    EXPECT_EQ(dst.PixelGet(20, 28).v, 0);
    EXPECT_EQ(dst.PixelGet(20, 29).v, 200); // twice as far down, two rows tall
    EXPECT_EQ(dst.PixelGet(20, 30).v, 200);
    EXPECT_EQ(dst.PixelGet(20, 31).v, 0);
    const CVector2<double> aspect(1, 2);
    // Clears the 200 that the first blit left in row 30, which the last check expects to be 0.
    // That row now reads source row 10 + 10 = 20.
    dst.Fill(Bpp8(0));
    BltRot(&dst, &src, 0, 2, false, &aspect, 0, 0, 41, 41, 10, 10);
    EXPECT_EQ(dst.PixelGet(20, 25).v, 200); // the aspect undoes the scale vertically
    EXPECT_EQ(dst.PixelGet(20, 30).v, 0);
}

} // namespace
} // namespace kiln
