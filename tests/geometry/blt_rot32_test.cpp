/*
 * Checks the 32-bit rotating, scaling and mirroring blit on small images whose pixels can be
 * predicted. Sources are random noise or flat colour, and destinations start with a known value,
 * so that a pixel left alone, cleared or wrongly written shows. Where no result is worked out by
 * hand, two ways of making the same picture are compared byte for byte: a rectangle against its
 * single columns, and BltRot32 against BltRot32MT.
 */
#include "core/base/parallel.h"
#include "core/base/random.h"
#include "core/geometry/blt_rot32.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kiln {
namespace {

// Alpha varies too: bits 7 to 14 of the value shifted by 17 land in bits 24 to 31, where the xor
// inverts them instead of setting them.
CImage32 Noise(int w, int h) {
    CImage32 img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.PixelSet(x, y, Bpp32(uint32_t(NRand()) << 17 ^ uint32_t(NRand()) << 2 ^ 0xff000000));
    return img;
}

// The size comes from a alone, so b must be at least as large. Comparing row by row leaves out
// whatever may lie between rows.
bool Same(const CImage32& a, const CImage32& b) {
    for (int y = 0; y < a.height; ++y)
        if (std::memcmp(a.PixelAddress(0, y), b.PixelAddress(0, y), size_t(a.width) * 4) != 0) return false;
    return true;
}

CImage32 FilledImage(int w, int h, uint32_t c) {
    CImage32 img(w, h);
    img.Fill(Bpp32(c));
    return img;
}

TEST(BltRot32, IdentityCopiesAndScaleZeroDoesNothing) {
    const CImage32 src = Noise(40, 30);
    CImage32 dst = FilledImage(40, 30, 0);
    BltRot32(&dst, &src, 0.0, 1.0, false, nullptr, 20, 15);
    EXPECT_TRUE(Same(dst, src));
    CImage32 untouched = FilledImage(40, 30, 0x12345678);
    BltRot32(&untouched, &src, 0.3, 0.0, true, nullptr, 20, 15);
    EXPECT_EQ(untouched.PixelGet(20, 15), Bpp32(0x12345678));
}

TEST(BltRot32, NegativeWidthRectangleAndMirror) {
    const CImage32 src = Noise(20, 20);
    CImage32 dst = FilledImage(20, 20, 0);
    // From x = 10 a width of -4 covers columns 6 to 9. The source centre goes to the middle of the
    // whole image, not of the rectangle, so column 6 still shows source column 6.
    BltRot32(&dst, &src, 0.0, 1.0, false, nullptr, 10, 0, -4, 20, 10, 10);
    EXPECT_EQ(dst.PixelGet(5, 3), TBpp32{});
    EXPECT_EQ(dst.PixelGet(6, 3), src.PixelGet(6, 3));
    EXPECT_EQ(dst.PixelGet(9, 3), src.PixelGet(9, 3));
    EXPECT_EQ(dst.PixelGet(10, 3), TBpp32{});
    // Mirrored about the edge between columns 9 and 10, column x shows source column 19 - x: 0
    // takes 19 and 13 takes 6.
    const CVector2<double> mirror(-1, 1);
    CImage32 m = FilledImage(20, 20, 0);
    BltRot32(&m, &src, 0.0, 1.0, false, &mirror, 10, 10);
    EXPECT_EQ(m.PixelGet(0, 7), src.PixelGet(19, 7));
    EXPECT_EQ(m.PixelGet(13, 2), src.PixelGet(6, 2));
}

TEST(BltRot32, SmoothClearsOutsideAndKeepsUniformAreas) {
    CImage32 src = FilledImage(10, 10, 0x80204060);
    CImage32 dst = FilledImage(30, 30, 0xffffffff);
    BltRot32(&dst, &src, 0.4, 1.5, true, nullptr, 5, 5);
    EXPECT_EQ(dst.PixelGet(15, 15), Bpp32(0x80204060)); // uniform: copied, alpha included
    EXPECT_EQ(dst.PixelGet(0, 0), TBpp32{});            // outside: transparent black
    src.PixelSet(4, 4, Bpp32(0xff000000));
    BltRot32(&dst, &src, 0.0, 1.0, true, nullptr, 5, 5);
    // The shift is 15 - 5 = 10, so this pixel lies over source (4, 4), the opaque one among
    // neighbours of alpha 0x80.
    const TBpp32 blended = dst.PixelGet(14, 14);
    EXPECT_EQ(blended.a, 255);
}

// An upright smooth blit fills the uniform stretches of a row at once: it must give the pixels of
// the same blit made one column at a time, where no stretch spans two pixels. The source is
// paper and grey with noisy and half-transparent patches, at scales across the fitted zooms.
TEST(BltRot32, UprightRowsEqualTheirColumnsOneByOne) {
    CImage32 src = FilledImage(150, 90, 0xff808080);
    src.Fill(20, 10, 110, 70, Bpp32(0xffffffff));
    const CImage32 noise = Noise(12, 9);
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 9; ++y) src.PixelSet(60 + x, 30 + y, noise.PixelGet(x, y));
    src.Fill(90, 50, 7, 7, Bpp32(0x40ffffff));
    src.PixelSet(21, 11, Bpp32(0xff000000));
    for (const double scale : {0.31, 0.5, 0.77, 0.8125, 1.0, 1.37, 2.0, 3.3}) {
        // At scale 1, centre 75 covers the whole destination width, while centre 40 puts the
        // source's left edge at column 70 - 40 = 30, so rows also start outside the source.
        for (const int cx : {75, 40}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " cx " << cx);
            CImage32 rows = FilledImage(140, 100, 0x55555555), columns = rows;
            BltRot32(&rows, &src, 0.0, scale, true, nullptr, 3, 2, 130, 95, cx, 45);
            for (int x = 3; x < 133; ++x)
                BltRot32(&columns, &src, 0.0, scale, true, nullptr, x, 2, 1, 95, cx, 45);
            ASSERT_TRUE(Same(rows, columns));
        }
    }
}

