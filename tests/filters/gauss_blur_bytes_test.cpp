// The Gaussian blur's bytes stay what they were when its arithmetic was last trusted: every
// path (exact kernel in 32 and 64 bits, box passes, the mask merge, colour and density, and the
// pooled blur built aside) blurs one fixed picture to the digest it had then, with the vector
// lines and without them. A change of rounding anywhere shows here even when it stays within the
// tolerance of the comparisons with ImageMagick.
#include "core/filters/gauss_blur.h"
#include "core/filters/gauss_blur_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace kiln {
namespace {

constexpr int kBytesW = 300, kBytesH = 270;

// Noise of every alpha, including transparent pixels with colour, and empty cells between.
void PaintNoise(CImageTile32& image) {
    image.Resize(kBytesW, kBytesH);
    uint32_t seed = 11;
    for (int y = 0; y < kBytesH; ++y)
        for (int x = 0; x < kBytesW; ++x) {
            seed = seed * 214013 + 2531011;
            if ((x / 40 + y / 50) % 3 == 0) continue;
            const uint8_t a = (x + y) % 7 == 0 ? 0 : (x % 5 == 0 ? 255 : uint8_t(seed >> 24));
            image.PixelSet(x, y, TBpp32{uint8_t(seed >> 8), uint8_t(seed >> 16), uint8_t(x + y), a});
        }
}

void PaintNoise(CImageTile8& image) {
    image.Resize(kBytesW, kBytesH);
    uint32_t seed = 5;
    for (int y = 0; y < kBytesH; ++y)
        for (int x = 0; x < kBytesW; ++x) {
            seed = seed * 214013 + 2531011;
            if ((x / 40 + y / 50) % 3 != 0) image.PixelSet(x, y, TBpp8{uint8_t(seed >> 24)});
        }
}

uint64_t Fnv(uint64_t h, uint8_t byte) {
    return (h ^ byte) * 1099511628211ull;
}

uint64_t Digest(const CImageTile32& image) {
    uint64_t h = 14695981039346656037ull;
    for (int y = 0; y < kBytesH; ++y)
        for (int x = 0; x < kBytesW; ++x) {
            const TBpp32 p = image.PixelGet(x, y);
            for (uint8_t c : {p.b, p.g, p.r, p.a}) h = Fnv(h, c);
        }
    return h;
}

uint64_t Digest(const CImageTile8& image) {
    uint64_t h = 14695981039346656037ull;
    for (int y = 0; y < kBytesH; ++y)
        for (int x = 0; x < kBytesW; ++x) h = Fnv(h, image.PixelGet(x, y).v);
    return h;
}

struct TBytesCase {
    double radius;
    bool exactOnly; // GaussBlur: its 64-bit sums above radius 8
    bool masked;
    uint64_t colour, density;
};

TEST(GaussBlurBytes, EveryPathKeepsItsDigest) {
    const TBytesCase cases[] = {
        {0.5, false, false, 0x0ef0b0d936a7e90c, 0x73f08c83be78be42},
        {2.0, false, false, 0xf3f39d454b64025a, 0x3a920662f5037070},
        {8.0, false, false, 0x9381bf32020ee69d, 0xcd29314c82217cb1},
        {9.0, false, false, 0xd6588fe99707bd16, 0xc180a4f7e162a70c},
        {50.0, false, false, 0xa8fe6ca343fb53dd, 0xc4134b230714777c},
        {20.0, true, false, 0x798544616966f316, 0xdf5e5bba7ac84cc2},
        {2.0, false, true, 0xfb53d02d6329c79f, 0xa93ec1f1887b71f0},
        {12.0, false, true, 0xd650d003103ed566, 0xa4021993cb9daf65},
    };
    CImageTile8 mask;
    mask.Resize(kBytesW, kBytesH);
    for (int y = 20; y < 200; ++y)
        for (int x = 30; x < 280; ++x) mask.PixelSet(x, y, TBpp8{uint8_t(x < 150 ? 255 : x)});
    for (bool vector : {false, true}) {
        gauss_lines::AllowVectorLines(vector);
        if (vector && !gauss_lines::VectorLines()) {
            std::printf("this processor has no AVX2: the vector lines are not checked\n");
            continue;
        }
        for (const TBytesCase& c : cases) {
            SCOPED_TRACE(std::to_string(c.radius) + (c.exactOnly ? " exact" : "") +
                         (c.masked ? " masked" : "") + (vector ? " vector" : " portable"));
            CFilterInfo info;
            info.rect = NRECT(10, 5, 260, 250);
            if (c.masked) info.mask = &mask;
            CImageTile32 colour;
            CImageTile8 density;
            PaintNoise(colour);
            PaintNoise(density);
            if (c.exactOnly) {
                GaussBlur(&info, &colour, c.radius);
                GaussBlur(&info, &density, c.radius);
            } else {
                GaussBlurBox(&info, &colour, c.radius);
                GaussBlurBox(&info, &density, c.radius);
            }
            EXPECT_EQ(Digest(colour), c.colour);
            EXPECT_EQ(Digest(density), c.density);
            if (c.exactOnly) continue;
            // The pooled blur built aside, as OK runs it.
            PaintNoise(colour);
            PaintNoise(density);
            CGaussBlurAside<CImageTile32> colourAside;
            CGaussBlurAside<CImageTile8> densityAside;
            ASSERT_TRUE(colourAside.Build(info, colour, c.radius));
            ASSERT_TRUE(densityAside.Build(info, density, c.radius));
            colourAside.Place(info, colour);
            densityAside.Place(info, density);
            EXPECT_EQ(Digest(colour), c.colour) << "aside";
            EXPECT_EQ(Digest(density), c.density) << "aside";
        }
    }
    gauss_lines::AllowVectorLines(true);
}

// Ranges shorter than the kernel or the box window, odd widths, ranges that straddle cells or
// leave the image: the vector form gives the portable form's bytes, on the calling thread and
// over the pool.
TEST(GaussBlurBytes, VectorLinesMatchPortableOnAwkwardRanges) {
    if (!gauss_lines::VectorLines()) GTEST_SKIP() << "this processor has no AVX2";
    const NRECT ranges[] = {NRECT(100, 100, 20, 12), NRECT(0, 0, kBytesW, 3), NRECT(127, 60, 3, 200),
                            NRECT(120, 120, 300, 300), NRECT(-5, -5, 133, 140)};
    for (const NRECT& range : ranges)
        for (double radius : {0.5, 2.0, 8.0, 9.0, 50.0})
            for (bool pool : {false, true}) {
                SCOPED_TRACE(std::to_string(range.x) + "," + std::to_string(range.y) + " " +
                             std::to_string(range.width) + "x" + std::to_string(range.height) + " r " +
                             std::to_string(radius) + (pool ? " pool" : ""));
                CFilterInfo info;
                info.rect = range;
                CImageTile32 portable, vector;
                PaintNoise(portable);
                PaintNoise(vector);
                gauss_lines::AllowVectorLines(false);
                pool ? GaussBlurBoxMT(&info, &portable, radius) : GaussBlurBox(&info, &portable, radius);
                gauss_lines::AllowVectorLines(true);
                pool ? GaussBlurBoxMT(&info, &vector, radius) : GaussBlurBox(&info, &vector, radius);
                EXPECT_EQ(Digest(vector), Digest(portable));
            }
}

} // namespace
} // namespace kiln
