// Grey conversion of a colour layer by luma and by the channel mean, within a range and a mask.
#include "core/filters/monochrome.h"

#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace kiln {
namespace {

using TMono = bool (*)(const CFilterInfo*, CImageTile32*);

// Covers the full image and leaves the other fields at their defaults, so no mask is set here.
// NRECT takes x, y, width and height.
CFilterInfo WholeOf(const CImageTile32& image) {
    CFilterInfo info;
    info.rect = NRECT(0, 0, image.Width(), image.Height());
    return info;
}

TEST(Monochrome, PixelsTurnGreyAndTransparentOnesKeepTheirBytes) {
    // TBpp32 lists blue first, so {0, 0, 255, 255} is opaque red: luma gives 255 * 19595 / 65535 =
    // 76, the mean 255 / 3 = 85. At alpha 0 the colour must survive, where the mean of 10, 20, 30
    // would have written 20.
    struct Case {
        TMono filter;
        TBpp32 from;
        TBpp32 to;
    } const cases[] = {
        {FilterMonoY, TBpp32{0, 0, 255, 255}, TBpp32{76, 76, 76, 255}},
        {FilterMonoRGB, TBpp32{0, 0, 255, 255}, TBpp32{85, 85, 85, 255}},
        {FilterMonoY, TBpp32{255, 255, 255, 200}, TBpp32{255, 255, 255, 200}},
        {FilterMonoRGB, TBpp32{255, 255, 255, 9}, TBpp32{255, 255, 255, 9}},
        {FilterMonoY, TBpp32{10, 20, 30, 0}, TBpp32{10, 20, 30, 0}},
        {FilterMonoRGB, TBpp32{10, 20, 30, 0}, TBpp32{10, 20, 30, 0}},
    };
    for (const Case& c : cases) {
        CImageTile32 image;
        image.Resize(20, 10);
        image.PixelSet(3, 4, c.from);
        const CFilterInfo info = WholeOf(image);
        c.filter(&info, &image);
        // The int casts make the channels print as numbers; a uint8_t would stream as a character.
        EXPECT_EQ(image.PixelGet(3, 4), c.to) << int(c.from.r) << " " << int(c.from.a);
    }
}

// The mask governs through the layer's offset; a position outside the mask changes nothing, a
// flat 255 cell greys its whole cell, and 128 moves a pixel about halfway to its grey.
TEST(Monochrome, TheMaskGovernsThroughTheLayerOffset) {
    constexpr TBpp32 kColour{200, 100, 50, 255};
    CImageTile32 image;
    image.Resize(300, 200);
    image.Fill(kColour);
    CImageTile8 mask;
    mask.Resize(320, 150);
    // Cell (1, 0) spans mask x 128 to 255 and y 0 to 127. Through the offsets below, that is image
    // x 118 to 245 and y 5 to 132, whose corners are checked further down.
    mask.SetFlat(1, 0, TBpp8{255});
    for (int y = 0; y < 128; ++y) mask.PixelSet(40, y, TBpp8{128});
    CFilterInfo info;
    info.rect = NRECT(0, 0, 300, 200);
    info.mask = &mask;
    info.ofsX = 10; // image pixel x meets mask pixel x + 10
    info.ofsY = -5;
    FilterMonoY(&info, &image);
    // The weights add up to 65535, so white stays exactly 255. Here g is 6320850 / 65535 = 96.
    const int g = (50 * 19595 + 100 * 38469 + 200 * 7471) / 65535;
    // Truncates like the filter: blue 200 becomes (96 * 128 + 200 * 127) / 255 = 147, green 100
    // becomes 97 and red 50 becomes 73.
    const auto half = [g](int c) { return uint8_t((g * 128 + c * 127) / 255); };
    EXPECT_EQ(image.PixelGet(30, 20), (TBpp32{half(200), half(100), half(50), 255})) << "mask x 40";
    EXPECT_EQ(image.PixelGet(31, 20), kColour) << "mask x 41: 0";
    EXPECT_EQ(image.PixelGet(118, 5), (TBpp32{uint8_t(g), uint8_t(g), uint8_t(g), 255})) << "mask cell 1";
    EXPECT_EQ(image.PixelGet(245, 132), (TBpp32{uint8_t(g), uint8_t(g), uint8_t(g), 255})) << "mask cell 1";
    EXPECT_EQ(image.PixelGet(118, 3), kColour) << "mask row -2: outside";
    EXPECT_EQ(image.PixelGet(246, 132), kColour) << "mask cell 2";
    EXPECT_EQ(image.PixelGet(200, 160), kColour) << "mask row 155: outside";
}

TEST(Monochrome, ARangePastTheImageGreysOnlyTheInside) {
    CImageTile32 image;
    image.Resize(300, 200);
    image.Fill(TBpp32{0, 0, 255, 255});
    CFilterInfo info;
    // Reaches beyond all four sides, with negative starts and ends at x 800 and y 600.
    info.rect = NRECT(-400, -300, 1200, 900);
    FilterMonoRGB(&info, &image);
    EXPECT_EQ(image.Width(), 300);
    for (int y : {0, 199})
        for (int x : {0, 299}) EXPECT_EQ(image.PixelGet(x, y), (TBpp32{85, 85, 85, 255})) << x << " " << y;
}

// Within one level of ImageMagick's grey by Rec. 601 luma and by the channel mean on a chart of
// colours.
TEST(Monochrome, MatchesImageMagicksGreyscale) {
    constexpr int kSide = 64;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            rgba.insert(rgba.end(), {uint8_t(x * 4), uint8_t(y * 4), uint8_t((x * 7 + y * 13) & 255), 255});
    test::TempFolder dir;
    test::WriteBytes(dir / "chart.rgba", rgba);
    struct Case {
        TMono filter;
        const char* method;
    } const cases[] = {{FilterMonoY, "Rec601Luma"}, {FilterMonoRGB, "Average"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const std::string theirs =
            test::RunCommand("convert -size 64x64 -depth 8 rgba:'" + (dir / "chart.rgba").string() +
                             "' -grayscale " + c.method + " -depth 8 gray:-");
        // Stops the test before theirs[i] can read past the end when the command gives too little
        // output; raw grey holds one byte per pixel.
        ASSERT_EQ(theirs.size(), size_t(kSide * kSide));
        CImageTile32 image;
        image.Resize(kSide, kSide);
        // Swaps red and blue, since the file is in RGBA order and TBpp32 starts with blue.
        for (int i = 0; i < kSide * kSide; ++i)
            image.PixelSet(i % kSide, i / kSide, TBpp32{rgba[i * 4 + 2], rgba[i * 4 + 1], rgba[i * 4], 255});
        const CFilterInfo info = WholeOf(image);
        c.filter(&info, &image);
        int worst = 0;
        for (int i = 0; i < kSide * kSide; ++i) {
            const TBpp32 p = image.PixelGet(i % kSide, i / kSide);
            EXPECT_TRUE(p.r == p.g && p.g == p.b);
            // Red stands for the grey, as the line above checks that the channels agree. Without
            // the uint8_t cast, a signed char would turn levels above 127 negative.
            worst = std::max(worst, std::abs(p.r - int(uint8_t(theirs[i]))));
        }
        EXPECT_LE(worst, 1);
    }
}

} // namespace
} // namespace kiln
