// Whole-image and rectangle operations of the plain images: fills, copies, blits, stretching,
// filters, tests, checkerboards, flattening, spans and the circle.
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"

#include <gtest/gtest.h>

#include <string>

namespace kiln {
namespace {

// One character per pixel of an 8-bit image: '.' for 0, '#' for anything else.
std::string Picture(const CImage8& image) {
    std::string s;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) s += image.PixelGet(x, y).v ? '#' : '.';
        s += '\n';
    }
    return s;
}

TEST(PlainImageOps, RectangleFillsClipToTheImage) {
    CImage8 image(4, 4);
    image.Fill(TBpp8{0});
    // A rectangle wholly outside draws nothing and returns false, while a partly visible one is
    // cut and returns true: columns and rows -2..1 leave 0..1 here.
    EXPECT_FALSE(image.Fill(10, 10, 5, 5, TBpp8{9}));
    EXPECT_TRUE(image.Fill(-2, -2, 4, 4, TBpp8{9}));
    EXPECT_EQ(Picture(image), "##..\n##..\n....\n....\n");
    EXPECT_TRUE(image.Fill(1, 2, 2, 1, TBpp8{255}, 128)); // the blend touches only the rectangle
    EXPECT_EQ(Picture(image), "##..\n##..\n.##.\n....\n");
    // 255 at opacity 128 over 0 gives 128.
    EXPECT_EQ(image.PixelGet(1, 2).v, 128);
}

TEST(PlainImageOps, BlitsClipBothImages) {
    CImage8 src(8, 8);
    // Each value encodes its own position, 10 * y + x, so a copied pixel tells where it came from:
    // 11 can only be (1, 1).
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) src.PixelSet(x, y, TBpp8{uint8_t(10 * y + x)});
    CImage8 dst(4, 4);
    dst.Fill(TBpp8{0});
    // Only a 2 x 2 corner of the source fits from (2, 2) on, so (3, 3) receives source pixel (1,
    // 1).
    EXPECT_TRUE(dst.Blt(2, 2, &src));
    EXPECT_EQ(dst.PixelGet(2, 2).v, 0);
    EXPECT_EQ(dst.PixelGet(3, 3).v, 11);
    EXPECT_EQ(dst.PixelGet(1, 3).v, 0);
    EXPECT_FALSE(dst.Blt(4, 0, &src));
    NRECT r(1, 0, 2, 1);
    // The rectangle form reads the source at the same coordinates as it writes: (2, 0) gets source
    // (2, 0), which is 2. Reading from the source's origin would give 1.
    EXPECT_TRUE(dst.Blt(&r, &src));
    EXPECT_EQ(dst.PixelGet(2, 0).v, 2);
}

TEST(PlainImageOps, CopiesTakeTheSourceSize) {
    CImage32 src(3, 2);
    src.Fill(Bpp32(0x80402010));
    CImage32 copy(src);
    EXPECT_TRUE(copy.IsSame(src));
    CImage32 other(7, 7);
    // Assignment must drop the 7 x 7 size and take 3 x 2, or IsSame would fail.
    other = src;
    EXPECT_TRUE(other.IsSame(src));
    // Changing the source afterwards shows that the assigned image has pixels of its own.
    src.PixelSet(2, 1, Bpp32(0));
    EXPECT_FALSE(other.IsSame(src));

    CImage1 bits(11, 3);
    bits.Fill(false);
    // Pixel 10 lies in the second byte of its row, so the copy has to carry the partly used last
    // byte too.
    bits.PixelSet(10, 2, TBpp1{1});
    CImage1 bitsCopy;
    EXPECT_TRUE(bitsCopy.Copy(bits));
    EXPECT_EQ(bitsCopy.PixelGet(10, 2).v, 1);
    EXPECT_EQ(bitsCopy.PixelGet(9, 2).v, 0);
}

