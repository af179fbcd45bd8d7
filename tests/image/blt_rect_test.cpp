/*
 * Checks BltRect for many pairings of plain and tiled images by computing the same result another
 * way. Pixels are copied into plain rows, the row kernel Blt runs on those rows, and its output is
 * compared with what BltRect left in the image, along with the updated rectangle. Smaller tests
 * then fix the clipping arithmetic, the skipping of empty source rows and the meaning of the cache
 * slot. The last test splits one blit into bands for several workers, which needs tiles allocated
 * beforehand and a separate slot for each worker, and expects the serial pixels.
 */
#include "core/image/blt_rect.h"

#include "base/nrect_printer.h"
#include "core/base/parallel.h"
#include "core/base/random.h"
#include "core/image/image_tile.h"
#include "image/tile_test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace kiln {
namespace {

using test::PixelOf;
using test::ValueOf;

// A tiled image is recognised by having a ThreadCacheCount member, so a plain image that gained
// one would be treated as tiled in the expected results.
template <class I> constexpr bool kIsTiled = requires(I& i) {
    i.ThreadCacheCount();
};

// Pixels of any image, plain or tiled, through its own single-pixel members.
template <class I> typename I::PixelType Read(const I& img, int x, int y) {
    using P = typename I::PixelType;
    // Some images return their pixel type and others a bare number. The number is widened and
    // wrapped, so callers can compare pixels of either kind.
    const auto v = img.PixelGet(x, y);
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, P>)
        return v;
    else
        return PixelOf<P>(uint64_t(v));
}
template <class I> void Write(I& img, int x, int y, typename I::PixelType p) {
    // The overload is chosen by what compiles: an image that does not accept the pixel type gets
    // its bare value instead.
    if constexpr (requires { img.PixelSet(x, y, p); })
        img.PixelSet(x, y, p);
    else
        img.PixelSet(x, y, p.v);
}

template <class P> P RandomPixelOf() {
    // Shifts bind tighter than the XORs. The draws are placed 15 bits apart, with the last one
    // mixed into the low end, so that wide pixels get random high bits too.
    const uint64_t v = uint64_t(NRand()) << 49 ^ uint64_t(NRand()) << 34 ^ uint64_t(NRand()) << 19 ^
                       uint64_t(NRand()) << 4 ^ uint64_t(NRand());
    return PixelOf<P>(v);
}

// A row of pixels laid out as the kernels expect (1-bit: packed, least significant bit first),
// used to compute what a blit must give without any image's row protocol.
template <class P> struct TRefRow {
    // This is room for 4096 pixels of 8 bytes. It starts at zero, so a pixel that was not set
    // reads as zero.
    std::vector<unsigned char> bytes = std::vector<unsigned char>(4096 * 8, 0);
    P* data() { return reinterpret_cast<P*>(bytes.data()); }
    P Get(int x) const {
        // Pixel 10 of a 1-bit row is bit 2 of byte 1: 10 >> 3 is 1 and 10 & 7 is 2.
        if constexpr (std::is_same_v<P, TBpp1>)
            return Bpp1((bytes[x >> 3] >> (x & 7)) & 1);
        else
            return reinterpret_cast<const P*>(bytes.data())[x];
    }
    void Set(int x, P p) {
        // The old bit is cleared before the new one is ORed in, so the other seven pixels of the
        // byte survive.
        if constexpr (std::is_same_v<P, TBpp1>)
            bytes[x >> 3] = uint8_t((bytes[x >> 3] & ~(1 << (x & 7))) | (p.v & 1) << (x & 7));
        else
            reinterpret_cast<P*>(bytes.data())[x] = p;
    }
};

template <class I> void MakeImage(I& img, int w, int h) {
    ASSERT_TRUE(img.Resize(w, h));
}

// Random pixels in x < fillW, y < fillH; zero elsewhere.
template <class I> void Scribble(I& img, int fillW, int fillH) {
    using P = typename I::PixelType;
    for (int y = 0; y < ImageClipSize(img).h; ++y)
        for (int x = 0; x < ImageClipSize(img).w; ++x)
            Write(img, x, y, x < fillW && y < fillH ? RandomPixelOf<P>() : P{});
}

