/*
 * Checks the readers for plain BMP files of 1, 8 and 24 bits and the probe that reports depth,
 * compression and colour from the header. The files are written by ImageMagick's convert or built
 * from a layout, and ImageMagick's reading is the usual measure. The grey readers give ink and not
 * brightness: an 8-bit value is 255 minus the grey, a 1-bit value is 1 for a dark pixel. The same
 * reader names take plain and tiled images. A reader that refuses a file must leave the image it
 * was given as it was.
 */
#include "core/image/bitmap_open.h"

#include "core/image/image1.h"
#include "core/image/image8.h"
#include "tests/base/test_files.h"
#include "tests/image/bmp_bytes.h"
#include "tests/image/picture_test_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::BmpBytes;
using test::PutLe32;
using test::RunCommand;
using test::TBmpLayout;

// Runs ImageMagick's convert; out names the format and the file, e.g. "BMP3:/tmp/x.bmp".
void Convert(const std::string& args, const std::string& out) {
    // Only the output is quoted here, in single quotes, so its path must not hold one. The
    // arguments go to the shell as they are and bring their own quotes.
    RunCommand("convert " + args + " '" + out + "'");
}

// Puts the value together from the low byte up, so the result does not depend on the byte order of
// the machine. A file that ends before at + 4 gives 0.
uint32_t FileLe32(const fs::path& p, size_t at) {
    const std::vector<unsigned char> b = test::ReadBytes(p);
    if (b.size() < at + 4) return 0;
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

// The grey of every pixel as ImageMagick reads the file, rows top to bottom.
std::vector<uint8_t> GreyByImageMagick(const fs::path& p) {
    // The gray format is bare samples without a header, one byte a pixel here, so the length must
    // be width x height. Tests that index the result check this first.
    const std::string grey = RunCommand("convert '" + p.string() + "' -depth 8 gray:-");
    return {grey.begin(), grey.end()};
}

TEST(BitmapOpenTest, PixelsPerMetreGiveDpi) {
    test::TempFolder dir;
    // A metre is 39.37 inches, so the dpi is the stored value x 0.0254: 3780 gives 96.012 and 2835
    // gives 72.009. 11811 gives 299.9994, which must come out as 300, so the result has to be
    // rounded and not cut off.
    struct Case {
        const char* pixelsPerCm; // ImageMagick stores density x 100, rounded down
        uint32_t ppm;
        int dpi;
    } cases[] = {{"37.801", 3780, 96}, {"28.351", 2835, 72}, {"118.11", 11811, 300}};
    for (const Case& c : cases) {
        const fs::path p = dir / "dpi.bmp";
        Convert(std::string("-size 2x20 gradient:black-white -type Palette -compress None -units "
                            "PixelsPerCentimeter -density ") +
                    c.pixelsPerCm,
                "BMP3:" + p.string());
        // Makes sure the file holds the intended resolution, so a wrong dpi below is the reader's
        // doing.
        ASSERT_EQ(FileLe32(p, test::kBmpPixelsPerMetre), c.ppm);
        CImage8 img;
        int dpi = 0;
        EXPECT_TRUE(OpenBitmap8(img, p, &dpi, nullptr));
        EXPECT_EQ(dpi, c.dpi);
        // The 1-bit reader refuses the 8-bit file but has read its resolution.
        CImage1 bits;
        // Cleared so that the value left by the 8-bit reader cannot pass for one read here.
        dpi = 0;
        EXPECT_FALSE(OpenBitmap1(bits, p, &dpi, nullptr));
        EXPECT_EQ(dpi, c.dpi);
    }
}

TEST(BitmapOpenTest, GreyRampReadsAsInkDensity) {
    test::TempFolder dir;
    const fs::path p = dir / "ramp.bmp";
    // Column x is grey x; three rows stored bottom-up. Without +dither the palette is
    // ImageMagick's ramp but the pixels are dithered onto fewer of its entries.
    Convert("-size 256x3 xc: -fx i/255 +dither -type Palette -compress None", "BMP3:" + p.string());
    // This and the next checks concern the test file, not the reader: a full palette, and grey x
    // in column x.
    ASSERT_EQ(FileLe32(p, test::kBmpColorsUsed), 256u);
    const std::vector<uint8_t> grey = GreyByImageMagick(p);
    ASSERT_EQ(grey.size(), 3 * 256u);
    for (int x = 0; x < 256; ++x) ASSERT_EQ(grey[x], x);
    CImage8 img;
    int dpi = 0;
    ASSERT_TRUE(OpenBitmap8(img, p, &dpi, nullptr));
    ASSERT_EQ(img.width, 256);
    ASSERT_EQ(img.height, 3);
    // Density runs against grey: black in column 0 reads 255, white in column 255 reads 0.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 256; ++x) ASSERT_EQ(img.PixelGet(x, y).v, 255 - x) << x << "," << y;
}

TEST(BitmapOpenTest, BothOneBitPalettesGiveTheSameInk) {
    test::TempFolder dir;
    // Columns 0 and 3 lie in the first byte of a row, 8 and 9 in the second, so both bytes are put
    // to use.
    const std::string points = "-draw 'point 0,0' -draw 'point 9,1' -draw 'point 3,2' -draw 'point 8,2'";
    const fs::path blackFirst = dir / "black_first.bmp";
    const fs::path whiteFirst = dir / "white_first.bmp";
    // 10 pixels wide: rows of 2 bytes and 2 bytes of fill.
    Convert("-size 10x3 xc:white -fill black " + points + " -type Bilevel -compress None",
            "BMP3:" + blackFirst.string());
    // Negating a two-colour image swaps its palette entries and keeps its pixels.
    Convert("-size 10x3 xc:black -fill white " + points + " -type Bilevel -negate -compress None",
            "BMP3:" + whiteFirst.string());
    // The palette starts at 54, after the headers of 14 and 40 bytes. Entry 0 has to be black in
    // one file and white in the other, or the test would read one layout twice.
    ASSERT_EQ(FileLe32(blackFirst, 54), 0x000000u);
    ASSERT_EQ(FileLe32(whiteFirst, 54), 0xFFFFFFu);
    // ImageMagick sees the same picture in both files, so the readings below have to agree as
    // well.
    ASSERT_EQ(GreyByImageMagick(blackFirst), GreyByImageMagick(whiteFirst));

    for (const fs::path& p : {blackFirst, whiteFirst}) {
        CImage1 img;
        int dpi = 0;
        ASSERT_TRUE(OpenBitmap1(img, p, &dpi, nullptr)) << p;
        ASSERT_EQ(img.width, 10);
        ASSERT_EQ(img.height, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 10; ++x) {
                // The four points drawn above. They are black in both files although their bits
                // differ, so the reader has to go by the palette colour and not by the bit.
                const bool ink = (x == 0 && y == 0) || (x == 9 && y == 1) || (y == 2 && (x == 3 || x == 8));
                EXPECT_EQ(img.PixelGet(x, y).v, ink ? 1 : 0) << p.filename() << " " << x << "," << y;
            }
    }
}

TEST(BitmapOpenTest, TwentyFourBitFilesAreRefusedByBoth) {
    test::TempFolder dir;
    const fs::path p = dir / "rgb.bmp";
    Convert("-size 4x2 xc:red -type TrueColor", "BMP3:" + p.string());
    CImage1 bits;
    CImage8 grey;
    int dpi = 0;
    // A 24-bit file holds colours and no indexes; these two readers take 1-bit and 8-bit files
    // only and do not convert it.
    EXPECT_FALSE(OpenBitmap1(bits, p, &dpi, nullptr));
    EXPECT_FALSE(OpenBitmap8(grey, p, &dpi, nullptr));
}

// Reads the file with the reader of its depth and compares with ImageMagick's reading of it:
// 8-bit ink is 255 - grey, 1-bit ink is the dark pixels.
void ExpectReadAsImageMagickDoes(const fs::path& p, int depth, int width, int height) {
    // A failed ASSERT leaves this function only, so the calling test goes on with its next case.
    const std::vector<uint8_t> grey = GreyByImageMagick(p);
    ASSERT_EQ(grey.size(), size_t(width) * height) << p.filename();
    int dpi = 0;
    CImage1 bits;
    CImage8 density;
    // Only the image of the given depth is filled; the other stays empty and is not looked at
    // below.
    ASSERT_TRUE(depth == 1 ? OpenBitmap1(bits, p, &dpi, nullptr) : OpenBitmap8(density, p, &dpi, nullptr))
        << p.filename();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t g = grey[size_t(y) * width + x];
            if (depth == 1)
                ASSERT_EQ(bits.PixelGet(x, y).v, g < 128 ? 1 : 0) << p.filename() << " " << x << "," << y;
            else
                ASSERT_EQ(density.PixelGet(x, y).v, 255 - g) << p.filename() << " " << x << "," << y;
        }
}

