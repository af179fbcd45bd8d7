#include "core/geometry/bucket_fill.h"
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "core/image/image_malloc.h"
#include "core/image/image_tile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <queue>
#include <vector>

namespace kiln {
namespace {

constexpr TBpp8 kFill{255};

// The number of non-zero mask pixels.
int64_t Filled(const CImage8& mask) {
    int64_t n = 0;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) n += mask.PixelGet(x, y).v != 0;
    return n;
}

bool SameMask(const CImage8& a, const CImage8& b) {
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.PixelGet(x, y) != b.PixelGet(x, y)) return false;
    return a.width == b.width && a.height == b.height;
}

CImage8 EmptyMask(int w, int h) {
    CImage8 mask(w, h);
    mask.Fill(TBpp8{0});
    return mask;
}

TEST(BucketPixelTest, StopTestOf32BitColours) {
    const TBpp32 seed = Bpp32(0xff806040);
    struct Case {
        uint32_t pixel;
        int tolerance;
        bool stops;
    };
    const Case cases[] = {
        {0xff806040, 0, false}, {0xff806041, 1, true}, // one unit off: tolerances 0 and 1 are exact matches
        {0xff806041, 2, false},                        // alpha equal, channel sum 1 <= 6
        {0xff806046, 2, false},                        // channel sum 6 <= 6
        {0xff806047, 2, true},                         // channel sum 7 > 6
        {0xfc806040, 2, true},                         // alpha 3 apart
        {0xfd806040, 2, false},                        // alpha 2 apart; both composite alike within 6
    };
    for (const Case& c : cases)
        EXPECT_EQ(BucketPixelBreak(Bpp32(c.pixel), seed, c.tolerance), c.stops)
            << std::hex << c.pixel << " " << c.tolerance;
    // Transparent against opaque white: the alpha difference stops it below 255; at 255 both
    // composite to white.
    EXPECT_TRUE(BucketPixelBreak(Bpp32(0xffffffff), Bpp32(0), 254));
    EXPECT_FALSE(BucketPixelBreak(Bpp32(0xffffffff), Bpp32(0), 255));
    EXPECT_FALSE(BucketPixelBreak(Bpp32(0x00123456), Bpp32(0), 255));
}

TEST(BucketFillTest, SeedOutsideTheSourceSetsNothing) {
    CImage32 src(8, 8);
    src.Fill(Bpp32(0xffffffff));
    CImage8 mask = EmptyMask(8, 8);
    for (auto [x, y] : {std::pair{-1, 0}, {8, 0}, {0, -1}, {0, 8}})
        EXPECT_FALSE(FillBucket(src, mask, x, y, kFill, 0, nullptr));
    EXPECT_EQ(Filled(mask), 0);
}

TEST(BucketFillTest, RefusesAZeroValueAndASmallMask) {
    CImage8 src(8, 8);
    src.Fill(TBpp8{0});
    CImage8 mask = EmptyMask(8, 8), small = EmptyMask(8, 7);
    EXPECT_FALSE(FillBucket(src, mask, 1, 1, TBpp8{0}, 0, nullptr));
    EXPECT_FALSE(FillBucket(src, small, 1, 1, kFill, 0, nullptr));
    EXPECT_EQ(Filled(mask) + Filled(small), 0);
}

TEST(BucketFillTest, UniformSourceFillsTheWholeMask) {
    CImage32 src(37, 21);
    src.Fill(Bpp32(0x80102030));
    CImage8 mask = EmptyMask(37, 21);
    EXPECT_TRUE(FillBucket(src, mask, 20, 10, TBpp8{200}, 0, nullptr));
    EXPECT_TRUE(mask.IsFlat(TBpp8{200}));
}

TEST(BucketFillTest, ToleranceOneStopsAndTwoPasses) {
    // The right half differs from the seed by one unit in the blue channel.
    CImage32 src(10, 4);
    src.Fill(Bpp32(0xff806040));
    src.Fill(5, 0, 5, 4, Bpp32(0xff806041));
    for (int tolerance : {0, 1, 2}) {
        CImage8 mask = EmptyMask(10, 4);
        EXPECT_TRUE(FillBucket(src, mask, 0, 0, kFill, tolerance, nullptr));
        EXPECT_EQ(Filled(mask), tolerance < 2 ? 20 : 40) << tolerance;
    }
}

