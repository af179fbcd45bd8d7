#include "core/image/png_save.h"

#include "core/base/random.h"
#include "core/image/image32.h"
#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::RunCommand;

// The inflated image data of a PNG, in hex, as Python's zlib gives it.
std::string InflatedPixels(const fs::path& p) {
    return RunCommand("python3 -c '\n"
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
    NSrand(7);
    std::string expected;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const TBpp32 c{.b = uint8_t(NRand()),
                           .g = uint8_t(NRand()),
                           .r = uint8_t(NRand()),
                           .a = uint8_t(1 + NRand() % 255)};
            img.PixelSet(x, y, c);
            expected += {char(c.r), char(c.g), char(c.b), char(c.a)};
        }
    ASSERT_TRUE(SavePng32(p, &img, nullptr, nullptr));
    EXPECT_EQ(RunCommand("identify -format '%w %h %[channels]' '" + p.string() + "'"), "7 5 srgba");
    EXPECT_EQ(RunCommand("convert '" + p.string() + "' -depth 8 rgba:-"), expected);
}

// A save that cannot finish answers false and leaves the file it would have replaced.
TEST(PngSaveTest, FailedSaveKeepsTheOldFile) {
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
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                img.PixelSet(x, y, TBpp32{uint8_t(NRand()), uint8_t(NRand()), uint8_t(NRand()), 255});
        bool saved;
        if (c.sizeLimit) {
            test::FileSizeLimit limit(c.sizeLimit);
            saved = SavePng32(p, &img, nullptr, nullptr);
        } else {
            saved = SavePng32(p, &img, nullptr, nullptr);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(test::ReadText(p), "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
            << "a temporary file was left behind";
    }
}

TEST(PngSaveTest, UnwritablePlacesAnswerFalse) {
    test::TempFolder dir;
    CImage32 img(64, 64);
    EXPECT_FALSE(SavePng32("/dev/full", &img, nullptr, nullptr));
    EXPECT_FALSE(SavePng32(dir / "no" / "folder.png", &img, nullptr, nullptr));
    EXPECT_FALSE(SavePng32(dir / "null.png", nullptr, nullptr, nullptr));
}

} // namespace
} // namespace kiln