TEST(PlainImageOps, OneBitBlitsAtUnalignedPositions) {
    CImage1 src(16, 1), dst(16, 1);
    src.Fill(false);
    for (int x : {3, 4, 9}) src.PixelSet(x, 0, TBpp1{1});
    dst.Fill(true);
    CBltInfo<TBpp1> info;
    // With BltSub a set source bit clears the destination bit and a clear one leaves it alone, so
    // the destination starts all set.
    info.op = BltSub;
    EXPECT_TRUE(dst.Blt(&info, 5, 0, &src, 3, 0, 7, 1)); // source 3..9 onto 5..11: clears 5, 6 and 11
    std::string s;
    for (int x = 0; x < 16; ++x) s += dst.PixelGet(x, 0).v ? '1' : '0';
    EXPECT_EQ(s, "1111100111101111");
}

TEST(PlainImageOps, WholeBufferTestsSeeTheBitsPastTheLastPixel) {
    // Nine pixels take two bytes, leaving seven spare bits. Setting the pixels one by one leaves
    // those bits at 0 and IsFlat sees a mixture; Fill(true) sets the spare bits as well, so the
    // same nine pixels then count as flat.
    CImage1 image(9, 1);
    image.Fill(false);
    for (int x = 0; x < 9; ++x) image.PixelSet(x, 0, TBpp1{1});
    EXPECT_FALSE(image.IsFlat(TBpp1{1}));
    image.Fill(true);
    EXPECT_TRUE(image.IsFlat(TBpp1{1}));
    TBpp1 first{};
    EXPECT_TRUE(image.IsFlat(&first));
    EXPECT_EQ(first.v, 1);
    EXPECT_FALSE(image.IsNull());
}

TEST(PlainImageOps, ContentTests) {
    CImage32 image(3, 3);
    // Red with alpha 0 still counts as null: IsNull does not mind colour left in a fully
    // transparent pixel.
    image.Fill(Bpp32(0x00ff0000));
    EXPECT_TRUE(image.IsNull());
    EXPECT_TRUE(image.IncludeTransparency());
    image.Fill(Bpp32(0xff000000));
    EXPECT_FALSE(image.IncludeTransparency());

    CImage8 mask(8, 8);
    mask.Fill(TBpp8{0});
    // An empty mask yields a null rectangle; otherwise the result is the position and size of the
    // smallest box around the non-zero pixels, 1 x 1 for a single one.
    EXPECT_TRUE(mask.MinRect().IsNull());
    mask.PixelSet(3, 5, TBpp8{1});
    EXPECT_EQ(mask.MinRect(), NRECT(3, 5, 1, 1));
}

TEST(PlainImageOps, Checkerboard) {
    const TBpp32 white = Bpp32(0xffffffff), grey = Bpp32(0xff808080);
    CImage32 image(16, 8);
    // The size is the whole period of the pattern, not one square: 8 gives squares of 4 pixels,
    // white at columns 0..3, grey at 4..7 and white again from 8.
    EXPECT_TRUE(image.FillChecker(white, grey, 8));
    EXPECT_EQ(image.PixelGet(0, 0), white);
    EXPECT_EQ(image.PixelGet(3, 3), white);
    EXPECT_EQ(image.PixelGet(4, 0), grey);
    EXPECT_EQ(image.PixelGet(7, 3), grey);
    EXPECT_EQ(image.PixelGet(0, 4), grey);
    EXPECT_EQ(image.PixelGet(8, 0), white);
    EXPECT_EQ(image.PixelGet(11, 3), white);
    // Offsets shift the pattern, also negative ones.
    EXPECT_TRUE(image.FillChecker(white, grey, 8, -4, 0));
    // An offset of 4 is half a period, so white and grey change places.
    EXPECT_EQ(image.PixelGet(0, 0), grey);
    EXPECT_EQ(image.PixelGet(4, 0), white);
}

TEST(PlainImageOps, FlatteningOntoAColourAndAChecker) {
    CImage32 image(3, 1);
    image.PixelSet(0, 0, Bpp32(0xff123456));
    image.PixelSet(1, 0, Bpp32(0x00123456));
    image.PixelSet(2, 0, Bpp32(0x80000000));
    // Every result is opaque. Alpha 0 gives way to the background whatever its colour, and black
    // at alpha 128 over white leaves 255 - 128 = 127, which is 0x7f.
    EXPECT_TRUE(image.MergeColor(Bpp32(0xffffffff)));
    EXPECT_EQ(image.PixelGet(0, 0).Word(), 0xff123456u);
    EXPECT_EQ(image.PixelGet(1, 0).Word(), 0xffffffffu);
    EXPECT_EQ(image.PixelGet(2, 0).Word(), 0xff7f7f7fu);

    image.Fill(Bpp32(0x00000000));
    // Period 2 makes squares of one pixel, so neighbours alternate.
    EXPECT_TRUE(image.MergeChecker(Bpp32(0xffffffff), Bpp32(0xff808080), 2));
    EXPECT_EQ(image.PixelGet(0, 0).Word(), 0xffffffffu);
    EXPECT_EQ(image.PixelGet(1, 0).Word(), 0xff808080u);
}

