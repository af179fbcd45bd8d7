#include "core/image/dib.h"
#include "core/image/packed_dib.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kiln {
namespace {

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

CImage32 Image32() { // 3 x 2: red, green, blue over white, half-transparent grey, black
    CImage32 image(3, 2);
    const uint32_t words[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0x80808080, 0xFF000000};
    for (int i = 0; i < 6; ++i) image.PixelSet(i % 3, i / 3, Bpp32(words[i]));
    return image;
}

CImage8 Image8() { // ink densities
    CImage8 image(3, 2);
    const uint8_t v[6] = {0, 128, 255, 255, 64, 0};
    for (int i = 0; i < 6; ++i) image.PixelSet(i % 3, i / 3, TBpp8{v[i]});
    return image;
}

CImage1 Image1() { // top row: ink, no ink, no ink; bottom row: no ink, ink, ink
    CImage1 image(3, 2);
    image.Fill(false);
    image.PixelSet(0, 0, TBpp1{1});
    image.PixelSet(1, 1, TBpp1{1});
    image.PixelSet(2, 1, TBpp1{1});
    return image;
}

TEST(PackedDibTest, ThreeByTwoImagesHaveTheSizesPalettesAndRowOrderOfTheFormat) {
    std::vector<uint8_t> dib32, dib8, dib1;
    ASSERT_TRUE(PackedDib(Image32(), &dib32));
    ASSERT_TRUE(PackedDib(Image8(), &dib8));
    ASSERT_TRUE(PackedDib(Image1(), &dib1));
    ASSERT_EQ(dib32.size(), 40u + 2 * 12);
    ASSERT_EQ(dib8.size(), 1064u + 2 * 4);
    ASSERT_EQ(dib1.size(), 48u + 2 * 4);

    struct Case {
        const std::vector<uint8_t>* dib;
        uint32_t bits, colours, stride;
    };
    for (const Case& c : {Case{&dib32, 32, 0, 12}, Case{&dib8, 8, 256, 4}, Case{&dib1, 1, 2, 4}}) {
        const std::vector<uint8_t>& d = *c.dib;
        EXPECT_EQ(Get32(d, 0), 40u);
        EXPECT_EQ(Get32(d, 4), 3u);
        EXPECT_EQ(Get32(d, 8), 2u);
        EXPECT_EQ(Get32(d, 12), 1u | c.bits << 16); // planes, bit count
        EXPECT_EQ(Get32(d, 16), 0u);                // BI_RGB
        EXPECT_EQ(Get32(d, 20), 2 * c.stride);
        EXPECT_EQ(Get32(d, 24) | Get32(d, 28), 0u);
        EXPECT_EQ(Get32(d, 32), c.colours);
        EXPECT_EQ(Get32(d, 36), c.colours);
    }
    // 32 bits: the bottom row first, straight alpha kept.
    EXPECT_EQ(Get32(dib32, 40), 0xFFFFFFFFu);
    EXPECT_EQ(Get32(dib32, 44), 0x80808080u);
    EXPECT_EQ(Get32(dib32, 52), 0xFFFF0000u);
    // 8 bits: white at 0, black at 255; the density is the index; padding is 0.
    EXPECT_EQ(Get32(dib8, 40), 0x00FFFFFFu);
    EXPECT_EQ(Get32(dib8, 40 + 4 * 255), 0u);
    EXPECT_EQ(Get32(dib8, 1064), 0x000040FFu);
    EXPECT_EQ(Get32(dib8, 1068), 0x00FF8000u);
    // 1 bit: black then white; ink is 0, first pixel in the top bit.
    EXPECT_EQ(Get32(dib1, 40), 0u);
    EXPECT_EQ(Get32(dib1, 44), 0x00FFFFFFu);
    EXPECT_EQ(dib1[48], 0x9F); // bottom row: white, black, black, then no ink
    EXPECT_EQ(dib1[52], 0x7F); // top row: black, then white
    EXPECT_EQ(dib1[53] | dib1[54] | dib1[55], 0);
}

std::string ShellOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return "popen failed";
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    return status == 0 ? output : "failed (" + std::to_string(status) + "): " + output;
}

