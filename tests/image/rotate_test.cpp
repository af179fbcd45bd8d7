#include "core/image/rotate.h"

#include "core/image/image32.h"
#include "core/image/image8.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Every pixel of a w x h image a different value, so any misplaced pixel shows.
CImage32 Numbered(int w, int h) {
    CImage32 img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.PixelSet(x, y, Bpp32(0xff000000u | (y * w + x + 1)));
    return img;
}

bool SamePixels(const CImage32& a, const CImage32& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!(a.PixelGet(x, y) == b.PixelGet(x, y))) return false;
    return true;
}

TEST(RotatePlain, QuarterTurnsMovePixelsAndSwapTheSize) {
    const CImage32 original = Numbered(3, 2);
    CImage32 img = original, scratch;
    RotLeft(&img, &scratch, nullptr);
    ASSERT_EQ(img.width, 2);
    ASSERT_EQ(img.height, 3);
    EXPECT_EQ(img.PixelGet(0, 2), original.PixelGet(0, 0));
    EXPECT_EQ(img.PixelGet(0, 0), original.PixelGet(2, 0));
    EXPECT_TRUE(SamePixels(scratch, original)) << "the scratch keeps the image as it was";

    img = original;
    RotRight(&img, &scratch, nullptr);
    EXPECT_EQ(img.PixelGet(1, 0), original.PixelGet(0, 0));
    EXPECT_EQ(img.PixelGet(0, 2), original.PixelGet(2, 1));
}

TEST(RotatePlain, OppositeTurnsGiveBackTheImage) {
    const CImage32 original = Numbered(7, 4);
    CImage32 img = original, scratch;
    RotLeft(&img, &scratch, nullptr);
    RotRight(&img, &scratch, nullptr);
    EXPECT_TRUE(SamePixels(img, original));
    Rot180(&img, &scratch, nullptr);
    EXPECT_EQ(img.PixelGet(6, 3), original.PixelGet(0, 0));
    Rot180(&img, &scratch, nullptr);
    EXPECT_TRUE(SamePixels(img, original));
}

TEST(RotatePlain, EightBitImagesTurnToo) {
    CImage8 img(2, 3), scratch;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) img.PixelSet(x, y, TBpp8{uint8_t(10 * y + x)});
    RotRight(&img, &scratch, nullptr);
    ASSERT_EQ(img.width, 3);
    EXPECT_EQ(img.PixelGet(2, 0).v, 0); // old (0, 0) lands at (h - 1, 0)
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
    Rot180(&img, &scratch, &CountReport);
    EXPECT_EQ(img.PixelGet(4, 4), original.PixelGet(0, 0));
    EXPECT_EQ(img.PixelGet(0, 0), original.PixelGet(4, 4));
}

} // namespace
} // namespace kiln