TEST(PlainImageOps, Filters) {
    CImage32 image(2, 1);
    image.PixelSet(0, 0, Bpp32(0x80ff0000));
    image.PixelSet(1, 0, Bpp32(0x40000000));
    EXPECT_TRUE(image.Filter(FilterGray, Bpp32(0)));
    EXPECT_EQ(image.PixelGet(0, 0).Word(), 0x804c4c4cu); // luma of red is 76, alpha kept
    EXPECT_TRUE(image.Filter(0, 0, 1, 1, FilterNot, Bpp32(0)));
    // FilterNot inverts alpha along with the colours: 0x80 becomes 0x7f, and 0x4c becomes 0xb3.
    EXPECT_EQ(image.PixelGet(0, 0).Word(), 0x7fb3b3b3u);
    EXPECT_TRUE(image.Filter(TFilterType(7), Bpp32(0xffffffff)));
    EXPECT_EQ(image.PixelGet(1, 0).Word(), 0x40000000u);
    EXPECT_TRUE(image.Filter(FilterUnder, Bpp32(0xffffffff))); // over white, keeping white's alpha
    // Black at alpha 64 over white leaves 255 - 64 = 191, which is 0xbf.
    EXPECT_EQ(image.PixelGet(1, 0).Word(), 0xffbfbfbfu);
    // The rectangle starts at column 5 of a two-pixel row, so nothing is filtered and the call
    // returns false.
    EXPECT_FALSE(image.Filter(5, 0, 1, 1, FilterNot, Bpp32(0)));

    CImage8 grey(2, 1);
    grey.Fill(TBpp8{0x0f});
    EXPECT_TRUE(grey.Filter(FilterXor, TBpp8{0xff}));
    EXPECT_EQ(grey.PixelGet(1, 0).v, 0xf0);
}

TEST(PlainImageOps, PremultiplyingAndBack) {
    CImage32 image(3, 1);
    image.PixelSet(0, 0, Bpp32(0x80c86432));
    image.PixelSet(1, 0, Bpp32(0x00ffffff));
    image.PixelSet(2, 0, Bpp32(0xffffffff));
    EXPECT_TRUE(image.DoPremultipliedAlpha());
    // Each colour is scaled by 128 / 255: 200 becomes 100, 100 becomes 50 and 50 becomes 25.
    EXPECT_EQ(image.PixelGet(0, 0).Word(), 0x80643219u);
    // At alpha 0 the colour is kept rather than zeroed, so it is not lost by premultiplying.
    EXPECT_EQ(image.PixelGet(1, 0).Word(), 0x00ffffffu);
    EXPECT_TRUE(image.RevertPremultipliedAlpha());
    const TBpp32 back = image.PixelGet(0, 0);
    // The way back divides rounded numbers, 100 * 255 / 128 being about 199.2, so an exact match
    // cannot be expected.
    EXPECT_NEAR(back.r, 200, 2);
    EXPECT_NEAR(back.g, 100, 2);
    EXPECT_NEAR(back.b, 50, 2);
}

TEST(PlainImageOps, StretchBlitByNearestPixel) {
    CImage32 src(2, 2);
    src.PixelSet(0, 0, Bpp32(0xff000001));
    src.PixelSet(1, 0, Bpp32(0xff000002));
    src.PixelSet(0, 1, Bpp32(0xff000003));
    src.PixelSet(1, 1, Bpp32(0xff000004));
    CImage32 dst(4, 4);
    dst.Fill(Bpp32(0));
    // Each source pixel covers a 2 x 2 block of the destination; the blue values 1 to 4 name the
    // source pixels in the string below.
    EXPECT_TRUE(dst.BltStr(&src));
    std::string s;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) s += char('0' + dst.PixelGet(x, y).b);
    EXPECT_EQ(s, "1122112233443344");
    // A destination of zero width is refused.
    EXPECT_FALSE(dst.BltStr(0, 0, 0, 4, &src));
}