// Blits a 300 x 140 source whose last 12 rows are empty onto a 290 x 150 destination with a
// rectangle that is clipped on every side, and compares every destination pixel and the
// updated rectangle with the row kernel run on plain rows.
template <class Dst, class Src> void CheckPair(TBltType op) {
    using DP = typename Dst::PixelType;
    using SP = typename Src::PixelType;
    SCOPED_TRACE("op " + std::to_string(op));
    // The seed depends on the operation and the pixel sizes, so a failing pair gets the same seed
    // again whichever pairs ran before it.
    NSrand(uint32_t(op) * 7919u + sizeof(DP) * 31u + sizeof(SP));
    Src src;
    Dst dst;
    MakeImage(src, 300, 140);
    MakeImage(dst, 290, 150);
    Scribble(src, 300, 128);
    Scribble(dst, 150, 150);

    // The expected destination, from the kernel on plain rows.
    TClipBltInfo clip{-5, 3, 400, 200, 10, 7};
    // The five columns left of the source move dx from 10 to 15, and the destination then allows
    // 290 - 15 = 275 columns. From source row 3, 140 - 3 = 137 rows remain. The blit therefore
    // covers columns 15 to 289 and rows 7 to 143.
    ASSERT_TRUE(ClipBltInfo(TClipSize{300, 140}, TClipSize{290, 150}, clip));
    CBltInfo<DP> info;
    info.op = op;
    // Partial opacity, 191 of 255 for 8-bit channels, makes blending operations mix both sides, so
    // a wrong destination pixel cannot hide behind an opaque source.
    info.opacity = typename DP::Channel(ChannelMax(DP{}) * 3 / 4);
    info.paintColor = PixelOf<DP>(0x8000c0a0906050f0ull);
    std::vector<TRefRow<DP>> expected(150);
    // The rows must be copied before BltRect runs, since the kernel works on the old destination
    // pixels and those outside the rectangle have to stay.
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 290; ++x) expected[y].Set(x, Read(dst, x, y));
    NRECT updated;
    const bool skipEmpty = SkipableOp(op) && kIsTiled<Src>;
    for (int y = clip.dy; y < clip.dy + clip.h; ++y) {
        const int ys = clip.sy + (y - clip.dy);
        // Skipping shows in the updated rectangle. Source row 128 lands on destination row 132, so
        // a tiled source with a skipable operation reports rows 7 to 131, and other cases report
        // rows 7 to 143.
        if (skipEmpty && ys >= 128) continue;
        TRefRow<SP> srcRow;
        // The full source row is copied so that clip.sx means the same column here as in the
        // image. For 1-bit rows this also keeps the bit offset within the byte.
        for (int x = 0; x < 300; ++x) srcRow.Set(x, Read(src, x, ys));
        Blt(&info, srcRow.data(), clip.sx, expected[y].data(), clip.dx, clip.w);
        // The reported width is two columns more than was written and is not cut at the image: 15
        // + 275 + 2 gives 292 on a width of 290.
        updated.Add(NRECT(clip.dx, y, clip.w + 2, 1));
    }

    // The record was shared with the kernel loop, so updated is emptied to hold what BltRect alone
    // reports.
    info.updated.SetNull();
    ASSERT_TRUE(BltRect(&info, dst, 10, 7, src, -5, 3, 400, 200));
    EXPECT_EQ(info.updated, updated);
    int wrong = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 290; ++x)
            if (ValueOf(Read(dst, x, y)) != ValueOf(expected[y].Get(x)) && ++wrong <= 3)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << ValueOf(Read(dst, x, y))
                              << " != " << ValueOf(expected[y].Get(x));
    EXPECT_EQ(wrong, 0);
}

