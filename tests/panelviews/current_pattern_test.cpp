/*
 * Exercises CCurrentPattern with picture files written to a temporary folder: the depth each kind
 * loads at, the repeated copies, their reduced levels, and the preview. A test writes a file,
 * calls Load, and only then reads pictures, tiles or levels, since these depend on what was loaded
 * last. Files come either from SavedPattern, red on the left and blue on the right so that one
 * pixel tells which part of the pattern it came from, or from ImageMagick and a Python script run
 * as commands.
 */
#include "core/panelviews/current_pattern.h"

#include "core/base/path_text.h"
#include "core/image/png_save.h"
#include "tests/base/test_files.h"
#include "tests/image/picture_test_util.h"

#include <gtest/gtest.h>

#include <string>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::Quoted;
using test::RunCommand;

// The members are listed blue, green, red, alpha, so the third value is the red one.
constexpr TBpp32 kRedPixel{0, 0, 255, 255};
constexpr TBpp32 kBluePixel{255, 0, 0, 255};

// An odd width gives the extra column to blue: at 127 the red ends at column 62 and the blue
// starts at 63. A name used twice in one folder overwrites the earlier file. The save is checked
// with EXPECT because ASSERT cannot be used in a function that returns a value.
fs::path SavedPattern(const test::TempFolder& dir, const std::string& name, int w, int h) {
    CImage32 picture(w, h);
    picture.Fill(kRedPixel);
    picture.Fill(w / 2, 0, w - w / 2, h, kBluePixel);
    const fs::path path = dir / name;
    EXPECT_TRUE(SavePng32(path, &picture, nullptr, nullptr));
    return path;
}

// Files made by ImageMagick and by a script of the PSD tests, each at the depth it loads at.
TEST(CurrentPatternTest, EachFileLoadsAtItsDepth) {
    test::TempFolder dir;
    const std::string source = "-size 6x4 gradient:white-black -depth 8 ";
    // The commands are chained with &&, so the first one to fail stops those after it.
    RunCommand("convert " + source + "-threshold 50% -type Bilevel BMP3:" + Quoted(dir / "mono.bmp") +
               " && convert -size 6x30 gradient:white-black -type Palette -compress None BMP3:" +
               Quoted(dir / "grey.bmp") +
               " && convert -size 6x4 gradient:red-blue -colors 16 -type Palette -compress None BMP3:" +
               Quoted(dir / "palette.bmp") + " && convert " + source +
               "-type TrueColor BMP3:" + Quoted(dir / "rgb.bmp") +
               " && convert -size 6x4 gradient:red-blue -alpha off -depth 8 PSD:" + Quoted(dir / "rgb.psd"));
    const std::string psd = test::kPython + " " + Quoted(test::PictureData("make_psd.py")) + " ";
    RunCommand(psd + Quoted(dir / "grey.psd") + " mode=1 channels=1 width=6 height=4 && " + psd +
               Quoted(dir / "mono.psd") + " mode=0 channels=1 depth=1 width=6 height=4");
    struct Case {
        const char* file;
        int depth;
    } cases[] = {{"mono.bmp", 1}, {"grey.bmp", 8}, {"palette.bmp", 32}, {"rgb.bmp", 32},
                 {"grey.psd", 8}, {"mono.psd", 1}, {"rgb.psd", 32}};
    // A palette alone does not decide the depth: the grey palette loads at 8 and the coloured one
    // at 32.
    for (const Case& c : cases) {
        // A new object for each file, so pictures left by the previous one cannot satisfy the
        // checks.
        CCurrentPattern pattern;
        ASSERT_EQ(pattern.Load(PathText(dir / c.file)), CCurrentPattern::TLoad::Loaded) << c.file;
        EXPECT_EQ(pattern.Depth(), c.depth) << c.file;
        // Only the loaded depth keeps its pictures.
        EXPECT_EQ(pattern.Colour().width, c.depth == 32 ? 6 : 1) << c.file;
        EXPECT_EQ(pattern.Density().width, c.depth == 8 ? 6 : 1) << c.file;
        EXPECT_EQ(pattern.Ink().width, c.depth == 1 ? 6 : 1) << c.file;
        // 96 is the width of 6 repeated 16 times. A depth that was not loaded has tiles of width
        // 0, while its plain picture above has width 1.
        EXPECT_EQ(pattern.ColourTiles().Width(), c.depth == 32 ? 96 : 0) << c.file;
        EXPECT_EQ(pattern.DensityTiles().Width(), c.depth == 8 ? 96 : 0) << c.file;
        EXPECT_EQ(pattern.InkTiles().Width(), c.depth == 1 ? 96 : 0) << c.file;
    }
    // The grey file's density is 255 minus what ImageMagick reads as its grey.
    CCurrentPattern grey;
    grey.Load(PathText(dir / "grey.bmp"));
    // Four bytes a pixel, row by row: x = 3 in row 2 of a picture 6 wide starts at (2 * 6 + 3) * 4
    // = 60.
    const std::string rgba = RunCommand("convert " + Quoted(dir / "grey.bmp") + " -depth 8 rgba:-");
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(grey.Density().PixelGet(x, 2).v, 255 - uint8_t(rgba[size_t(2 * 6 + x) * 4])) << x;
}

