// The row road of the 32-bit area average against the pixel road it replaces (CoveredPixel32
// through PixelGet), on random sources, plain and tiled with flat and absent cells, random
// sizes and destination windows, with the pool and without.
#include "core/base/parallel.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"
#include "core/image/stretch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace kiln {
namespace {

TBpp32 RandomColour(std::mt19937& random) {
    const uint32_t v = random();
    // Many fully clear and fully opaque pixels, as paint has.
    const uint8_t a = (v >> 24) < 64 ? 0 : (v >> 24) > 160 ? 255 : uint8_t(v >> 24);
    return TBpp32{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), a};
}

template <class Image> void PaintRandom(Image& image, std::mt19937& random) {
    for (int y = 0; y < ImageHeight(&image); ++y)
        for (int x = 0; x < ImageWidth(&image); ++x) image.PixelSet(x, y, RandomColour(random));
}

void PaintRandomCells(CImageTile32& image, std::mt19937& random) {
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col) {
            const int kind = int(random() % 3);
            if (kind == 1) image.SetFlat(col, row, RandomColour(random));
            if (kind != 2) continue;
            for (int j = 0; j < 128; ++j)
                for (int i = 0; i < 128; ++i)
                    image.PixelSet(col * 128 + i, row * 128 + j, RandomColour(random));
        }
}

template <class Image> std::string Pixels(const Image& image) {
    std::string out;
    for (int y = 0; y < ImageHeight(&image); ++y)
        for (int x = 0; x < ImageWidth(&image); ++x) out += std::to_string(image.PixelGet(x, y).Word()) + ",";
    return out;
}

template <class Dst, class Src>
void ExpectSameAsPixelRoad(const Src& src, int w, int h, std::mt19937& random) {
    Dst rows, pixels;
    rows.Resize(w, h);
    pixels.Resize(w, h);
    // A window of the destination, sometimes past its edges.
    const int x = int(random() % (w + 4)) - 2, y = int(random() % (h + 4)) - 2;
    const int ww = int(random() % (w + 3)), hh = int(random() % (h + 3));
    for (auto [X, Y, W, H] : {std::tuple{0, 0, w, h}, std::tuple{x, y, ww, hh}}) {
        EXPECT_TRUE(Stretch32(&rows, &src, X, Y, W, H, StretchAverage, nullptr));
        EXPECT_TRUE(stretch_detail::Stretch(&pixels, &src, X, Y, W, H, StretchAverage, nullptr,
                                            [](const Src* s, int64_t sx, int64_t sy, int X, int Y) {
                                                return CoveredPixel32(s, sx, sy, X, Y);
                                            }));
        ASSERT_EQ(Pixels(rows), Pixels(pixels))
            << ImageWidth(&src) << "x" << ImageHeight(&src) << " to " << w << "x" << h;
    }
}

struct MultiThreadSwitch {
    explicit MultiThreadSwitch(bool on) : was(NMultiThread()) { NSetMultiThread(on); }
    ~MultiThreadSwitch() { NSetMultiThread(was); }
    bool was;
};

TEST(StretchRows, TheRowRoadGivesThePixelsOfThePixelRoad) {
    std::mt19937 random(7);
    for (bool pool : {true, false}) {
        MultiThreadSwitch multi(pool);
        for (int round = 0; round < 12; ++round) {
            const int sw = 1 + int(random() % 600), sh = 1 + int(random() % 500);
            // Shrinks by whole and broken ratios, slight shrinks and enlargements under 2x.
            const int w = std::max(1, int(sw / (0.6 + (random() % 100) / 8.0))),
                      h = std::max(1, int(sh / (0.6 + (random() % 100) / 8.0)));
            CImage32 plain(sw, sh);
            PaintRandom(plain, random);
            CImageTile32 tiled;
            tiled.Resize(sw, sh);
            PaintRandomCells(tiled, random);
            ExpectSameAsPixelRoad<CImage32>(plain, w, h, random);
            ExpectSameAsPixelRoad<CImageTile32>(tiled, w, h, random);
        }
    }
    // A thumbnail of a large page, with more destination rows than one band.
    CImageTile32 page;
    page.Resize(2000, 2900);
    PaintRandomCells(page, random);
    ExpectSameAsPixelRoad<CImage32>(page, 173, 256, random);
}

} // namespace
} // namespace kiln
