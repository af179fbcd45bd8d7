// The rasterisers only brushes use: the hard 8-bit disc, the clone stamp, the finger discs, the
// dotted line, and the roller's use of the texture-mapped quad.
#include "core/brush/draw_line_dot.h"
#include "core/brush/fill_circle_finger.h"
#include "core/brush/fill_circle_stamp.h"
#include "core/image/fill_circle.h"
#include "core/image/texmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace kiln {
namespace {

// Resize is reached through this-> because the base class depends on the template parameter, and
// an unqualified name would not be looked up in it.
template <class Tile> struct Sized : Tile {
    Sized(int w, int h) { this->Resize(w, h); }
};

// Columns of row y holding a value other than 0.
std::vector<int> RowSpan(const CImageTile8& image, int y) {
    // Listing the columns, rather than a first and last one, makes a gap inside the row show up
    // when the result is compared with Range.
    std::vector<int> xs;
    for (int x = 0; x < image.Width(); ++x)
        if (image.PixelGet(x, y).v) xs.push_back(x);
    return xs;
}

// Both ends are included, so Range(7, 12) holds six columns.
std::vector<int> Range(int from, int to) {
    std::vector<int> xs;
    for (int x = from; x <= to; ++x) xs.push_back(x);
    return xs;
}

// An 8-bit picture whose every pixel differs from its neighbours.
void Pattern(CImageTile8& image) {
    // The values stay within 1..250, so a patterned pixel is never mistaken for an untouched 0.
    // Pixel (30, 30) holds 1 + 600 % 250 = 101, while (70, 33) holds 1 + 919 % 250 = 170.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            image.PixelSet(x, y, TBpp8{uint8_t(1 + (x * 7 + y * 13) % 250)});
}

TEST(BrushFills, RadiusOutOfRangeDrawsNothing) {
    // NaN fails every ordered comparison, so a range check that only looks for values too small or
    // too large would let it through. 2000.5 lies just above the largest radius accepted further
    // down.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double r : {0.0, -1.0, 2000.5, nan}) {
        SCOPED_TRACE(r);
        Sized<CImageTile8> d8(64, 64);
        Sized<CImageTile1> d1(64, 64);
        Sized<CImageTile64> d64(64, 64);
        Sized<CImageTile16> d16(64, 64);
        CCircleInfo<TBpp8> i8;
        CCircleInfo<TBpp1> i1;
        CCircleInfo<TBpp64> i64;
        CCircleInfo<TBpp16> i16;
        EXPECT_FALSE(FillCircle8Fast(&d8, 30, 30, r, &i8));
        EXPECT_FALSE(FillCircleStamp(&d8, nullptr, 0, 0, 30, 30, r, &i8, 5, 5));
        EXPECT_FALSE(FillCircleStamp(&d1, nullptr, 0, 0, 30, 30, r, &i1, 5, 5));
        EXPECT_FALSE(FillCircleFinger64(&d64, nullptr, &d64, 5, 5, 0, 0, 30, 30, r, &i64, false));
        EXPECT_FALSE(FillCircleFinger16(&d16, nullptr, &d16, 5, 5, 0, 0, 30, 30, r, &i16));
        // An empty rectangle means that the refused 8-bit calls did not even allocate a tile.
        EXPECT_EQ(d8.AllocatedRect(), NRECT());
    }
    Sized<CImageTile8> d8(64, 64);
    CCircleInfo<TBpp8> info;
    info.color = TBpp8{255};
    // Exactly 2000 is still in range. Pixel (63, 63) is about 47 from the centre, well inside the
    // disc, so it takes full ink.
    EXPECT_TRUE(FillCircle8Fast(&d8, 30, 30, 2000, &info));
    EXPECT_EQ(d8.PixelGet(63, 63).v, 255);
    EXPECT_TRUE(FillCircleStamp(&d8, nullptr, 0, 0, 30, 30, 2000, &info, 0, 0));
    EXPECT_FALSE(FillCircle8Fast(&d8, 300, 30, 5, &info)) << "a disc beside the image";
}