TEST(CurrentPatternTest, SmallPatternsAreRepeatedToAtLeast128) {
    test::TempFolder dir;
    struct Case {
        int w, h, tiledW, tiledH;
    } cases[] = {{20, 20, 320, 320},   {50, 50, 400, 400},   {100, 100, 400, 400},
                 {200, 100, 800, 400}, {127, 200, 508, 800}, {128, 128, 128, 128}};
    // Both directions take the same number of copies, set by the shorter side: 20 gives 16, 50
    // gives 8, and 100 gives 4, so 200 x 100 also grows to 800 x 400. At 128 nothing is repeated.
    for (const Case& c : cases) {
        CCurrentPattern pattern;
        const fs::path file =
            SavedPattern(dir, std::to_string(c.w) + "x" + std::to_string(c.h) + ".png", c.w, c.h);
        ASSERT_EQ(pattern.Load(PathText(file)), CCurrentPattern::TLoad::Loaded);
        EXPECT_EQ(pattern.ColourTiles().Width(), c.tiledW) << c.w << "x" << c.h;
        EXPECT_EQ(pattern.ColourTiles().Height(), c.tiledH) << c.w << "x" << c.h;
        // Every copy lands at its place: the last column is the pattern's last column.
        EXPECT_EQ(pattern.ColourTiles().PixelGet(c.tiledW - 1, c.tiledH - 1), kBluePixel);
        EXPECT_EQ(pattern.ColourTiles().PixelGet(c.tiledW - c.w, 0), kRedPixel);
        // Colour levels drop to an even width but never below 1: 400 >> 7 is 3 and becomes 2,
        // while 128 >> 7 is 1, becomes 0 and is held at 1.
        EXPECT_EQ(pattern.ColourLevel(7)->Width(), std::max(1, (c.tiledW >> 7) & ~1));
    }
}

TEST(CurrentPatternTest, InkLevelsAreHalvedAndRaisedToEven) {
    test::TempFolder dir;
    RunCommand("convert -size 127x200 xc:white -fill black -draw 'rectangle 0,0 10,10' -type Bilevel BMP3:" +
               Quoted(dir / "ink.bmp"));
    CCurrentPattern pattern;
    ASSERT_EQ(pattern.Load(PathText(dir / "ink.bmp")), CCurrentPattern::TLoad::Loaded);
    ASSERT_EQ(pattern.Depth(), 1);
    EXPECT_EQ(pattern.InkTiles().Width(), 508);
    // Each size is the full one shifted by the level, with odd results raised by one: 508 >> 2 is
    // 127 and becomes 128. Heights show that the shift starts from the full 800 and not from the
    // raised level before: 800 >> 5 is 25 and becomes 26, yet 800 >> 6 is 12, not 13.
    const int widths[] = {254, 128, 64, 32, 16, 8, 4};
    const int heights[] = {400, 200, 100, 50, 26, 12, 6};
    for (int i = 1; i <= 7; ++i) {
        ASSERT_NE(pattern.InkLevel(i), nullptr);
        EXPECT_EQ(pattern.InkLevel(i)->Width(), widths[i - 1]) << i;
        EXPECT_EQ(pattern.InkLevel(i)->Height(), heights[i - 1]) << i;
    }
    // The black box covers the corner, and black reads as full ink, 255, after halving too.
    EXPECT_EQ(pattern.InkLevel(1)->PixelGet(0, 0).v, 255);
}

