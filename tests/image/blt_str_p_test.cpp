#include "core/image/blt_str_p.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace kiln {
namespace {

constexpr uint32_t kRedWord = 0xffff0000;

// A window-bitmap-like image: its pixels live in its own buffer, reached only through the
// overridden addressing; it records which rows were asked for.
class CElsewhereImage : public CImage32 {
public:
    CElsewhereImage(int w, int h) : CImage32(w, h), rows_(size_t(w) * h, Bpp32(kRedWord)) {}
    TBpp32* PixelAddress(int x, int y) override {
        if (unsigned(x) >= unsigned(width) || unsigned(y) >= unsigned(height)) return nullptr;
        addressed.insert(y);
        return PixelAddressNC(x, y);
    }
    const TBpp32* PixelAddress(int x, int y) const override {
        return unsigned(x) < unsigned(width) && unsigned(y) < unsigned(height) ? PixelAddressNC(x, y)
                                                                               : nullptr;
    }
    TBpp32* PixelAddressNC(int x, int y) override { return &rows_[size_t(y) * width + x]; }
    const TBpp32* PixelAddressNC(int x, int y) const override { return &rows_[size_t(y) * width + x]; }

    std::set<int> addressed;

private:
    std::vector<TBpp32> rows_;
};

TEST(BltStrP, ScaleOneAtWholePixelsCopiesTheSource) {
    CImageTile32 src;
    ASSERT_TRUE(src.Resize(300, 270));
    src.Fill(Bpp32(0xff808080)); // the cells left flat read as this value, not the default
    for (int y = 0; y < 270; ++y)
        for (int x = 0; x < 300; ++x)
            if ((x / 128 + y / 128) % 2 == 0) src.PixelSet(x, y, Bpp32(0xff000000u | uint32_t(x << 12 | y)));
    CImage32 dst(200, 150);
    dst.Fill(Bpp32(kRedWord));
    const CBltInfo<TBpp32> info; // BltCopy
    ASSERT_TRUE(BltStrP(&info, &dst, 5, 7, 180, 140, src, 60, 50, 180, 140));
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool inside = x >= 5 && x < 185 && y >= 7 && y < 147;
            const TBpp32 want = inside ? src.PixelGet(x - 5 + 60, y - 7 + 50) : Bpp32(kRedWord);
            ASSERT_EQ(dst.PixelGet(x, y).Word(), want.Word()) << x << "," << y;
        }
}

TEST(BltStrP, EnlargingTakesTheNearestSourcePixel) {
    CImageTile32 src;
    ASSERT_TRUE(src.Resize(5, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) src.PixelSet(x, y, Bpp32(0xff000000u | uint32_t(y * 16 + x)));
    const CBltInfo<TBpp32> info;
    for (int scale : {2, 4}) {
        CImage32 dst(30, 20);
        dst.Fill(Bpp32(kRedWord));
        ASSERT_TRUE(BltStrP(&info, &dst, 1, 2, 5.0 * scale, 3.0 * scale, src, 0, 0, 5, 3));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) {
                const int X = x - 1, Y = y - 2;
                const bool inside = X >= 0 && X < 5 * scale && Y >= 0 && Y < 3 * scale;
                const TBpp32 want = inside ? src.PixelGet(X / scale, Y / scale) : Bpp32(kRedWord);
                ASSERT_EQ(dst.PixelGet(x, y).Word(), want.Word())
                    << "scale " << scale << " at " << x << "," << y;
            }
    }
}

TEST(BltStrP, PassesOverRowsTheOperationWouldNotChange) {
    // Only the top-left cell holds pixels; the rest of the page is the default value.
    CImageTile32 src;
    ASSERT_TRUE(src.Resize(256, 256));
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) src.PixelSet(x, y, Bpp32(0xff00ff00));
    struct Case {
        TBltType op;
        size_t rowsAddressed;
        uint32_t bottomPixel;
    };
    // Halving the page: source rows 0..127 land on destination rows 0..63.
    for (const Case c : {Case{BltNormal, 64, kRedWord}, Case{BltCopy, 128, 0}}) {
        CElsewhereImage dst(128, 128);
        CBltInfo<TBpp32> info;
        info.op = c.op;
        ASSERT_TRUE(BltStrP(&info, &dst, 0, 0, 128, 128, src, 0, 0, 256, 256));
        EXPECT_EQ(dst.addressed.size(), c.rowsAddressed) << c.op;
        EXPECT_EQ(dst.PixelGet(10, 10).Word(), 0xff00ff00u) << c.op;
        EXPECT_EQ(dst.PixelGet(10, 100).Word(), c.bottomPixel) << c.op;
    }
}

TEST(BltStrP, RowBufferOfTheInfosSlot) {
    CImageTile32 src;
    ASSERT_TRUE(src.Resize(64, 64));
    src.Fill(Bpp32(0xff0000ff));
    struct Case {
        int cacheIndex;
        uint32_t written;
    };
    // -1 is the main buffer, 0..11 the per-thread ones; an index the image lacks writes nothing.
    for (const Case c :
         {Case{-1, 0xff0000ff}, Case{11, 0xff0000ff}, Case{12, kRedWord}, Case{-2, kRedWord}}) {
        CImage32 dst(32, 32);
        dst.Fill(Bpp32(kRedWord));
        CBltInfo<TBpp32> info;
        info.cacheIndex = c.cacheIndex;
        EXPECT_TRUE(BltStrP(&info, &dst, 0, 0, 32, 32, src, 0, 0, 64, 64));
        EXPECT_EQ(dst.PixelGet(31, 31).Word(), c.written) << c.cacheIndex;
    }
}

