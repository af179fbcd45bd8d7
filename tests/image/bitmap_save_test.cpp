/*
 * Saves small generated layers with the 24, 8 and 1-bit bitmap writers and checks the files from
 * three sides: the raw header fields and sizes, the pixels ImageMagick decodes, and what the
 * matching readers load back. Layers fills the tiles and the expected RGBA strings in the same
 * loop, so each comparison has its answer ready. The last test makes saves fail and checks that
 * the existing file is still there.
 */
#include "core/image/bitmap_save.h"

#include "core/image/bitmap_open.h"
#include "tests/image/picture_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kiln {
namespace {

namespace fs = std::filesystem;

// The casts widen each byte before its shift, since a plain int would overflow for a top byte of
// 0x80 or more. Bytes at to at + 3 are read unchecked, so the caller establishes the size first.
uint32_t Le32(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

// Three small layers and the bytes ImageMagick should read from their files: colour flattened
// onto white (transparent is white), greys of 255 - density, black ink on white.
struct Layers {
    CImageTile32 colour;
    CImageTile8 density;
    CImageTile1 ink;
    std::string rgba, grey8, grey1;

    Layers(int w, int h) {
        colour.Resize(w, h);
        density.Resize(w, h);
        ink.Resize(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Alpha 51 is a fifth, and channels that are multiples of 5 blend onto white exactly.
                const uint8_t alpha = x == 0 ? 0 : x == 1 ? 51 : 255;
                // TBpp32 lists blue first, so red is the fixed 200. At x = 1 green is 5 and over
                // gives (5 x 51 + 255 x 204 + 127) / 255 = 205, exactly 1 + 204.
                const TBpp32 c{uint8_t(40 * y), uint8_t(5 * x), 200, alpha};
                colour.PixelSet(x, y, c);
                const auto over = [&](uint8_t v) {
                    return char((v * alpha + 255 * (255 - alpha) + 127) / 255);
                };
                rgba += {over(c.r), over(c.g), over(c.b), char(255)};
                const uint8_t d = uint8_t(x * 20 + y);
                density.PixelSet(x, y, TBpp8{d});
                grey8 += std::string(3, char(255 - d)) + char(255);
                // The set pixels move one column right per row (x = 0, 4, 8, then 1, 5, 9), so
                // shifted or swapped rows show up.
                const bool set = (x * 3 + y) % 4 == 0;
                ink.PixelSet(x, y, TBpp1{uint8_t(set)});
                grey1 += std::string(3, char(set ? 0 : 255)) + char(255);
            }
    }
};

TEST(BitmapSaveTest, SizesFieldsAndPixelsAsImageMagickReadsThem) {
    test::TempFolder dir;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes, stored as 16, and 33 pixels
    // of 1 bit take 5, stored as 8. The pixels start after 54 header bytes and 4 per palette
    // entry: 54 + 256 x 4 = 1078 and 54 + 2 x 4 = 62.
    struct Case {
        const char* name;
        int width, height, depth;
        uint32_t fileSize, pixelStart;
    } cases[] = {
        {"24 bits, 1 x 1", 1, 1, 24, 58, 54},        {"24 bits, 5 x 3", 5, 3, 24, 54 + 3 * 16, 54},
        {"8 bits, 3 x 2", 3, 2, 8, 1086, 1078},      {"8 bits, 9 x 2", 9, 2, 8, 1078 + 2 * 12, 1078},
        {"1 bit, 10 x 3", 10, 3, 1, 62 + 3 * 4, 62}, {"1 bit, 33 x 2", 33, 2, 1, 62 + 2 * 8, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layers layers(c.width, c.height);
        const fs::path p = dir / "saved.bmp";
        const bool saved = c.depth == 24  ? SaveBitmap24(&layers.colour, p, 600, nullptr)
                           : c.depth == 8 ? SaveBitmap8(&layers.density, p, 600, nullptr)
                                          : SaveBitmap1(&layers.ink, p, 600, nullptr);
        ASSERT_TRUE(saved);
        const std::vector<unsigned char> bytes = test::ReadBytes(p);
        // Has to stop the test on a short file, because the Le32 calls below index the bytes
        // unchecked.
        ASSERT_EQ(bytes.size(), c.fileSize);
        EXPECT_EQ(Le32(bytes, 2), c.fileSize);
        EXPECT_EQ(Le32(bytes, 10), c.pixelStart);
        // The field counts pixels per metre: 600 / 0.0254 = 23622.05.
        EXPECT_EQ(Le32(bytes, 38), 23622u); // 600 dpi
        EXPECT_EQ(Le32(bytes, 42), 23622u);
        EXPECT_EQ(test::MagickRgba(p), c.depth == 24  ? layers.rgba
                                       : c.depth == 8 ? layers.grey8
                                                      : layers.grey1);
        // %z is the depth of one channel, so a 24-bit file answers 8 too.
        EXPECT_EQ(test::RunCommand("identify -format '%z' " + test::Quoted(p)), c.depth == 1 ? "1" : "8");
    }
}

// What the writers store, the readers of the same depth give back, with the resolution.
TEST(BitmapSaveTest, ReadersGiveBackWhatTheWritersStored) {
    test::TempFolder dir;
    Layers layers(140, 3); // past one tile
    const fs::path p24 = dir / "c.bmp", p8 = dir / "d.bmp", p1 = dir / "i.bmp";
    ASSERT_TRUE(SaveBitmap24(&layers.colour, p24, 350, nullptr));
    ASSERT_TRUE(SaveBitmap8(&layers.density, p8, 350, nullptr));
    ASSERT_TRUE(SaveBitmap1(&layers.ink, p1, 350, nullptr));
    int dpi = 0;
    CImageTile32 colour;
    ASSERT_TRUE(OpenBitmap24(colour, p24, &dpi, nullptr));
    EXPECT_EQ(dpi, 350);
    // The file holds no alpha, so the colours come back flattened onto white and are compared with
    // the expected string, not with the original tile.
    EXPECT_EQ(test::Rgba(colour), layers.rgba);
    CImageTile8 density;
    ASSERT_TRUE(OpenBitmap8(density, p8, &dpi, nullptr));
    CImageTile1 ink;
    ASSERT_TRUE(OpenBitmap1(ink, p1, &dpi, nullptr));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 140; ++x) {
            ASSERT_EQ(density.PixelGet(x, y), layers.density.PixelGet(x, y)) << x << "," << y;
            ASSERT_EQ(ink.PixelGet(x, y), layers.ink.PixelGet(x, y)) << x << "," << y;
        }
}

// A save that cannot finish answers false and leaves the file it would have replaced.
TEST(BitmapSaveTest, FailedSaveKeepsTheOldFile) {
    test::TempFolder dir;
    Layers layers(300, 40);
    const fs::path p = dir / "keep.bmp";
    test::WriteText(p, "old");
    {
        // The 24-bit file needs 54 + 40 x 900 = 36054 bytes and the 8-bit one 1078 + 40 x 300 =
        // 13078, both over the limit. The 1-bit file would take only 62 + 40 x 40 = 1662, so its
        // failures are provoked below in other ways.
        test::FileSizeLimit limit(8192);
        EXPECT_FALSE(SaveBitmap24(&layers.colour, p, 600, nullptr));
        EXPECT_FALSE(SaveBitmap8(&layers.density, p, 600, nullptr));
    }
    EXPECT_EQ(test::ReadText(p), "old");
    EXPECT_FALSE(SaveBitmap1(&layers.ink, dir / "no" / "folder.bmp", 600, nullptr));
    CImageTile1 unsized;
    EXPECT_FALSE(SaveBitmap1(&unsized, p, 600, nullptr));
    EXPECT_EQ(test::ReadText(p), "old");
}

} // namespace
} // namespace kiln
