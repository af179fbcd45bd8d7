// Effect lines as a person sees them: radial, parallel (also screened into 70-line dots for a 1-bit
// layer) and sea-urchin lines at the dialogs' defaults, seed 1, on a 1000 x 1000 page, kept in
// tests/data as PNG files and made again byte for byte; and the same outlines drawn by ImageMagick
// from an MVG file, holding the same ink.
#include "core/base/random.h"
#include "core/engine/manga_layer.h"
#include "core/filters/filter_line_mvg.h"
#include "core/filters/filter_line_parallel.h"
#include "core/filters/filter_line_radial.h"
#include "core/filters/filter_line_urchin.h"
#include "core/filters/halftone_data.h"
#include "core/image/png_save.h"

#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace kiln {
namespace {

constexpr int kPictureSide = 1000;

// The settings the dialogs open with, in their generator fields.
template <class Gen> Gen PictureDefaults(double len) {
    Gen g;
    g.len = len;
    g.width = 33 * 0.25;
    g.density = 0.25;
    g.lenRandom = 0.2;
    g.densityRandom = 0.2;
    g.widthRandom = 0;
    g.wavePower = 0.1;
    return g;
}

struct TLinePicture {
    const char* name;
    CImageTile8 coverage;
    std::vector<TEffectLine> lines;
};

// As OK renders: full scale, oversampled, value 255 into a page-sized coverage image.
template <class Gen, class Draw> void RenderPicture(TLinePicture& picture, Gen g, Draw render) {
    ASSERT_TRUE(picture.coverage.Resize(kPictureSide, kPictureSide));
    g.oversample = true;
    g.drawn = &picture.lines;
    g.dst8 = &picture.coverage;
    g.color8 = TBpp8{255};
    NRECT ref(0, 0, kPictureSide, kPictureSide);
    NSrand(1);
    render(g, &ref);
}

class FilterLinePicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RenderPicture(s_pictures[0], PictureDefaults<CFilterLineRadial>(0.5),
                      [](CFilterLineRadial& g, NRECT* ref) {
                          g.Rasterlize(ref, 1, kPictureSide / 2, kPictureSide / 2);
                      });
        CFilterLineParallel parallel = PictureDefaults<CFilterLineParallel>(0.75);
        parallel.rad = std::numbers::pi / 2;
        RenderPicture(s_pictures[1], parallel,
                      [](CFilterLineParallel& g, NRECT* ref) { g.Rasterlize(ref, 1); });
        RenderPicture(s_pictures[2], PictureDefaults<CFilterLineUrchin>(0.5),
                      [](CFilterLineUrchin& g, NRECT* ref) {
                          g.Rasterlize(ref, 1, kPictureSide / 2, kPictureSide / 2);
                      });
    }
    static TLinePicture s_pictures[3];
};

TLinePicture FilterLinePicture::s_pictures[3] = {
    {"radial_lines.png", {}, {}}, {"parallel_lines.png", {}, {}}, {"urchin_lines.png", {}, {}}};

const std::filesystem::path kKeptPictures = std::filesystem::path(TOLVEX_TEST_DATA) / "effect_lines";

void ExpectAsKept(const std::filesystem::path& made) {
    EXPECT_TRUE(test::ReadBytes(made) == test::ReadBytes(kKeptPictures / made.filename()))
        << "the lines changed; the new picture is " << made.string();
}

TEST_F(FilterLinePicture, PicturesComeOutAsKept) {
    const std::filesystem::path made = std::filesystem::path(::testing::TempDir()) / "effect_lines";
    std::filesystem::create_directories(made);
    for (TLinePicture& picture : s_pictures) {
        SCOPED_TRACE(picture.name);
        ASSERT_TRUE(SavePng8(made / picture.name, &picture.coverage, nullptr, 600));
        ExpectAsKept(made / picture.name);
    }
    // The 1-bit layer's halftone option: the coverage screened into round dots of 70 lines at 600
    // dpi, so the soft edges and tapering ends become dots.
    CHalftoneData tone;
    tone.Create(HalftoneCircle, 70, 600);
    CImageTile1 dots;
    ASSERT_TRUE(dots.Resize(kPictureSide, kPictureSide));
    CMangaLayer::UpdateHalftone(tone, dots, s_pictures[1].coverage, 0, 0, kPictureSide, kPictureSide);
    ASSERT_TRUE(SavePng1(made / "parallel_lines_halftone.png", &dots, nullptr, 600));
    ExpectAsKept(made / "parallel_lines_halftone.png");
}

// Total ink in pixels of full coverage.
double TotalInk(const std::vector<unsigned char>& grey) {
    uint64_t sum = 0;
    for (const unsigned char v : grey) sum += v;
    return sum / 255.0;
}

// ImageMagick's ink of the outlines drawn at factor times the page's resolution, in page pixels.
double MagickInk(const std::vector<TEffectLine>& lines, int factor, const std::filesystem::path& dir) {
    const std::filesystem::path mvg = dir / "lines.mvg", raw = dir / "lines.gray";
    test::WriteText(mvg, EffectLinesMvg(lines, kPictureSide, kPictureSide, factor));
    test::RunCommand("convert mvg:'" + mvg.string() + "' -depth 8 gray:'" + raw.string() + "'");
    const std::vector<unsigned char> grey = test::ReadBytes(raw);
    EXPECT_EQ(grey.size(), size_t(kPictureSide) * kPictureSide * factor * factor);
    return TotalInk(grey) / (factor * factor);
}

TEST_F(FilterLinePicture, ImageMagickDrawsTheSameInkFromTheOutlines) {
    // ImageMagick spreads a polygon's edges: a pixel whose centre lies d < 1 outside an edge takes
    // (1 - d)^2 of the colour, a third of a pixel more ink per pixel of edge, which on lines a few
    // pixels wide is a tenth of their ink. That spread halves as the resolution doubles, so two
    // drawings extrapolate ImageMagick's ink to the area its outlines enclose.
    test::TempFolder dir;
    for (TLinePicture& picture : s_pictures) {
        SCOPED_TRACE(picture.name);
        std::vector<unsigned char> grey(size_t(kPictureSide) * kPictureSide);
        for (int y = 0; y < kPictureSide; ++y)
            for (int x = 0; x < kPictureSide; ++x)
                grey[size_t(y) * kPictureSide + x] = picture.coverage.PixelGet(x, y).v;
        const double ours = TotalInk(grey);
        const double magick =
            2 * MagickInk(picture.lines, 2, dir.path()) - MagickInk(picture.lines, 1, dir.path());
        EXPECT_NEAR(ours, magick, 0.01 * magick);
    }
}

} // namespace
} // namespace kiln