// Makes a layout whose pixels change along the rows and from row to row. A negative height asks
// for top-down rows, so the pixels are counted with its absolute value. At 8 bits the palette is
// 16 greys from black to white in steps of 0x11; otherwise it is white, then black.
TBmpLayout PatternLayout(int depth, int width, int height) {
    TBmpLayout s;
    s.depth = depth;
    s.width = width;
    s.height = height;
    const int rows = height < 0 ? -height : height;
    if (depth == 8)
        for (uint32_t i = 0; i < 16; ++i) s.palette.push_back(0x111111u * i);
    else
        s.palette = {0xFFFFFF, 0x000000};
    // Adding the row number keeps rows from repeating by accident. With 10 pixels a row and 16
    // colours, row 0 starts 0, 7, 14, 5, and row 1 starts with (10 * 7 + 1) % 16 = 7.
    for (int i = 0; i < width * rows; ++i)
        s.indexes.push_back(static_cast<uint8_t>((i * 7 + i / width) % s.palette.size()));
    return s;
}

TEST(BitmapOpenTest, BuiltFilesReadAsImageMagickReadsThem) {
    test::TempFolder dir;
    // At 1 bit, 17 pixels take 3 bytes and 1 of fill; 33 pixels take 5 bytes and 3 of fill, with a
    // single bit used in the fifth byte.
    struct Case {
        const char* name;
        TBmpLayout layout;
    } cases[] = {
        {"8-bit, rows of 10 + 2 fill", PatternLayout(8, 10, 3)},
        {"8-bit, top-down", PatternLayout(8, 10, -3)},
        {"8-bit, gap before the rows",
         [] {
             TBmpLayout s = PatternLayout(8, 5, 4);
             // Twelve bytes lie between palette and rows, so the reader must follow the pixel
             // offset in the header and not expect the rows right behind the palette.
             s.gap = 12;
             return s;
         }()},
        {"1-bit, rows of 2 + 2 fill", PatternLayout(1, 10, 3)},
        {"1-bit, top-down", PatternLayout(1, 17, -2)},
        {"1-bit, 33 wide", PatternLayout(1, 33, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path p = dir / "built.bmp";
        test::WriteBytes(p, BmpBytes(c.layout));
        const int rows = c.layout.height < 0 ? -c.layout.height : c.layout.height;
        // ImageMagick must first see the size and depth that were meant, such as 10 3 8 for the
        // first case; otherwise its pixels would be no measure for the reader.
        EXPECT_EQ(RunCommand("identify -format '%w %h %z' '" + p.string() + "'"),
                  std::to_string(c.layout.width) + " " + std::to_string(rows) +
                      (c.layout.depth == 1 ? " 1" : " 8"));
        ExpectReadAsImageMagickDoes(p, c.layout.depth, c.layout.width, rows);
    }
}

TEST(BitmapOpenTest, LongerInformationHeadersAreRead) {
    test::TempFolder dir;
    struct Case {
        const char* args;
        int depth, width, height;
    } cases[] = {
        {"-size 10x3 xc:white -fill black -draw 'point 2,1' -draw 'point 9,2' -type Bilevel", 1, 10, 3},
        {"-size 3x20 gradient:black-white -type Palette", 8, 3, 20},
    };
    for (const Case& c : cases) {
        const fs::path p = dir / "long_header.bmp";
        Convert(std::string(c.args) + " -compress None", "BMP:" + p.string());
        // Plain BMP gives a longer header than BMP3. The check makes sure of that, because only
        // then does the palette start later than byte 54.
        ASSERT_GT(FileLe32(p, test::kBmpHeaderSize), 40u) << c.args;
        ExpectReadAsImageMagickDoes(p, c.depth, c.width, c.height);
    }
}

// ImageMagick's BMP3 files of every depth, read plain and tiled by the reader of their kind as
// ImageMagick reads them; the probe picks that reader.
TEST(BitmapOpenTest, EveryDepthPlainAndTiledReadsAsImageMagickReadsIt) {
    test::TempFolder dir;
    // At 150 pixels the rows end in fill at each depth used: 450 bytes and 2 at 24 bits, 150 and 2
    // at 8 bits, 19 and 1 at 1 bit.
    const std::string picture = "-size 150x3 -define gradient:direction=east gradient:'#1E3C5A'-'#F0A050' "
                                "-fill black -draw 'point 3,1' ";
    // The colour flag speaks of the palette, so the 24-bit case expects false although its picture
    // is coloured.
    struct Case {
        const char* name;
        std::string args;
        int depth;
        bool colour;
    } cases[] = {
        {"24 bits", picture + "-type TrueColor", 24, false},
        {"8 bits, coloured palette", picture + "+dither -colors 200 -type Palette", 8, true},
        {"8 bits, grey palette", picture + "-colorspace Gray -type Palette", 8, false},
        {"1 bit", picture + "-threshold 50% -type Bilevel", 1, false},
    };
    std::string make;
    std::vector<fs::path> files;
    for (const Case& c : cases) {
        files.push_back(dir / ("depth" + std::to_string(files.size()) + ".bmp"));
        make += "convert " + c.args + " -compress None BMP3:" + test::Quoted(files.back()) + " && ";
    }
    RunCommand(make + "true");
    test::MagickRgbaFiles(files);
    for (size_t i = 0; i < files.size(); ++i) {
        const Case& c = cases[i];
        const fs::path& p = files[i];
        SCOPED_TRACE(c.name);
        int depth = 0;
        // Both start at the opposite of what is expected, so a probe that did not write them would
        // fail.
        bool compressed = true, colour = !c.colour;
        ASSERT_TRUE(CheckBitmapHeader(p, &depth, &compressed, &colour));
        EXPECT_EQ(depth, c.depth);
        EXPECT_FALSE(compressed);
        EXPECT_EQ(colour, c.colour);
        const std::string rgba = test::MagickRgbaOf(p);
        int dpi = 0;
        // Files with real colours go into 32-bit images and are compared as RGBA; grey palettes
        // and 1-bit files go into the density and ink planes. Depth and colour from the probe are
        // enough to make this choice.
        if (c.depth == 24 || c.colour) {
            CImage32 plain;
            CImageTile32 tiled;
            const bool read =
                c.depth == 24
                    ? OpenBitmap24(plain, p, &dpi, nullptr) && OpenBitmap24(tiled, p, &dpi, nullptr)
                    : OpenBitmap8Color(plain, p, &dpi, nullptr) && OpenBitmap8Color(tiled, p, &dpi, nullptr);
            ASSERT_TRUE(read);
            EXPECT_EQ(test::Rgba(plain), rgba);
            EXPECT_EQ(test::Rgba(tiled), rgba);
            continue;
        }
        CImageTile8 density;
        CImageTile1 ink;
        ASSERT_TRUE(c.depth == 8 ? OpenBitmap8(density, p, &dpi, nullptr)
                                 : OpenBitmap1(ink, p, &dpi, nullptr));
        // The wrapper is needed because a fatal failure inside the helper ends the helper alone;
        // with it, this test stops too.
        ASSERT_NO_FATAL_FAILURE(test::ExpectGreyPlane(density, ink, rgba, c.depth, 150, 3));
    }
}

TEST(BitmapOpenTest, ProbeRefusesRunLengthAndReportsColour) {
    test::TempFolder dir;
    const fs::path rle = dir / "rle.bmp";
    Convert("-size 20x4 gradient:red-blue -colors 12 -type Palette -compress RLE", "BMP3:" + rle.string());
    int depth = 0;
    bool compressed = false, colour = false;
    // The probe answers false but still fills in depth and compression, so a caller can tell what
    // kind of file was refused.
    EXPECT_FALSE(CheckBitmapHeader(rle, &depth, &compressed, &colour));
    EXPECT_EQ(depth, 8);
    EXPECT_TRUE(compressed);
    CImage32 img;
    int dpi = 0;
    EXPECT_FALSE(OpenBitmap8Color(img, rle, &dpi, nullptr));

    // A grey palette with one coloured entry is colour; entry (30, 60, 90) is density 195.
    TBmpLayout layout = PatternLayout(8, 3, 1);
    layout.palette[2] = 0x1E3C5A;
    layout.indexes = {2, 2, 2};
    const fs::path p = dir / "one_colour.bmp";
    test::WriteBytes(p, BmpBytes(layout));
    ASSERT_TRUE(CheckBitmapHeader(p, &depth, &compressed, &colour));
    EXPECT_TRUE(colour);
    CImage8 density;
    ASSERT_TRUE(OpenBitmap8(density, p, &dpi, nullptr));
    // Density 195 stands for grey 60, since 255 - 60 = 195. The usual luma weights of 0.299, 0.587
    // and 0.114 would give about 54 instead, and so a density of 201.
    EXPECT_EQ(density.PixelGet(0, 0).v, 195);
    ASSERT_TRUE(OpenBitmap8Color(img, p, &dpi, nullptr));
    // The colour reader keeps the palette colour and sets alpha to 255.
    EXPECT_EQ(img.PixelGet(2, 0), Bpp32(0xFF1E3C5A));
    EXPECT_FALSE(CheckBitmapHeader(dir / "missing.bmp", &depth, &compressed, &colour));
}

TEST(BitmapOpenTest, LastRowWithoutItsFillIsRead) {
    test::TempFolder dir;
    const fs::path p = dir / "short_fill.bmp";
    const TBmpLayout layout = PatternLayout(8, 10, 3);
    std::vector<unsigned char> bytes = BmpBytes(layout);
    // A row is 10 bytes of pixels and 2 of fill, so the cut removes the fill of the last stored
    // row and no pixel.
    bytes.resize(bytes.size() - 2);
    test::WriteBytes(p, bytes);
    CImage8 img;
    int dpi = 0;
    ASSERT_TRUE(OpenBitmap8(img, p, &dpi, nullptr));
    // Rows are stored from the bottom up, so the last one in the file is y 0, right where the cut
    // was made. Palette entry n is grey 0x11 * n: index 7 is grey 119 and must read 136.
    for (int x = 0; x < 10; ++x) EXPECT_EQ(img.PixelGet(x, 0).v, 255 - 0x11 * layout.indexes[x]);
}

TEST(BitmapOpenTest, MissingFileGivesFalseAnd96Dpi) {
    test::TempFolder dir;
    CImage8 img;
    int dpi = 0;
    EXPECT_FALSE(OpenBitmap8(img, dir / "none.bmp", &dpi, nullptr));
    // The resolution is written even when the open fails: 96 takes the place of the 0 set above.
    EXPECT_EQ(dpi, 96);
    // A folder exists but is no file to read, and it has to give false as well.
    EXPECT_FALSE(OpenBitmap8(img, dir.path(), &dpi, nullptr));
}

// Damaged headers and short files: each is refused before the image is touched.
TEST(BitmapOpenTest, FilesThatDoNotFitAreRefused) {
    using Bytes = std::vector<unsigned char>;
    // Each function spoils a good file in one way. Offset 58 lies inside the palette, which starts
    // at 54. A colour count of 0x40000001 times 4 bytes is 4 in 32-bit arithmetic, so the size has
    // to be worked out in a wider type. INT_MIN has no positive counterpart in int, so its sign
    // cannot simply be dropped. Cutting 3 bytes takes the 2 of fill and one byte of pixels at
    // either depth. At 60 bytes not even a two-entry palette fits, since that ends at 62.
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"no BM mark", [](Bytes& b) { b[0] = 'X'; }},
        {"12-byte core header", [](Bytes& b) { PutLe32(b, test::kBmpHeaderSize, 12); }},
        {"header past the end", [](Bytes& b) { PutLe32(b, test::kBmpHeaderSize, 100000); }},
        {"header size near 4 GiB", [](Bytes& b) { PutLe32(b, test::kBmpHeaderSize, 0xFFFFFFF0); }},
        {"rows inside the palette", [](Bytes& b) { PutLe32(b, test::kBmpPixelOffset, 58); }},
        {"rows past the end", [](Bytes& b) { PutLe32(b, test::kBmpPixelOffset, uint32_t(b.size()) + 1); }},
        {"257 colours", [](Bytes& b) { PutLe32(b, test::kBmpColorsUsed, 257); }},
        {"colour count that wraps", [](Bytes& b) { PutLe32(b, test::kBmpColorsUsed, 0x40000001); }},
        {"run-length compressed", [](Bytes& b) { PutLe32(b, test::kBmpCompression, 1); }},
        {"24 bits", [](Bytes& b) { b[test::kBmpBitCount] = 24; }},
        {"zero width", [](Bytes& b) { PutLe32(b, test::kBmpWidth, 0); }},
        {"negative width", [](Bytes& b) { PutLe32(b, test::kBmpWidth, uint32_t(-10)); }},
        {"zero height", [](Bytes& b) { PutLe32(b, test::kBmpHeight, 0); }},
        {"lowest height", [](Bytes& b) { PutLe32(b, test::kBmpHeight, uint32_t(INT_MIN)); }},
        {"more rows than the file", [](Bytes& b) { PutLe32(b, test::kBmpHeight, 4); }},
        {"huge width", [](Bytes& b) { PutLe32(b, test::kBmpWidth, INT_MAX); }},
        {"huge top-down height", [](Bytes& b) { PutLe32(b, test::kBmpHeight, uint32_t(-INT_MAX)); }},
        {"last row cut short", [](Bytes& b) { b.erase(b.end() - 3, b.end()); }},
        {"palette cut short", [](Bytes& b) { b.resize(60); }},
        {"information header cut short", [](Bytes& b) { b.resize(40); }},
        {"empty file", [](Bytes& b) { b.clear(); }},
    };
    test::TempFolder dir;
    const fs::path p = dir / "damaged.bmp";
    for (int depth : {1, 8}) {
        // 10 x 3 rows of 12 (8-bit) or 4 (1-bit) bytes with fill.
        const Bytes good = BmpBytes(PatternLayout(depth, 10, 3));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", depth " + std::to_string(depth));
            // Starts from the good bytes each time, so the damage of one case does not carry over
            // to the next.
            Bytes bytes = good;
            c.damage(bytes);
            test::WriteBytes(p, bytes);
            int dpi = 0;
            // The images get a size other than the file's 10 x 3 and one marked pixel each, so a
            // reader that resized or cleared its image before refusing the file would be noticed.
            CImage1 bits(3, 2);
            CImage8 density(3, 2);
            bits.PixelSet(1, 1, TBpp1{1});
            density.PixelSet(1, 1, TBpp8{77});
            EXPECT_FALSE(depth == 1 ? OpenBitmap1(bits, p, &dpi, nullptr)
                                    : OpenBitmap8(density, p, &dpi, nullptr));
            EXPECT_EQ(bits.width, 3);
            EXPECT_EQ(bits.PixelGet(1, 1).v, 1);
            EXPECT_EQ(density.width, 3);
            EXPECT_EQ(density.PixelGet(1, 1).v, 77);
        }
    }
}

} // namespace
} // namespace kiln
