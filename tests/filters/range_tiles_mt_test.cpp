// The colour filters that split their work into tiles on the worker pool: the same bytes on one
// worker as on the pool, and no pixel changed when a tile cannot be had.
#include "core/base/parallel.h"
#include "core/filters/channel_op.h"
#include "core/filters/chromatic_aberration.h"
#include "core/filters/color_balance.h"
#include "core/filters/filter_hsv.h"
#include "core/image/image_malloc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace kiln {
namespace {

// Noisy colour over 5 x 4 cells with a partial last column and row, a flat coloured cell and a
// transparent hole; a selection of mixed values offset from the image.
struct TTiledColourFixture {
    CImageTile32 image;
    CImageTile8 mask;

    TTiledColourFixture() {
        image.Resize(600, 450);
        uint32_t x = 12345;
        for (int py = 0; py < 450; ++py)
            for (int px = 0; px < 600; ++px) {
                x = x * 214013 + 2531011;
                if (px > 300 && px < 340 && py > 100 && py < 140) continue;
                image.PixelSet(px, py, Bpp32(x | (px % 3 == 0 ? 0xff000000u : 0u)));
            }
        image.SetFlat(2, 3, TBpp32{10, 200, 90, 255});
        mask.Resize(640, 500);
        for (int py = 0; py < 500; ++py)
            for (int px = 0; px < 640; ++px)
                mask.PixelSet(px, py, TBpp8{uint8_t((px * 7 + py) % 300 < 255 ? px : 0)});
    }
};

using TColourRun = std::function<bool(const CFilterInfo&, CImageTile32&, const CImageTile32& source)>;

std::vector<uint32_t> WordsOf(const CImageTile32& image) {
    std::vector<uint32_t> words;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) words.push_back(image.PixelGet(x, y).Word());
    return words;
}

const struct {
    const char* name;
    TColourRun run;
} kColourRuns[] = {
    {"ARGB",
     [](const CFilterInfo& i, CImageTile32& d, const CImageTile32&) {
         return FilterChannelOp(i, d, ChannelInvA, ChannelB, ChannelMean, ChannelR);
     }},
    {"HSV", [](const CFilterInfo& i, CImageTile32& d,
               const CImageTile32&) { return FilterHSV(i, d, 97, 1.4, 0.8); }},
    {"Balance",
     [](const CFilterInfo& i, CImageTile32& d, const CImageTile32&) {
         TColorBalance b;
         b.red = 120, b.green = 40, b.blue = 255;
         return FilterBalance(i, d, b);
     }},
    {"Chromatic", [](const CFilterInfo& i, CImageTile32& d,
                     const CImageTile32& s) { return FilterChromaticAberration(i, d, s, 37, -21); }},
};

TEST(RangeTilesMT, OneWorkerAndThePoolGiveTheSameBytes) {
    const TTiledColourFixture fixture;
    for (const auto& r : kColourRuns)
        for (bool masked : {false, true}) {
            SCOPED_TRACE(testing::Message() << r.name << (masked ? " masked" : ""));
            CFilterInfo info;
            info.rect = NRECT(0, 0, 600, 450);
            if (masked) {
                info.mask = const_cast<CImageTile8*>(&fixture.mask);
                info.ofsX = 20, info.ofsY = 30;
            }
            std::vector<uint32_t> words[2];
            for (bool pool : {false, true}) {
                CImageTile32 image;
                ASSERT_TRUE(image.Copy(fixture.image));
                NSetMultiThread(pool);
                const bool ran = r.run(info, image, fixture.image);
                NSetMultiThread(true);
                ASSERT_TRUE(ran);
                words[pool] = WordsOf(image);
            }
            EXPECT_TRUE(words[0] == words[1]);
            EXPECT_FALSE(words[0] == WordsOf(fixture.image)) << "the filter changed something";
        }
}

// The flat cells of the range need tiles of their own; when one cannot be had, every pixel
// stays as it was and the filter says so.
TEST(RangeTilesMT, ATileThatCannotBeHadChangesNothing) {
    const TTiledColourFixture fixture;
    for (const auto& r : kColourRuns) {
        SCOPED_TRACE(r.name);
        CImageTile32 image;
        ASSERT_TRUE(image.Copy(fixture.image));
        CFilterInfo info;
        info.rect = NRECT(0, 0, 600, 450);
        NImageMallocFailNext(1);
        const bool ran = r.run(info, image, fixture.image);
        NImageMallocFailNext(0);
        EXPECT_FALSE(ran);
        EXPECT_TRUE(WordsOf(image) == WordsOf(fixture.image));
    }
}

} // namespace
} // namespace kiln
