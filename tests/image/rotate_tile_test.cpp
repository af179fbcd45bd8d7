#include "core/image/rotate_tile.h"

#include "base/fake_tick.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

template <class Tile> bool SamePixels(const Tile& a, const Tile& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.PixelGet(x, y) == b.PixelGet(x, y))) return false;
    return true;
}

TEST(RotateTile, QuarterTurnsOfA300By200Image) {
    CImageTile32 img, scratch, original;
    img.Resize(300, 200);
    original.Resize(300, 200);
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 300; x += 3) {
            img.PixelSet(x, y, Bpp32(0xff000000u | (y * 300 + x + 1)));
            original.PixelSet(x, y, Bpp32(0xff000000u | (y * 300 + x + 1)));
        }
    img.PixelSet(299, 0, Bpp32(0xff123456u));
    original.PixelSet(299, 0, Bpp32(0xff123456u));
    RotRightTile(img, scratch, nullptr);
    ASSERT_EQ(img.Width(), 200);
    ASSERT_EQ(img.Height(), 300);
    EXPECT_EQ(img.Cols(), 2);
    EXPECT_EQ(img.Rows(), 3);
    EXPECT_EQ(img.PixelGet(199, 299).Word(), 0xff123456u);
    EXPECT_TRUE(SamePixels(scratch, original));
    RotLeftTile(img, scratch, nullptr);
    EXPECT_TRUE(SamePixels(img, original)) << "left after right is the identity";
    Rot180Tile(img, scratch, nullptr);
    EXPECT_EQ(img.PixelGet(0, 199).Word(), 0xff123456u);
    Rot180Tile(img, scratch, nullptr);
    EXPECT_TRUE(SamePixels(img, original));
}

TEST(RotateTile, SmallImagesOfEveryFormat) {
    CImageTile8 img, scratch;
    img.Resize(3, 2);
    img.PixelSet(0, 0, TBpp8{9});
    img.PixelSet(2, 0, TBpp8{5});
    RotLeftTile(img, scratch, nullptr);
    EXPECT_EQ(img.PixelGet(0, 2).v, 9);
    EXPECT_EQ(img.PixelGet(0, 0).v, 5);
    CImageTile1 bits, bitsScratch;
    bits.Resize(3, 2);
    bits.PixelSet(0, 0, TBpp1{1});
    RotRightTile(bits, bitsScratch, nullptr);
    EXPECT_EQ(bits.PixelGet(1, 0).v, 1);
    EXPECT_EQ(bits.PixelGet(0, 0).v, 0);
}

TEST(RotateTile, AFlatCellBecomesTilesCutToTheImage) {
    CImageTile8 img, scratch;
    img.Resize(200, 100);
    CFillInfo<TBpp8> fill{};
    fill.op = FillCopy;
    fill.opacity = 255;
    fill.color = TBpp8{255};
    img.Fill(TBpp8{0});
    img.Fill(&fill, 128, 0, 72, 100);
    RotLeftTile(img, scratch, nullptr);
    ASSERT_EQ(img.Width(), 100);
    EXPECT_EQ(img.PixelGet(0, 0).v, 255);   // old (199, 0)
    EXPECT_EQ(img.PixelGet(99, 71).v, 255); // old (128, 99)
    EXPECT_EQ(img.PixelGet(0, 72).v, 0);    // old (127, 0)
}

int g_steps[4];
int g_stepCount = 0;
bool RecordStep(CProgressCallbackInfo info) {
    if (g_stepCount < 4) g_steps[g_stepCount++] = info.step * 10 + info.stepCount;
    return true;
}

TEST(RotateTile, ProgressCountsCellRowsOfTheOldImage) {
    CImageTile8 img, scratch;
    img.Resize(1000, 200);
    CFakeTick tick(100000, 1000); // every report passes the throttle
    tick.SettleThrottle();
    g_stepCount = 0;
    RotRightTile(img, scratch, &RecordStep);
    ASSERT_EQ(g_stepCount, 2);
    EXPECT_EQ(g_steps[0], 2);  // step 0 of 2
    EXPECT_EQ(g_steps[1], 12); // step 1 of 2
}

} // namespace
} // namespace kiln