TEST(FillCircle8Fast, RowsAreMeasuredAtTheirTopEdge) {
    Sized<CImageTile8> image(32, 32);
    CCircleInfo<TBpp8> info;
    info.color = TBpp8{200};
    // A row's width follows from the distance between its top edge and the centre. Row 8 is 2
    // away, so the half-width is sqrt(9 - 4) = 2.24 and the span 7.76..12.24 touches columns 7 to
    // 12. Row 10 is 0 away and gets 7 to 13. Rows 7 and 13 are exactly 3 away, where the width is
    // 0, and stay empty.
    ASSERT_TRUE(FillCircle8Fast(&image, 10, 10, 3, &info));
    EXPECT_EQ(RowSpan(image, 7), std::vector<int>{});
    EXPECT_EQ(RowSpan(image, 8), Range(7, 12));
    EXPECT_EQ(RowSpan(image, 10), Range(7, 13));
    EXPECT_EQ(RowSpan(image, 13), std::vector<int>{});
    EXPECT_EQ(image.PixelGet(10, 10).v, 200);
}

TEST(FillCircle8Fast, MaxModeOnlyRaisesAndBlendBuildsUp) {
    Sized<CImageTile8> image(32, 32);
    // This pixel starts above the level of 128 that the dabs lay down, so max mode has to leave it
    // alone, while its neighbour at (9, 10) starts from 0.
    image.PixelSet(10, 10, TBpp8{250});
    CCircleInfo<TBpp8> info;
    info.color = TBpp8{255};
    info.opacity = 128;
    info.maxMode = true;
    FillCircle8Fast(&image, 10, 10, 3, &info);
    FillCircle8Fast(&image, 10, 10, 3, &info);
    EXPECT_EQ(image.PixelGet(10, 10).v, 250) << "higher pixels stay";
    EXPECT_EQ(image.PixelGet(9, 10).v, 128) << "a second dab does not build up";
    // With max mode off, the same dab mixes 255 at 128/255 into the 128 already there, which comes
    // to about 192.
    info.maxMode = false;
    FillCircle8Fast(&image, 10, 10, 3, &info);
    EXPECT_GT(image.PixelGet(9, 10).v, 128);
}

TEST(FillCircleStamp, ZeroOffsetLeavesTheImageAsItWas) {
    // The stamp reads from the image it writes to, so the comparison needs a copy taken
    // beforehand. With offset 0 each pixel is mixed with itself, and the result must not drift by
    // even one level through rounding. The centre near x = 128 makes the disc cross a tile border.
    Sized<CImageTile8> image(300, 200), before(300, 200);
    Pattern(image);
    before.Copy(image);
    CCircleInfo<TBpp8> info;
    info.opacity = 150;
    for (double r : {2.5, 40.0})
        EXPECT_TRUE(FillCircleStamp(&image, nullptr, 0, 0, 128.3, 100.6, r, &info, 0, 0));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) ASSERT_EQ(image.PixelGet(x, y), before.PixelGet(x, y)) << x << "," << y;
    Sized<CImageTile8> empty(300, 200);
    FillCircleStamp(&empty, nullptr, 0, 0, 100, 100, 60, &info, 0, 0);
    EXPECT_EQ(empty.AllocatedRect(), NRECT()) << "a flat source allocates no tile";
}

TEST(FillCircleStamp, CopiesFromTheOffsetWithTheLevelTwice) {
    Sized<CImageTile8> image(128, 64), source(128, 64);
    Pattern(image);
    source.Copy(image);
    CCircleInfo<TBpp8> info;
    // The offset is added to the destination to find the source, so (30, 30) reads (70, 33). The
    // two pixels compared with their old values lie 15 and 20 from the centre, outside the radius
    // of 10.
    ASSERT_TRUE(FillCircleStamp(&image, nullptr, 0, 0, 30, 30, 10, &info, 40, 3));
    EXPECT_EQ(image.PixelGet(30, 30), source.PixelGet(70, 33)) << "full opacity copies the interior";
    EXPECT_EQ(image.PixelGet(30, 45), source.PixelGet(30, 45)) << "outside the disc";
    EXPECT_EQ(image.PixelGet(50, 30), source.PixelGet(50, 30));

    // Opacity 128 on a full pixel blends at 128 x 128 / 255 = 64.
    Sized<CImageTile8> flat(64, 64);
    // With an offset of 20 this single full pixel lands on (20, 20), whose centre is the centre of
    // the stamp, so the rim plays no part in the level.
    flat.PixelSet(40, 20, TBpp8{255});
    info.opacity = 128;
    FillCircleStamp(&flat, nullptr, 0, 0, 20.5, 20.5, 8, &info, 20, 0);
    EXPECT_EQ(flat.PixelGet(20, 20).v, 64);

    // Source positions beyond the image wrap around it.
    Sized<CImageTile8> wrapped(64, 64);
    // Destination column 50 plus 16 is 66, which wraps in an image 64 wide to column 2.
    wrapped.PixelSet(2, 20, TBpp8{255});
    info.opacity = 255;
    FillCircleStamp(&wrapped, nullptr, 0, 0, 50.5, 20.5, 6, &info, 16, 0);
    EXPECT_EQ(wrapped.PixelGet(50, 20).v, 255);
}