// A BMP file: the 14-byte file header in front of the packed DIB.
std::filesystem::path WriteBmp(const std::vector<uint8_t>& dib, const std::string& name) {
    const uint32_t colours = Get32(dib, 32);
    const uint32_t offset = 14 + 40 + 4 * colours, fileSize = uint32_t(14 + dib.size());
    const uint8_t head[14] = {'B',
                              'M',
                              uint8_t(fileSize),
                              uint8_t(fileSize >> 8),
                              uint8_t(fileSize >> 16),
                              0,
                              0,
                              0,
                              0,
                              0,
                              uint8_t(offset),
                              uint8_t(offset >> 8),
                              0,
                              0};
    const auto path = std::filesystem::temp_directory_path() / (name + std::to_string(getpid()) + ".bmp");
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(head), 14);
    out.write(reinterpret_cast<const char*>(dib.data()), std::streamsize(dib.size()));
    return path;
}

TEST(PackedDibTest, ImageMagickReadsTheThreeForms) {
    std::vector<uint8_t> dib32, dib8, dib1;
    ASSERT_TRUE(PackedDib(Image32(), &dib32));
    ASSERT_TRUE(PackedDib(Image8(), &dib8));
    ASSERT_TRUE(PackedDib(Image1(), &dib1));
    struct Case {
        const std::vector<uint8_t>* dib;
        const char* name;
        const char* pixels; // (0,0), (1,0) and (2,1) as ImageMagick sees them
    };
    const Case cases[] = {
        {&dib32, "dib32_", "255,0,0,255 0,255,0,255 0,0,0,255"},
        {&dib8, "dib8_", "255,255,255 127,127,127 255,255,255"},
        {&dib1, "dib1_", "0,0,0 255,255,255 0,0,0"},
    };
    for (const Case& c : cases) {
        const auto path = WriteBmp(*c.dib, c.name);
        EXPECT_EQ(ShellOutput("identify -format '%w %h' " + path.string()), "3 2");
        const std::string fmt = std::string(
            c.dib == &dib32 ? "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)],%[fx:int(255*a)]"
                            : "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]");
        std::string seen;
        for (const char* at : {"0,0", "1,0", "2,1"})
            seen += (seen.empty() ? "" : " ") +
                    ShellOutput("convert " + path.string() + " -crop 1x1+" +
                                std::string(at).replace(1, 1, "+") + " -format '" + fmt + "' info:");
        EXPECT_EQ(seen, c.pixels) << c.name;
        std::filesystem::remove(path);
    }
}

TEST(DibReaderTest, PackedDibsReadBackIntoTheImagesTheyCameFrom) {
    std::vector<uint8_t> dib;
    ASSERT_TRUE(PackedDib(Image32(), &dib));
    CDIB dib32(dib.data(), dib.size());
    ASSERT_TRUE(dib32.IsValid());
    CImage32 back32(3, 2);
    dib32.Blt(&back32);
    EXPECT_TRUE(back32.IsSame(Image32()));

    ASSERT_TRUE(PackedDib(Image8(), &dib));
    CImage8 back8(3, 2);
    CDIB(dib.data(), dib.size()).Blt(&back8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back8.PixelGet(x, y), Image8().PixelGet(x, y)) << x << "," << y;

    ASSERT_TRUE(PackedDib(Image1(), &dib));
    CImage1 back1(3, 2);
    CDIB(dib.data(), dib.size()).Blt(&back1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back1.PixelGet(x, y), Image1().PixelGet(x, y)) << x << "," << y;
}

