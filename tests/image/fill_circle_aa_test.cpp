#include "core/image/fill_circle_aa.h"

#include "core/image/dab_services.h"
#include "core/image/opaque_colours.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace kiln {
namespace {

int CountWritten(const CImage32& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += img.PixelGet(x, y).a != 0;
    return n;
}

CImage32 Transparent(int w, int h) {
    CImage32 img(w, h);
    img.Fill(TBpp32{0, 0, 0, 0});
    return img;
}

TEST(FillCircleAAPlain, RadiusAndBoxLimits) {
    CCircleInfo<TBpp32> info;
    info.color = kRed;
    CImage32 img = Transparent(40, 40);
    EXPECT_TRUE(FillCircleAA(&img, 20, 20, 2000.0, &info));
    EXPECT_EQ(CountWritten(img), 40 * 40);
    img.Fill(TBpp32{0, 0, 0, 0});
    for (double r : {0.0, -1.0, 2000.5}) EXPECT_FALSE(FillCircleAA(&img, 20, 20, r, &info)) << r;
    EXPECT_FALSE(FillCircleAA(&img, -50, 20, 5, &info)) << "box entirely left of the image";
    EXPECT_FALSE(FillCircleAA(&img, 1e300, 20, 5, &info)) << "a centre beyond any image";
    EXPECT_EQ(CountWritten(img), 0);
}

// A centre (cx, cy) whose rim pixel (cx + 3, cy) has exactly k of 255 sub-samples inside
// radius 3: one row of 255 samples across the pixel, the centre k/255 of a pixel right of an
// integer.
CCircleInfo<TBpp32> OneRowOfSamples() {
    CCircleInfo<TBpp32> info;
    info.color = kRed;
    info.subSamples = 255;
    info.subStepY = 255;
    return info;
}

TEST(FillCircleAAPlain, AntialiasOffDropsCoverageBelowHalf) {
    CCircleInfo<TBpp32> info = OneRowOfSamples();
    info.antialias = false;
    for (int k : {127, 128}) {
        CImage32 img = Transparent(20, 20);
        ASSERT_TRUE(FillCircleAA(&img, 5 + (k + 0.5) / 255, 5, 3.0, &info));
        EXPECT_EQ(img.PixelGet(8, 5).a, k < 128 ? 0 : 255) << k;
    }
    info.antialias = true;
    CImage32 img = Transparent(20, 20);
    FillCircleAA(&img, 5 + 127.5 / 255, 5, 3.0, &info);
    EXPECT_EQ(img.PixelGet(8, 5).a, 127);
}

TEST(FillCircleAAPlain, FullPixelsSkipSubSamplingAboveRadius3) {
    CCircleInfo<TBpp32> info;
    info.color = kRed;
    info.subSamples = 1; // one sample per pixel: a sub-sampled pixel could only be 0 or full
    CImage32 img = Transparent(20, 20);
    FillCircleAA(&img, 10, 10, 3.5, &info);
    EXPECT_EQ(img.PixelGet(9, 9), kRed) << "all four corners inside";
    // With r = 3 every pixel is partial; a corner pixel whose only sample misses stays empty.
    img.Fill(TBpp32{0, 0, 0, 0});
    FillCircleAA(&img, 10, 10, 3.0, &info);
    EXPECT_EQ(img.PixelGet(7, 7).a, 0);
}

TEST(FillCircleAAPlain, ProtectedAlphaLeavesTransparentPixels) {
    CCircleInfo<TBpp32> info;
    info.color = kRed;
    info.compositeDA = false;
    CImage32 img = Transparent(20, 20);
    img.PixelSet(10, 10, TBpp32{255, 0, 0, 255});
    FillCircleAA(&img, 10, 10, 5, &info);
    EXPECT_EQ(CountWritten(img), 1);
    EXPECT_EQ(img.PixelGet(10, 10), kRed);
}

// A fade table whose every entry is a fixed level, to see where the fade is read.
int32_t* FlatFade(double r, int level, double) {
    const int n = int((r + 5.0) * 4.0);
    auto* t = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * (n > 0 ? n : 1)));
    for (int i = 0; i < n; ++i) t[i] = level / 2;
    return t;
}

TEST(FillCircleAAPlain, FadeReadsTheTableAndTinyRadiiDrawNothing) {
    SetDabFadeTableBuilder(&FlatFade);
    CCircleInfo<TBpp8> info;
    info.color = TBpp8{255};
    info.fade = true;
    CImage8 img(20, 20);
    img.Fill(TBpp8{0});
    EXPECT_TRUE(FillCircleAA(&img, 10, 10, 6, &info));
    EXPECT_EQ(img.PixelGet(10, 10).v, 127);
    img.Fill(TBpp8{0});
    EXPECT_TRUE(FillCircleAA(&img, 10.5, 10.5, 0.4, &info)) << "R2 >> 8 is 0: nothing drawn, still true";
    EXPECT_EQ(img.PixelGet(10, 10).v, 0);
    SetDabFadeTableBuilder(nullptr);
}

TEST(FillCircleAAPlain, DitherComesBeforeCoverage) {
    std::vector<uint8_t> thresholds(kDitherTableSide * kDitherTableSide, 100);
    SetDabDitherTable(thresholds.data());
    CCircleInfo<TBpp32> info = OneRowOfSamples();
    info.dither = true;
    info.opacity = 150; // passes the threshold 100 and becomes 255, then the coverage scales it
    CImage32 img = Transparent(20, 20);
    FillCircleAA(&img, 5 + 127.5 / 255, 5, 3.0, &info);
    EXPECT_EQ(img.PixelGet(8, 5).a, 127);
    info.opacity = 99;
    img.Fill(TBpp32{0, 0, 0, 0});
    FillCircleAA(&img, 5 + 127.5 / 255, 5, 3.0, &info);
    EXPECT_EQ(CountWritten(img), 0);
    SetDabDitherTable(nullptr);
}

} // namespace
} // namespace kiln
