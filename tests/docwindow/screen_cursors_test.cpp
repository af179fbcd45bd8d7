/*
 * Loads the canvas cursors, material icons and curve ruler buttons and checks that each has a real
 * picture. Sizes and hot spots are compared exactly, while the drawing itself is judged by
 * counting pixels against low minimums, so small changes to the artwork do not fail a test.
 * TestApp comes first in each test because Qt pixmaps and cursors need a running application.
 */
#include "app/docwindow/canvas_cursors.h"
#include "app/docwindow/material_icons.h"
#include "app/docwindow/screen_cursors.h"

#include "core/control/manga_align.h"
#include "core/image/image32.h"
#include "platform/qt_test_app.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// Pixels of a cursor that are not transparent: its picture, black on a white outline.
int InkPixels(const QCursor& cursor, int* black) {
    const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    int ink = 0;
    *black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 128) ++ink;
            // Black pixels are a subset of ink: an opaque white outline pixel raises ink alone, an
            // opaque one with gray below 64 raises both.
            if (qAlpha(p) > 128 && qGray(p) < 64) ++*black;
        }
    return ink;
}

TEST(ScreenCursorsTest, EveryCursorOfTheTableIsDrawnWithItsHotSpot) {
    TestApp();
    ASSERT_TRUE(LoadScreenCursors());
    for (const TCanvasCursor& entry : CanvasCursors()) {
        const QCursor cursor = ScreenCursor(entry.id);
        // Stops here on a system shape, which carries no pixmap for InkPixels to count.
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << entry.name;
        EXPECT_EQ(cursor.hotSpot(), QPoint(entry.hotX, entry.hotY)) << entry.name;
        int black = 0;
        EXPECT_GT(InkPixels(cursor, &black), 40) << entry.name;
        EXPECT_GT(black, 10) << entry.name;
    }
    EXPECT_EQ(ScreenCursor(kCursorHourglass).shape(), Qt::WaitCursor);
    EXPECT_EQ(ScreenCursor(kCursorNo).shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(ScreenCursor(kCursorIBeam).shape(), Qt::IBeamCursor);
    EXPECT_EQ(ScreenCursor(kCursorDefault).shape(), Qt::ArrowCursor);
    // An id such as 7 gets the same arrow as kCursorDefault.
    EXPECT_EQ(ScreenCursor(7).shape(), Qt::ArrowCursor);
}

TEST(MaterialIconsTest, TheFiveIconsAreOpaqueThirtyPixelSquares) {
    TestApp();
    for (int i = 0; i < kMaterialOpIconCount; ++i) {
        CImage32 icon;
        ASSERT_TRUE(LoadMaterialOpIcon(i, &icon)) << i;
        // The size is asserted before the loops, which read fixed 30 by 30 coordinates through a
        // raw pixel address.
        ASSERT_EQ(icon.width, 30);
        ASSERT_EQ(icon.height, 30);
        int dark = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const TBpp32 p = *icon.PixelAddress(x, y);
                EXPECT_EQ(p.a, 255);
                if (p.r < 100 && p.g < 100 && p.b < 100) ++dark;
            }
        EXPECT_GT(dark, 20) << i;
    }
    // An index outside the icon set is reported by a false return.
    CImage32 none;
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
                // The condition adds 1 for a dark pixel and 0 otherwise.
                dark += p.r < 100 && p.g < 100 && p.b < 100;
            }
        EXPECT_GT(dark, 15) << i;
        // Compares each button only with earlier ones, so every pair is met once: button 2 against
        // 0 and 1, button 0 against none.
        for (size_t j = 0; j < i; ++j) {
            int differ = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x)
                    differ += !(button.PixelGet(x, y) == align.curveButtons[j].picture.PixelGet(x, y));
            // More than 20 of the 400 pixels must differ, so a stray pixel does not make two
            // buttons distinct.
            EXPECT_GT(differ, 20) << i << " and " << j;
        }
    }
    EXPECT_FALSE(LoadCurveRulerButtons(nullptr));
}

} // namespace
} // namespace kiln
