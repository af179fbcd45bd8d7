// The eased bilinear sampler of value noise: where it lands, its integer weights, its wrap, and
// the cosine ease table.
#include "core/image/image8.h"
#include "core/image/sampling.h"
#include "core/image/sampling_ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiln {
namespace {

constexpr int64_t kUnit = 65536;

CImage8 Lattice() {
    CImage8 image(3, 3);
    const uint8_t values[9] = {10, 20, 30, 40, 50, 60, 70, 80, 250};
    for (int i = 0; i < 9; ++i) image.PixelSet(i % 3, i / 3, TBpp8{values[i]});
    return image;
}

TBpp8 SampleBL(const CImage8& image, int64_t u, int64_t v, const CEaseFunction* ease, bool loop) {
    TBpp8 out{0};
    EXPECT_TRUE(PixelGetBL(&image, u, v, out, ease, loop));
    return out;
}

// Fraction 0 reads (ix - 1, iy - 1), fraction 255 in both axes d = (ix, iy); between, the
// truncated integer weights; outside without wrap 0, with wrap the other side.
TEST(PixelGetBL, LandsOnePixelUpAndLeft) {
    const CImage8 image = Lattice();
    const CEaseFunction ease = CEaseFunction::Cosine();
    EXPECT_EQ(SampleBL(image, 2 * kUnit, 2 * kUnit, nullptr, false).v, 50);
    EXPECT_EQ(SampleBL(image, 2 * kUnit + 0xff00, 2 * kUnit + 0xffff, nullptr, false).v, 250);
    EXPECT_EQ(SampleBL(image, 2 * kUnit + 0xff00, 2 * kUnit + 0xff00, &ease, false).v, 250);
    // fx 128 between 50 and 60, then fy 64 toward 80 and 250.
    const int top = (50 * 127 + 60 * 128) / 255, bottom = (80 * 127 + 250 * 128) / 255;
    EXPECT_EQ(SampleBL(image, 2 * kUnit + 0x8000, 2 * kUnit + 0x4000, nullptr, false).v,
              (top * 191 + bottom * 64) / 255);
    // The ease moves the weights: fraction 64 weighs as ease[64].
    const int eased = ease.table[64];
    EXPECT_EQ(SampleBL(image, kUnit + 0x4000, kUnit, &ease, false).v,
              (10 * (255 - eased) + 20 * eased) / 255);
    // At (0, 0) the neighbours up and left lie outside.
    EXPECT_EQ(SampleBL(image, 0, 0, nullptr, false).v, 0);
    EXPECT_EQ(SampleBL(image, 0, 0, nullptr, true).v, 250);
    EXPECT_EQ(SampleBL(image, 3 * kUnit + 0xff00, 0xff00, nullptr, true).v, 10) << "(3, 0) wraps to (0, 0)";
    // Negative positions round down: -1 + 255/256 is pixel -1 at fraction 255.
    EXPECT_EQ(SampleBL(image, -kUnit, 0, nullptr, true).v, 80) << "(-2, -1) wraps to (1, 2)";
    EXPECT_EQ(SampleBL(image, -kUnit + 0xff00, 0, nullptr, true).v, 250) << "(-1, -1) wraps to (2, 2)";
}

TEST(PixelGetBL, ConstantImagesStayConstant) {
    CImage8 image(4, 4);
    image.Fill(TBpp8{255});
    const CEaseFunction ease = CEaseFunction::Cosine();
    for (int64_t f = 0; f < kUnit; f += 0x1100)
        EXPECT_EQ(SampleBL(image, kUnit + f, 2 * kUnit + f, &ease, true).v, 255);
}

// ease[j] = (1 - cos(j / 255 x pi)) / 2 x 255 rounded: from 0 to 255, rising, symmetric
// about the middle.
TEST(CEaseFunction, CosineFromZeroTo255) {
    const CEaseFunction ease = CEaseFunction::Cosine();
    EXPECT_EQ(ease.table[0], 0);
    EXPECT_EQ(ease.table[255], 255);
    EXPECT_EQ(ease.table[128], 128);
    for (int j = 1; j < 256; ++j) {
        EXPECT_GE(ease.table[size_t(j)], ease.table[size_t(j - 1)]);
        EXPECT_NEAR(ease.table[size_t(j)] + ease.table[size_t(255 - j)], 255, 1);
        EXPECT_NEAR(ease.table[size_t(j)], (1 - std::cos(j * M_PI / 255)) * 127.5, 0.51);
    }
    EXPECT_LT(ease.table[16], 3) << "flat near the lattice";
}

} // namespace
} // namespace kiln
