/*
 * Checks the samplers that read one position of an image and the stretches that resample a whole
 * one, mostly on small images whose answers can be worked out by hand. Positions are fixed point
 * with kOne as one source pixel, so the low bits carry the fraction. Opaque supplies the source of
 * both Stretch32 tests; one of them sends it through WritePam, has ImageMagick halve it, reads the
 * result back with ReadPpm and compares that with Stretch32. Each test builds its own images, so
 * their order does not matter.
 */
#include "core/image/bicubic.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"
#include "core/image/sampling.h"
#include "core/image/stretch.h"
#include "image/fixed_one.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kiln {
namespace {

using test::kOne;

// Get4 runs from its second argument at t = 0 to its third at t = 1; the outer two only shape the
// curve between.
TEST(Bicubic, LandsOnSamplesAndNeverOvershoots) {
    const TBpp32 a = Bpp32(0xff102030), b = Bpp32(0xff405060), c = Bpp32(0xffa0b0c0), d = Bpp32(0xfff0e0d0);
    EXPECT_EQ(CBicubicFloat::Get4(a, b, c, d, 0.0f), b);
    EXPECT_EQ(CBicubicFloat::Get4(a, b, c, d, 1.0f), c);
    const TBpp32 k = Bpp32(0xff000000), w = Bpp32(0xffffffff);
    // Steps of 0.125 are exact in binary, so the loop really reaches t = 1.
    for (float t = 0; t <= 1.0f; t += 0.125f) {
        const TBpp32 r = CBicubicFloat::Get4(k, k, w, w, t);
        EXPECT_EQ(r.a, 255);
        EXPECT_TRUE(r.r == r.g && r.g == r.b);
    }
    // The midpoint of 0 and 255 is 127.5, and the result is truncated.
    EXPECT_EQ(CBicubicFloat::Get4(TBpp8{0}, TBpp8{0}, TBpp8{255}, TBpp8{255}, 0.5f).v, 127);
    // Translucent inputs: colour weighted by alpha, each channel kept within its inputs' range.
    const TBpp32 t0 = Bpp32(0x00ff0000), t1 = Bpp32(0x80ff0000), t2 = Bpp32(0xffff0000);
    const TBpp32 r = CBicubicFloat::Get4(t0, t1, t2, t2, 0.5f);
    EXPECT_EQ(r.r, 255);
    EXPECT_GT(r.a, 0x80);
    EXPECT_LT(r.a, 0xff);
}

// Along x the accepted positions run from -kOne up to, but not including, width * kOne. At exactly
// -kOne the call succeeds although only the outside column is read, so success does not mean that
// the result has any alpha.
TEST(PixelGetAA, RangeWeightsAndTransparency) {
    CImage32 img(4, 4);
    img.Fill(Bpp32(0xff808080));
    TBpp32 out;
    EXPECT_TRUE(PixelGetAA(&img, -kOne + kOne / 2, 0, out)); // column -1 reads as 0, colour untinted
    EXPECT_EQ(out, Bpp32(0x80808080));
    EXPECT_TRUE(PixelGetAA(&img, -kOne, 0, out));
    EXPECT_EQ(out, TBpp32{});
    EXPECT_FALSE(PixelGetAA(&img, -kOne - 1, 0, out));
    EXPECT_EQ(out, TBpp32{});
    EXPECT_FALSE(PixelGetAA(&img, 4 * kOne, 0, out));
    EXPECT_TRUE(PixelGetAA(&img, kOne + kOne / 2, kOne, out)); // inside a uniform area: exact
    EXPECT_EQ(out, Bpp32(0xff808080));
    // White with zero alpha must come back as all zeros: the colour of a clear pixel does not leak
    // out.
    img.Fill(Bpp32(0x00ffffff));
    EXPECT_TRUE(PixelGetAA(&img, kOne, kOne, out));
    EXPECT_EQ(out, TBpp32{});
}

// On a width of 4, position 3.5 and position -0.5 both lie midway between black column 3 and white
// column 0, so the two reads must agree and give a middle grey.
TEST(PixelGetAALoop, WrapsBothWays) {
    CImage32 img(4, 1);
    img.Fill(Bpp32(0xff000000));
    img.PixelSet(0, 0, Bpp32(0xffffffff));
    TBpp32 right, left;
    PixelGetAALoop(&img, 3 * kOne + kOne / 2, 0, right); // half way from the last column to column 0
    PixelGetAALoop(&img, -kOne / 2, 0, left);            // the same place, reached from the left
    EXPECT_EQ(right, left);
    EXPECT_GT(right.r, 100);
    EXPECT_LT(right.r, 155);
}

TEST(PixelGetBC, FractionByte255IsTheNextPixelAndLoopWraps) {
    CImage32 img(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) img.PixelSet(x, y, Bpp32(0xff000000 | (x * 40) << 16 | y * 40));
    TBpp32 out;
    // The fraction 0xff00 has the top byte 255, which counts as a full step: x = 2 lands exactly
    // on column 3.
    EXPECT_TRUE(PixelGetBC(&img, 2 * kOne + 0xff00, 3 * kOne, out, false));
    EXPECT_EQ(out, img.PixelGet(3, 3));
    // At the corner the outer samples lie at column and row -1, so they have to wrap, yet fraction
    // 0 still returns the pixel itself.
    EXPECT_TRUE(PixelGetBC(&img, 0, 0, out, true));
    EXPECT_EQ(out, img.PixelGet(0, 0));
    CImageTile8 tiled;
    ASSERT_TRUE(tiled.Resize(300, 10));
    // Column 200 lies in the second 128-pixel tile, so the read has to go past the first one.
    tiled.PixelSet(200, 5, TBpp8{90});
    TBpp8 ink;
    EXPECT_TRUE(PixelGetBC(&tiled, 200 * kOne, 5 * kOne, ink, false));
    EXPECT_EQ(ink.v, 90);
}

// The first two channels overflow a byte and wrap, which puts sharp jumps among the smooth ramps.
// Alpha stays 255, so averaging needs no alpha weighting and the colours can go through a format
// without alpha.
CImage32 Opaque(int w, int h) {
    CImage32 img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.PixelSet(x, y, TBpp32{uint8_t(x * 7 + y * 3), uint8_t(x * y), uint8_t(255 - x * 2), 255});
    return img;
}

TEST(Stretch32, AverageOfTwoByTwoBlocksAndNearestWhenEnlarging) {
    const CImage32 src = Opaque(100, 100);
    CImage32 half(50, 50);
    EXPECT_TRUE(Stretch32(&half, &src, 0, 0, 50, 50, StretchAverage, nullptr));
    // At a step of 2, destination (10, 20) covers source columns 20 to 21 and rows 40 to 41. The
    // mean is truncated, not rounded.
    const TBpp32 p = half.PixelGet(10, 20);
    int sum = 0;
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) sum += src.PixelGet(20 + dx, 40 + dy).r;
    EXPECT_EQ(p.r, sum / 4);
    EXPECT_EQ(p.a, 255);

