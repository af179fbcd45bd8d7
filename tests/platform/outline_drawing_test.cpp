/*
 * Draws outlines into small in-memory images and reads single pixels back. Black must lie on the
 * requested coordinates and a white copy one pixel away, so that an outline shows on dark and
 * light pictures. Every test starts from mid-grey, which tells an untouched pixel from both
 * strokes. Painters live in inner blocks, so painting has ended before the pixels are read.
 */
#include "platform/outline_drawing.h"
#include "qt_test_app.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace kiln {
namespace {

QImage Canvas() {
    QImage canvas(16, 16, QImage::Format_RGB32);
    canvas.fill(qRgb(128, 128, 128));
    return canvas;
}

TEST(OutlineDrawingTest, WhiteCopyLiesBelowFlatLinesAndRightOfSteepOnes) {
    TestApp();
    QImage flat = Canvas();
    {
        QPainter painter(&flat);
        ViewDrawLine(&painter, 0, 0, 10, 3);
    }
    EXPECT_EQ(flat.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(flat.pixel(0, 1), qRgb(255, 255, 255));

    QImage steep = Canvas();
    {
        QPainter painter(&steep);
        // Equal width and height count as steep: the white copy goes right to (1, 0), not down.
        ViewDrawLine(&painter, 0, 0, 3, 3);
    }
    EXPECT_EQ(steep.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(steep.pixel(1, 0), qRgb(255, 255, 255));
}

TEST(OutlineDrawingTest, PolygonIsOpenBlackOverWhiteAndRectangleHasFourEdges) {
    TestApp();
    QImage canvas = Canvas();
    {
        QPainter painter(&canvas);
        // Truncation gives (2, 2), (8, 2), (8, 8); a closing edge would run along the diagonal
        // through (4, 4).
        ViewDrawPolygon(&painter, {QPointF(2.9, 2.9), QPointF(8.5, 2.2), QPointF(8.7, 8.9)});
    }
    EXPECT_EQ(canvas.pixel(2, 2), qRgb(0, 0, 0));       // (2.9, 2.9) truncated
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(255, 255, 255)); // the white copy at (+1, +1)
    EXPECT_EQ(canvas.pixel(4, 4), qRgb(128, 128, 128)); // not closed: no edge back to the start

    QImage box = Canvas();
    {
        QPainter painter(&box);
        // Width and height are added to the origin, so the far edges lie on x = 12 and y = 8.
        ViewDrawRect(&painter, 2, 2, 10, 6);
    }
    for (QPoint corner : {QPoint(2, 2), QPoint(12, 2), QPoint(2, 8), QPoint(12, 8)})
        EXPECT_EQ(box.pixel(corner), qRgb(0, 0, 0)) << corner.x() << "," << corner.y();
    EXPECT_EQ(box.pixel(7, 5), qRgb(128, 128, 128));
}

TEST(OutlineDrawingTest, APreviewLineIsBlackOnItsRowAndWhiteOnTheNext) {
    TestApp();
    QImage canvas(80, 24, QImage::Format_RGB32);
    canvas.fill(qRgb(128, 128, 128));
    {
        QPainter painter(&canvas);
        ViewDrawPreviews(&painter, {{TPreviewShape::Line, {{10, 10}, {60, 10}}},
                                    {TPreviewShape::Ellipse, {{10, 14}, {30, 22}}}});
    }
    for (int x = 10; x <= 60; x += 10) {
        EXPECT_EQ(canvas.pixel(x, 10), qRgb(0, 0, 0)) << x;
        EXPECT_EQ(canvas.pixel(x, 11), qRgb(255, 255, 255)) << x;
        EXPECT_EQ(canvas.pixel(x, 9), qRgb(128, 128, 128)) << x;
    }
    // Top of the ellipse: midway between x 10 and 30, at y 14.
    EXPECT_EQ(canvas.pixel(20, 14), qRgb(0, 0, 0));
}

} // namespace
} // namespace kiln
