/*
 * Draws comic page guides and page pictograms into images and compares the inked pixels with
 * positions worked out by hand. The first test saves its picture as PNG and has ImageMagick read
 * it back, so the saving is checked along with the drawing; the others read the image directly.
 * Pixels are gathered into sets of x, y pairs, so that whole shapes compare in one step.
 */
#include "base/test_files.h"
#include "core/engine/comic_guide_draw.h"
#include "core/image/png_save.h"
#include "engine/unscaled_render.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using Cells = std::set<std::pair<int, int>>;
using test::Unscaled;

// The grey levels of a picture as ImageMagick reads it, through a binary PGM it writes.
std::vector<uint8_t> ImageMagickGrey(const fs::path& png, int w, int h) {
    const fs::path pgm = fs::path(png).replace_extension(".pgm");
    // An old result must not be taken for a new one if the conversion fails.
    fs::remove(pgm);
    const std::string command =
        "convert '" + png.string() + "' -colorspace Gray -depth 8 '" + pgm.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command << " (ImageMagick is required)";
    std::ifstream in(pgm, std::ios::binary);
    std::string magic;
    int pw = 0, ph = 0, maxValue = 0;
    in >> magic >> pw >> ph >> maxValue;
    // Drops the single white space after the header. Left in, it would count as the first pixel
    // and make the size check below fail.
    in.get();
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // An empty result stands for any mismatch in format, size or depth, and the caller asserts
    // against it.
    if (magic != "P5" || pw != w || ph != h || maxValue != 255 || bytes.size() != size_t(w) * h) return {};
    return {bytes.begin(), bytes.end()};
}

// Turns a row-by-row index into a position: with w = 700, index 1401 is x 1, y 2.
Cells Where(const std::vector<uint8_t>& grey, int w, bool (*pick)(uint8_t)) {
    Cells out;
    for (size_t i = 0; i < grey.size(); ++i)
        if (pick(grey[i])) out.insert({int(i % w), int(i / w)});
    return out;
}

// Both corners are included, so 529 to 531 is three pixels wide.
Cells BlockBetween(int x0, int y0, int x1, int y1) {
    Cells out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.insert({x, y});
    return out;
}

TEST(ComicGuide, ProfessionalPageCropMarksAsImageMagickSeesThem) {
    // A professional page at 600 dpi on 6400 x 8600: finished 5196.85 x 7322.83, bleed 70.87,
    // marks 472.44, so the bleed box's top-left corner is at (530.70, 567.71).
    TComicTemplate pro;
    InitComicTemplatePro(&pro);
    const test::TempFolder folder; // private: suites of several checkouts may run at once
    const fs::path& dir = folder.path();
    const int side = 700; // the top-left corner of the page is enough
    // Each mark is three pixels wide about its line. The one at x 530.70 covers 529 to 531 and
    // starts at 567.71 - 472.44 = 95.27, so it fills rows 95 to 567. The next stands on the
    // finished edge, (6400 - 5196.85) / 2 = 601.58. The two lying marks follow in the same way
    // from y 567.71 and 638.58.
    Cells marks = BlockBetween(529, 95, 531, 567);
    for (const Cells& c :
         {BlockBetween(600, 95, 602, 567), BlockBetween(58, 566, 530, 568), BlockBetween(58, 637, 530, 639)})
        marks.insert(c.begin(), c.end());
    for (bool simple : {false, true}) {
        CImage32 img(side, side);
        img.Fill(Bpp32(0xFFFFFFFF));
        CRenderVectorInfo info = Unscaled();
        info.m_simple = simple;
        // The full page size is passed although the image holds only its corner; the layout comes
        // from the page, and the rest falls outside the image.
        DrawComicGuide(&img, &info, pro, 6400, 8600, 600);
        const fs::path png = dir / (simple ? "simple.png" : "full.png");
        ASSERT_TRUE(SavePng24(png, &img, nullptr, nullptr));
        const std::vector<uint8_t> grey = ImageMagickGrey(png, side, side);
        ASSERT_FALSE(grey.empty());
        // The black marks must be the same in both renders; the simplified one leaves out only the
        // tinted frames, counted next as the greys between black and paper.
        EXPECT_EQ(Where(grey, side, [](uint8_t v) { return v < 16; }), marks) << simple;
        const size_t tinted = Where(grey, side, [](uint8_t v) { return v >= 16 && v < 250; }).size();
        if (simple)
            EXPECT_EQ(tinted, 0u) << "a simplified render has no screen frames";
        else
            EXPECT_GT(tinted, 500u) << "the blue frames of the bleed and the finished size";
    }
}

