/*
 * Turns small plain images by quarter and half turns and compares single pixels, or the whole
 * picture, with an untouched copy. A turn leaves its result in the image and the picture from
 * before in the scratch, so both are checked. The memory tests arm a failure in the image
 * allocator just before a turn and disarm it right after, since the setting outlives the call. The
 * last test covers Swap between an image with a buffer and one holding a single inline pixel.
 */
#include "core/image/rotate.h"

#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/image_malloc.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Every pixel of a w x h image a different value, so any misplaced pixel shows.
CImage32 Numbered(int w, int h) {
    // The value is y * w + x + 1 under full alpha: a 3 x 2 image holds 1 to 6, with 1 * 3 + 2 + 1
    // = 6 at (2, 1). Values stay distinct while w * h fits in the 24 colour bits.
    CImage32 img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.PixelSet(x, y, Bpp32(0xff000000u | (y * w + x + 1)));
    return img;
}

bool SamePlainPixels(const CImage32& a, const CImage32& b) {
    // Sizes come first, because the loop reads b at coordinates that are only known to lie inside
    // a.
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!(a.PixelGet(x, y) == b.PixelGet(x, y))) return false;
    return true;
}

TEST(RotatePlain, QuarterTurnsMovePixelsAndSwapTheSize) {
    const CImage32 original = Numbered(3, 2);
    CImage32 img = original, scratch;
    ASSERT_TRUE(RotLeft(&img, &scratch, nullptr));
    ASSERT_EQ(img.width, 2);
    ASSERT_EQ(img.height, 3);
    // A left turn takes (x, y) to (y, w - 1 - x). With w = 3, (0, 0) goes to (0, 2) and (2, 0) to
    // (0, 0).
    EXPECT_EQ(img.PixelGet(0, 2), original.PixelGet(0, 0));
    EXPECT_EQ(img.PixelGet(0, 0), original.PixelGet(2, 0));
    EXPECT_TRUE(SamePlainPixels(scratch, original)) << "the scratch keeps the image as it was";

    img = original;
    ASSERT_TRUE(RotRight(&img, &scratch, nullptr));
    // A right turn takes (x, y) to (h - 1 - y, x). With h = 2, (0, 0) goes to (1, 0) and (2, 1) to
    // (0, 2).
    EXPECT_EQ(img.PixelGet(1, 0), original.PixelGet(0, 0));
    EXPECT_EQ(img.PixelGet(0, 2), original.PixelGet(2, 1));
}

TEST(RotatePlain, OppositeTurnsGiveBackTheImage) {
    const CImage32 original = Numbered(7, 4);
    CImage32 img = original, scratch;
    ASSERT_TRUE(RotLeft(&img, &scratch, nullptr));
    // The scratch comes in holding the 7 x 4 picture of the turn before, while this turn starts
    // from a 4 x 7 one, so a used scratch of another shape must do.
    ASSERT_TRUE(RotRight(&img, &scratch, nullptr));
    EXPECT_TRUE(SamePlainPixels(img, original));
    ASSERT_TRUE(Rot180(&img, &scratch, nullptr));
    EXPECT_EQ(img.PixelGet(6, 3), original.PixelGet(0, 0));
    ASSERT_TRUE(Rot180(&img, &scratch, nullptr));
    EXPECT_TRUE(SamePlainPixels(img, original));
}

TEST(RotatePlain, EightBitImagesTurnToo) {
    CImage8 img(2, 3), scratch;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) img.PixelSet(x, y, TBpp8{uint8_t(10 * y + x)});
    ASSERT_TRUE(RotRight(&img, &scratch, nullptr));
    ASSERT_EQ(img.width, 3);
    EXPECT_EQ(img.PixelGet(2, 0).v, 0); // old (0, 0) lands at (h - 1, 0)
    // 21 was written at (1, 2), as 10 * 2 + 1, and lands at (3 - 1 - 2, 1) = (0, 1).
    EXPECT_EQ(img.PixelGet(0, 1).v, 21);
}