// One operation the pair's kernel implements, besides BltCopy, which every pair runs too.
template <class DP, class SP> constexpr TBltType PairOp() {
    // Not every kernel implements every operation, so a new pairing needs a choice here that its
    // kernel supports. Destinations of 32 bits fall through to the last branch.
    if constexpr (std::is_same_v<DP, TBpp1>)
        return std::is_same_v<SP, TBpp1> ? BltXor : std::is_same_v<SP, TBpp8> ? BltOr : BltNormal;
    else if constexpr (std::is_same_v<DP, TBpp8>)
        return std::is_same_v<SP, TBpp1> ? BltOr : std::is_same_v<SP, TBpp16> ? BltSub : BltNormal;
    else if constexpr (std::is_same_v<DP, TBpp64>)
        return BltNormalDA;
    else if constexpr (std::is_same_v<DP, TBpp16>)
        return BltCopy;
    else
        return BltNormal;
}

struct TPairCase {
    std::string name;
    // The image types are hidden behind one function type, which lets pairs of different templates
    // share an array.
    std::function<void()> run;
};

template <class Dst, class Src> TPairCase Pair(const char* name) {
    return {name, [] {
                CheckPair<Dst, Src>(BltCopy);
                // For a 16-bit destination PairOp gives BltCopy again, so that pair runs the same
                // check twice.
                CheckPair<Dst, Src>(PairOp<typename Dst::PixelType, typename Src::PixelType>());
            }};
}

TEST(BltRect, EveryDestinationAndSourcePair) {
    const TPairCase pairs[] = {
        Pair<CImage32, CImage32>("32 <- 32"),
        Pair<CImage32, CImage8>("32 <- 8"),
        Pair<CImage32, CImageTile32>("32 <- tiled 32"),
        Pair<CImage32, CImageTile8>("32 <- tiled 8"),
        Pair<CImage32, CImageTile1>("32 <- tiled 1"),
        Pair<CImage8, CImage8>("8 <- 8"),
        Pair<CImage8, CImage1>("8 <- 1"),
        Pair<CImage8, CImageTile8>("8 <- tiled 8"),
        Pair<CImageTile32, CImage32>("tiled 32 <- 32"),
        Pair<CImageTile32, CImage8>("tiled 32 <- 8"),
        Pair<CImageTile32, CImageTile32>("tiled 32 <- tiled 32"),
        Pair<CImageTile32, CImageTile8>("tiled 32 <- tiled 8"),
        Pair<CImageTile32, CImageTile16>("tiled 32 <- tiled 16"),
        Pair<CImageTile32, CImageTile64>("tiled 32 <- tiled 64"),
        Pair<CImageTile32, CImageTile1>("tiled 32 <- tiled 1"),
        Pair<CImageTile8, CImage8>("tiled 8 <- 8"),
        Pair<CImageTile8, CImage32>("tiled 8 <- 32"),
        Pair<CImageTile8, CImageTile8>("tiled 8 <- tiled 8"),
        Pair<CImageTile8, CImageTile32>("tiled 8 <- tiled 32"),
        Pair<CImageTile8, CImageTile16>("tiled 8 <- tiled 16"),
        Pair<CImageTile8, CImageTile1>("tiled 8 <- tiled 1"),
        Pair<CImageTile1, CImage1>("tiled 1 <- 1"),
        Pair<CImageTile1, CImage8>("tiled 1 <- 8"),
        Pair<CImageTile1, CImage32>("tiled 1 <- 32"),
        Pair<CImageTile1, CImageTile1>("tiled 1 <- tiled 1"),
        Pair<CImageTile1, CImageTile8>("tiled 1 <- tiled 8"),
        Pair<CImageTile1, CImageTile32>("tiled 1 <- tiled 32"),
        Pair<CImageTile64, CImage8>("tiled 64 <- 8"),
        Pair<CImageTile64, CImage32>("tiled 64 <- 32"),
        Pair<CImageTile64, CImageTile64>("tiled 64 <- tiled 64"),
        Pair<CImageTile64, CImageTile32>("tiled 64 <- tiled 32"),
        Pair<CImageTile64, CImageTile8>("tiled 64 <- tiled 8"),
        Pair<CImageTile16, CImageTile8>("tiled 16 <- tiled 8"),
    };
    for (const TPairCase& pair : pairs) {
        // This trace nests around the one in CheckPair, so a failure names both the pair and the
        // operation.
        SCOPED_TRACE(pair.name);
        pair.run();
    }
}

// --- Clipping, skipping and the updated rectangle -----------------------------------------