TEST(CurrentPatternTest, ALoadedOrUnreadablePatternChangesNothing) {
    test::TempFolder dir;
    const fs::path good = SavedPattern(dir, "good.png", 8, 8);
    CCurrentPattern pattern;
    ASSERT_EQ(pattern.Load(PathText(good)), CCurrentPattern::TLoad::Loaded);
    EXPECT_EQ(pattern.Load(PathText(good)), CCurrentPattern::TLoad::Unchanged);

    test::WriteText(dir / "bad.png", "not a picture");
    EXPECT_EQ(pattern.Load(PathText(dir / "bad.png")), CCurrentPattern::TLoad::Failed);
    // A failed load keeps the path, the picture and the tiles of the last good one.
    EXPECT_EQ(pattern.LoadedPath(), PathText(good));
    EXPECT_EQ(pattern.Colour().width, 8);
    EXPECT_EQ(pattern.ColourTiles().PixelGet(7, 0), kBluePixel);
    // Fixed on disk, it is not read again until the path is cleared or another was asked for.
    SavedPattern(dir, "bad.png", 4, 4);
    EXPECT_EQ(pattern.Load(PathText(dir / "bad.png")), CCurrentPattern::TLoad::Failed);
    pattern.ClearLoadedPath();
    EXPECT_EQ(pattern.Load(PathText(dir / "bad.png")), CCurrentPattern::TLoad::Loaded);
}

// A box of 300 x 290 shows patterns from 1200 x 1160 on by their quarter level, smaller ones at
// full size: the left half is red, the right half blue.
TEST(CurrentPatternTest, LargePatternsArePreviewedByTheirQuarterLevel) {
    test::TempFolder dir;
    struct Case {
        int w, h;
        // The colour at the right edge of the box. At a quarter, 1200 columns become 300 and
        // column 299 is the blue end; at full size column 299 is still in the red half. One pixel
        // less in either direction is enough to stay at full size.
        TBpp32 at299;
    } cases[] = {{1200, 1160, kBluePixel}, {1199, 1160, kRedPixel}, {1200, 1159, kRedPixel}};
    for (const Case& c : cases) {
        CCurrentPattern pattern;
        ASSERT_EQ(pattern.Load(PathText(SavedPattern(
                      dir, "p" + std::to_string(c.w) + "_" + std::to_string(c.h) + ".png", c.w, c.h))),
                  CCurrentPattern::TLoad::Loaded);
        CImage32 preview(300, 290);
        pattern.DrawPreview(&preview);
        EXPECT_EQ(preview.PixelGetNC(299, 0), c.at299) << c.w << "x" << c.h;
        EXPECT_EQ(preview.PixelGetNC(0, 289), kRedPixel);
    }
    // Before any load: the black and white checker of 32 pixels.
    CCurrentPattern fresh;
    // The squares are 16 wide: 16 to the right is black, 16 further down is white again.
    EXPECT_EQ(fresh.Colour().PixelGetNC(0, 0), (TBpp32{255, 255, 255, 255}));
    EXPECT_EQ(fresh.Colour().PixelGetNC(16, 0), (TBpp32{0, 0, 0, 255}));
    EXPECT_EQ(fresh.Colour().PixelGetNC(16, 16), (TBpp32{255, 255, 255, 255}));
}

} // namespace
} // namespace kiln
