#include "core/fileio/image_auto.h"

#include "core/image/image32.h"
#include "tests/image/picture_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::Quoted;
using test::RunCommand;

// One picture in every format the loader reads, each read as ImageMagick reads it, with the
// resolution only a TIFF gives.
TEST(ImageAutoTest, EveryExtensionReadsItsPicture) {
    test::TempFolder dir;
    const std::string picture = "-size 30x7 -define gradient:direction=east gradient:'#1E3C5A'-'#F0A050' "
                                "-fill black -draw 'point 2,1' -density 300 -units PixelsPerInch ";
    struct Case {
        const char* file;
        std::wstring extension;
        std::string args;
        int dpi;
    } cases[] = {
        {"bmp.bmp", L".bmp", "+dither -colors 9 -type Palette BMP3:", 600},
        {"jpg.jpg", L".jpg", "-quality 95 ", 600},
        {"jpeg.jpeg", L".jpeg", "-colorspace Gray ", 600},
        {"png.png", L".png", "-alpha set -channel A -fx 'i/w' +channel PNG32:", 600},
        {"psd.psd", L".psd", "-alpha off -depth 8 PSD:", 600},
        {"tif.tif", L".tif", "-alpha off -depth 8 -compress None ", 300},
        {"tiff.tiff", L".tiff", "-colorspace Gray -alpha off -depth 8 -compress None ", 300},
        {"bilevel.tiff", L".tiff", "-threshold 50% -type Bilevel -depth 1 -compress None ", 300},
    };
    std::string make;
    std::vector<fs::path> files;
    for (const Case& c : cases) {
        files.push_back(dir / c.file);
        make += "convert " + picture + c.args + Quoted(files.back()) + " && ";
    }
    RunCommand(make + "true");
    test::MagickRgbaFiles(files);
    for (size_t i = 0; i < files.size(); ++i) {
        const Case& c = cases[i];
        const fs::path& p = files[i];
        SCOPED_TRACE(c.file);
        CImage32 img;
        int dpi = 0;
        ASSERT_TRUE(LoadImageAuto(&img, p, c.extension, &dpi));
        EXPECT_EQ(dpi, c.dpi);
        // A PSD's layers follow its merged image.
        const std::string seen = test::MagickRgbaOf(p).substr(0, 4 * 30 * 7);
        const std::string ours = test::Rgba(img);
        ASSERT_EQ(ours.size(), seen.size());
        // ImageMagick's JPEG decoding differs from libjpeg's defaults by a step here and there.
        const int tolerance = c.extension == L".jpg" || c.extension == L".jpeg" ? 3 : 0;
        for (size_t i = 0; i < seen.size(); ++i)
            ASSERT_LE(std::abs(int(uint8_t(ours[i])) - int(uint8_t(seen[i]))), tolerance) << i;
    }
}

TEST(ImageAutoTest, WhatIsNotReadAnswersFalse) {
    test::TempFolder dir;
    const fs::path png = dir / "a.png";
    RunCommand("convert -size 40x40 gradient:red-blue -depth 8 " + Quoted(png));
    CImage32 img;
    int dpi = 0;
    EXPECT_FALSE(LoadImageAuto(&img, png, L".PNG", &dpi)) << "capitals match nothing";
    EXPECT_EQ(dpi, 600);
    EXPECT_FALSE(LoadImageAuto(&img, dir / "missing.gif", L".gif", &dpi));
    EXPECT_FALSE(LoadImageAuto(&img, dir / "missing.png", L".png", &dpi));

    // A PNG whose header opens but whose pixels are cut short.
    std::vector<unsigned char> bytes = test::ReadBytes(png);
    bytes.resize(bytes.size() / 2);
    test::WriteBytes(png, bytes);
    EXPECT_FALSE(LoadImageAuto(&img, png, L".png", &dpi));

    // A TIFF of a kind the reader passes over (16-bit colour) gives no picture.
    const fs::path tiff = dir / "wide.tif";
    RunCommand("convert -size 4x4 gradient:red-blue -type TrueColor -depth 16 -compress None " +
               Quoted(tiff));
    EXPECT_FALSE(LoadImageAuto(&img, tiff, L".tif", &dpi));
}

} // namespace
} // namespace kiln
