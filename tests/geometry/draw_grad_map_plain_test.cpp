/*
 * Checks the gradient fill that reads its colours from a table and paints a plain image, using the
 * tiled fill as the reference. Both get the same map, mask, offsets and parameters, and the
 * results are compared pixel by pixel inside the rectangle. A second test covers alpha protection
 * and the inputs that must be refused with the image left as it was.
 */
#include "core/geometry/draw_grad_map.h"

#include <gtest/gtest.h>

namespace kiln::draw_grad_map_plain_test {
namespace {

// A map whose entries all differ: the index is readable back from the colour.
CGradMap<TBpp32> IndexMap() {
    CGradMap<TBpp32> map;
    TBpp32* table = map.Allocate();
    // Entry 5 becomes 0xFF000050, for example. Picking even a neighbouring entry therefore shows
    // up as a different colour.
    for (int i = 0; i < kGradMapSize; ++i) table[i] = Bpp32(0xFF000000u | uint32_t(i) << 4);
    return map;
}

TEST(DrawGradMapPlain, PaintsTheSamePixelsAsTheTiledFill) {
    const CGradMap<TBpp32> map = IndexMap();
    CImageTile8 mask;
    ASSERT_TRUE(mask.Resize(300, 200));
    mask.Fill(TBpp8{255});
    for (int y = 30; y < 90; ++y)
        for (int x = 40; x < 90; ++x) mask.PixelSet(x, y, TBpp8{0});
    struct Case {
        TGradationType type;
        TGradationWrap wrap;
        bool antialias, masked;
    };
    // Each wrap mode runs with both shapes, and antialiasing and the mask are each on in some
    // cases and off in others.
    const Case cases[] = {{GradLinear, GradClamp, false, false},  {GradLinear, GradRepeat, false, true},
                          {GradLinear, GradMirror, true, false},  {GradCircle, GradClamp, false, true},
                          {GradCircle, GradMirror, false, false}, {GradCircle, GradRepeat, true, true}};
    const NRECT rect(10, 5, 230, 150);
    for (const Case& c : cases) {
        CGradParam p;
        // Fractional end points make both fills agree on sub-pixel positions too.
        p.Set(60.7, 40.2, 140.3, 90.9, c.type, c.wrap);
        p.antialias = c.antialias;
        CImage32 plain(256, 160);
        // Pixels under the hole in the mask stay unpainted, so they match only because the plain
        // image starts at 0 as the fresh tiled one reads.
        plain.Fill(Bpp32(0x00000000));
        CImageTile32 tiled;
        ASSERT_TRUE(tiled.Resize(256, 160));
        const CImageTile8* m = c.masked ? &mask : nullptr;
        ASSERT_TRUE(DrawGradMap(plain, m, &rect, 3, 2, &p, &map));
        ASSERT_TRUE(DrawGradMapTile(tiled, m, &rect, 3, 2, &p, &map, nullptr));
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 256; ++x) {
                // The tiled fill paints its tiles whole; the plain one keeps to the rectangle.
                const TBpp32 expected = rect.Inside(x, y) ? tiled.PixelGet(x, y) : Bpp32(0);
                ASSERT_EQ(plain.PixelGet(x, y), expected) << c.type << c.wrap << " at " << x << ", " << y;
            }
    }
}

TEST(DrawGradMapPlain, KeepsAlphaWhenAskedAndRefusesWhatItCannotDraw) {
    CGradMap<TBpp32> map;
    ASSERT_TRUE(map.MakeLinear({Bpp32(0xFF0000FF), Bpp32(0xFFFF0000)}));
    CImage32 img(100, 4);
    img.Fill(Bpp32(0x40808080));
    const NRECT all(0, 0, 100, 4);
    CGradParam p;
    p.Set(0, 0, 100, 0, GradLinear, GradClamp);
    p.protectAlpha = true;
    ASSERT_TRUE(DrawGradMap(img, nullptr, &all, 0, 0, &p, &map));
    // The start of the ramp supplies the colour 0000FF, while the alpha 0x40 of the old pixel
    // stays.
    EXPECT_EQ(img.PixelGet(0, 1), Bpp32(0x400000FF));
    p.protectAlpha = false;
    ASSERT_TRUE(DrawGradMap(img, nullptr, &all, 0, 0, &p, &map));
    EXPECT_EQ(img.PixelGet(99, 1).a, 255);

    // Taken after the successful fills, so the final comparison covers both refusals.
    const CImage32 before = img;
    p.Set(0.2, 0, 0.9, 0, GradLinear, GradClamp);
    EXPECT_FALSE(DrawGradMap(img, nullptr, &all, 0, 0, &p, &map)) << "points on one pixel";
    // A valid ramp again, so that the empty map is the only reason left to refuse.
    p.Set(0, 0, 100, 0, GradLinear, GradClamp);
    const CGradMap<TBpp32> noTable;
    EXPECT_FALSE(DrawGradMap(img, nullptr, &all, 0, 0, &p, &noTable)) << "nothing to read the colours from";
    EXPECT_TRUE(img.IsSame(before));
}

} // namespace
} // namespace kiln::draw_grad_map_plain_test
