// The unsharp mask: its arithmetic on worked values, what it leaves alone (alpha, flat areas,
// 8-bit flat cells, what lies outside the selection), ImageMagick's -unsharp, the pool, and a
// blurred copy that cannot be had.
#include "core/filters/unsharp_mask.h"

#include "core/base/parallel.h"
#include "core/image/image_malloc.h"
#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

namespace kiln {
namespace {

CFilterInfo UnsharpRange(int w, int h) {
    CFilterInfo info;
    info.rect = NRECT(0, 0, w, h);
    return info;
}

// Flattens an image row by row, so that two images compare with one ==. It reads through PixelGet,
// which means a flat cell and a drawn tile holding the same pixels give the same words.
template <class Tile> std::vector<uint32_t> UnsharpWords(const Tile& image) {
    std::vector<uint32_t> words;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const auto v = image.PixelGet(x, y);
            // The const belongs in the comparison: v is declared const auto, so decltype(v) is
            // const TBpp32 and a test against plain TBpp32 would be false for both depths.
            if constexpr (std::is_same_v<decltype(v), const TBpp32>)
                words.push_back(v.Word());
            else
                words.push_back(v.v);
        }
    return words;
}

// Blocks and waves of colour with alpha from 60 to 255, on 3 x 2 cells.
void UnsharpChart(CImageTile32& image) {
    image.Resize(300, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const bool block = (x / 37 + y / 23) % 3 == 0;
            image.PixelSet(x, y,
                           TBpp32{uint8_t(block ? 220 : 100 + 90 * std::sin(x * 0.05)),
                                  uint8_t((x * 7 + y * 3) % 256), uint8_t(block ? 30 : 128),
                                  uint8_t(60 + (x + y) % 196)});
        }
}

TEST(UnsharpMask, PushesAChannelAwayFromItsBlurTruncatingTowardZero) {
    // The result is o + (o - b) * amount / 100, clamped to 0..255: 220 + 70 = 290 becomes 255, and
    // 40 - 50 = -10 becomes 0. At amount 1 a difference of 99 adds nothing and 100 adds 1; the
    // -150 case gives 49, where rounding down would give 48.
    const struct {
        int o, b, amount, result;
    } cases[] = {
        {200, 150, 100, 250}, {220, 150, 100, 255}, {40, 90, 100, 0}, // clamped both ways
        {150, 51, 1, 150},    {150, 50, 1, 151},    {50, 200, 1, 49}, // -150 / 100 is -1
        {100, 80, 300, 160},  {100, 100, 300, 100},
    };
    for (const auto& c : cases) EXPECT_EQ(UnsharpChannel(c.o, c.b, c.amount), c.result) << c.o << " " << c.b;
}

TEST(UnsharpMask, AlphaAndFlatAreasStayWhileEdgesSharpen) {
    CImageTile32 image;
    UnsharpChart(image);
    CImageTile32 before;
    ASSERT_TRUE(before.Copy(image));
    ASSERT_TRUE(FilterUnsharpMask(UnsharpRange(300, 200), image, 3.0, 150));
    int changed = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            // ASSERT ends the test at the first wrong alpha; EXPECT could print up to 60000
            // failures.
            ASSERT_EQ(image.PixelGet(x, y).a, before.PixelGet(x, y).a) << x << "," << y;
            changed += image.PixelGet(x, y) != before.PixelGet(x, y);
        }
    EXPECT_GT(changed, 300 * 200 / 2);

    // A flat opaque layer, allocated or not, has nothing to sharpen.
    for (bool allocated : {false, true}) {
        CImageTile32 flat;
        flat.Resize(200, 150);
        flat.Fill(TBpp32{30, 60, 90, 255});
        // Gives the cells tiles of their own with the same colour in them, so the second round
        // takes the path for drawn tiles instead of the one for flat cells.
        if (allocated) flat.TileAllocPosRect(0, 0, 200, 150);
        ASSERT_TRUE(FilterUnsharpMask(UnsharpRange(200, 150), flat, 5.0, 300));
        EXPECT_EQ(flat.PixelGet(10, 10), (TBpp32{30, 60, 90, 255}));
        // The far corner lies in a partial cell and on the layer's border. It keeps its colour
        // only if the blur takes nothing from beyond the edge; darker samples from there would
        // make the pixel brighter than its blur and push it up.
        EXPECT_EQ(flat.PixelGet(199, 149), (TBpp32{30, 60, 90, 255}));
    }
}