TEST(BucketFillTest, TransparentRegionStopsAtOpaqueWhiteBelowFullTolerance) {
    CImage32 src(10, 1);
    src.Fill(Bpp32(0));
    src.Fill(6, 0, 4, 1, Bpp32(0xffffffff));
    src.PixelSet(2, 0, Bpp32(0x00abcdef)); // invisible colour bits: read as transparent
    for (int tolerance : {0, 128, 254, 255}) {
        CImage8 mask = EmptyMask(10, 1);
        EXPECT_TRUE(FillBucket(src, mask, 0, 0, kFill, tolerance, nullptr));
        EXPECT_EQ(Filled(mask), tolerance < 255 ? 6 : 10) << tolerance;
    }
}

TEST(BucketFillTest, EightBitToleranceAdmitsNeighbouringValues) {
    CImage8 src(5, 1);
    const uint8_t values[5] = {98, 99, 100, 101, 102};
    for (int x = 0; x < 5; ++x) src.PixelSet(x, 0, TBpp8{values[x]});
    CImage8 mask = EmptyMask(5, 1);
    EXPECT_TRUE(FillBucket(src, mask, 2, 0, kFill, 1, nullptr));
    for (int x = 0; x < 5; ++x) EXPECT_EQ(mask.PixelGet(x, 0).v, x >= 1 && x <= 3 ? 255 : 0) << x;
}

TEST(BucketFillTest, OneBitIgnoresTheTolerance) {
    CImage1 src(12, 12);
    src.Fill(false);
    for (int i = 0; i < 12; ++i) src.PixelSet(i, 6, TBpp1{1});
    CImage8 first = EmptyMask(12, 12);
    EXPECT_TRUE(FillBucket(src, first, 3, 2, kFill, 0, nullptr));
    EXPECT_EQ(Filled(first), 72);
    for (int tolerance : {1, 200}) {
        CImage8 mask = EmptyMask(12, 12);
        EXPECT_TRUE(FillBucket(src, mask, 3, 2, kFill, tolerance, nullptr));
        EXPECT_TRUE(SameMask(mask, first)) << tolerance;
    }
}

TEST(BucketFillTest, DiagonalBarrierHoldsTheFill) {
    // Stopping pixels that touch only at their corners: 4-connected fills never pass.
    CImage8 src(16, 16);
    src.Fill(TBpp8{0});
    for (int i = 0; i < 16; ++i) src.PixelSet(i, 15 - i, TBpp8{255});
    CImage8 mask = EmptyMask(16, 16);
    EXPECT_TRUE(FillBucket(src, mask, 0, 0, kFill, 0, nullptr));
    EXPECT_EQ(Filled(mask), 15 * 16 / 2);
    EXPECT_EQ(mask.PixelGet(15, 15).v, 0);
}

TEST(BucketFillTest, MaskPixelsAlreadySetCountAsFilled) {
    CImage8 src(10, 3);
    src.Fill(TBpp8{0});
    CImage8 mask = EmptyMask(10, 3);
    mask.Fill(5, 0, 1, 3, TBpp8{7}); // a wall across the image
    EXPECT_TRUE(FillBucket(src, mask, 0, 1, kFill, 0, nullptr));
    EXPECT_EQ(mask.PixelGet(4, 1).v, 255);
    // Spans test only the source, so they run across pixels set before.
    EXPECT_EQ(mask.PixelGet(9, 0).v, 255);
    EXPECT_EQ(Filled(mask), 30);
    CImage8 blocked = EmptyMask(10, 3);
    blocked.Fill(0, 0, 10, 1, TBpp8{7});
    blocked.Fill(0, 2, 10, 1, TBpp8{7});
    blocked.PixelSet(3, 1, TBpp8{7});
    EXPECT_TRUE(FillBucket(src, blocked, 3, 1, kFill, 0, nullptr));
    EXPECT_EQ(blocked.PixelGet(0, 1).v, 0); // the seed itself was filled already
}