class BltRectTiled8 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(src.Resize(300, 300));
        ASSERT_TRUE(dst.Resize(300, 300));
    }
    CImageTile8 src, dst;
    CBltInfo<TBpp8> info;
};

TEST_F(BltRectTiled8, ANegativeSourceStartMovesTheDestinationRight) {
    src.PixelSet(0, 0, Bpp8(1));
    src.PixelSet(5, 0, Bpp8(2));
    dst.Fill(Bpp8(7));
    // The 5 columns of the rectangle left of the source are dropped.
    ASSERT_TRUE(BltRect(&info, dst, 10, 0, src, -5, 0, 20, 1));
    EXPECT_EQ(dst.PixelGet(14, 0).v, 7);
    EXPECT_EQ(dst.PixelGet(15, 0).v, 1);
    // Source column 5 lands at 15 + 5 = 20, which shows that the columns shifted together.
    EXPECT_EQ(dst.PixelGet(20, 0).v, 2);
    EXPECT_EQ(dst.PixelGet(30, 0).v, 7);
    EXPECT_EQ(info.updated, NRECT(15, 0, 17, 1)); // 15 columns written, 2 more on the right
    // A negative destination moves the source start right.
    info.updated.SetNull();
    ASSERT_TRUE(BltRect(&info, dst, -5, 1, src, 0, 0, 20, 1));
    // Five columns are cut on the left, so source column 5, holding 2, arrives at destination
    // column 0.
    EXPECT_EQ(dst.PixelGet(0, 1).v, 2);
    EXPECT_EQ(info.updated, NRECT(0, 1, 17, 1));
}

TEST_F(BltRectTiled8, NothingLeftAfterClippingAnswersFalseAndKeepsUpdated) {
    // A nonzero start value reveals a refused call that clears the rectangle as well as one that
    // extends it.
    info.updated.Set(1, 2, 3, 4);
    EXPECT_FALSE(BltRect(&info, dst, 0, 0, src, 0, 0, 0, 10));
    EXPECT_FALSE(BltRect(&info, dst, 0, 0, src, 0, 0, 10, 0));
    EXPECT_FALSE(BltRect(&info, dst, 300, 0, src, 0, 0, 10, 10));
    EXPECT_FALSE(BltRect(&info, dst, 0, 0, src, -10, 0, 10, 10));
    EXPECT_FALSE(BltRect(&info, dst, 0, 0, dst, 0, 0, 10, 10)); // one tiled image as both sides
    EXPECT_EQ(info.updated, NRECT(1, 2, 3, 4));
}

TEST_F(BltRectTiled8, EmptySourceRowsAreSkippedOnlyWhereTheOperationAllows) {
    dst.Fill(Bpp8(9));
    info.op = BltNormal;
    EXPECT_TRUE(BltRect(&info, dst, 0, 0, src, 0, 0, 300, 300));
    EXPECT_TRUE(info.updated.IsNull());
    // Neither Fill nor the skipped blit allocates tiles, and the call still answers true.
    EXPECT_EQ(test::TileCount(dst), 0);
    info.op = BltCopy;
    EXPECT_TRUE(BltRect(&info, dst, 0, 0, src, 0, 0, 300, 300));
    EXPECT_EQ(info.updated, NRECT(0, 0, 302, 300));
    // BltCopy must carry the empty rows across, so the 9 from Fill becomes 0.
    EXPECT_EQ(dst.PixelGet(150, 150).v, 0);
}

TEST_F(BltRectTiled8, ASlotWithoutRowBuffersWritesNothing) {
    src.PixelSet(3, 3, Bpp8(5));
    // These slots have no row buffers, yet the calls answer true. The result tells that clipping
    // left a rectangle, not that pixels changed.
    for (int slot : {12, -2}) {
        info.cacheIndex = slot;
        EXPECT_TRUE(BltRect(&info, dst, 0, 0, src, 0, 0, 10, 10));
    }
    EXPECT_EQ(dst.PixelGet(3, 3).v, 0);
    EXPECT_TRUE(info.updated.IsNull());
    // Between plain images the slot selects nothing, so any slot writes.
    CImage8 a(10, 10), b(10, 10);
    a.Fill(0, 0, 10, 10, Bpp8(4));
    b.Fill(0, 0, 10, 10, Bpp8(0));
    info.cacheIndex = 12;
    EXPECT_TRUE(BltRect(&info, b, 0, 0, a, 0, 0, 10, 10));
    EXPECT_EQ(b.PixelGet(9, 9).v, 4);
}