// The 32-bit form sharpens a flat cell where it meets drawn content; the 8-bit form leaves flat
// cells alone and sharpens only drawn tiles.
TEST(UnsharpMask, FlatCellsAtAnEdgeSharpenIn32BitOnly) {
    CImageTile32 colour;
    colour.Resize(256, 128);
    // Cell (0, 0) covers x 0..127 and the drawn pixels start at 128, so the edge falls exactly
    // between a flat cell and a tile.
    colour.SetFlat(0, 0, TBpp32{200, 200, 200, 255});
    for (int y = 0; y < 128; ++y)
        for (int x = 128; x < 256; ++x) colour.PixelSet(x, y, TBpp32{50, 50, 50, 255});
    ASSERT_TRUE(FilterUnsharpMask(UnsharpRange(256, 128), colour, 4.0, 100));
    EXPECT_GT(colour.PixelGet(127, 60).b, 200) << "the flat side of the edge brightens";
    EXPECT_LT(colour.PixelGet(128, 60).b, 50);
    // At x = 20 the edge is 108 pixels away, far beyond the reach of a radius of 4: the blur
    // equals the pixel and the difference is 0.
    EXPECT_EQ(colour.PixelGet(20, 60).b, 200);

    CImageTile8 density;
    density.Resize(256, 128);
    density.SetFlat(0, 0, TBpp8{255});
    for (int y = 0; y < 128; ++y)
        for (int x = 128; x < 256; ++x) density.PixelSet(x, y, TBpp8{100});
    ASSERT_TRUE(FilterUnsharpMask(UnsharpRange(256, 128), density, 4.0, 100));
    // The null tile is what shows that the cell was left alone. Its value would stay 255 even if
    // it were sharpened, because the push away from the darker side is clamped there.
    EXPECT_EQ(density.Tile(0, 0), nullptr);
    EXPECT_EQ(density.PixelGet(127, 60).v, 255) << "a flat cell is not sharpened";
    EXPECT_LT(density.PixelGet(128, 60).v, 100) << "the drawn tile is";
}

TEST(UnsharpMask, OutsideTheSelectionNothingChanges) {
    CImageTile32 image;
    UnsharpChart(image);
    CImageTile32 before;
    ASSERT_TRUE(before.Copy(image));
    CImageTile8 mask;
    mask.Resize(300, 200);
    // The selected corner ends at x = 150 and y = 100, both inside cells, so some tiles hold
    // selected and unselected pixels together and the mask has to be applied per pixel.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 150; ++x) mask.PixelSet(x, y, TBpp8{255});
    CFilterInfo info = UnsharpRange(300, 200);
    info.mask = &mask;
    ASSERT_TRUE(FilterUnsharpMask(info, image, 2.0, 200));
    int inside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const bool changed = image.PixelGet(x, y) != before.PixelGet(x, y);
            if (x < 150 && y < 100)
                inside += changed;
            else
                ASSERT_FALSE(changed) << x << "," << y;
        }
    EXPECT_GT(inside, 150 * 100 / 2);
}

// Against ImageMagick's -unsharp 0x{r}+1+0 (sigma r, gain 1, no threshold) on an opaque picture
// as paint is (soft gradients, hard edges a few dozen pixels apart), away from the borders, where
// the two Gaussians see the same pixels. The blur's error passes into the result one to one.
TEST(UnsharpMask, MatchesImageMagicksUnsharpOffTheBorders) {
    test::TempFolder dir;
    for (double radius : {2.0, 5.0}) {
        SCOPED_TRACE(radius);
        // Three sigmas rounded up, plus one: 7 for radius 2 and 16 for radius 5. The sides become
        // 142 and 160, and the square compared in the middle is 128 x 128 both times.
        const int margin = int(std::ceil(3 * radius)) + 1;
        const int side = 2 * margin + 128;
        std::vector<uint8_t> rgba;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const bool block = (x / 61 + y / 47) % 3 == 0;
                rgba.push_back(uint8_t(block ? 200 : 40 + 40 * std::sin(x * 0.02)));
                rgba.push_back(uint8_t(100 + 60 * std::cos(y * 0.015 + x * 0.01)));
                rgba.push_back(uint8_t(block ? 60 : 150 + 50 * std::sin(y * 0.03)));
                rgba.push_back(255);
            }
        test::WriteBytes(dir / "chart.rgba", rgba);
        char geometry[48];
        // %g drops the trailing zeros, so radius 2.0 gives 0x2+1+0.
        std::snprintf(geometry, sizeof geometry, "0x%g+1+0", radius);
        const std::string theirs = test::RunCommand(
            "convert -size " + std::to_string(side) + "x" + std::to_string(side) + " -depth 8 rgba:'" +
            (dir / "chart.rgba").string() + "' -unsharp " + geometry + " -depth 8 rgba:-");
        // A command that failed or wrote too little ends the test here, before the loops below
        // index into its output.
        ASSERT_EQ(theirs.size(), rgba.size());
        CImageTile32 image;
        image.Resize(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // The raw file holds red first and TBpp32 holds blue first, hence p[2], p[1],
                // p[0].
                const uint8_t* p = &rgba[(size_t(y) * side + x) * 4];
                image.PixelSet(x, y, TBpp32{p[2], p[1], p[0], p[3]});
            }
        ASSERT_TRUE(FilterUnsharpMask(UnsharpRange(side, side), image, radius, 100));
        int worst = 0;
        double sum = 0;
        int count = 0;
        for (int y = margin; y < side - margin; ++y)
            for (int x = margin; x < side - margin; ++x) {
                const TBpp32 ours = image.PixelGet(x, y);
                // The output arrives as chars, which may be signed; read as such, a channel of 200
                // would count as -56.
                const auto* t = reinterpret_cast<const uint8_t*>(&theirs[(size_t(y) * side + x) * 4]);
                for (int d : {std::abs(ours.r - t[0]), std::abs(ours.g - t[1]), std::abs(ours.b - t[2])}) {
                    worst = std::max(worst, d);
                    sum += d;
                    ++count;
                }
            }
        EXPECT_LE(worst, 4);
        EXPECT_LT(sum / count, 1.5);
    }
}

