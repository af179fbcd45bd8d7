#include "platform/ink_drawing.h"
#include "qt_test_app.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace kiln {
namespace {

QImage InkOnPaper(const TProvisionalInk& ink) {
    QImage paper(120, 80, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    ViewDrawInk(&painter, ink);
    return paper;
}

// Points along the ink at distance d from its axis, inside (d below the half width) or outside.
TEST(InkDrawingTest, EachSegmentIsAsWideAsTheInkAtItsEndsWithRoundCaps) {
    TestApp();
    const QImage paper = InkOnPaper({{{20, 40}, {80, 40}}, {10, 30}, Bpp32(0xFF000000)});
    struct Case {
        int x, y;
        bool inked;
    };
    const Case cases[] = {
        {20, 40, true}, {20, 44, true},  {20, 47, false}, // 5 wide at the start
        {80, 40, true}, {80, 53, true},  {80, 57, false}, // 15 at the end
        {50, 49, true}, {50, 53, false},                  // 10 halfway
        {16, 40, true}, {13, 40, false},                  // the start's round cap
        {93, 40, true}, {97, 40, false},                  // the end's
    };
    for (const Case& c : cases) EXPECT_EQ(qGray(paper.pixel(c.x, c.y)) < 128, c.inked) << c.x << "," << c.y;
}

// A translucent ink turning back on itself is as light where its segments overlap as elsewhere.
TEST(InkDrawingTest, OverlappingSegmentsPaintOnce) {
    TestApp();
    const QImage paper = InkOnPaper({{{20, 40}, {80, 40}, {30, 42}}, {12, 12, 12}, Bpp32(0x80000000)});
    EXPECT_LT(qGray(paper.pixel(50, 41)), 200);
    EXPECT_EQ(paper.pixel(50, 41), paper.pixel(21, 40)); // under one segment only
    EXPECT_EQ(paper.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(InkDrawingTest, NoInkDrawsNothingAndOnePointADisc) {
    TestApp();
    EXPECT_EQ(InkOnPaper({}).pixel(20, 40), qRgb(255, 255, 255));
    const QImage dot = InkOnPaper({{{20, 40}}, {8}, Bpp32(0xFF000000)});
    EXPECT_LT(qGray(dot.pixel(20, 43)), 128);
    EXPECT_EQ(dot.pixel(20, 46), qRgb(255, 255, 255));
}

} // namespace
} // namespace kiln
