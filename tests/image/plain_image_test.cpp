// Storage, addressing, single pixels and the row protocol of the five plain image formats.
#include "core/image/image1.h"
#include "core/image/image16.h"
#include "core/image/image32.h"
#include "core/image/image64.h"
#include "core/image/image8.h"

#include "tests/allocator_may_fail.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <utility>

namespace kiln {
namespace {

// The fixture holds nothing; it only carries the image class, so that each test below runs once
// for every listed format as TypeParam.
template <class Image> class PlainImageTest : public ::testing::Test {};
using AllFormats = ::testing::Types<CImage1, CImage8, CImage16, CImage32, CImage64>;
TYPED_TEST_SUITE(PlainImageTest, AllFormats);

TYPED_TEST(PlainImageTest, SizesBelowOneGiveAnOwnedOnePixelImage) {
    TypeParam image(0, -5);
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.height, 1);
    EXPECT_TRUE(image.OwnsPixels());
    const uint8_t* before = image.pixels;
    EXPECT_TRUE(image.Resize(1, 1));
    // The address has not moved, so asking for the size an image already has keeps its buffer.
    EXPECT_EQ(image.pixels, before);

    TypeParam fallback; // the default image lives on its inline pixel
    EXPECT_FALSE(fallback.OwnsPixels());
    EXPECT_TRUE(fallback.Resize(1, 1));
    // A default image asked for 1 x 1 stays on its inline pixel and takes no heap buffer.
    EXPECT_FALSE(fallback.OwnsPixels());
}

TYPED_TEST(PlainImageTest, AFailedAllocationLeavesAOnePixelImage) {
    TypeParam image(40, 30);
    // The next image allocation will fail. Resize then gives up the old 40 x 30 content too and
    // falls back to the inline pixel, so callers must check the result before using the size they
    // asked for.
    NImageMallocFailNext(1);
    EXPECT_FALSE(image.Resize(50, 20));
    EXPECT_TRUE(NImageMallocFailed());
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.height, 1);
    // A 1-bit row of one pixel still takes a whole byte; in the other formats the row is exactly
    // one pixel long, without padding.
    const int64_t onePixelLine =
        std::is_same_v<TypeParam, CImage1> ? 1 : sizeof(typename TypeParam::PixelType);
    EXPECT_EQ(image.bytesPerLine, onePixelLine);
    EXPECT_FALSE(image.OwnsPixels());
    image.PixelSet(0, 0, typename TypeParam::PixelType{}); // the fallback pixel is real storage
    // A failure does not stick: the same request succeeds once memory is available again.
    EXPECT_TRUE(image.Resize(50, 20));
    EXPECT_EQ(image.width, 50);
}

TYPED_TEST(PlainImageTest, SizesThatCannotBeAddressedAreRefusedNotWrapped) {
    TypeParam image(4, 4);
    // INT_MAX squared is nearly 2^62 pixels, and at 8 bytes each the byte count no longer fits in
    // 64 bits. A wrapped product could pass for a small, valid size.
    EXPECT_FALSE(image.Resize(INT_MAX, INT_MAX));
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.height, 1);
}

TYPED_TEST(PlainImageTest, OutsideCoordinatesReadZeroAndWriteNothing) {
    using Pixel = typename TypeParam::PixelType;
    TypeParam image(3, 2);
    image.Fill(Pixel{});
    EXPECT_EQ(image.PixelAddress(-1, 0), nullptr);
    EXPECT_EQ(image.PixelAddress(0, 2), nullptr);
    Pixel one{};
    // Setting the first byte gives a value that differs from Pixel{} in every format.
    reinterpret_cast<uint8_t*>(&one)[0] = 1;
    image.PixelSet(3, 0, one);
    image.PixelSet(0, -1, one);
    // In the 1-bit format a stray write to column 3 would land in the spare bits of the row's
    // byte, which IsFlat also looks at.
    EXPECT_TRUE(image.IsFlat(Pixel{}));
    image.PixelSet(2, 1, one);
    EXPECT_EQ(image.PixelGet(2, 1), one);
    EXPECT_EQ(image.PixelGet(-1, 0), Pixel{});
    // Wrapped reads tile the image in both directions.
    EXPECT_EQ(image.PixelGetLoop(-1, -1), one);
    // 5 mod 3 is 2 and 3 mod 2 is 1, so this is pixel (2, 1), the same one that (-1, -1) wraps to.
    EXPECT_EQ(image.PixelGetLoop(5, 3), one);
    EXPECT_EQ(image.PixelGetLoop(-3, 0), image.PixelGet(0, 0));
}

