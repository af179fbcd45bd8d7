/*
 * Checks the card that DisplayLayerPreview lays over a view to show a single layer. The fixture's
 * grey back buffer and blue layers make surroundings and card easy to tell apart, pixels are read
 * from the view's display image, and the fake window records the areas reported to it. A card
 * stays up until the window is repainted or a preview is asked for without a valid layer.
 */
#include "core/view/layer_preview.h"

#include "core/view/manga_view.h"
#include "view/page_paint.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

constexpr uint32_t kCardBlue = 0xFF2040C0;

// A 1000 x 800 page with two blue 32-bit layers in a 600 x 500 window whose back buffer is grey.
struct PreviewFixture : test::ViewFixture {
    PreviewFixture() : ViewFixture(1000, 800, 600, 500) {
        int index = 0;
        for (int i = 0; i < 2; ++i) {
            CMangaLayer* layer = page.AddLayer32(&index, false, false);
            test::Paint32(layer, NRECT(0, 0, 1000, 800), Bpp32(kCardBlue));
        }
        view.BackBuffer().Fill(Bpp32(0xFF808080));
    }
    uint32_t At(int x, int y) { return view.DisplayImage()->PixelGet(x, y).Word(); }
    test::FakeWindow window;
};

TEST(LayerPreviewTest, ALayerShowsAtTheLargestFittingLevelFramedInTheMiddle) {
    PreviewFixture f;
    const int active = f.page.ActiveIndex();
    ASSERT_GE(active, 0);
    const int other = active == 0 ? 1 : 0;
    // Both cases run on one view, so the second card has to replace the first, red frames
    // included.
    for (const int index : {other, active}) {
        ASSERT_TRUE(DisplayLayerPreview(&f.window, &f.view, index));
        ASSERT_EQ(f.window.areas.size(), 1u);
        // Emptied so that the next round again counts only its own area.
        f.window.areas.clear();
        // Level 1 (500 x 400) at (50, 50): grey around it, blue inside the frames.
        EXPECT_EQ(f.At(49, 200), 0xFF808080u);
        EXPECT_EQ(f.At(550, 200), 0xFF808080u);
        EXPECT_EQ(f.At(300, 250), kCardBlue);
        EXPECT_NE(f.At(50, 200), kCardBlue) << "the black frame";
        EXPECT_NE(f.At(549, 449), kCardBlue) << "the black frame's far corner";
        const TBpp32 inner = f.view.DisplayImage()->PixelGet(51, 200);
        // The layer's own red is 0x20, so a value above 92 can come only from the frame drawn over
        // it.
        if (index == active)
            EXPECT_GT(inner.r, 0x20 + 60) << "the red frames of the active layer";
        else
            EXPECT_EQ(inner.Word(), kCardBlue);
        EXPECT_TRUE(f.view.OverlayAt(300, 250));
    }
    // A repaint of the window takes the card away.
    f.view.UpdateView(&f.window);
    EXPECT_FALSE(f.view.OverlayAt(300, 250));
}

TEST(LayerPreviewTest, NoLayerOnlyResetsTheDisplayBitmap) {
    PreviewFixture f;
    // Puts a card up first, so that the grey expected below proves that a failed call removes it.
    DisplayLayerPreview(&f.window, &f.view, 0);
    f.window.areas.clear();
    // One index below the valid range and one just past the two layers. Both report failure and no
    // area, yet still clear the old card from the display image.
    for (const int index : {-1, 2}) {
        EXPECT_FALSE(DisplayLayerPreview(&f.window, &f.view, index));
        EXPECT_TRUE(f.window.areas.empty());
        EXPECT_EQ(f.At(300, 250), 0xFF808080u);
        EXPECT_FALSE(f.view.OverlayAt(300, 250));
    }
}

} // namespace
} // namespace kiln