TEST(BucketFillTest, LimitRectangleKeepsSpansInside) {
    CImage8 src(20, 20);
    src.Fill(TBpp8{0});
    const NRECT limit(4, 5, 8, 6);
    CImage8 mask = EmptyMask(20, 20);
    EXPECT_TRUE(FillBucket(src, mask, 6, 7, kFill, 0, &limit));
    EXPECT_EQ(mask.MinRect(), limit);
    EXPECT_EQ(Filled(mask), 48);
    // A seed outside the limit's columns fills nothing, on either side.
    for (int x : {2, 15}) {
        CImage8 outside = EmptyMask(20, 20);
        EXPECT_TRUE(FillBucket(src, outside, x, 7, kFill, 0, &limit));
        EXPECT_EQ(Filled(outside), 0) << x;
    }
}

// A plain per-pixel 4-connected flood, to hold the scanline fill against.
std::vector<uint8_t> ReferenceFlood(const CImage8& src, int sx, int sy, int tolerance) {
    const int w = src.width, h = src.height;
    std::vector<uint8_t> out(size_t(w) * h, 0);
    const int seed = src.PixelGet(sx, sy).v;
    std::queue<std::pair<int, int>> todo;
    todo.push({sx, sy});
    out[size_t(sy) * w + sx] = 1;
    while (!todo.empty()) {
        const auto [x, y] = todo.front();
        todo.pop();
        const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
        for (int i = 0; i < 4; ++i) {
            const int nx = x + dx[i], ny = y + dy[i];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || out[size_t(ny) * w + nx]) continue;
            if (std::abs(src.PixelGet(nx, ny).v - seed) > tolerance) continue;
            out[size_t(ny) * w + nx] = 1;
            todo.push({nx, ny});
        }
    }
    return out;
}

TEST(BucketFillTest, MatchesAPerPixelFloodOnNoise) {
    uint32_t state = 12345;
    const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
    CImage8 src(97, 83);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) src.PixelSet(x, y, TBpp8{uint8_t(next() % 4 * 40)});
    for (int tolerance : {0, 40, 80}) {
        for (int trial = 0; trial < 6; ++trial) {
            const int sx = int(next() % 97), sy = int(next() % 83);
            CImage8 mask = EmptyMask(97, 83);
            ASSERT_TRUE(FillBucket(src, mask, sx, sy, kFill, tolerance, nullptr));
            const std::vector<uint8_t> expected = ReferenceFlood(src, sx, sy, tolerance);
            for (int y = 0; y < 83; ++y)
                for (int x = 0; x < 97; ++x)
                    ASSERT_EQ(mask.PixelGet(x, y).v != 0, expected[size_t(y) * 97 + x] != 0)
                        << x << "," << y << " seed " << sx << "," << sy << " tolerance " << tolerance;
        }
    }
}