TYPED_TEST(PlainImageTest, PlainImagesAnswerTheRowProtocolWithTheirOwnRows) {
    TypeParam image(9, 3);
    // CacheMT returns the start of the row whatever x is: asking for column 7 of row 2 does not
    // move the pointer seven pixels on.
    EXPECT_EQ(static_cast<const void*>(image.CacheMT(7, 2)),
              static_cast<const void*>(image.pixels + 2 * image.bytesPerLine));
    EXPECT_EQ(image.CacheMT(0, 3), nullptr);
    // CachePush also hands out the start of the row, not the address of column 4, so callers index
    // it by absolute column. CachePop gets that pointer back with the same column, row and length.
    EXPECT_EQ(image.CachePush(4, 1, 2), image.CacheMT(0, 1));
    EXPECT_TRUE(image.CachePop(image.CacheMT(0, 1), 4, 1, 2));
    // Nothing has been drawn yet, and a plain image still answers yes for its whole row.
    EXPECT_TRUE(image.IsLineColored(0, 0, 9));
}

TYPED_TEST(PlainImageTest, FreeThenResizeToTheSameSizeAllocatesAgain) {
    TypeParam image(5, 5);
    image.Free();
    EXPECT_EQ(image.pixels, nullptr);
    // The size asked for is the one the image had before Free, so a shortcut that compared sizes
    // alone would leave the pointer null.
    EXPECT_TRUE(image.Resize(5, 5));
    ASSERT_NE(image.pixels, nullptr);
    image.PixelSet(4, 4, typename TypeParam::PixelType{});
}

// A work image asked for at a smaller size keeps its buffer; one that no longer fits, or one
// handed another buffer by a swap, takes a buffer of the right size (the sanitizer build sees
// any write past it).
template <class Image> class RowImageTest : public ::testing::Test {};
using RowFormats = ::testing::Types<CImage8, CImage16, CImage32, CImage64>;
TYPED_TEST_SUITE(RowImageTest, RowFormats);

TYPED_TEST(RowImageTest, OneDifferingByteAnywhereMakesAnImageNotFlat) {
    using Pixel = typename TypeParam::PixelType;
    Pixel value{};
    std::memset(&value, 0x5a, sizeof value);
    // Its first row, a middle row, the last pixel, and the last byte of a pixel.
    const struct {
        int x, y;
        size_t byte;
    } places[] = {{0, 0, 0}, {6, 0, 0}, {3, 2, 0}, {6, 4, 0}, {1, 3, sizeof(Pixel) - 1}};
    for (const auto& at : places) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        TypeParam image(7, 5);
        image.Fill(value);
        Pixel first{};
        EXPECT_TRUE(image.IsFlat(&first));
        EXPECT_EQ(first, value);
        Pixel other = value;
        // Flipping the lowest bit of one byte, 0x5a to 0x5b, is the smallest difference there can
        // be. Both forms of IsFlat must notice it, including in the last byte of a pixel.
        reinterpret_cast<uint8_t*>(&other)[at.byte] ^= 1;
        image.PixelSet(at.x, at.y, other);
        EXPECT_FALSE(image.IsFlat(value));
        EXPECT_FALSE(image.IsFlat(&first));
    }
}