TEST(FillCircleStamp, MaskAndDitherGateThePixels) {
    Sized<CImageTile8> image(64, 64), mask(64, 64);
    for (int x = 0; x < 64; ++x) image.PixelSet(x, 40, TBpp8{255});
    // The mask is full in columns 0 to 19 and empty from 20 on. Columns 18 and 22 both lie inside
    // the disc, so the mask alone accounts for the difference between them.
    for (int y = 0; y < 64; ++y) mask.DrawXLine(0, 19, y, TBpp8{255}, 255);
    CCircleInfo<TBpp8> info;
    FillCircleStamp(&image, &mask, 0, 0, 20.5, 20.5, 8, &info, 0, 20);
    EXPECT_EQ(image.PixelGet(18, 20).v, 255) << "under the mask";
    EXPECT_EQ(image.PixelGet(22, 20).v, 0) << "outside the mask";

    // Dithered at level 1 no pixel passes a threshold above 1.
    Sized<CImageTile8> dithered(64, 64);
    for (int x = 0; x < 64; ++x) dithered.PixelSet(x, 40, TBpp8{255});
    info.dither = true;
    info.opacity = 1;
    FillCircleStamp(&dithered, nullptr, 0, 0, 20.5, 20.5, 8, &info, 0, 20);
    EXPECT_EQ(RowSpan(dithered, 20), std::vector<int>{});
    // At full opacity the same stamp passes the threshold at the centre pixel, which shows that
    // the empty row above came from the low level and not from dithering as such.
    info.opacity = 255;
    FillCircleStamp(&dithered, nullptr, 0, 0, 20.5, 20.5, 8, &info, 0, 20);
    EXPECT_EQ(dithered.PixelGet(20, 20).v, 255);
}

// Copies a full row of ink into an empty row through a stamp of radius r centred on a pixel
// centre of that row, and answers the row's levels from the centre outward.
std::vector<int> StampedLevels(double r, const CCircleInfo<TBpp8>& info) {
    // Row 40 reads row 100 through the offset of 60, and (64.5, 40.5) is the middle of pixel (64,
    // 40). The int(r) + 2 columns reach past the rim: for r = 2.5 they are 64 to 67. For r = 2000
    // they run to 2065, beyond the image, where the callers count on PixelGet answering 0.
    Sized<CImageTile8> image(256, 128);
    image.DrawXLine(0, 255, 100, TBpp8{255}, 255);
    FillCircleStamp(&image, nullptr, 0, 0, 64.5, 40.5, r, &info, 0, 60);
    std::vector<int> levels;
    for (int x = 64; x < 64 + int(r) + 2; ++x) levels.push_back(image.PixelGet(x, 40).v);
    return levels;
}

TEST(FillCircleStamp, FadeFallsFromTheCentreToNothing) {
    CCircleInfo<TBpp8> info;
    info.fade = true;
    for (double r : {1.5, 3.0, 40.0, 2000.0}) {
        SCOPED_TRACE(r);
        const std::vector<int> levels = StampedLevels(r, info);
        EXPECT_EQ(levels.back(), 0) << "nothing beyond the radius";
        // Read from the back, the levels must ascend, which is the same as never rising from the
        // centre outward; equal neighbours are allowed.
        EXPECT_TRUE(std::is_sorted(levels.rbegin(), levels.rend())) << "never rising outward";
        // In a small disc the centre pixel alone spans a good part of the fade, so a full 255 is
        // asked of the larger radii only.
        if (r > 3.0) {
            EXPECT_EQ(levels.front(), 255) << "a full centre at opacity 255";
        }
    }
    // The level at mid-radius is the table's, entered twice: about 46 x 46 / 255. A higher
    // power flattens the core.
    EXPECT_NEAR(StampedLevels(40.0, info)[20], 8, 1);
    info.fadePower = 4.0;
    EXPECT_GT(StampedLevels(40.0, info)[20], 200);
}

