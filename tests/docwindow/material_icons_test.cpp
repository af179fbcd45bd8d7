// The program's own icons that the view draws over the canvas, rendered from its resources.
#include "app/docwindow/material_icons.h"
#include "core/control/manga_align.h"
#include "core/image/image32.h"
#include "platform/qt_test_app.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(MaterialIconsTest, TheFiveIconsAreOpaqueThirtyPixelSquares) {
    TestApp();
    for (int i = 0; i < kMaterialOpIconCount; ++i) {
        CImage32 icon;
        ASSERT_TRUE(LoadMaterialOpIcon(i, &icon)) << i;
        ASSERT_EQ(icon.width, 30);
        ASSERT_EQ(icon.height, 30);
        // Counts pixels with all three colour channels below 100. A blank square would pass the
        // size and opacity checks, so more than 20 dark pixels of the 900 are asked for as proof
        // of a drawing.
        int dark = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const TBpp32 p = *icon.PixelAddress(x, y);
                EXPECT_EQ(p.a, 255);
                if (p.r < 100 && p.g < 100 && p.b < 100) ++dark;
            }
        EXPECT_GT(dark, 20) << i;
    }
    CImage32 none;
    // The five icons have indices 0 to 4, so 5 is the first one past the end and must be refused.
    EXPECT_FALSE(LoadMaterialOpIcon(5, &none));
}

// The curve ruler's four buttons replace the plain white squares the ruler state starts with.
TEST(MaterialIconsTest, TheCurveRulerButtonsAreDistinctOpaqueTwentyPixelSquares) {
    TestApp();
    CMangaAlign align;
    ASSERT_TRUE(LoadCurveRulerButtons(&align));
    for (size_t i = 0; i < align.curveButtons.size(); ++i) {
        const CImage32& button = align.curveButtons[i].picture;
        ASSERT_EQ(button.width, 20);
        ASSERT_EQ(button.height, 20);
        int dark = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const TBpp32 p = button.PixelGet(x, y);
                EXPECT_EQ(p.a, 255);
                dark += p.r < 100 && p.g < 100 && p.b < 100;
            }
        // A button still holding its plain white square would count 0 here, so this also shows
        // that the picture was replaced.
        EXPECT_GT(dark, 15) << i;
        // Compares with the earlier buttons only, which covers each pair once. More than 20 of the
        // 400 pixels must differ, so the same picture loaded twice would fail.
        for (size_t j = 0; j < i; ++j) {
            int differ = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x)
                    differ += !(button.PixelGet(x, y) == align.curveButtons[j].picture.PixelGet(x, y));
            EXPECT_GT(differ, 20) << i << " and " << j;
        }
    }
    EXPECT_FALSE(LoadCurveRulerButtons(nullptr));
}

} // namespace
} // namespace kiln