TEST(PlainImageOps, VerticalGradient) {
    CImage32 image(1, 4);
    // The second colour is blended over the first with an opacity that grows down the rows, so its
    // own alpha of 0x80 weakens it and the rows stay opaque. Row 2 of 4 has opacity 127, and 127 *
    // 128 / 255 gives 63, or 0x3f.
    EXPECT_TRUE(image.Fill(Bpp32(0xff000000), Bpp32(0x80ffffff)));
    EXPECT_EQ(image.PixelGet(0, 0).Word(), 0xff000000u);
    EXPECT_EQ(image.PixelGet(0, 2).Word(), 0xff3f3f3fu); // opacity 127 at half the source alpha
    EXPECT_EQ(image.PixelGet(0, 3).a, 0xff);
}

TEST(PlainImageOps, Spans) {
    CImage8 image(8, 3);
    image.Fill(TBpp8{0});
    // The ends may come in either order and both are included: 5 and 2 fill columns 2..5.
    EXPECT_TRUE(image.DrawXLine(5, 2, 1, TBpp8{255}, 255));
    EXPECT_FALSE(image.DrawXLine(-10, -1, 1, TBpp8{255}, 255));
    EXPECT_FALSE(image.DrawXLine(0, 3, 3, TBpp8{255}, 255));
    // The span is cut at the right edge. It covers half of pixel 6, which gets 128, and all of
    // pixel 7.
    EXPECT_TRUE(image.DrawXLineAA(6.5, 20.0, 0, TBpp8{255}, 255));
    EXPECT_EQ(Picture(image), "......##\n..####..\n........\n");
    EXPECT_EQ(image.PixelGet(6, 0).v, 128);

    CImage32 colour(3, 6);
    colour.Fill(Bpp32(0xff000000));
    // Both ends fall inside row 2, so that pixel gets the covered half only, and the rows above
    // and below stay black.
    EXPECT_TRUE(colour.DrawYLineAA(1, 2.25, 2.75, Bpp32(0xffffffff), 255));
    EXPECT_EQ(colour.PixelGet(1, 2).r, 127);
    EXPECT_EQ(colour.PixelGet(1, 1).r, 0);
    EXPECT_EQ(colour.PixelGet(1, 3).r, 0);
    // Swapped ends and clipping together: rows 4..9 shrink to 4 and 5.
    EXPECT_TRUE(colour.DrawYLine(0, 9, 4, Bpp32(0xffffffff), 255));
    EXPECT_EQ(colour.PixelGet(0, 3).r, 0);
    EXPECT_EQ(colour.PixelGet(0, 5).r, 255);
    EXPECT_FALSE(colour.DrawYLine(3, 0, 5, Bpp32(0xffffffff), 255));
}

TEST(PlainImageOps, FilledCircle) {
    CImage32 image(6, 6);
    image.Fill(Bpp32(0x00000000));
    // So small a circle still marks two pixels, columns 2 and 3 of row 2, at full strength.
    EXPECT_TRUE(image.FillCircle(3, 2, 0.5, Bpp32(0xff0000ff), 255, false));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(image.PixelGet(x, y).a, (y == 2 && (x == 2 || x == 3)) ? 255 : 0) << x << "," << y;
    EXPECT_FALSE(image.FillCircle(3, 3, 0, Bpp32(0xff0000ff), 255, true));
    // The circle reaches only to column -8, so no pixel is touched and the call returns false.
    EXPECT_FALSE(image.FillCircle(-10, 3, 2, Bpp32(0xff0000ff), 255, true));
    // The square of 1e300 overflows a double to infinity, and the radius itself fits no integer
    // type.
    EXPECT_TRUE(image.FillCircle(3, 3, 1e300, Bpp32(0xff0000ff), 255, true)); // huge: every row, clipped
    EXPECT_EQ(image.PixelGet(5, 5).a, 255);
}

} // namespace
} // namespace kiln