TEST(ComicGuide, SpreadIsCutAtItsOuterEdgesOnly) {
    TComicTemplate spread;
    InitComicTemplatePro(&spread);
    spread.m_open = true;
    // With no offset the two pages meet at the centre line, which the positions below rely on.
    spread.m_openOffset = 0;
    // At a tenth of 600 dpi the pair of finished pages is 2 x 519.7 wide about the centre 640.
    CRenderVectorInfo info;
    info.m_scaleX = info.m_scaleY = 0.1;
    info.m_simple = true;
    CImage32 img(1280, 860);
    img.Fill(Bpp32(0xFFFFFFFF));
    DrawComicGuide(&img, &info, spread, 12800, 8600, 600);
    // Row 30 suits every mark along the top: at this scale they are 47.2 long and reach from 56.8
    // up to 9.6.
    auto black = [&](int x, int y) { return img.PixelGet(x, y).Word() == 0xFF000000u; };
    // Top edge: T = 430 - 366.1 - 7.1 = 56.8; the centre marks of each page reach up from it.
    EXPECT_FALSE(black(640, 30)) << "no mark at the gutter";
    // Each page's centre is half a page from the gutter: 640 - 259.8 = 380.2 on the left and 899.8
    // on the right.
    EXPECT_TRUE(black(380, 30)) << "centre mark of the left page";
    EXPECT_TRUE(black(900, 30)) << "centre mark of the right page";
    // Outer corners: the bleed box runs from 640 - 519.7 - 7.1 = 113.2 to 1166.8.
    EXPECT_TRUE(black(113, 30));
    EXPECT_TRUE(black(1166, 30));
}

TEST(ComicGuide, Pictograms) {
    CImage32 page(28, 40);
    DrawComicPictogram(&page, false);
    // Anything but opaque white counts as ink, so the rest of the pictogram must come out exactly
    // white.
    auto inked = [](const CImage32& img) {
        Cells out;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.PixelGet(x, y).Word() != 0xFFFFFFFFu) out.insert({x, y});
        return out;
    };
    auto frame = [](int x0, int y0, int x1, int y1) {
        Cells out = BlockBetween(x0, y0, x1, y0);
        for (const Cells& c :
             {BlockBetween(x0, y1, x1, y1), BlockBetween(x0, y0, x0, y1), BlockBetween(x1, y0, x1, y1)})
            out.insert(c.begin(), c.end());
        return out;
    };
    // The outer frame lies 4 pixels inside the 28 x 40 image, so its far corner is 27 - 4 = 23, 39
    // - 4 = 35. The inner one lies 8 inside.
    Cells want = frame(4, 4, 23, 35);
    const Cells inner = frame(8, 8, 19, 31);
    want.insert(inner.begin(), inner.end());
    EXPECT_EQ(inked(page), want);
    // Black at 64 of 255 over white gives about 255 - 64 = 191.
    EXPECT_GT(page.PixelGet(4, 4).r, 180) << "black at opacity 64 on white: a light grey";

    CImage32 pair(40, 28);
    DrawComicPictogram(&pair, true);
    // The gutter is at half the width, 20, and runs from the first row to the last. The right page
    // repeats the left one 20 pixels on, so its corner is at 23.
    const Cells spreadInk = inked(pair);
    EXPECT_TRUE(spreadInk.count({20, 0}) && spreadInk.count({20, 27})) << "the gutter line";
    EXPECT_TRUE(spreadInk.count({3, 3}) && spreadInk.count({23, 3})) << "an outer page outline each";
}

} // namespace
} // namespace kiln