TEST_F(BltRectTiled8, SlotMinusOneAndSlotZeroShareTheRowBuffers) {
    src.PixelSet(200, 7, Bpp8(5));
    info.op = BltAdd;
    info.cacheIndex = -1;
    ASSERT_TRUE(BltRect(&info, dst, 0, 0, src, 0, 0, 300, 10));
    info.cacheIndex = 0;
    ASSERT_TRUE(BltRect(&info, dst, 0, 0, src, 0, 0, 300, 10));
    // Adding makes both runs visible: 0 + 5 gives 5, then 5 + 5 gives 10. If either slot wrote
    // nothing, the pixel would hold 5.
    EXPECT_EQ(dst.PixelGet(200, 7).v, 10);
}

// --- Parallel blits ----------------------------------------------------------------------

struct TBandJob {
    // The job borrows both images, so they must outlive the run. The first source row is y0, and
    // the band is written two rows lower.
    CImageTile32* dst;
    CImageTile32* src;
    int y0, rows;
};

void BlitBand(void* param) {
    int slot, batchSize, sequence;
    auto* job = static_cast<TBandJob*>(GetParallelFuncParam(param, slot, batchSize, sequence));
    CBltInfo<TBpp32> info;
    info.op = BltNormalDA;
    info.opacity = 200;
    // The record is local and takes the worker's slot, so workers running at the same time do not
    // share row buffers or an updated rectangle.
    info.cacheIndex = slot;
    // Bands stay disjoint after the shift: y0 0 writes rows 2 to 17 and y0 16 writes rows 18 to
    // 33. The last band starts at 896 with 4 rows, of which clipping keeps rows 898 and 899.
    BltRect(&info, *job->dst, 3, job->y0 + 2, *job->src, 0, job->y0, 1000, job->rows);
}

TEST(BltRectParallel, WorkersOnDisjointRowsGiveTheSerialPixels) {
    CImageTile32 src, serial, parallel;
    ASSERT_TRUE(src.Resize(1000, 900));
    ASSERT_TRUE(serial.Resize(1000, 900));
    ASSERT_TRUE(parallel.Resize(1000, 900));
    NSrand(5);
    // Rows between the filled ones stay empty and the starting column varies, so row 3 begins at
    // 21 % 11 = 10. Bands thus meet both empty and sparse rows.
    for (int y = 0; y < 900; y += 3)
        for (int x = (y * 7) % 11; x < 1000; x += 5) src.PixelSet(x, y, RandomPixelOf<TBpp32>());
    serial.Fill(Bpp32(0x40102030));
    parallel.Fill(Bpp32(0x40102030));

    CBltInfo<TBpp32> info;
    info.op = BltNormalDA;
    info.opacity = 200;
    ASSERT_TRUE(BltRect(&info, serial, 3, 2, src, 0, 0, 1000, 900));

    // Every tile the workers may touch exists before the run, so no worker changes the tile
    // table; rows are split in bands of 16, so several workers share each tile.
    parallel.TileAllocPosRect(0, 0, 1000, 900);
    std::vector<TBandJob> jobs;
    for (int y = 0; y < 900; y += 16) jobs.push_back({&parallel, &src, y, std::min(16, 900 - y)});
    std::vector<void*> items;
    // Addresses are taken only after jobs is complete, because growing the vector could move its
    // elements and leave the pointers dangling.
    for (TBandJob& job : jobs) items.push_back(&job);
    NSetMultiThread(true);
    NRun(BlitBand, items, nullptr);

    // Reading here relies on NRun having finished every band.
    for (int y = 0; y < 900; ++y)
        for (int x = 0; x < 1000; ++x)
            ASSERT_EQ(parallel.PixelGet(x, y).Word(), serial.PixelGet(x, y).Word()) << x << ", " << y;
}

} // namespace
} // namespace kiln