int g_reports = 0;
bool CountReport(CProgressCallbackInfo) {
    ++g_reports;
    return false; // asking to cancel changes nothing
}

TEST(RotatePlain, ACancellingCallbackDoesNotStopTheTurn) {
    const CImage32 original = Numbered(5, 5);
    CImage32 img = original, scratch;
    ASSERT_TRUE(Rot180(&img, &scratch, &CountReport));
    EXPECT_EQ(img.PixelGet(4, 4), original.PixelGet(0, 0));
    EXPECT_EQ(img.PixelGet(0, 0), original.PixelGet(4, 4));
}

// Out of memory for the scratch, a turn answers false and leaves the image exactly as it was;
// the one allocation a turn makes is its only failure point.
TEST(RotatePlain, ATurnWithoutMemoryLeavesTheImageAsItWas) {
    const CImage32 original = Numbered(6, 3);
    using Turn = bool (*)(CImage32*, CImage32*, TProgressCallback);
    for (const auto& [name, turn] : {std::pair<const char*, Turn>{"left", &RotLeft<CImage32>},
                                     {"right", &RotRight<CImage32>},
                                     {"half", &Rot180<CImage32>}}) {
        // Both are made anew for each turn: an empty scratch forces the turn to allocate, and the
        // copy is finished before the failure is armed.
        CImage32 img = original, scratch;
        NImageMallocFailNext(1);
        const bool turned = turn(&img, &scratch, nullptr);
        NImageMallocFailNext(0);
        EXPECT_FALSE(turned) << name;
        EXPECT_TRUE(SamePlainPixels(img, original)) << name;

        // The second argument lets one allocation through before the failure, so this turn
        // succeeds only if it allocates no more than once.
        NImageMallocFailNext(1, 1);
        EXPECT_TRUE(turn(&img, &scratch, nullptr)) << name << ": a later failure point is not reached";
        NImageMallocFailNext(0);
        EXPECT_TRUE(SamePlainPixels(scratch, original)) << name;
    }
    // The same for 8-bit pixels: a turn that went through would make the width 5 and move the 9
    // away from (1, 4).
    CImage8 img8(2, 5), scratch8;
    img8.PixelSet(1, 4, TBpp8{9});
    NImageMallocFailNext(1);
    EXPECT_FALSE(RotRight(&img8, &scratch8, nullptr));
    NImageMallocFailNext(0);
    EXPECT_EQ(img8.width, 2);
    EXPECT_EQ(img8.PixelGet(1, 4).v, 9);
}

// An image living on its one inline pixel trades it like any buffer.
TEST(RotatePlain, SwapTradesBuffersAndInlinePixels) {
    CImage32 big = Numbered(3, 2), one;
    // A default image already has its one pixel, so it can be set without giving a size.
    one.PixelSet(0, 0, Bpp32(0xff123456u));
    big.Swap(one);
    EXPECT_EQ(big.width, 1);
    EXPECT_EQ(big.PixelGet(0, 0), Bpp32(0xff123456u));
    EXPECT_EQ(one.width, 3);
    EXPECT_EQ(one.PixelGet(2, 1), Bpp32(0xff000006u));
    // The inline pixel lies inside the object, so exchanging pointers alone would leave big
    // writing into one's storage. The write must reach big's own pixel and leave the buffer that
    // one now holds unchanged.
    big.PixelSet(0, 0, Bpp32(0xff0000aau));
    EXPECT_EQ(one.PixelGet(0, 0), Bpp32(0xff000001u)) << "the inline pixel is not shared";
    one.Swap(big);
    EXPECT_EQ(one.width, 1);
    EXPECT_EQ(one.PixelGet(0, 0), Bpp32(0xff0000aau));
    // The last numbered pixel, 6, has come through two trades with its buffer.
    EXPECT_EQ(big.PixelGet(2, 1), Bpp32(0xff000006u));
}

} // namespace
} // namespace kiln