TEST(BltStrP, NothingLeftAfterClippingAnswersFalse) {
    CImageTile32 src;
    ASSERT_TRUE(src.Resize(100, 100));
    src.Fill(Bpp32(0xff0000ff));
    struct Case {
        double dx, dy, dw, dh, sx, sy, sw, sh;
    };
    const double nan = std::nan("");
    for (const Case c : {
             Case{-50, 0, 20, 20, 0, 0, 100, 100}, // left of the destination
             Case{0, 40, 20, 20, 0, 0, 100, 100},  // below it
             Case{0, 0, 20, 20, 100, 0, 10, 10},   // right of the source
             Case{0, 0, 20, 20, 0, -30, 10, 10},   // above the source
             Case{0, 0, 0, 20, 0, 0, 100, 100},    // empty destination
             Case{0, 0, 20, 20, 0, 0, -5, 100},    // negative source
             Case{nan, 0, 20, 20, 0, 0, 100, 100}, // not a number
         }) {
        CImage32 dst(40, 40);
        dst.Fill(Bpp32(kRedWord));
        const CBltInfo<TBpp32> info;
        EXPECT_FALSE(BltStrP(&info, &dst, c.dx, c.dy, c.dw, c.dh, src, c.sx, c.sy, c.sw, c.sh))
            << c.dx << " " << c.dy << " " << c.sx << " " << c.sy;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(dst.PixelGet(x, y).Word(), kRedWord);
    }
}

TEST(BltStrP, DrawsThroughTheAddressingOfADerivedImage) {
    CImageTile32 src;
    ASSERT_TRUE(src.Resize(20, 20));
    src.Fill(Bpp32(0xff123456));
    CElsewhereImage dst(10, 10);
    const CBltInfo<TBpp32> info;
    // Fractional position and scale: the rectangle starts half a pixel in and covers 6.5 pixels.
    ASSERT_TRUE(BltStrP(&info, &dst, 2.5, 3.5, 6.5, 6.5, src, 0.25, 0.25, 13, 13));
    EXPECT_EQ(dst.PixelGet(2, 3).Word(), 0xff123456u);
    EXPECT_EQ(dst.PixelGet(8, 9).Word(), 0xff123456u);
    EXPECT_EQ(dst.PixelGet(1, 3).Word(), kRedWord);
    EXPECT_EQ(dst.PixelGet(2, 2).Word(), kRedWord);
    EXPECT_EQ(dst.PixelGet(9, 9).Word(), kRedWord);
    EXPECT_EQ(dst.addressed, (std::set<int>{3, 4, 5, 6, 7, 8, 9}));
}

// 8- and 1-bit pictures are coverage: the destination takes the paint colour where the sampled
// source pixel is set. The source patterns tell an even sample from an odd one.
template <class Tile> void ExpectCoverageHalved(uint8_t (*coverage)(int x, int y), TBltType op) {
    Tile src;
    ASSERT_TRUE(src.Resize(100, 100));
    using Pixel = typename Tile::PixelType;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) src.PixelSet(x, y, Pixel{coverage(x, y)});
    CImage32 dst(60, 60);
    dst.Fill(TBpp32{});
    CBltInfo<TBpp32> info;
    info.op = op;
    info.paintColor = Bpp32(0xff3366cc);
    ASSERT_TRUE(BltStrP(&info, &dst, 5, 5, 50, 50, src, 0, 0, 100, 100));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool inside = x >= 5 && x < 55 && y >= 5 && y < 55;
            const uint8_t a = inside ? coverage(2 * (x - 5), 2 * (y - 5)) : 0;
            const uint32_t alpha = Tile::kOneBit ? 0xff : a;
            const uint32_t want = a == 0 ? 0 : (alpha << 24 | 0x3366cc);
            ASSERT_EQ(dst.PixelGet(x, y).Word(), want) << x << "," << y;
        }
    // A slot the picture has no row buffer for writes nothing, and that is no failure.
    info.cacheIndex = Tile::kThreadCaches;
    dst.Fill(TBpp32{});
    EXPECT_TRUE(BltStrP(&info, &dst, 5, 5, 50, 50, src, 0, 0, 100, 100));
    EXPECT_EQ(dst.PixelGet(5, 5).Word(), 0u);
}

TEST(BltStrP, CoveragePicturesPaintEverySecondRowAndColumnWhenHalved) {
    // 8-bit: copying keeps the sampled coverage as the alpha of the paint colour.
    ExpectCoverageHalved<CImageTile8>(
        [](int x, int y) { return uint8_t(x % 2 == 0 ? 1 + (x + 3 * y) % 255 : 0); }, BltCopy);
    // 1-bit, as pictures draw: set bits are painted at full opacity; odd rows and columns would
    // leave holes.
    ExpectCoverageHalved<CImageTile1>(
        [](int x, int y) { return uint8_t((x | y) % 2 == 0 && (x + y) % 6 != 0); }, BltNormalDA);
}

} // namespace
} // namespace kiln