// A one-pixel-high DIB with a 40-byte header, masks when given, and the row bytes.
std::vector<uint8_t> Dib(int width, int height, int bits, uint32_t compression, std::vector<uint32_t> masks,
                         std::vector<uint8_t> rows, uint32_t clrUsed = 0) {
    TBitmapInfoHeader h;
    h.width = width;
    h.height = height;
    h.bitCount = uint16_t(bits);
    h.compression = compression;
    h.clrUsed = clrUsed;
    std::vector<uint8_t> block(40);
    WriteBitmapInfoHeader(h, block.data());
    for (uint32_t m : masks)
        for (int i = 0; i < 4; ++i) block.push_back(uint8_t(m >> (8 * i)));
    block.insert(block.end(), rows.begin(), rows.end());
    return block;
}

TEST(DibReaderTest, SixteenBitLayoutsComeFromTheMasks) {
    struct Case {
        uint32_t compression;
        std::vector<uint32_t> masks;
        uint16_t word;
        TBpp32 expect;
    };
    const Case cases[] = {
        {kBiBitfields, {0xF800, 0x07E0, 0x001F}, 0xFFFF, TBpp32{248, 252, 248, 255}},
        {kBiBitfields, {0xF800, 0x07E0, 0x001F}, 0x07E0, TBpp32{0, 252, 0, 255}},
        {kBiBitfields, {0x7C00, 0x03E0, 0x001F}, 0x7C00, TBpp32{0, 0, 248, 255}},
        // Plain 16-bit DIBs are 5-5-5 by definition.
        {kBiRgb, {}, 0x7FFF, TBpp32{248, 248, 248, 255}},
    };
    for (const Case& c : cases) {
        const auto block =
            Dib(1, 1, 16, c.compression, c.masks, {uint8_t(c.word), uint8_t(c.word >> 8), 0, 0});
        CDIB dib(block.data(), block.size());
        ASSERT_TRUE(dib.IsValid());
        CImage32 image(1, 1);
        dib.Blt(&image);
        EXPECT_EQ(image.PixelGet(0, 0), c.expect) << std::hex << c.word;
    }
}

TEST(DibReaderTest, OpaqueDepthsPalettesAndRowOrder) {
    // 24 bits, two rows stored bottom-up, and the same top-down.
    const std::vector<uint8_t> rows = {1, 2, 3, 0, 4, 5, 6, 0};
    for (int height : {2, -2}) {
        const auto block = Dib(1, height, 24, kBiRgb, {}, rows);
        CDIB dib(block.data(), block.size());
        CImage32 image(1, 2);
        dib.Blt(&image);
        const TBpp32 first{1, 2, 3, 255}, second{4, 5, 6, 255};
        EXPECT_EQ(image.PixelGet(0, 0), height > 0 ? second : first);
        EXPECT_EQ(image.PixelGet(0, 1), height > 0 ? first : second);
    }
    // 1 bit: index 1 (white) is no ink, index 0 is ink, whatever the palette says.
    auto block = Dib(8, 1, 1, kBiRgb, {0x00FF0000, 0x0000FF00}, {0x80, 0, 0, 0});
    CImage1 ink(8, 1);
    CDIB(block.data(), block.size()).Blt(&ink);
    EXPECT_EQ(ink.PixelGet(0, 0).v, 0);
    for (int x = 1; x < 8; ++x) EXPECT_EQ(ink.PixelGet(x, 0).v, 1);
    // 8 bits with a short palette: the ink density of each colour.
    block = Dib(2, 1, 8, kBiRgb, {0x00FFFFFF, 0x00000000}, {0, 1, 0, 0}, 2);
    CImage8 density(2, 1);
    CDIB(block.data(), block.size()).Blt(&density);
    EXPECT_EQ(density.PixelGet(0, 0).v, 0);
    EXPECT_EQ(density.PixelGet(1, 0).v, 255);

    TBitmapInfoHeader h;
    h.bitCount = 4;
    EXPECT_EQ(DibNumPals(h), 16);
    h.bitCount = 24;
    EXPECT_EQ(DibNumPals(h), 0);
    h.clrUsed = 300;
    EXPECT_EQ(DibNumPals(h), 256);
    EXPECT_EQ(DibStoredPals(h), 300);
    // A 24-bit DIB with a 300-entry colour table: its row comes after the whole table.
    block = Dib(1, 1, 24, kBiRgb, std::vector<uint32_t>(300, 0x00123456), {7, 8, 9, 0}, 300);
    CImage32 colour(1, 1);
    CDIB read(block.data(), block.size());
    ASSERT_TRUE(read.IsValid());
    read.Blt(&colour);
    EXPECT_EQ(colour.PixelGet(0, 0), (TBpp32{7, 8, 9, 255}));
}