TYPED_TEST(RowImageTest, ResizeKeepingBufferReusesOnlyABufferLargeEnough) {
    using Pixel = typename TypeParam::PixelType;
    TypeParam image(40, 30), small(3, 2);
    const uint8_t* buffer = image.pixels;
    // The last size is the full original one again. It fits only if the image remembers what its
    // buffer can hold, rather than taking the 1 x 30 before it as the limit.
    for (const auto& [w, h] : {std::pair{20, 10}, {1, 30}, {40, 30}}) {
        ASSERT_TRUE(image.ResizeKeepingBuffer(w, h));
        EXPECT_EQ(image.pixels, buffer) << w << " x " << h;
        EXPECT_EQ(image.width, w);
        EXPECT_EQ(image.height, h);
        // The rows are packed for the new width, as in a fresh image of that size; the old row
        // length is not kept.
        EXPECT_EQ(image.bytesPerLine, TypeParam(w, h).bytesPerLine);
        image.Fill(Pixel{});
    }
    // One column more than the buffer holds, so a larger one is needed.
    ASSERT_TRUE(image.ResizeKeepingBuffer(41, 30));
    image.Fill(Pixel{});
    // The swap must exchange the remembered capacities along with the buffers. The image now holds
    // 3 x 2 pixels: 3 x 1 fits, but 4 x 2 needs eight and has to allocate. With the old 41 x 30
    // capacity left behind, the Fill would write past the end. The other image now owns the large
    // buffer, which has room for 41 x 29.
    image.Swap(small);
    ASSERT_TRUE(image.ResizeKeepingBuffer(3, 1));
    ASSERT_TRUE(image.ResizeKeepingBuffer(4, 2));
    image.Fill(Pixel{});
    EXPECT_TRUE(small.ResizeKeepingBuffer(41, 29));
    small.Fill(Pixel{});

    TypeParam fallback; // on its inline pixel: nothing to keep
    ASSERT_TRUE(fallback.ResizeKeepingBuffer(6, 6));
    EXPECT_TRUE(fallback.OwnsPixels());
    fallback.Fill(Pixel{});
}

TEST(PlainImage, ByteSizesAreSixtyFourBit) {
    CImage32 image;
    // 32760 * 32760 * 4 is 4,292,870,400 bytes, about twice what a signed 32-bit integer can hold.
    // The machine may not have that much memory, so a refusal is accepted as well.
    if (!image.Resize(32760, 32760)) {
        EXPECT_EQ(image.width, 1); // refused: the 1 x 1 fallback, never a wrapped size
        return;
    }
    EXPECT_EQ(image.bytesPerLine, 131040);
    TBpp32* last = image.PixelAddress(32759, 32759);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(last) - image.pixels, int64_t(32760) * 32760 * 4 - 4);
    image.PixelSet(32759, 32759, Bpp32(0x12345678));
    EXPECT_EQ(image.PixelGet(32759, 32759).Word(), 0x12345678u);
    EXPECT_EQ(image.CacheMT(0, 32759), image.PixelAddress(0, 32759));
}

TEST(PlainImage1, RowsArePackedLeastSignificantBitFirst) {
    CImage1 image(9, 2);
    EXPECT_EQ(image.bytesPerLine, 2);
    image.Fill(false);
    image.PixelSet(8, 1, TBpp1{1});
    // Row 1 starts at byte 2, and pixel 8 is the lowest bit of that row's second byte, hence byte
    // 3 with the value 0x01.
    EXPECT_EQ(image.pixels[3], 0x01);
    int bit = -1;
    EXPECT_EQ(image.PixelAddress(8, 1, &bit), image.pixels + 3);
    EXPECT_EQ(bit, 0);
    // One bit cannot hold a blend, so opacity acts as a threshold: 127 leaves the pixel alone and
    // 128 sets it.
    image.PixelSetDA(0, 0, TBpp1{1}, 127);
    EXPECT_EQ(image.PixelGet(0, 0).v, 0);
    image.PixelSetDA(0, 0, TBpp1{1}, 128);
    EXPECT_EQ(image.PixelGet(0, 0).v, 1);
    image.PixelSetBelow(0, 0, TBpp1{1});
    EXPECT_EQ(image.PixelGet(0, 0).v, 1);
    image.PixelSetBelow(0, 0, TBpp1{0});
    EXPECT_EQ(image.PixelGet(0, 0).v, 0);
}

TEST(PlainImage1, TwoByTwoCoverage) {
    CImage1 image(8, 2);
    image.Fill(false);
    image.PixelSet(0, 0, TBpp1{1});
    image.PixelSet(1, 1, TBpp1{1});
    // Two of four bits set is half of 255, rounded up to 128.
    EXPECT_EQ(image.PixelGetAverage2x2(0, 0).v, 128);
    image.PixelSet(1, 0, TBpp1{1});
    image.PixelSet(0, 1, TBpp1{1});
    EXPECT_EQ(image.PixelGetAverage2x2(0, 0).v, 255);
    EXPECT_EQ(image.PixelGetAverage2x2(6, 1).v, 0); // the row below is outside
    image.Fill(true);
    // Pixels outside count as 0 and the divisor stays four, so a full bottom row reaches only half
    // coverage.
    EXPECT_EQ(image.PixelGetAverage2x2(6, 1).v, 128);
}

