/*
 * Walks the canvas cursor table and checks that each entry becomes a bitmap cursor with the
 * table's hot spot and enough visible pixels. Ids outside that walk are then checked against the
 * standard Qt shapes.
 */
#include "app/widgets/canvas_cursors.h"
#include "app/widgets/screen_cursors.h"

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
            // Black is a subset of ink: an opaque white pixel has gray 255 and raises ink alone,
            // so a cursor that is all outline fails the black check.
            if (qAlpha(p) > 128 && qGray(p) < 64) ++*black;
        }
    return ink;
}

TEST(ScreenCursorsTest, EveryCursorOfTheTableIsDrawnWithItsHotSpot) {
    TestApp();
    for (const TCanvasCursor& entry : CanvasCursors()) {
        const QCursor cursor = ScreenCursor(entry.id);
        // Asserted because the hot spot and pixmap checks below need a bitmap cursor.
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
    // The bare id 7 must give the same arrow as kCursorDefault.
    EXPECT_EQ(ScreenCursor(7).shape(), Qt::ArrowCursor);
}

} // namespace
} // namespace kiln
