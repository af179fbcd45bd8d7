// Chromatic aberration: where red and blue are sampled, what reads as 0, and the pixels that
// keep their bytes.
#include "core/filters/chromatic_aberration.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kiln {
namespace {

// Every channel a function of the position, so a sample tells where it came from.
TBpp32 AberrationChart(int x, int y) {
    return TBpp32{uint8_t(x * 3 + y), uint8_t(100 + x), uint8_t(x * 5 + y * 2), 255};
}

void PaintAberrationChart(CImageTile32& image, int w, int h) {
    image.Resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.PixelSet(x, y, AberrationChart(x, y));
}

CFilterInfo AberrationWhole(const CImageTile32& image) {
    CFilterInfo info;
    info.rect = NRECT(0, 0, image.Width(), image.Height());
    return info;
}

TEST(ChromaticAberration, RedAndBlueComeFromTheShiftedPixels) {
    const struct { int dx, dy; } shifts[] = {{5, 0}, {0, 8}, {-3, -2}, {40, 130}};
    CImageTile32 source;
    PaintAberrationChart(source, 300, 140);
    for (const auto& s : shifts) {
        SCOPED_TRACE(testing::Message() << s.dx << ", " << s.dy);
        CImageTile32 image;
        ASSERT_TRUE(image.Copy(source));
        ASSERT_TRUE(FilterChromaticAberration(AberrationWhole(image), image, source, s.dx, s.dy));
        for (int y = 0; y < 140; y += 3)
            for (int x = 0; x < 300; ++x) {
                const auto inside = [](int px, int py) { return px >= 0 && py >= 0 && px < 300 && py < 140; };
                const TBpp32 c = AberrationChart(x, y);
                const int rx = x + s.dx, bx = x - s.dx, sy = y + s.dy;
                const TBpp32 want{inside(bx, sy) ? AberrationChart(bx, sy).b : uint8_t(0), c.g,
                                  inside(rx, sy) ? AberrationChart(rx, sy).r : uint8_t(0), 255};
                ASSERT_EQ(image.PixelGet(x, y), want) << x << ", " << y;
            }
    }
}

// Transparent pixels and unselected ones keep their bytes; a sample from a transparent area
// gives its colour bytes whatever its alpha, an empty cell 0; under mask 128 red and blue move
// halfway.
TEST(ChromaticAberration, TransparentAndUnselectedPixelsStay) {
    constexpr TBpp32 kPaint{40, 50, 60, 255};
    CImageTile32 source;
    source.Resize(400, 130);
    source.Fill(kPaint);
    source.SetFlat(2, 0, TBpp32{});
    source.SetFlat(3, 0, TBpp32{});
    source.PixelSet(10, 10, TBpp32{1, 2, 3, 0});
    source.PixelSet(50, 10, TBpp32{200, 7, 210, 0});
    CImageTile8 mask;
    mask.Resize(400, 130);
    mask.Fill(TBpp8{255});
    mask.PixelSet(30, 10, TBpp8{0});
    mask.PixelSet(40, 10, TBpp8{128});
    CImageTile32 image;
    ASSERT_TRUE(image.Copy(source));
    CFilterInfo info = AberrationWhole(image);
    info.mask = &mask;
    ASSERT_TRUE(FilterChromaticAberration(info, image, source, 10, 0));
    const struct {
        int x, y;
        TBpp32 want;
        const char* why;
    } cases[] = {
        {10, 10, TBpp32{1, 2, 3, 0}, "transparent"},
        {30, 10, kPaint, "unselected"},
        {40, 10, TBpp32{40, 50, (210 * 128 + 60 * 127) / 255, 255},
         "half selected, red from a transparent pixel"},
        {60, 10, TBpp32{200, 50, 60, 255}, "blue from a transparent pixel"},
        {250, 5, TBpp32{40, 50, 0, 255}, "red from an empty cell"},
        {5, 5, TBpp32{0, 50, 60, 255}, "blue from outside the layer"},
        {395, 5, TBpp32{}, "an empty cell stays empty"},
    };
    for (const auto& c : cases) EXPECT_EQ(image.PixelGet(c.x, c.y), c.want) << c.why;
    EXPECT_EQ(image.Tile(3, 0), nullptr);
}

// A source that is the destination itself is read as it was, not as the tiles already done.
TEST(ChromaticAberration, InPlaceReadsTheUnchangedPixels) {
    CImageTile32 source, image;
    PaintAberrationChart(source, 300, 300);
    PaintAberrationChart(image, 300, 300);
    CImageTile32 apart;
    ASSERT_TRUE(apart.Copy(source));
    ASSERT_TRUE(FilterChromaticAberration(AberrationWhole(image), image, image, 64, 64));
    ASSERT_TRUE(FilterChromaticAberration(AberrationWhole(apart), apart, source, 64, 64));
    for (int y = 0; y < 300; y += 7)
        for (int x = 0; x < 300; x += 5)
            ASSERT_EQ(image.PixelGet(x, y), apart.PixelGet(x, y)) << x << ", " << y;
}

} // namespace
} // namespace kiln