TEST(FillCircleStamp, AliasedRimIsAllOrNothingAndSamplingBelowOneCountsAsOne) {
    CCircleInfo<TBpp8> info;
    info.antialias = false;
    // A radius of 6.3 cuts through pixels at the rim, so without antialiasing they must fall to
    // one side, and with it some must land in between.
    for (int level : StampedLevels(6.3, info)) EXPECT_TRUE(level == 0 || level == 255) << level;
    info.antialias = true;
    std::vector<int> rim = StampedLevels(6.3, info);
    EXPECT_TRUE(std::any_of(rim.begin(), rim.end(), [](int v) { return v > 0 && v < 255; }));
    // One sample per pixel, at its top-left corner; steps of 0 would never advance.
    info.subSamples = 0;
    info.subStepX = info.subStepY = 0;
    const std::vector<int> one = StampedLevels(2.5, info);
    info.subSamples = info.subStepX = info.subStepY = 1;
    EXPECT_EQ(one, StampedLevels(2.5, info));
}

TEST(FillCircleStamp, OneBitLayersTakeTheSourceBit) {
    Sized<CImageTile1> image(64, 64);
    // With an offset of 30 this bit is the source of (10, 10), while (11, 10) reads the clear
    // pixel (41, 10). The bit itself lies outside the disc and stays.
    image.PixelSet(40, 10, TBpp1{1});
    CCircleInfo<TBpp1> info;
    ASSERT_TRUE(FillCircleStamp(&image, nullptr, 0, 0, 10.5, 10.5, 4, &info, 30, 0));
    EXPECT_EQ(image.PixelGet(10, 10).v, 1);
    EXPECT_EQ(image.PixelGet(40, 10).v, 1);
    EXPECT_EQ(image.PixelGet(11, 10).v, 0);
}

TEST(FillCircleFinger, SourceBeyondItsImageRepeatsTheEdge) {
    Sized<CImageTile16> image(64, 64), source(16, 16);
    // The level spells out the source position: hundreds above 1000 give the column and units the
    // row, so 1215 is column 2, row 15.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) source.PixelSet(x, y, TBpp16{uint16_t(1000 + 100 * x + y)});
    CCircleInfo<TBpp16> info;
    ASSERT_TRUE(FillCircleFinger16(&image, nullptr, &source, 2, 20, 0, 0, 30.5, 30.5, 8, &info));
    // Source x = x - 30 + 2 and y = y - 30 + 20, each clamped into 0..15.
    EXPECT_EQ(image.PixelGet(30, 30).v, 1000 + 200 + 15);
    EXPECT_EQ(image.PixelGet(26, 30).v, 1000 + 15) << "left of the source: its first column";
    // Here y = 25 - 30 + 20 = 15 is the last real row, so x alone, at -3, is clamped.
    EXPECT_EQ(image.PixelGet(25, 25).v, 1000 + 15);
    EXPECT_EQ(image.PixelGet(30, 40).v, 0) << "outside the disc";
    // Without a source there is nothing to drag, and the call answers false.
    EXPECT_FALSE(FillCircleFinger16(&image, nullptr, nullptr, 0, 0, 0, 0, 30, 30, 8, &info));
}

TEST(FillCircleFinger, BlendsByOpacityAndMask) {
    Sized<CImageTile16> image(64, 64), source(64, 64);
    CFillInfo<TBpp16> paint{FillCopy, 65535, TBpp16{40000}};
    // A flat source makes the result depend on the weight alone, not on which source pixel was
    // read.
    source.Fill(&paint, 0, 0, 64, 64);
    Sized<CImageTile8> mask(64, 64);
    mask.DrawXLine(0, 63, 20, TBpp8{255}, 255);
    mask.DrawXLine(0, 63, 21, TBpp8{128}, 255);
    CCircleInfo<TBpp16> info;
    info.opacity = 32768;
    ASSERT_TRUE(FillCircleFinger16(&image, &mask, &source, 20, 20, 0, 0, 20.5, 20.5, 8, &info));
    // Weight (mask x (opacity + 1)) >> 8.
    EXPECT_NEAR(image.PixelGet(20, 20).v, 40000.0 * ((255 * 32769) >> 8) / 65535, 1);
    EXPECT_NEAR(image.PixelGet(20, 21).v, 40000.0 * ((128 * 32769) >> 8) / 65535, 1);
    EXPECT_EQ(image.PixelGet(20, 22).v, 0) << "mask 0";
    // A mask row outside the mask leaves the image row alone.
    Sized<CImageTile16> moved(64, 64);
    // The mask offset of 50 takes image row 20 off the mask's rows 0 to 63. Such a row counts as
    // masked out, not as unmasked.
    FillCircleFinger16(&moved, &mask, &source, 20, 20, 0, 50, 20.5, 20.5, 8, &info);
    EXPECT_EQ(moved.PixelGet(20, 20).v, 0);
}

