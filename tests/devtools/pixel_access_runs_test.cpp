// Set/Get on small images: its nine lines with the gap after the fifth, and the tiled writing
// passes reaching every pixel, the last partial tile included.
#include "app/devtools/pixel_access_runs.h"

#include "core/base/tick.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kiln {
namespace {

uint32_t g_setGetNow = 0;
uint32_t SteppedSetGetTick() {
    return g_setGetNow += 3;
}

TEST(SetGetBench, PrintsNineSpansWithAnEmptyLineAfterTheFifth) {
    g_setGetNow = 0;
    NSetTickSource(SteppedSetGetTick);
    std::vector<std::string> lines;
    RunSetGetBench([&](const std::string& line) { lines.push_back(line); }, 200);
    NSetTickSource(nullptr);
    const std::vector<std::string> expected{"Set (Tiled): 3 ms",     "Set (Tiled/Cache): 3 ms",
                                            "Set (Tiled/DL): 3 ms",  "Set (Plain): 3 ms",
                                            "Set (Plain/Ptr): 3 ms", "",
                                            "Get (Tiled): 3 ms",     "Get (Tiled/Cache): 3 ms",
                                            "Get (Plain): 3 ms",     "Get (Plain/Ptr): 3 ms"};
    EXPECT_EQ(lines, expected);
}

TEST(SetGetBench, EachTiledPassPaintsEveryPixelAndMakesEveryTile) {
    constexpr TBpp32 kGreen = Bpp32(0xFF00FF00u);
    for (void (*pass)(CImageTile32&) : {&SetTiledPixels, &SetTiledRows, &DrawTiledRows}) {
        CImageTile32 image;
        ASSERT_TRUE(image.Resize(300, 130));
        pass(image);
        int wrong = 0;
        for (int y = 0; y < 130; ++y)
            for (int x = 0; x < 300; ++x) wrong += image.PixelGet(x, y) != kGreen;
        EXPECT_EQ(wrong, 0);
        // The pixel reads that follow go through the tiles, so none may be left flat.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) EXPECT_TRUE(image.Tile(col, row)) << col << ", " << row;
    }
}

TEST(SetGetBench, EachReadingPassFoldsEveryPixel) {
    CImageTile32 tiles;
    ASSERT_TRUE(tiles.Resize(300, 130));
    SetTiledPixels(tiles);
    CImage32 plain;
    ASSERT_TRUE(plain.Resize(300, 130));
    SetPlainRows(plain);
    // Odd marks in the corners of the last, partial tiles; an even count of equal greens folds
    // to zero, so a pass that skips a row or column loses a mark.
    for (const auto& [x, y, word] :
         {std::tuple{0, 0, 0x01u}, {299, 0, 0x20u}, {0, 129, 0x400u}, {299, 129, 0x8000u}}) {
        tiles.PixelSet(x, y, Bpp32(word));
        plain.PixelSet(x, y, Bpp32(word));
    }
    uint32_t expected = 0;
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 300; ++x) expected ^= tiles.PixelGet(x, y).Word();
    ASSERT_EQ(expected, 0x01u ^ 0x20u ^ 0x400u ^ 0x8000u) << "the greens cancel out";
    EXPECT_EQ(GetTiledPixels(tiles), expected);
    EXPECT_EQ(GetTiledRows(tiles), expected);
    EXPECT_EQ(GetPlainPixels(plain), expected);
    EXPECT_EQ(GetPlainRows(plain), expected);
}

} // namespace
} // namespace kiln