    CImage32 big(250, 250);
    big.Fill(TBpp32{});
    EXPECT_TRUE(Stretch32(&big, &src, 0, 0, 250, 250, StretchAverage, nullptr));
    EXPECT_EQ(big.PixelGet(249, 249), src.PixelGet(99, 99));
    // 0.4 x 65536 truncates to 26214, and 5 x 26214 = 131070 is just short of 2 x 65536 = 131072.
    const int nearest = int((5 * int64_t(0.4 * 65536)) >> 16); // the step is truncated: 1, not 2
    EXPECT_EQ(big.PixelGet(5, 5), src.PixelGet(nearest, nearest));

    CImage32 part(50, 50);
    part.Fill(TBpp32{});
    // The window spans columns -5 to 4 and rows 45 to 54, of which columns 0 to 4 and rows 45 to
    // 49 exist. The checks below take one pixel inside, one just right of it and one just above.
    EXPECT_TRUE(Stretch32(&part, &src, -5, 45, 10, 10, StretchAverage, nullptr)); // clipped
    EXPECT_NE(part.PixelGet(0, 45), TBpp32{});
    EXPECT_EQ(part.PixelGet(5, 45), TBpp32{});
    EXPECT_EQ(part.PixelGet(0, 44), TBpp32{});
    CImage32 none(50, 50);
    none.Fill(TBpp32{});
    // Stretch type 2 draws nothing, yet the call still reports success.
    EXPECT_TRUE(Stretch32(&none, &src, 0, 0, 50, 50, TStretchType(2), nullptr));
    EXPECT_EQ(none.PixelGet(3, 3), TBpp32{});
}

