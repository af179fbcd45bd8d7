// The checker behind a transparent page, merged under a composite: opaque runs are passed over
// without a change, and every other pixel is flattened onto the checker exactly as a merge of
// that one pixel alone, whatever the run lengths, their alignment, the shift and the clip.
#include "core/image/image32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace kiln {
namespace {

// Rows of opaque runs of 1 to 19 pixels at every alignment, between translucent and transparent
// pixels of several colours.
CImage32 MixedRuns(int w, int h) {
    CImage32 image(w, h);
    uint32_t seed = 17;
    for (int y = 0; y < h; ++y) {
        int run = 0;
        for (int x = 0; x < w; ++x) {
            seed = seed * 214013 + 2531011;
            if (run == 0) run = (x + y) % 2 ? 1 + int(seed >> 27) % 19 : -(1 + int(seed >> 29));
            const uint8_t alpha = run > 0 ? 255 : (seed >> 20) % 3 == 0 ? 0 : uint8_t(seed >> 24);
            image.PixelSet(x, y, TBpp32{uint8_t(seed >> 8), uint8_t(x * 7), uint8_t(y * 5), alpha});
            run += run > 0 ? -1 : 1;
        }
    }
    return image;
}

// The mixed runs with a wholly transparent band across them, as a blank page beside paint.
CImage32 MixedRunsWithClearBand(int w, int h) {
    CImage32 image = MixedRuns(w, h);
    image.Fill(5, 0, 37, h, TBpp32{});
    return image;
}

TEST(MergeChecker, RunsGiveTheBytesOfPixelByPixel) {
    const TBpp32 c1 = Bpp32(0xffffffff), c2 = Bpp32(0xffcccccc);
    const struct {
        int x, y, w, h, cell, ox, oy;
    } cases[] = {{0, 0, 61, 23, 16, 0, 0},  {3, 2, 50, 20, 8, -5, 7},   {-4, -3, 80, 40, 2, 3, -1},
                 {13, 0, 7, 23, 32, 11, 4}, {1, 0, 60, 23, 1, 0, 0},    {2, 1, 59, 22, 4, -9, 13},
                 {0, 0, 61, 23, 12, 5, 2},  {0, 0, 61, 23, 512, 300, 7}};
    for (const auto& c : cases)
        for (CImage32 (*made)(int, int) : {MixedRuns, MixedRunsWithClearBand}) {
            SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " cell " + std::to_string(c.cell));
            CImage32 merged = made(61, 23), alone = made(61, 23);
            ASSERT_TRUE(merged.MergeChecker(c.x, c.y, c.w, c.h, c1, c2, c.cell, c.ox, c.oy));
            for (int y = std::max(c.y, 0); y < std::min(c.y + c.h, 23); ++y)
                for (int x = std::max(c.x, 0); x < std::min(c.x + c.w, 61); ++x)
                    alone.MergeChecker(x, y, 1, 1, c1, c2, c.cell, c.ox, c.oy);
            int differing = 0;
            for (int y = 0; y < 23; ++y)
                for (int x = 0; x < 61; ++x) differing += merged.PixelGet(x, y) != alone.PixelGet(x, y);
            EXPECT_EQ(differing, 0);
        }
    // Opaque paint shows no checker; transparent shows it whole.
    CImage32 opaque(16, 1), clear(16, 1);
    opaque.Fill(Bpp32(0xff102030));
    clear.Fill(Bpp32(0));
    opaque.MergeChecker(c1, c2, 4);
    clear.MergeChecker(c1, c2, 4);
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(opaque.PixelGet(x, 0).Word(), 0xff102030u);
        EXPECT_EQ(clear.PixelGet(x, 0), x % 4 < 2 ? c1 : c2);
    }
}

} // namespace
} // namespace kiln