TEST(FillCircleFinger, FadeFallsFromTheCentreToNothing) {
    Sized<CImageTile16> source(64, 64);
    CFillInfo<TBpp16> paint{FillCopy, 65535, TBpp16{40000}};
    source.Fill(&paint, 0, 0, 64, 64);
    CCircleInfo<TBpp16> info;
    info.fade = true;
    for (double r : {2.0, 12.0}) {
        Sized<CImageTile16> image(64, 64);
        ASSERT_TRUE(FillCircleFinger16(&image, nullptr, &source, 30, 30, 0, 0, 30.5, 30.5, r, &info));
        std::vector<int> levels;
        for (int x = 30; x < 30 + int(r) + 2; ++x) levels.push_back(image.PixelGet(x, 30).v);
        EXPECT_TRUE(std::is_sorted(levels.rbegin(), levels.rend())) << r;
        EXPECT_EQ(levels.back(), 0);
        // The larger disc must reach nearly the whole 40000 at its centre, with a little room for
        // fade and rounding. For radius 2 any level above 0 will do.
        EXPECT_GT(levels.front(), r > 3 ? 39990 : 0);
    }
}

TEST(FillCircleFinger, ColourCompositesByBothAlphas) {
    Sized<CImageTile64> image(64, 64), source(64, 64);
    // The arguments run alpha, red, green, blue, as the checks on the channels below show.
    const TBpp64 paint = Bpp64(65535, 60000, 30000, 1000);
    for (int y = 0; y < 64; ++y) source.DrawXLine(0, 63, y, paint, 65535);
    CCircleInfo<TBpp64> info;
    ASSERT_TRUE(FillCircleFinger64(&image, nullptr, &source, 20, 20, 0, 0, 20.5, 20.5, 8, &info, false));
    const TBpp64 p = image.PixelGet(20, 20);
    EXPECT_EQ(p.r, 60000) << "a transparent pixel takes the colour whole";
    EXPECT_EQ(p.b, 1000);
    // One step below 65535 is accepted, since scaling by opacity and mask may round down.
    EXPECT_GE(p.a, 65534);
    Sized<CImageTile64> kept(64, 64);
    FillCircleFinger64(&kept, nullptr, &source, 20, 20, 0, 0, 20.5, 20.5, 8, &info, true);
    // With keepAlpha the colour is written even though the pixel stays fully transparent.
    EXPECT_EQ(kept.PixelGet(20, 20).a, 0) << "keepAlpha";
    EXPECT_EQ(kept.PixelGet(20, 20).g, 30000);

    // Over an opaque pixel at half opacity the colour lands half way.
    Sized<CImageTile64> opaque(64, 64);
    for (int y = 0; y < 64; ++y) opaque.DrawXLine(0, 63, y, Bpp64(65535, 0, 0, 0), 65535);
    info.opacity = 32768;
    FillCircleFinger64(&opaque, nullptr, &source, 20, 20, 0, 0, 20.5, 20.5, 8, &info, false);
    // Red goes from 0 towards 60000 by 32768/65535, which is about 30000.
    EXPECT_NEAR(opaque.PixelGet(20, 20).r, 30000, 2);
    EXPECT_GE(opaque.PixelGet(20, 20).a, 65534);
}

