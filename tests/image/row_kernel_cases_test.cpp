// The row kernel cases whose exact values matter to callers: erasing, the half shift, XOR of ink
// onto colour, span coverage at the ends, the mismatch mask and the conversions between depths.
#include "core/image/row_kernels.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

template <class D, class S, class Info> D BltOne(const Info& info, S s, D d) {
    Blt(&info, &s, 0, &d, 0, 1);
    return d;
}

TEST(RowKernel32, EraseFromCoverageClearsTheWholeWordButFromColourOnlyTheAlpha) {
    CBltInfo<TBpp32> info;
    info.op = BltErase;
    EXPECT_EQ(BltOne(info, TBpp8{255}, Bpp32(0xff804020)).Word(), 0u);
    EXPECT_EQ(BltOne(info, Bpp32(0xff000000), Bpp32(0xff804020)).Word(), 0x00804020u);
    // Partial erase keeps the colour while some alpha is left.
    EXPECT_EQ(BltOne(info, TBpp8{55}, Bpp32(0xc8804020)).Word(), 0x91804020u);
}

TEST(RowKernel32, HalfShiftMovesEveryByteTowardTheMiddle) {
    CBltInfo<TBpp32> info;
    info.op = BltHalfShift;
    EXPECT_EQ(BltOne(info, TBpp8{255}, Bpp32(0x00ff00ff)).Word(), 0x7f807f80u);
    EXPECT_EQ(BltOne(info, TBpp8{0}, Bpp32(0x00ff00ff)).Word(), 0x00ff00ffu);
}

TEST(RowKernel32, XorOfABitComplementsTheWholePixelAtFullOpacity) {
    CBltInfo<TBpp32> info;
    info.op = BltXor;
    const uint8_t bits = 1;
    const TBpp1 row{bits};
    TBpp32 d = Bpp32(0xff102030);
    Blt(&info, &row, 0, &d, 0, 1);
    EXPECT_EQ(d.Word(), 0x00efdfcfu); // transparent, colour inverted
    info.opacity = 200;
    d = Bpp32(0xff102030); // the inverted pixel has alpha 0, so a partial blend changes nothing
    Blt(&info, &row, 0, &d, 0, 1);
    EXPECT_EQ(d.Word(), 0xff102030u);
}

TEST(RowKernel32, CoverageKernelsAndAZeroPaintColour) {
    CBltInfo<TBpp32> info;
    info.op = BltNormal;
    const TBpp8 full{255};
    // The plain 8-bit kernel paints a zero colour as opaque black, the stretched one as it is.
    EXPECT_EQ(BltOne(info, full, Bpp32(0xffffffff)).Word(), 0xff000000u);
    TBpp32 d = Bpp32(0xffffffff);
    BltStr(&info, &full, &d, 0, 1, 0, 1, 1 << 16);
    EXPECT_EQ(d.Word(), 0u);
    // Our choice for BltCopy from coverage: the paint colour with the coverage as alpha.
    info.op = BltCopy;
    info.paintColor = Bpp32(0xff2050a0);
    EXPECT_EQ(BltOne(info, TBpp8{77}, Bpp32(0xffffffff)).Word(), 0x4d2050a0u);
}

TEST(RowKernel32, NormalBlendsKeepTheDestinationAlpha) {
    CBltInfo<TBpp32> info;
    info.op = BltNormal;
    EXPECT_EQ(BltOne(info, Bpp32(0xff112233), Bpp32(0x00ffffff)).Word(), 0x00112233u);
    // An ink bit onto a fully transparent pixel changes nothing.
    info.paintColor = Bpp32(0xff000000);
    const TBpp1 bit{1};
    TBpp32 d = Bpp32(0x00ffffff);
    Blt(&info, &bit, 0, &d, 0, 1);
    EXPECT_EQ(d.Word(), 0x00ffffffu);
    // NormalDA onto a transparent pixel takes the paint colour with alpha (s x (o + 1)) >> 8.
    info.op = BltNormalDA;
    info.opacity = 128;
    info.paintColor = Bpp32(0x40ff0000);
    EXPECT_EQ(BltOne(info, TBpp8{200}, Bpp32(0x00000000)).Word(), 0x64ff0000u);
}

