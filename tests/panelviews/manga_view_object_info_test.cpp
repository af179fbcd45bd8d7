// The object panel's face for raster layers: its labels, the red frame under the pointer, the
// screen-tone preview, and the thumbnail taken from the right mipmap level and scaled only where
// the surface shows it.
#include "core/engine/manga_layer.h"
#include "core/filters/dither.h"
#include "core/panelviews/manga_view_object.h"
#include "core/view/manga_view.h"
#include "engine/test_fonts.h"
#include "tests/layerpanels/plain_page.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

struct InfoFaceTest : ::testing::Test {
    void SetUp() override {
        test::UseTestFonts();
        canvas.Initialize(&doc.page);
        view.Initialize(&bar);
    }
    void Show(CMangaLayer* layer) {
        doc.page.SetActive(doc.page.layers.index_of(layer));
        view.OnResize(&window, &canvas, 204, 350);
    }
    bool Reddish(int x, int y) const {
        const TBpp32 p = view.Surface().PixelGet(x, y);
        return p.r > p.g + 40 && p.r > p.b + 40;
    }

    test::PlainPage doc;
    CMangaView canvas;
    test::FakeWindow window;
    test::FakeScrollBar bar;
    CMangaViewObject view;
};

TEST_F(InfoFaceTest, LabelsNameTheRuleAndTheTone) {
    CDither rule;
    rule.SetHalftoneInfo(60, 600);
    rule.SetType(DitherHalftone);
    EXPECT_EQ(CMangaViewObject::OutputRuleLabel(rule), L"Binarization Setting (60L)");
    rule.SetType(DitherThreshold);
    EXPECT_EQ(CMangaViewObject::OutputRuleLabel(rule), L"Binarization Setting");
    CMangaLayer* grey = doc.Add(Layer8bpp);
    EXPECT_EQ(CMangaViewObject::HalftoneLabel(*grey), L"Halftone / None");
    grey->SetHalftone(HalftoneCircle, 60, true);
    EXPECT_EQ(CMangaViewObject::HalftoneLabel(*grey), L"Halftone / Circle (60L)");
}

TEST_F(InfoFaceTest, PlainRampOrToneUnderAWhiteBand) {
    CMangaLayer* grey = doc.Add(Layer8bpp);
    Show(grey);
    EXPECT_EQ(view.ViewMode(), 0);
    // No tone: a ramp from white to black with no band behind the label.
    EXPECT_GT(view.Surface().PixelGet(20, 130).r, 200);
    EXPECT_LT(view.Surface().PixelGet(190, 130).r, 40);
    EXPECT_LT(view.Surface().PixelGet(190, 80).r, 40);
    grey->SetHalftone(HalftoneCircle, 60, true);
    view.UpdateView(&window, &canvas);
    // The band over the dots keeps the label readable: only light pixels at its right end,
    // while the dots below it reach full black.
    EXPECT_GT(view.Surface().PixelGet(190, 80).r, 150);
    EXPECT_GT(view.Surface().PixelGet(190, 84).r, 150);
    bool black = false;
    for (int x = 150; x < 200; ++x) black = black || view.Surface().PixelGet(x, 120).Word() == 0xFF000000u;
    EXPECT_TRUE(black);
}

TEST_F(InfoFaceTest, TheRedFrameFollowsThePointer) {
    CMangaLayer* grey = doc.Add(Layer8bpp);
    Show(grey);
    view.OnMouseMove(&window, &canvas, 50, 69);
    EXPECT_EQ(view.HoverSection8(), 0);
    EXPECT_TRUE(Reddish(1, 40));
    EXPECT_FALSE(Reddish(1, 110));
    view.OnMouseMove(&window, &canvas, 50, 70);
    EXPECT_EQ(view.HoverSection8(), 1);
    EXPECT_FALSE(Reddish(1, 40));
    EXPECT_TRUE(Reddish(1, 110));

    CMangaLayer* ink = doc.Add(Layer1bpp);
    Show(ink);
    view.OnMouseMove(&window, &canvas, 50, 70);
    EXPECT_EQ(view.HoverSection1(), -1);
    EXPECT_FALSE(Reddish(1, 40));
    EXPECT_FALSE(Reddish(1, 72));
    view.OnMouseMove(&window, &canvas, 50, 10);
    EXPECT_TRUE(Reddish(1, 40));
}

TEST_F(InfoFaceTest, ThumbnailLevels) {
    struct Case {
        int width, height, level;
    };
    for (const Case& c : {Case{4000, 3000, 4}, Case{300, 2000, 2}, Case{200, 300, 0}, Case{400, 300, 0},
                          Case{401, 300, 1}, Case{100000, 10, -1}})
        EXPECT_EQ(CMangaViewObject::ThumbLevel(200, c.width, c.height), c.level)
            << c.width << " x " << c.height;
}

TEST_F(InfoFaceTest, AThumbnailFarTallerThanTheSurfaceStillShowsItsTop) {
    doc.page.Initialize(128, 32760);
    CMangaLayer* grey = doc.Add(Layer8bpp);
    grey->img8.Fill(TBpp8{255});
    grey->OnUpdate();
    Show(grey);
    // Ink from row 145 to the surface's bottom, over the checker.
    EXPECT_EQ(view.Surface().PixelGet(100, 146).Word(), 0xFF000000u);
    EXPECT_EQ(view.Surface().PixelGet(100, 349).Word(), 0xFF000000u);
}

TEST_F(InfoFaceTest, HalftonePreviewRunsAlongItsBandOrAcrossFromTheCorner) {
    CMangaLayer grey;
    CImage32 image(200, 140);
    CMangaViewObject::DrawHalftonePreview(image, 0, 70, 200, 70, grey);
    EXPECT_EQ(image.PixelGet(10, 75).Word(), image.PixelGet(10, 135).Word());
    EXPECT_GT(image.PixelGet(10, 75).r, image.PixelGet(190, 75).r + 150);
    CMangaViewObject::DrawHalftonePreview(image, 0, 0, 200, 70, grey);
    EXPECT_GT(image.PixelGet(0, 0).r, 240);
    EXPECT_LT(image.PixelGet(199, 69).r, 60);
    EXPECT_GT(image.PixelGet(100, 0).r, image.PixelGet(100, 69).r + 5);
}

} // namespace
} // namespace kiln