// One worker or the whole pool: the same bytes, tile for tile.
TEST(UnsharpMask, OneWorkerAndTwelveGiveTheSameBytes) {
    CImageTile32 one, pooled;
    UnsharpChart(one);
    UnsharpChart(pooled);
    // The radius of 12 makes the blur near a cell's sides draw on neighbouring cells, so a worker
    // that read pixels already sharpened by another would show up as a difference between the
    // runs.
    NSetMultiThread(false);
    ASSERT_TRUE(FilterUnsharpMask(UnsharpRange(300, 200), one, 12.0, 250));
    NSetMultiThread(true);
    ASSERT_TRUE(FilterUnsharpMask(UnsharpRange(300, 200), pooled, 12.0, 250));
    EXPECT_TRUE(UnsharpWords(one) == UnsharpWords(pooled));
}

// Each pixel allocation failing in turn: either false with every byte as it was, or the whole
// sharpening.
TEST(UnsharpMask, ACopyThatCannotBeHadLeavesTheImageAsItWas) {
    CImageTile32 reference;
    UnsharpChart(reference);
    // A flat cell among drawn ones makes the filter allocate a tile for it as well, which adds one
    // more allocation that can fail. The original is copied after this, so each round starts with
    // the same flat cell.
    reference.SetFlat(2, 1, TBpp32{9, 9, 9, 255});
    CImageTile32 original;
    ASSERT_TRUE(original.Copy(reference));
    ASSERT_TRUE(FilterUnsharpMask(UnsharpRange(300, 200), reference, 6.0, 100));
    int refused = 0;
    // Here after is the number of allocations let through before one fails. It grows by one each
    // round until the filter finishes without meeting the failure, so refused ends up as the
    // number of allocations a full run needs.
    for (int after = 0;; ++after) {
        CImageTile32 image;
        ASSERT_TRUE(image.Copy(original));
        // Armed after the copy, so that the allocations of Copy are not counted or refused.
        NImageMallocFailNext(1, after);
        const bool ok = FilterUnsharpMask(UnsharpRange(300, 200), image, 6.0, 100);
        // Disarmed before anything else runs: in the round that succeeds the failure is still
        // pending and would hit a later allocation.
        NImageMallocFailNext(0);
        if (ok) {
            EXPECT_TRUE(UnsharpWords(image) == UnsharpWords(reference)) << after;
            break;
        }
        ++refused;
        ASSERT_TRUE(UnsharpWords(image) == UnsharpWords(original)) << after;
    }
    EXPECT_GE(refused, 6) << "five copied tiles and the flat cell's own";

    CImageTile8 density;
    density.Resize(200, 100);
    // Two diagonals, x 0..99 and 100..199, put drawn pixels in both cells, so the 8-bit form has
    // tiles to sharpen and must ask for memory.
    for (int x = 0; x < 200; ++x) density.PixelSet(x, x % 100, TBpp8{200});
    const std::vector<uint32_t> before = UnsharpWords(density);
    NImageMallocFailNext(1);
    EXPECT_FALSE(FilterUnsharpMask(UnsharpRange(200, 100), density, 3.0, 100));
    NImageMallocFailNext(0);
    EXPECT_TRUE(UnsharpWords(density) == before);
}

} // namespace
} // namespace kiln