// Weights of a white span onto an opaque black row: each pixel's channel is its weight.
std::vector<int> SpanWeights(int width, double x0, double x1) {
    std::vector<TBpp32> row(size_t(width), Bpp32(0xff000000));
    const CFillInfo<TBpp32> info{FillCopy, 255, Bpp32(0xffffffff)};
    FillAA(&info, row.data(), width, x0, x1);
    std::vector<int> w;
    for (const TBpp32& p : row) w.push_back(p.r);
    return w;
}

TEST(RowKernel32, FillAACoversTheEndPixelsByTheirFractions) {
    EXPECT_EQ(SpanWeights(6, 2.25, 4.5), (std::vector<int>{0, 0, 192, 255, 127, 0}));
    EXPECT_EQ(SpanWeights(6, 4.5, 2.25), (std::vector<int>{0, 0, 192, 255, 127, 0}));
    EXPECT_EQ(SpanWeights(6, 3.2, 3.7), (std::vector<int>{0, 0, 0, 127, 0, 0}));
    EXPECT_EQ(SpanWeights(4, -3, -0.5), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(SpanWeights(4, 4, 9), (std::vector<int>{0, 0, 0, 0}));
    // Our choice for a left end between -1 and 0: pixel 0 is covered by what of the span is on it.
    EXPECT_EQ(SpanWeights(4, -0.5, 2.5), (std::vector<int>{255, 255, 127, 0}));
    EXPECT_EQ(SpanWeights(4, -0.5, 0.5), (std::vector<int>{127, 0, 0, 0}));
    // A right end past the row leaves the last pixel its left-end coverage, not the difference of
    // the two fractions (which would be negative here).
    EXPECT_EQ(SpanWeights(3, 2.5, 5.0), (std::vector<int>{0, 0, 128}));
}

TEST(RowKernel1, FillAAStaysInsideItsRowBuffer) {
    // Exactly two bytes: a write outside them is caught by the address sanitizer.
    std::vector<TBpp1> row(2, TBpp1{0});
    const CFillInfo<TBpp1> set{FillCopy, 255, TBpp1{1}};
    FillAA(&set, row.data(), 16, -5.0, 40.0);
    EXPECT_EQ(row[0].v, 0xff);
    EXPECT_EQ(row[1].v, 0xff);
    const CFillInfo<TBpp1> clear{FillCopy, 255, TBpp1{0}};
    FillAA(&clear, row.data(), 16, 3.7, 9.2); // whole pixels 3 .. 9
    EXPECT_EQ(row[0].v, 0x07);
    EXPECT_EQ(row[1].v, 0xfc);
    FillAA(&clear, row.data(), 16, 16.0, 99.0);
    FillAA(&clear, row.data(), 16, -9.0, -1.0);
    EXPECT_EQ(row[0].v, 0x07);
    EXPECT_EQ(row[1].v, 0xfc);
}

TEST(RowKernel8, DensityAndMismatchMaskFromColour) {
    CBltInfo<TBpp8> info;
    EXPECT_EQ(BltOne(info, Bpp32(0xffffffff), TBpp8{9}).v, 0);
    EXPECT_EQ(BltOne(info, Bpp32(0xff000000), TBpp8{9}).v, 255);
    EXPECT_EQ(BltOne(info, Bpp32(0x00000000), TBpp8{9}).v, 0);

    info.op = BltMismatchMask;
    info.matchColor = Bpp32(0x80ff0000);
    struct Case {
        int tolerance;
        uint32_t match, source;
        int expected;
    } cases[] = {
        {1, 0x80ff0000, 0x80ff0000, 0},    // the same colour
        {1, 0x80ff0000, 0x81ff0000, 255},  // differs only in alpha: no tolerance at 1
        {10, 0x80ff0000, 0x8bff0000, 255}, // alpha 11 apart
        {10, 0x80ff0000, 0x8aff0000, 0},   // alpha 10 apart, the same colour over white
        {10, 0x00ff0000, 0x000000ff, 0},   // transparent pixels both show white
        {10, 0x00ff0000, 0x050000ff, 0},   // nearly transparent: 10 apart over white, within 30
        {10, 0x80ff0000, 0x800000ff, 255}, // half red against half blue
    };
    for (const Case& c : cases) {
        info.tolerance = c.tolerance;
        info.matchColor = Bpp32(c.match);
        EXPECT_EQ(BltOne(info, Bpp32(c.source), TBpp8{77}).v, c.expected) << std::hex << c.source;
    }
}

TEST(RowKernel8, MultiplyIgnoresTheOpacity) {
    CBltInfo<TBpp8> info;
    info.op = BltMul;
    info.opacity = 0;
    EXPECT_EQ(BltOne(info, TBpp8{128}, TBpp8{200}).v, 100);
}

TEST(RowKernel1, CoverageAndColourOntoBits) {
    CBltInfo<TBpp1> info;
    info.op = BltSubInverse;
    const TBpp8 coverage[4] = {{0}, {127}, {128}, {255}};
    TBpp1 bits{0x0f};
    Blt(&info, coverage, 0, &bits, 0, 4);
    EXPECT_EQ(bits.v, 0x0c);

    info.op = BltNormal;
    const TBpp32 colour[3] = {Bpp32(0x7f000000), Bpp32(0xff7f8080), Bpp32(0xff808080)}; // sums 383, 384
    bits.v = 0x04;
    Blt(&info, colour, 0, &bits, 0, 3);
    EXPECT_EQ(bits.v, 0x02); // alpha 127 leaves bit 0; 383 sets bit 1; 384 clears bit 2
}

TEST(RowKernel64, AlphaMinLimitsTheAlphaToTheCoverage) {
    CBltInfo<TBpp64> info;
    info.op = BltAlphaMin;
    EXPECT_EQ(BltOne(info, TBpp8{0x80}, TBpp64{1, 2, 3, 0x9000}).a, 0x8000);
    EXPECT_EQ(BltOne(info, TBpp8{0x80}, TBpp64{1, 2, 3, 0x7000}).a, 0x7000);
}

TEST(RowKernelFill, OperationsAFormatDoesNotListWriteNothing) {
    TBpp1 bits{0x5a};
    for (TFillOp op : {FillNormal, FillMax}) {
        const CFillInfo<TBpp1> info{op, 255, TBpp1{1}};
        Fill(&info, &bits, 0, 8);
    }
    EXPECT_EQ(bits.v, 0x5a);
    TBpp16 v[2] = {{5}, {6}};
    const CFillInfo<TBpp16> normal{FillNormal, 65535, TBpp16{9}};
    Fill(&normal, v, 0, 2);
    EXPECT_EQ(v[1].v, 6);
}

TEST(RowKernelFill, TileLineFillsWholeValues) {
    std::vector<TBpp16> buffer(130, TBpp16{1});
    FillTileLine(reinterpret_cast<unsigned char*>(buffer.data()), 256, TBpp16{0xabcd});
    EXPECT_EQ(buffer[127].v, 0xabcd);
    EXPECT_EQ(buffer[128].v, 1);
    std::vector<uint8_t> bytes(4, 7);
    FillTileLine(bytes.data(), 3, TBpp1{1});
    EXPECT_EQ(bytes, (std::vector<uint8_t>{255, 255, 255, 7}));
}

TEST(RowKernel, NullRowsAndEmptyRunsWriteNothing) {
    CBltInfo<TBpp32> info;
    TBpp32 d = Bpp32(0x12345678);
    const TBpp32 s = Bpp32(0xffffffff);
    Blt(&info, &s, 0, &d, 0, 0);
    Blt(&info, static_cast<const TBpp32*>(nullptr), 0, &d, 0, 1);
    Blt(&info, &s, 0, static_cast<TBpp32*>(nullptr), 0, 1);
    EXPECT_EQ(d.Word(), 0x12345678u);
}

} // namespace
} // namespace kiln