TEST(CoveredPixel32, TransparentAreaAndLargeSumsIn64Bits) {
    CImage32 clear(8, 8);
    clear.Fill(Bpp32(0x00ffffff));
    // With no alpha in the covered 4 x 4 area there is nothing to divide the colour by, so the
    // result is the clear pixel.
    EXPECT_EQ(CoveredPixel32(&clear, 4 * kOne, 4 * kOne, 0, 0), TBpp32{});
    // 3000 x 3000 white onto one pixel: the colour sum passes 2^32.
    CImage32 white(3000, 3000);
    // Colour 255 times alpha 255 over 9,000,000 pixels is 585,225,000,000, about 136 times 2^32.
    white.Fill(Bpp32(0xffffffff));
    CImage32 one(1, 1);
    EXPECT_TRUE(Stretch32(&one, &white, 0, 0, 1, 1, StretchAverage, nullptr));
    EXPECT_EQ(one.PixelGet(0, 0), Bpp32(0xffffffff));
}

// PAM files of our own writing, read and written by ImageMagick.
bool WritePam(const std::filesystem::path& path, const CImage32& img) {
    std::ofstream f(path, std::ios::binary);
    // Three channels only: alpha is dropped, which loses nothing for an opaque image.
    f << "P7\nWIDTH " << img.width << "\nHEIGHT " << img.height
      << "\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n";
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const TBpp32 p = img.PixelGet(x, y);
            const char rgb[3] = {char(p.r), char(p.g), char(p.b)};
            f.write(rgb, 3);
        }
    return bool(f);
}

// Reads a binary PPM (P6, maxval 255) into RGB triplets.
std::vector<uint8_t> ReadPpm(const std::filesystem::path& path, int& w, int& h) {
    std::ifstream f(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    f >> magic >> w >> h >> maxval;
    // Exactly one whitespace byte separates the header from the pixels; left unread, it would
    // shift every channel by one.
    f.get();
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    f.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
    // A short read also sets the stream's fail state, so a truncated file gives an empty vector,
    // the one sign of failure the caller checks.
    if (magic != "P6" || maxval != 255 || !f) rgb.clear();
    return rgb;
}

TEST(Stretch32, HalvingMatchesImageMagickBoxFilter) {
    ASSERT_EQ(std::system("command -v convert > /dev/null"), 0) << "ImageMagick's convert is required";
    // The process id keeps test runs at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("kiln_stretch_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const CImage32 src = Opaque(100, 100);
    ASSERT_TRUE(WritePam(dir / "src.pam", src));
    const std::string cmd = "convert '" + (dir / "src.pam").string() + "' -filter box -resize 50% '" +
                            (dir / "half.ppm").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int w = 0, h = 0;
    const std::vector<uint8_t> ref = ReadPpm(dir / "half.ppm", w, h);
    ASSERT_EQ(w, 50);
    ASSERT_EQ(h, 50);
    ASSERT_FALSE(ref.empty());
    CImage32 half(50, 50);
    EXPECT_TRUE(Stretch32(&half, &src, 0, 0, 50, 50, StretchAverage, nullptr));
    int worst = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            const TBpp32 p = half.PixelGet(x, y);
            // Triplets are stored row by row: pixel (10, 20) starts at (20 x 50 + 10) x 3 = 3030.
            const uint8_t* q = &ref[(size_t(y) * 50 + x) * 3];
            worst = std::max({worst, std::abs(p.r - q[0]), std::abs(p.g - q[1]), std::abs(p.b - q[2])});
        }
    // One level of difference leaves room for rounding: a mean of 2.75 is 2 when truncated and 3
    // when rounded.
    EXPECT_LE(worst, 1);
    std::filesystem::remove_all(dir);
}

TEST(Stretch8, TiledAverage) {
    CImageTile8 src, dst;
    ASSERT_TRUE(src.Resize(256, 256));
    ASSERT_TRUE(dst.Resize(128, 128));
    // Two inked source columns fill exactly one destination column at this 2:1 shrink, so column 0
    // keeps the full 200 and column 1 gets none.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 2; ++x) src.PixelSet(x, y, TBpp8{200});
    EXPECT_TRUE(Stretch8(&dst, &src, 0, 0, 128, 128, StretchAverage, nullptr));
    EXPECT_EQ(dst.PixelGet(0, 10).v, 200);
    EXPECT_EQ(dst.PixelGet(1, 10).v, 0);
    EXPECT_EQ(dst.Tile(0, 0) != nullptr, true);
}

} // namespace
} // namespace kiln
