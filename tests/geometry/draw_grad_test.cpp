// The serial two-colour gradient fill on plain images: colours along the ramp under each
// colour mode, the mask, refusal of sub-pixel gradients, shapes and modes that draw nothing,
// and cancellation through the progress callback.
#include "base/fake_tick.h"
#include "core/geometry/draw_grad.h"
#include "core/image/opaque_colours.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

const CImage8* const kNoMask = nullptr;

CGradParam Ramp(TGradationType type = GradLinear, TGradationWrap wrap = GradClamp) {
    CGradParam p;
    p.Set(0, 0, 256, 0, type, wrap);
    return p;
}

TEST(DrawGradTest, BlackToWhiteAlongTheRamp) {
    CImage32 img(300, 2);
    img.Fill(Bpp32(0));
    const CGradParam p = Ramp();
    const NRECT all(0, 0, 300, 2);
    ASSERT_TRUE(DrawGrad(img, kNoMask, &all, 0, 0, &p, kBlack, kWhite, GradForeToBack, nullptr));
    EXPECT_EQ(img.PixelGet(0, 0), kBlack);
    EXPECT_EQ(img.PixelGet(128, 1), Bpp32(0xff808080));
    EXPECT_EQ(img.PixelGet(255, 0), kWhite);
    EXPECT_EQ(img.PixelGet(299, 1), kWhite);
}

TEST(DrawGradTest, FadeModesAndMask) {
    CImage32 img(256, 1);
    img.Fill(Bpp32(0));
    CImage8 mask(256, 1);
    mask.Fill(TBpp8{255});
    mask.PixelSet(10, 0, TBpp8{0});
    const CGradParam p = Ramp();
    const NRECT all(0, 0, 256, 1);
    ASSERT_TRUE(
        DrawGrad(img, &mask, &all, 0, 0, &p, Bpp32(0xff204060), kWhite, GradForeToTransparent, nullptr));
    EXPECT_EQ(img.PixelGet(0, 0), Bpp32(0xff204060)); // opaque at the start
    EXPECT_EQ(img.PixelGet(10, 0), Bpp32(0));         // masked out
    EXPECT_EQ(img.PixelGet(128, 0).a, 127);
    EXPECT_EQ(img.PixelGet(255, 0), Bpp32(0)); // t = 0 at the end: untouched

    img.Fill(Bpp32(0));
    ASSERT_TRUE(
        DrawGrad(img, kNoMask, &all, 0, 0, &p, Bpp32(0xff204060), kWhite, GradTransparentToFore, nullptr));
    EXPECT_EQ(img.PixelGet(0, 0), Bpp32(0));
    EXPECT_EQ(img.PixelGet(255, 0), Bpp32(0xff204060));
}

TEST(DrawGradTest, MaskOffsetAndAreaLimitThePaint) {
    CImage32 img(8, 8);
    img.Fill(Bpp32(0));
    CImage8 mask(4, 4);
    mask.Fill(TBpp8{255});
    CGradParam p;
    p.Set(0, 0, 8, 0, GradLinear, GradClamp);
    const NRECT area(0, 0, 6, 8);
    // Mask pixel (x + 2, y + 2): only destination 0..1 x 0..1 lies under the mask.
    ASSERT_TRUE(DrawGrad(img, &mask, &area, 2, 2, &p, kBlack, kBlack, GradForeToBack, nullptr));
    int painted = 0;
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) painted += img.PixelGet(x, y).a != 0;
    EXPECT_EQ(painted, 4);
    EXPECT_NE(img.PixelGet(1, 1).a, 0);
    // A far-off offset reads as outside the mask.
    img.Fill(Bpp32(0));
    ASSERT_TRUE(DrawGrad(img, &mask, &area, 2147483647, 0, &p, kBlack, kBlack, GradForeToBack, nullptr));
    EXPECT_TRUE(img.IsNull());
}

TEST(DrawGradTest, NothingDrawnOrRefused) {
    CImage32 img(16, 16);
    img.Fill(Bpp32(0));
    const NRECT all(0, 0, 16, 16);
    CGradParam p;
    p.Set(3, 3, 3.9, 3, GradLinear, GradClamp);
    EXPECT_FALSE(DrawGrad(img, kNoMask, &all, 0, 0, &p, kBlack, kWhite, GradForeToBack, nullptr));
    p = Ramp(GradCircle2);
    EXPECT_TRUE(DrawGrad(img, kNoMask, &all, 0, 0, &p, kBlack, kWhite, GradForeToBack, nullptr));
    p = Ramp();
    EXPECT_TRUE(DrawGrad(img, kNoMask, &all, 0, 0, &p, kBlack, kWhite, GradCustom, nullptr));
    EXPECT_TRUE(img.IsNull());
}

TEST(DrawGradTest, CancelledFillKeepsTheRowsDrawn) {
    const CFakeTick clock(5000, 1000); // every report passes the throttle
    CImage32 img(4, 4);
    img.Fill(Bpp32(0));
    const NRECT all(0, 0, 4, 4);
    const CGradParam p = Ramp();
    auto stop = [](CProgressCallbackInfo) { return false; };
    EXPECT_FALSE(DrawGrad(img, kNoMask, &all, 0, 0, &p, kBlack, kWhite, GradForeToBack, stop));
    EXPECT_EQ(img.PixelGet(0, 0), kBlack); // the first row is drawn, then the report stops it
    EXPECT_EQ(img.PixelGet(0, 1).a, 0);
}

} // namespace
} // namespace kiln
