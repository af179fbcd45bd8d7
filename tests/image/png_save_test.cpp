/*
 * Saves images built in memory with the PNG writers and has outside tools judge the files, so no
 * decoder of the project takes part. pngcheck tells the layout and the chunks, ImageMagick reads
 * the pixels back, and a short Python script gives the raw inflated rows. Each expected string is
 * filled in the same loop that sets the pixels, in the byte order the tool prints. The last tests
 * turn to saves that must fail, and look at the answer and at what stays in the folder.
 */
#include "core/image/png_save.h"

#include "core/base/random.h"
#include "core/image/image32.h"
#include "tests/base/test_files.h"
#include "tests/image/picture_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::RunCommand;

// The inflated image data of a PNG, in hex, as Python's zlib gives it.
std::string InflatedPixels(const fs::path& p) {
    // The walk starts at byte 8, past the signature, and steps 12 + n bytes a chunk: 4 of length,
    // 4 of type, n of data and 4 of CRC. IDAT data is joined before inflating because all IDAT
    // chunks form one zlib stream. Filter bytes stay in the result, one before each row.
    return RunCommand(test::kPython +
                      " -c '\n"
                      "import sys, struct, zlib\n"
                      "d = open(sys.argv[1], \"rb\").read()\n"
                      "i, idat = 8, b\"\"\n"
                      "while i < len(d):\n"
                      "    n, kind = struct.unpack(\">I4s\", d[i:i + 8])\n"
                      "    if kind == b\"IDAT\": idat += d[i + 8:i + 8 + n]\n"
                      "    i += 12 + n\n"
                      "print(zlib.decompress(idat).hex(), end=\"\")\n"
                      "' '" +
                      p.string() + "'");
}

TEST(PngSaveTest, OnePixelIsEightBitRgbaWithItsBytes) {
    test::TempFolder dir;
    const fs::path p = dir / "one.png";
    CImage32 img(1, 1);
    // Red and blue differ, so a swapped channel order shows. At alpha 128 a premultiplied red
    // would come out near 128 instead of 255.
    img.PixelSet(0, 0, TBpp32{.b = 0, .g = 0, .r = 255, .a = 128});
    ASSERT_TRUE(SavePng32(p, &img, nullptr, nullptr));
    const std::string check = RunCommand("pngcheck -v '" + p.string() + "'");
    EXPECT_NE(check.find("1 x 1 image, 32-bit RGB+alpha, non-interlaced"), std::string::npos) << check;
    EXPECT_NE(check.find("chunk sBIT"), std::string::npos) << check;
    EXPECT_NE(check.find("No errors detected"), std::string::npos) << check;
    EXPECT_EQ(InflatedPixels(p), "00ff000080"); // filter byte 0, then R G B A
}

TEST(PngSaveTest, ImageMagickReadsTheSamePixels) {
    test::TempFolder dir;
    const fs::path p = dir / "pixels.png";
    CImage32 img(7, 5);
    // A fixed seed gives the same pixels on every run, so a failure can be repeated.
    NSrand(7);
    std::string expected;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Braced initialisers run left to right, so the four draws go to b, g, r and a in that
            // order. The 1 + keeps alpha off 0, and full transparency is left to the tiled test
            // below.
            const TBpp32 c{.b = uint8_t(NRand()),
                           .g = uint8_t(NRand()),
                           .r = uint8_t(NRand()),
                           .a = uint8_t(1 + NRand() % 255)};
            img.PixelSet(x, y, c);
            // ImageMagick's rgba: output is R, G, B, A, while the pixel struct starts with blue,
            // so the bytes are put in order by hand.
            expected += {char(c.r), char(c.g), char(c.b), char(c.a)};
        }
    ASSERT_TRUE(SavePng32(p, &img, nullptr, nullptr));
    EXPECT_EQ(RunCommand("identify -format '%w %h %[channels]' '" + p.string() + "'"), "7 5 srgba");
    EXPECT_EQ(RunCommand("convert '" + p.string() + "' -depth 8 rgba:-"), expected);
}

// The chunks of a file in order, as pngcheck lists them, and the line that describes its image.
std::string Chunks(const fs::path& p, std::string* image) {
    std::istringstream check(RunCommand("pngcheck -v '" + p.string() + "'"));
    std::string names;
    for (std::string line; std::getline(check, line);) {
        // The prefix "  chunk " is 8 characters long, so the four from position 8 are the chunk
        // type: "  chunk IHDR at" gives "IHDR".
        if (line.rfind("  chunk ", 0) == 0) names += (names.empty() ? "" : " ") + line.substr(8, 4);
        // " image, " is 8 characters too: "1 x 1 image, 32-bit RGB+alpha" leaves "32-bit
        // RGB+alpha". Without such a line *image keeps what the caller had in it.
        if (const size_t at = line.find(" image, "); at != std::string::npos) *image = line.substr(at + 8);
    }
    return names;
}