TEST(BltRot32MT, EqualsTheSerialFormOnRandomArguments) {
    const CImage32 src = Noise(97, 61);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const double angle = (NRand() % 6283) / 1000.0, scale = 0.05 + (NRand() % 4000) / 1000.0;
        const bool smooth = NRand() & 1;
        // The rectangle may start left of or above the image, run past its far edges or have a
        // negative extent, so both forms must clip and normalise alike.
        const int x = NRand() % 120 - 20, y = NRand() % 90 - 20, w = NRand() % 160 - 40,
                  h = NRand() % 120 - 30;
        const int cx = NRand() % 97, cy = NRand() % 61;
        const CVector2<double> mirror(NRand() & 1 ? -1.0 : 1.0, 1.0);
        CImage32 a = FilledImage(83, 71, 0x55555555), b = FilledImage(83, 71, 0x55555555);
        BltRot32(&a, &src, angle, scale, smooth, &mirror, x, y, w, h, cx, cy);
        BltRot32MT(&b, &src, angle, scale, smooth, &mirror, x, y, w, h, cx, cy);
        ASSERT_TRUE(Same(a, b));
    }
    CImage32 a = FilledImage(83, 71, 0), b = FilledImage(83, 71, 0);
    BltRot32(&a, &src, 1.0, 0.7, true, nullptr, 40, 30);
    BltRot32MT(&b, &src, 1.0, 0.7, true, nullptr, 40, 30);
    EXPECT_TRUE(Same(a, b));
}

TEST(BltRot32, TinyScalesDoNotOverflow) {
    // At scale 1e-4 a row step is 10000 source pixels, past 2^32 in 16.16 after a few hundred
    // pixels: only the pixel mapping onto the source centre may be written.
    const CImage32 src = FilledImage(64, 64, 0xff00ff00);
    CImage32 dst = FilledImage(2001, 3, 0);
    // Positions cut to 32 bits would come round: 367 pixels from the middle is 3670000 source
    // pixels, 16 short of 56 * 65536, which would land 16 pixels beside the centre and be written
    // as well.
    BltRot32(&dst, &src, 0.0, 1e-4, false, nullptr, 32, 32);
    int written = 0;
    for (int x = 0; x < 2001; ++x) written += dst.PixelGet(x, 1).a != 0;
    EXPECT_EQ(written, 1);
    EXPECT_EQ(dst.PixelGet(1000, 1), Bpp32(0xff00ff00));
}

} // namespace
} // namespace kiln
