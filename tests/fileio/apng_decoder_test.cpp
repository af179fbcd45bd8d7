/*
 * Checks the PNG decoder's pixels against libpng, ImageMagick and hand-worked values. Each test
 * writes its files into a temporary folder with outside tools, decodes them and compares the RGBA
 * bytes. Files outside the supported forms, or damaged ones, must be refused without changing the
 * caller's image.
 */
#include "core/fileio/apng_decoder.h"

#include "core/image/image32.h"
#include "core/image/png_decode.h"
#include "tests/image/picture_test_util.h"

#include <gtest/gtest.h>

#include <string>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using test::PngDesc;
using test::Quoted;

// libpng's reading of the file's default image.
std::string LibpngRgba(const fs::path& p) {
    CPngDecoder decoder;
    CImage32 img;
    // The text returned on failure cannot match a decoded picture, so a failed reference read
    // shows as a mismatch.
    if (!decoder.OpenFile(p) || !DecodePng32(&decoder, &img, nullptr)) return "libpng failed";
    return test::Rgba(img);
}

TEST(ApngDecoderTest, AnimatedFileGivesItsFirstFrame) {
    test::TempFolder dir;
    const fs::path first = dir / "frame1.png", second = dir / "frame2.png", anim = dir / "anim.png";
    test::MakePngs({PngDesc(first, 6, 8, 20, 11)});
    test::RunCommand("convert " + Quoted(first) + " -negate " + Quoted(second));
    // -kc keeps RGBA; apngasm picks its own filters for the rows. It takes the frames by their
    // numbered names.
    test::RunCommand("apngasm " + Quoted(anim) + " " + Quoted(first) + " " + Quoted(second) +
                     " -kc > /dev/null");
    // Without an fdAT chunk the file would hold no second frame, and the test would show nothing
    // about animation.
    ASSERT_NE(test::RunCommand("pngcheck -v " + Quoted(anim)).find("chunk fdAT"), std::string::npos);
    CImage32 img;
    ASSERT_TRUE(CApngDecoder::Decode(anim, &img));
    EXPECT_EQ(test::Rgba(img), LibpngRgba(anim));
    // The frame as made, but apngasm drops the colour of fully transparent pixels.
    std::string frame = test::MagickRgba(first);
    for (size_t i = 0; i < frame.size(); i += 4)
        if (frame[i + 3] == 0) frame.replace(i, 3, 3, '\0');
    EXPECT_EQ(test::Rgba(img), frame);
}

TEST(ApngDecoderTest, EveryFilterTypeUndoesAsLibpngDoes) {
    test::TempFolder dir;
    std::vector<std::string> descs;
    std::vector<fs::path> files;
    // Colour types 2 and 6 are RGB and RGBA, so the filters look back 3 and 4 bytes for the pixel
    // on the left.
    for (int type : {2, 6})
        for (int filter = 0; filter <= 4; ++filter) {
            files.push_back(dir / ("t" + std::to_string(type) + "f" + std::to_string(filter) + ".png"));
            descs.push_back(PngDesc(files.back(), type, 8, 17, 6, "filter=" + std::to_string(filter)));
        }
    test::MakePngs(descs);
    for (const fs::path& p : files) {
        CImage32 img;
        ASSERT_TRUE(CApngDecoder::Decode(p, &img)) << p.filename();
        EXPECT_EQ(test::Rgba(img), LibpngRgba(p)) << p.filename();
    }
    // The predictor takes whichever input is nearest to left + above - upper left. Here 10 + 20 -
    // 15 = 15 equals the third; below, 25 is nearest to 20, and 5 is nearest to 10.
    EXPECT_EQ(CApngDecoder::PaethPredictor(10, 20, 15), 15);
    EXPECT_EQ(CApngDecoder::PaethPredictor(10, 20, 5), 20);
    EXPECT_EQ(CApngDecoder::PaethPredictor(10, 20, 25), 10);
}

TEST(ApngDecoderTest, UnknownFilterGivesBlackAndBadFilesGiveFalse) {
    test::TempFolder dir;
    const fs::path black = dir / "filter5.png";
    struct Case {
        const char* name;
        int type;
        std::string flags;
    } refused[] = {
        {"palette", 3, ""},
        {"grey", 0, ""},
        {"16-bit", 2, "depth16"},
        {"interlaced", 6, "interlace"},
        {"data cut short", 2, "cut=20"},
        {"a row too many", 2, "rows=7"},
        {"a row too few", 2, "rows=5"},
        {"a chunk of 2^31 bytes", 6, "huge"},
    };
    // PNG defines filters 0 to 4. With filter 5 the decode still succeeds, but the rows come out
    // opaque black.
    std::vector<std::string> descs = {PngDesc(black, 2, 8, 5, 3, "filter=5")};
    for (size_t i = 0; i < std::size(refused); ++i) {
        // The "depth16" flag is meant for this loop only: it becomes a bit depth of 16 and is not
        // passed on.
        const bool wide = refused[i].flags == "depth16";
        descs.push_back(PngDesc(dir / ("bad" + std::to_string(i) + ".png"), refused[i].type, wide ? 16 : 8, 9,
                                6, wide ? "" : refused[i].flags));
    }
    test::MakePngs(descs);
    CImage32 img;
    ASSERT_TRUE(CApngDecoder::Decode(black, &img));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(img.PixelGet(x, y), Bpp32(0xFF000000));
    for (size_t i = 0; i < std::size(refused); ++i) {
        // The files are 9 pixels wide, so a width still at 2 shows that a refused file did not
        // resize the image.
        CImage32 untouched(2, 2);
        EXPECT_FALSE(CApngDecoder::Decode(dir / ("bad" + std::to_string(i) + ".png"), &untouched))
            << refused[i].name;
        EXPECT_EQ(untouched.width, 2) << refused[i].name;
    }
    EXPECT_FALSE(CApngDecoder::Decode(dir / "missing.png", &img));
    test::WriteText(dir / "text.png", "not a PNG");
    EXPECT_FALSE(CApngDecoder::Decode(dir / "text.png", &img));
}

} // namespace
} // namespace kiln