TEST(PlainImage32, SinglePixelBlends) {
    CImage32 image(2, 2);
    image.Fill(Bpp32(0x00000000));
    image.PixelSetDA(0, 0, Bpp32(0xffff0000), 128);
    EXPECT_EQ(image.PixelGet(0, 0).Word(), 0x80ff0000u); // (129 x 255) >> 8
    image.PixelSet(1, 0, Bpp32(0x00ff0000));
    // PixelGetZF reads a pixel of alpha 0 as all zero; the stored colour stays, as the plain read
    // shows.
    EXPECT_EQ(image.PixelGetZF(1, 0).Word(), 0u);
    EXPECT_EQ(image.PixelGet(1, 0).Word(), 0x00ff0000u);
    image.PixelSetPA(1, 0, Bpp32(0xff00ff00), 255); // alpha is protected: a transparent pixel stays
    EXPECT_EQ(image.PixelGet(1, 0).Word(), 0x00ff0000u);

    image.Fill(Bpp32(0xff000000));
    // Coordinates are in 1/65536 of a pixel, so this is x = 0.5. The y is exactly 0, which leaves
    // row 1 without a share.
    image.PixelSetAA((1 << 16) - (1 << 15), 0, Bpp32(0xffffffff)); // half way between pixels 0 and 1
    EXPECT_EQ(image.PixelGet(0, 0).r, 127); // weights 255 x 127 / 255 and 255 x 128 / 255
    EXPECT_EQ(image.PixelGet(1, 0).r, 128);
    EXPECT_EQ(image.PixelGet(0, 1).r, 0);
}

TEST(PlainImage32, AveragesAtTheEdge) {
    CImage32 image(3, 3);
    image.Fill(Bpp32(0xff808080));
    image.PixelSet(2, 0, Bpp32(0xff102030));
    // Column 3 is outside, and the plain average then gives 0 rather than a mean of the pixels
    // that exist. The Clamp form gives the pixel itself, without mixing in the grey one below it.
    EXPECT_EQ(image.PixelGetAverage2x2(2, 0).Word(), 0u);
    EXPECT_EQ(image.PixelGetAverage2x2Clamp(2, 0).Word(), 0xff102030u);
    EXPECT_EQ(image.PixelGetAverage2x2(0, 0).Word(), 0xff808080u);
    TBpp32 p[4] = {};
    EXPECT_FALSE(image.PixelGet2x2(3, 0, p[0], p[1], p[2], p[3]));
    // One pixel of this block is inside, which is enough for true. The order is row by row, so
    // p[2] is the lower left, (2, 0), and p[0] above the image reads as zero.
    EXPECT_TRUE(image.PixelGet2x2(2, -1, p[0], p[1], p[2], p[3]));
    EXPECT_EQ(p[0].Word(), 0u);
    EXPECT_EQ(p[2].Word(), 0xff102030u);
}

// A derived image that hands out its own rows: every drawing member must go through it.
class CountingImage : public CImage32 {
public:
    using CImage32::CImage32;
    mutable int calls = 0;
    TBpp32* PixelAddress(int x, int y) override {
        ++calls;
        return CImage32::PixelAddress(x, y);
    }
};

TEST(PlainImage32, DrawingGoesThroughTheVirtualAddressing) {
    CountingImage image(4, 4);
    image.Fill(Bpp32(0xff000000));
    EXPECT_GT(image.calls, 0);
    // Zeroed so that the count below belongs to Blt alone; a lookup for every pixel would make it
    // 16.
    image.calls = 0;
    CImage32 src(4, 4);
    src.Fill(Bpp32(0xffffffff));
    image.Blt(0, 0, &src);
    EXPECT_EQ(image.calls, 4); // one row at a time
    EXPECT_EQ(image.PixelGet(3, 3).Word(), 0xffffffffu);
}

} // namespace
} // namespace kiln