TEST(DibReaderTest, BlocksThatDoNotHoldWhatTheyClaimAreRefused) {
    std::vector<uint8_t> good;
    ASSERT_TRUE(PackedDib(Image8(), &good));
    for (size_t n = 0; n < good.size(); ++n) {
        // A copy of exactly n bytes, so that any read beyond them is caught.
        const std::vector<uint8_t> cut(good.begin(), good.begin() + n);
        EXPECT_FALSE(CDIB(cut.data(), cut.size()).IsValid()) << n;
    }
    const auto bad = [](std::vector<uint8_t> block) { return !CDIB(block.data(), block.size()).IsValid(); };
    EXPECT_TRUE(bad(Dib(1, 1, 2, kBiRgb, {}, {0, 0, 0, 0})));                      // a depth not read
    EXPECT_TRUE(bad(Dib(1, 1, 4, kBiRgb, {}, {0, 0, 0, 0})));                      // a palette cut off
    EXPECT_TRUE(bad(Dib(1, 2, 8, kBiRle8, {}, std::vector<uint8_t>(1026))));       // coding ends a row early
    EXPECT_TRUE(bad(Dib(1, 1, 8, kBiRle4, {}, std::vector<uint8_t>(1028))));       // RLE4 is for 4 bits
    EXPECT_TRUE(bad(Dib(1, -1, 8, kBiRle8, {}, std::vector<uint8_t>(1028))));      // run-length is bottom-up
    EXPECT_TRUE(bad(Dib(5000, 5000, 8, kBiRle8, {}, std::vector<uint8_t>(1026)))); // too few bytes
    EXPECT_TRUE(bad(Dib(0x7FFFFFFF, 1, 32, kBiRgb, {}, {0, 0, 0, 0})));            // rows beyond the block
    EXPECT_TRUE(bad(Dib(1, INT32_MIN, 32, kBiRgb, {}, {0, 0, 0, 0})));             // no such height
    EXPECT_TRUE(bad(Dib(0, 1, 32, kBiRgb, {}, {0, 0, 0, 0})));                     // no width
    EXPECT_TRUE(bad(Dib(1, 1, 16, kBiBitfields, {0xF800}, {})));                   // masks cut off
    auto huge = Dib(1, 1, 32, kBiRgb, {}, {0, 0, 0, 0});
    huge[0] = 0xFF; // a header larger than the block
    EXPECT_TRUE(bad(huge));
    EXPECT_FALSE(CDIB(nullptr, 0).IsValid());

    // An image larger than the DIB only takes the area they share.
    CImage32 big(4, 4);
    big.Fill(Bpp32(0x11223344));
    const auto one = Dib(1, 1, 32, kBiRgb, {}, {9, 9, 9, 9});
    CDIB(one.data(), one.size()).Blt(&big);
    EXPECT_EQ(big.PixelGet(0, 0), Bpp32(0x09090909));
    EXPECT_EQ(big.PixelGet(1, 0), Bpp32(0x11223344));
    EXPECT_EQ(big.PixelGet(0, 1), Bpp32(0x11223344));
}

} // namespace
} // namespace kiln