// Each writer from a tiled layer two tiles wide: pngcheck's view of the file, and the pixels as
// ImageMagick reads them (grey files as R = G = B).
TEST(PngSaveTest, TiledWritersAsPngcheckAndImageMagickSeeThem) {
    test::TempFolder dir;
    // Tiles are 128 pixels wide, so the second one holds just 2 columns of the picture and a
    // writer has to stop partway through its rows.
    constexpr int w = 130, h = 3;
    CImageTile32 colour;
    CImageTile8 density;
    CImageTile1 ink;
    ASSERT_TRUE(colour.Resize(w, h) && density.Resize(w, h) && ink.Resize(w, h));
    std::string rgba, rgb, grey8, grey1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Fully transparent red keeps its colour in both colour forms.
            const TBpp32 c = x == 0 && y == 0
                                 ? Bpp32(0x00FF0000)
                                 : TBpp32{uint8_t(x), uint8_t(3 * y), uint8_t(x ^ y), uint8_t(x + 9)};
            // Only pixel (1, 0) has density 255. The products pass 255 near the end of row 2,
            // where 2 * 129 = 258 wraps to 2.
            const uint8_t d = x == 1 && y == 0 ? 255 : uint8_t(x * y);
            const bool set = (x + y) % 3 == 0;
            colour.PixelSet(x, y, c);
            density.PixelSet(x, y, TBpp8{d});
            ink.PixelSet(x, y, TBpp1{uint8_t(set)});
            rgba += {char(c.r), char(c.g), char(c.b), char(c.a)};
            // The 24-bit form drops alpha without blending, so every pixel reads back opaque with
            // its colour unchanged.
            rgb += {char(c.r), char(c.g), char(c.b), char(255)};
            // Density counts ink and a grey sample counts light, hence 255 - d, three times for R
            // = G = B.
            grey8 += std::string(3, char(255 - d)) + char(255);
            grey1 += std::string(3, char(set ? 0 : 255)) + char(255);
        }
    // These three lines test the expected strings themselves before any file is compared with
    // them. Pixels take 4 bytes each, so offset 4 is the second pixel, (1, 0).
    ASSERT_EQ(rgb.substr(0, 3), std::string("\xFF\0\0", 3)); // SavePng24 of 0x00FF0000 writes FF 00 00
    ASSERT_EQ(grey8.substr(4, 1), std::string(1, '\0'));     // density 255 writes 0
    ASSERT_EQ(grey1.substr(0, 1), std::string(1, '\0'));     // a set bit writes black
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> save;
        const char* image;
        // A reference to one of the strings above, which must outlive the table and stay unchanged
        // while it is used.
        const std::string& pixels;
    } cases[] = {
        {"SavePng32", [&](const fs::path& p) { return SavePng32(p, &colour, nullptr, nullptr); },
         "32-bit RGB+alpha, non-interlaced", rgba},
        {"SavePng24", [&](const fs::path& p) { return SavePng24(p, &colour, nullptr, nullptr); },
         "24-bit RGB, non-interlaced", rgb},
        {"SavePng8", [&](const fs::path& p) { return SavePng8(p, &density, nullptr); },
         "8-bit grayscale, non-interlaced", grey8},
        {"SavePng1", [&](const fs::path& p) { return SavePng1(p, &ink, nullptr); },
         "8-bit grayscale, non-interlaced", grey1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one name, so each save after the first also has to replace an existing
        // file.
        const fs::path p = dir / "tiled.png";
        ASSERT_TRUE(c.save(p));
        std::string image;
        // The match is exact: a second IDAT or any extra chunk fails it.
        EXPECT_EQ(Chunks(p, &image), "IHDR sBIT IDAT IEND");
        EXPECT_EQ(image, c.image);
        EXPECT_EQ(test::MagickRgba(p), c.pixels);
    }
    // The plain form of the 24-bit writer goes the same way.
    CImage32 plain(1, 1);
    plain.PixelSet(0, 0, Bpp32(0x00FF0000));
    const fs::path p = dir / "plain24.png";
    ASSERT_TRUE(SavePng24(p, &plain, nullptr, nullptr));
    EXPECT_EQ(test::MagickRgba(p), std::string("\xFF\0\0\xFF", 4));
}

// A save that cannot finish answers false and leaves the file it would have replaced.
TEST(PngSaveTest, FailedSaveKeepsTheOldFile) {
    // A 1 x 1 file still passes 16 bytes, since the signature and the IHDR chunk alone take 8 + 25
    // = 33. The last width is one past libpng's default limit of 1,000,000.
    struct Case {
        const char* name;
        int width, height;
        rlim_t sizeLimit; // 0: none
    } cases[] = {
        {"disk full while libpng writes", 256, 256, 4096},
        {"disk full at the final flush", 1, 1, 16},
        {"a width libpng refuses", 1000001, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        const fs::path p = dir / "keep.png";
        test::WriteText(p, "old");
        CImage32 img(c.width, c.height);
        // Noise, so that the compressed image stays larger than the limit.
        NSrand(1);
        // At 256 x 256 the three random bytes a pixel come to 196,608 bytes that hardly compress,
        // far above the limit of 4096.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                img.PixelSet(x, y, TBpp32{uint8_t(NRand()), uint8_t(NRand()), uint8_t(NRand()), 255});
        bool saved;
        if (c.sizeLimit) {
            // The limit object lives only around the save, after the old file was written and
            // before the checks read it.
            test::FileSizeLimit limit(c.sizeLimit);
            saved = SavePng32(p, &img, nullptr, nullptr);
        } else {
            saved = SavePng32(p, &img, nullptr, nullptr);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(test::ReadText(p), "old");
        // keep.png is the one entry allowed; a leftover temporary file would make it two.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
            << "a temporary file was left behind";
    }
}

TEST(PngSaveTest, UnwritablePlacesAnswerFalse) {
    test::TempFolder dir;
    CImage32 img(64, 64);
    // On Linux every write to /dev/full fails for lack of space. The next line fails for another
    // reason: the folder "no" was never made.
    EXPECT_FALSE(SavePng32("/dev/full", &img, nullptr, nullptr));
    EXPECT_FALSE(SavePng32(dir / "no" / "folder.png", &img, nullptr, nullptr));
    // The cast picks the plain image form; a bare nullptr would not say whether a plain or a tiled
    // image is meant.
    EXPECT_FALSE(SavePng32(dir / "null.png", static_cast<const CImage32*>(nullptr), nullptr, nullptr));
}

} // namespace
} // namespace kiln
