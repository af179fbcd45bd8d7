// The test window's pictures drawn headless: where each one's marks land, and that the spans and
// discs that reach past the image are cut at its edges.
#include "app/devtools/test_pictures.h"

#include "core/image/image_tile.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kiln {
namespace {

constexpr uint32_t kLineCheckerLight = 0xFFF8F8F8u, kLineCheckerDark = 0xFFF0F0F0u;

// A period of 16 pixels: squares of 8.
uint32_t LineChecker(int x, int y) {
    return ((x & 15) < 8) == ((y & 15) < 8) ? kLineCheckerLight : kLineCheckerDark;
}
uint32_t PictureWord(const CImage32& image, int x, int y) {
    return image.PixelGet(x, y).Word();
}

// Rows the line picture leaves as the bare checker, whatever the bitmap's size.
void ExpectBareRow(const CImage32& picture, int y) {
    for (int x = 0; x < picture.width; ++x)
        ASSERT_EQ(PictureWord(picture, x, y), LineChecker(x, y)) << "(" << x << ", " << y << ")";
}

TEST(TestPictures, LineCutsTheLongSpanAtTheRightEdgeAndDrawsNothingBelowTheImage) {
    for (const auto& [width, height] : {std::pair{800, 800}, std::pair{260, 320}}) {
        SCOPED_TRACE(width);
        CImage32 picture(width, height);
        picture.Fill(Bpp32(0xFF123456u));
        DrawLinePicture(picture);
        // The 200..1200 span on row 300: black to the last column, nothing spilled onto the next
        // row or back at the row's start.
        EXPECT_EQ(PictureWord(picture, 199, 300), LineChecker(199, 300));
        for (int x = 200; x < width; ++x) ASSERT_EQ(PictureWord(picture, x, 300), 0xFF000000u) << x;
        ExpectBareRow(picture, 299);
        ExpectBareRow(picture, 301);
        // The span at y 1100 lies below: the bottom rows are the checker.
        ExpectBareRow(picture, height - 1);
        // The full span at y 100; the layered squares: half, half over an eighth, and the
        // square whose coverage falls back toward 0.
        EXPECT_EQ(PictureWord(picture, 120, 100), 0xFF000000u);
        const uint32_t half = PictureWord(picture, 60, 20), both = PictureWord(picture, 120, 120),
                       eighth = PictureWord(picture, 255, 240), hole = PictureWord(picture, 170, 120);
        EXPECT_LT(both & 0xFF, half & 0xFF);
        EXPECT_LT(half & 0xFF, eighth & 0xFF);
        EXPECT_LT(eighth & 0xFF, 0xF0u);
        EXPECT_GT(hole & 0xFF, both & 0xFF);
    }
}

TEST(TestPictures, CircleKeepsTheFirstDiscWhereTheSecondOverlapsIt) {
    CImageTile8 coverage;
    coverage.Resize(300, 300);
    coverage.Fill(Bpp8(9));
    DrawCircleCoverage(coverage);
    const struct {
        int x, y, value;
    } cases[] = {{100, 100, 128}, {115, 115, 128}, {120, 120, 128}, {160, 160, 64},
                 {130, 175, 64},  {20, 20, 0},     {250, 250, 0},   {100, 48, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(coverage.PixelGet(c.x, c.y).v, c.value) << "(" << c.x << ", " << c.y << ")";
    // The rims are anti-aliased: levels between 0 and the disc's.
    const int rim = coverage.PixelGet(100, 51).v + coverage.PixelGet(100, 50).v;
    EXPECT_GT(rim, 0);
    EXPECT_LT(coverage.PixelGet(100, 50).v, 128);

    CImage32 picture(300, 300);
    DrawCirclePicture(picture);
    EXPECT_EQ(PictureWord(picture, 115, 115), PictureWord(picture, 100, 100));
    EXPECT_LT(PictureWord(picture, 100, 100) & 0xFF, PictureWord(picture, 160, 160) & 0xFF);
    EXPECT_EQ(PictureWord(picture, 250, 250), LineChecker(250, 250));
}

TEST(TestPictures, Line2DrawsOnlyItsFourShortLines) {
    CImage32 picture(100, 300);
    DrawLine2Picture(picture);
    int marked = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t w = PictureWord(picture, x, y);
            if (w == 0xFFFFFFFFu) continue;
            ++marked;
            EXPECT_TRUE(y == 101 || y == 151 || y == 201 || y == 251) << y;
            EXPECT_TRUE(x >= 10 && x <= 13) << x;
            // The half-opacity line drawn twice is grey, the others black.
            if (y == 251)
                EXPECT_TRUE((w & 0xFF) > 0 && (w & 0xFF) < 0x80) << std::hex << w;
            else
                EXPECT_EQ(w, 0xFF000000u);
        }
    EXPECT_GE(marked, 4);
}

TEST(TestPictures, MipmapLevelsStandInRowsTenPixelsApart) {
    CImage32 picture(300, 130);
    DrawMipmapPicture(picture);
    const uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u, plain = 0xFF64B726u;
    // Level 0 is 31 x 29 at x 10; level 1 at x 51 is 16 x 14 tiled, 16 x 15 plain; level 2 8 x 8
    // at x 77.
    const struct {
        int x, y;
        uint32_t word;
    } cases[] = {{10, 10, green}, {40, 38, green}, {41, 10, red},   {10, 39, red},    {51, 10, green},
                 {66, 23, green}, {66, 24, red},   {67, 10, red},   {77, 10, green},  {10, 49, plain},
                 {51, 49, plain}, {77, 56, plain}, {10, 88, plain}, {66, 102, plain}, {66, 63, plain},
                 {5, 5, red},     {299, 129, red}};
    for (const auto& c : cases)
        EXPECT_EQ(PictureWord(picture, c.x, c.y), c.word) << "(" << c.x << ", " << c.y << ")";
}

TEST(TestPictures, RotTurnsEachPanelAboutItsCentre) {
    CImage32 picture(200, 260);
    DrawRotPicture(picture);
    const uint32_t red = 0xFFFF0000u, black = 0xFF000000u;
    EXPECT_EQ(PictureWord(picture, 199, 259), 0x0FFFFFFFu);
    for (int row = 0; row < 2; ++row)
        for (int j = 0; j < 5; ++j) {
            // The centre of every turned square stays red, nearest or interpolated.
            EXPECT_EQ(PictureWord(picture, 1 + 30 * j + 10, 1 + 30 * row + 10), red) << j << "," << row;
            // The 20 x 20 destination shows the black around the square at its corner.
            if (row == 0) {
                EXPECT_EQ(PictureWord(picture, 1 + 30 * j, 1), black) << j;
            }
            EXPECT_EQ(PictureWord(picture, 1 + 30 * j + 21, 1 + 30 * row), 0x0FFFFFFFu) << j;
        }
    // The unturned 4 x 4 panels: the copy of the source.
    EXPECT_EQ(PictureWord(picture, 2, 102), red);
    EXPECT_EQ(PictureWord(picture, 1, 101), black);
    EXPECT_EQ(PictureWord(picture, 1 + 3, 201 + 0), 0xFF20C000u); // red 0x20, green 0x40 x 3, blue 0
    // A half turn brings the corner (3, 0) of the gradient to (0, 3).
    EXPECT_EQ(PictureWord(picture, 61, 204), 0xFF20C000u);
}

} // namespace
} // namespace kiln