TEST(BucketFillTest, TiledColourFillMatchesAPerPixelFloodAcrossCells) {
    // Runs of every length across cell borders, some cells flat: the parent's row is skipped
    // under the parent span, rows already filled are passed whole, and neither may lose a run.
    const int w = 300, h = 270;
    uint32_t state = 7;
    const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
    // stripe: a stopping pixel every stripe pixels on every other row; 0 for noise.
    for (const int stripe : {0, 4, 129}) {
        CImage8 grey(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool flatCell = x < 128 && y >= 128 && y < 256;
                const bool stops = stripe ? y % 2 == 0 && x % stripe == 0 : next() % 5 < 2;
                grey.PixelSet(x, y, TBpp8{uint8_t(stops && !flatCell ? 200 : 0)});
            }
        CImage32 colour(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                colour.PixelSet(x, y, Bpp32(grey.PixelGet(x, y).v ? 0xff000000u : 0xffffffffu));
        CImageTile32 tiled;
        ASSERT_TRUE(tiled.Copy(&colour));
        for (auto [sx, sy] : {std::pair{1, 1}, {5, 200}, {299, 269}}) {
            if (grey.PixelGet(sx, sy).v) continue;
            CImageTile8 mask;
            ASSERT_TRUE(mask.Resize(w, h));
            ASSERT_TRUE(FillBucket(tiled, mask, sx, sy, kFill, 0, nullptr));
            const std::vector<uint8_t> expected = ReferenceFlood(grey, sx, sy, 0);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(mask.PixelGet(x, y).v != 0, expected[size_t(y) * w + x] != 0)
                        << x << "," << y << " seed " << sx << "," << sy << " stripe " << stripe;
        }
    }
}

// Fills a tiled copy of a plain source into a tiled mask and expects the plain fill's result.
template <class Tiled, class Plain> void ExpectTiledFillLikePlain(const Plain& plain, int tolerance) {
    Tiled tiled;
    ASSERT_TRUE(tiled.Copy(&plain));
    const NRECT limit(3, 2, 290, 250);
    for (const NRECT* lim : {static_cast<const NRECT*>(nullptr), &limit}) {
        for (auto [sx, sy] : {std::pair{5, 5}, {150, 140}, {200, 60}}) {
            CImage8 expected = EmptyMask(plain.width, plain.height);
            CImageTile8 mask;
            ASSERT_TRUE(mask.Resize(plain.width, plain.height));
            const bool plainResult = FillBucket(plain, expected, sx, sy, kFill, tolerance, lim);
            EXPECT_EQ(FillBucket(tiled, mask, sx, sy, kFill, tolerance, lim), plainResult);
            ASSERT_GT(Filled(expected), 0);
            for (int y = 0; y < plain.height; ++y)
                for (int x = 0; x < plain.width; ++x)
                    ASSERT_EQ(mask.PixelGet(x, y), expected.PixelGet(x, y)) << x << "," << y;
        }
    }
}

TEST(BucketFillTest, TiledLayersAndMasksFillLikePlainImages) {
    // Noise of three values over several tiles, around an empty cell that the tiled copy keeps
    // flat; (200, 60) seeds inside that cell.
    const int w = 300, h = 260;
    uint32_t state = 99;
    const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
    CImage8 grey(w, h);
    CImage32 colour(w, h);
    CImage1 bits(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool empty = x >= 128 && x < 256 && y < 128;
            const uint8_t v = empty ? 0 : uint8_t(next() % 3 * 100);
            grey.PixelSet(x, y, TBpp8{v});
            colour.PixelSet(x, y, v == 0 ? Bpp32(0) : Bpp32(0xff000000u | v));
            bits.PixelSet(x, y, TBpp1{uint8_t(v == 0)});
        }
    ExpectTiledFillLikePlain<CImageTile8>(grey, 100);
    ExpectTiledFillLikePlain<CImageTile32>(colour, 0);
    ExpectTiledFillLikePlain<CImageTile1>(bits, 0);
}

TEST(BucketFillTest, MaskThatCannotStoreASpanEndsTheFill) {
    // Without memory for mask tiles no span would ever be marked, and the same seeds would come
    // back without end.
    CImage8 src(300, 300);
    src.Fill(TBpp8{0});
    CImageTile8 mask;
    ASSERT_TRUE(mask.Resize(300, 300));
    NImageMallocFailNext(1000000);
    const bool result = FillBucket(src, mask, 10, 10, kFill, 0, nullptr);
    NImageMallocFailNext(0);
    EXPECT_FALSE(result);
    EXPECT_TRUE(FillBucket(src, mask, 10, 10, kFill, 0, nullptr));
    EXPECT_EQ(mask.PixelGet(299, 299).v, 255);
}

TEST(BucketFillTest, SeedListStaysShortOnALargeTexturedRegion) {
    // Every fourth pixel of every other row stops: the region stays connected through the odd
    // rows, but its even rows break into runs of 3, each seeded on its own.
    const int size = 2048;
    CImage8 src(size, size);
    src.Fill(TBpp8{0});
    for (int y = 0; y < size; y += 2)
        for (int x = 0; x < size; x += 4) src.PixelSet(x, y, TBpp8{255});
    CImage8 mask = EmptyMask(size, size);
    bucket_detail::CLayerProbe<CImage8> probe(src, TBpp8{0}, 0);
    CBucketSeeds seeds;
    ASSERT_TRUE(BucketScan(probe, mask, NRECT(0, 0, size, size), {1, 1}, kFill, seeds,
                           [](const NRECT&) { return true; }));
    EXPECT_EQ(Filled(mask), int64_t{size} * size - int64_t{size / 2} * (size / 4));
    EXPECT_EQ(seeds.Pending(), 0u);
    // Spans are released as they are taken: the list holds the frontier (about 1,500 here), not
    // the history of every span pushed (about half a million).
    EXPECT_GT(seeds.Pushed(), 500000u);
    EXPECT_LT(seeds.Peak(), 4u * size);
}

// A page of composited rows from a plain image, recording how it is asked.
class CFakePage : public CPageRows {
public:
    CImage32 image;
    int missingRow = -1;
    int requests = 0;
    bool sawSelection = false;

    int PageWidth() const override { return image.width; }
    int PageHeight() const override { return image.height; }
    const TBpp32* CacheLine(int y, bool selection) override {
        ++requests;
        sawSelection |= selection;
        return y == missingRow ? nullptr : image.PixelAddress(0, y);
    }
};

// A black page with a white w x h area at (1, 1).
void MakeWhiteArea(CFakePage& page, int w, int h) {
    page.image.Resize(w + 2, h + 3);
    page.image.Fill(Bpp32(0xff000000));
    page.image.Fill(1, 1, w, h, Bpp32(0xffffffff));
}

TEST(BucketPageFillTest, AreaLimitStopsALeakingFill) {
    const int maxArea = 1048576;
    CFakePage page;
    MakeWhiteArea(page, 1024, 1023);
    CImage8 mask = EmptyMask(page.image.width, page.image.height);
    EXPECT_TRUE(
        CFillBucketFast<CFakePage>::FillBucket(page, mask, 500, 500, kFill, 0, false, nullptr, &maxArea));
    EXPECT_EQ(Filled(mask), 1024 * 1023);

    MakeWhiteArea(page, 1024, 1024);
    mask = EmptyMask(page.image.width, page.image.height);
    EXPECT_FALSE(
        CFillBucketFast<CFakePage>::FillBucket(page, mask, 500, 500, kFill, 0, false, nullptr, &maxArea));
    EXPECT_EQ(Filled(mask) % 1024, 0);                  // whole spans only...
    EXPECT_LE(Filled(mask), 1024 * 1024);               // ...of the white area...
    EXPECT_EQ(mask.MinRect(), NRECT(1, 1, 1024, 1024)); // ...stopped once the bounds reached the limit

    // Without a limit the same fill completes.
    mask = EmptyMask(page.image.width, page.image.height);
    EXPECT_TRUE(
        CFillBucketFast<CFakePage>::FillBucket(page, mask, 500, 500, kFill, 0, false, nullptr, nullptr));
    EXPECT_EQ(Filled(mask), 1024 * 1024);
}

TEST(BucketPageFillTest, RowsComeFromThePageWithTheSelectionFlag) {
    CFakePage page;
    MakeWhiteArea(page, 30, 20);
    CImage8 mask = EmptyMask(page.image.width, page.image.height);
    EXPECT_TRUE(CFillBucketFast<CFakePage>::FillBucket(page, mask, 5, 5, kFill, 0, true, nullptr, nullptr));
    EXPECT_TRUE(page.sawSelection);
    EXPECT_GT(page.requests, 20);
    EXPECT_EQ(Filled(mask), 600);

    // A row the page cannot give stops the fill there, as if it were a wall.
    page.missingRow = 10;
    mask = EmptyMask(page.image.width, page.image.height);
    EXPECT_TRUE(CFillBucketFast<CFakePage>::FillBucket(page, mask, 5, 5, kFill, 0, false, nullptr, nullptr));
    EXPECT_EQ(Filled(mask), 9 * 30);
    // No row for the seed: false, nothing set.
    mask = EmptyMask(page.image.width, page.image.height);
    EXPECT_FALSE(
        CFillBucketFast<CFakePage>::FillBucket(page, mask, 5, 10, kFill, 0, false, nullptr, nullptr));
    EXPECT_FALSE(
        CFillBucketFast<CFakePage>::FillBucket(page, mask, 5, 99, kFill, 0, false, nullptr, nullptr));
    EXPECT_EQ(Filled(mask), 0);
}

TEST(BucketPageFillTest, PageColoursAreComparedAsGiven) {
    // The page form does not normalise transparency: invisible colour bits differ.
    CFakePage page;
    page.image.Resize(6, 1);
    page.image.Fill(Bpp32(0));
    page.image.PixelSet(3, 0, Bpp32(0x00ffffff));
    CImage8 mask = EmptyMask(6, 1);
    EXPECT_TRUE(CFillBucketFast<CFakePage>::FillBucket(page, mask, 0, 0, kFill, 1, false, nullptr, nullptr));
    EXPECT_EQ(Filled(mask), 3);
}

} // namespace
} // namespace kiln