TEST(DrawLineDot, SquaresEveryFifthOfAPixel) {
    Sized<CImageTile8> image(64, 64);
    ASSERT_TRUE(DrawLineDot(&image, 0, 0, 10, 0, 1, TBpp8{255}, 255, nullptr, 0, 0));
    // The line ends at x = 10, yet column 10 stays empty: the span is half open, like a rectangle
    // 10 wide.
    EXPECT_EQ(RowSpan(image, 0), Range(0, 9));
    EXPECT_EQ(RowSpan(image, 1), std::vector<int>{});

    Sized<CImageTile8> point(64, 64);
    // The point is the square's top-left corner, not its middle: (5.5, 7.2) drops to (5, 7), and
    // size 3 covers columns 5 to 7 and rows 7 to 9.
    ASSERT_TRUE(DrawLineDot(&point, 5.5, 7.2, 5.5, 7.2, 3, TBpp8{255}, 100, nullptr, 0, 0));
    EXPECT_EQ(RowSpan(point, 7), Range(5, 7));
    EXPECT_EQ(RowSpan(point, 9), Range(5, 7));
    EXPECT_EQ(point.PixelGet(5, 7).v, 100) << "a single square is drawn once";
    EXPECT_EQ(RowSpan(point, 10), std::vector<int>{});

    Sized<CImageTile8> faint(64, 64);
    DrawLineDot(&faint, 0, 30, 20, 30, 1, TBpp8{255}, 100, nullptr, 0, 0);
    // About five squares of alpha 100 fall on each pixel. Each leaves 155/255 of the gap to 255,
    // so five leave about 8 percent and the level ends near 234, far above the 100 of a single
    // square.
    EXPECT_GT(faint.PixelGet(10, 30).v, 200) << "overlapping squares build up";

    // Both lines miss the image entirely, one to the left even with its size added (-3 + 2 = -1),
    // the other below row 63.
    EXPECT_FALSE(DrawLineDot(&image, -20, 5, -3, 9, 2, TBpp8{255}, 255, nullptr, 0, 0));
    EXPECT_FALSE(DrawLineDot(&image, 5, 70, 50, 90, 2, TBpp8{255}, 255, nullptr, 0, 0));
}

TEST(DrawLineDot, OneBitAndMask) {
    Sized<CImageTile1> bits(64, 64);
    Sized<CImageTile8> mask(64, 64);
    // Columns 5 to 9 get alpha 100, under half, so a one-bit pixel stays clear. The squares
    // overlap there as well, but a one-bit image cannot collect their partial levels.
    mask.DrawXLine(0, 4, 3, TBpp8{255}, 255);
    mask.DrawXLine(5, 9, 3, TBpp8{100}, 255);
    // Backwards and through the mask: alpha 255 then 100 x 255 / 255, below half.
    ASSERT_TRUE(DrawLineDot(&bits, 9, 3, 0, 3, 1, TBpp1{1}, 255, &mask, 0, 0));
    for (int x = 0; x < 10; ++x) EXPECT_EQ(bits.PixelGet(x, 3).v, x < 5 ? 1 : 0) << x;
}

// The roller maps its plain 8-bit tip into the coverage buffer: the texel is the coverage with
// which full ink is laid, and a cell already full stays without a tile.
TEST(RollerTexmap, EightBitTexelIsTheCoverageOfFullInk) {
    CImageTile8 buffer, full;
    buffer.Resize(256, 128);
    buffer.Fill(TBpp8{64});
    full.Resize(256, 128);
    full.Fill(TBpp8{255});
    CImage8 tip(4, 4);
    tip.Fill(TBpp8{128});
    CTexMapVertex quad;
    // The quad is 4 x 4 pixels for 4 x 4 texels and starts at x = -2, so its left half is clipped
    // by the buffer. Its right edge at 2 is exclusive, which is why (2, 10) keeps its 64.
    quad.Add(-2, 10, 0, 0), quad.Add(2, 10, 4, 0), quad.Add(2, 14, 4, 4), quad.Add(-2, 14, 0, 4);
    CTexmapInfo info;
    info.opacity = 7; // not read by 8-bit destinations
    ASSERT_TRUE(Texmap(&buffer, &tip, &quad, &info));
    // Ink of 255 at coverage 128 over 64 gives (32640 + 8128) / 255 = 159.
    EXPECT_EQ(buffer.PixelGet(0, 10).v, (255 * 128 + 64 * 127) / 255);
    EXPECT_EQ(buffer.PixelGet(2, 10).v, 64);
    ASSERT_TRUE(Texmap(&full, &tip, &quad, &info));
    // Ink over a level of 255 changes nothing, so the flat cell must not be turned into an
    // allocated tile.
    EXPECT_EQ(full.Tile(0, 0), nullptr);
    EXPECT_EQ(full.PixelGet(0, 10).v, 255);
}

} // namespace
} // namespace kiln
