// The document window on a screen of two device pixels a widget pixel (QT_SCALE_FACTOR=2, set
// before the one application of this program starts): the page is drawn at device resolution
// and a stroke lands under the pointer.
#include "docwindow/mdi_child_fixture.h"

#include <QImage>
#include <QPixmap>

#include <cstdlib>

namespace kiln {
namespace {

const bool kScaledScreen = [] { return setenv("QT_SCALE_FACTOR", "2", 1) == 0; }();

using CanvasHighDpiTest = MDIChildFixture;

TEST_F(CanvasHighDpiTest, TheBackBufferIsInDevicePixelsAndTheInkLandsUnderThePointer) {
    ASSERT_TRUE(kScaledScreen);
    ShowPage(400, 300);
    TDocCanvas* canvas = window->Canvas();
    ASSERT_DOUBLE_EQ(canvas->PixelRatio(), 2.0);
    // The view and its back buffer count device pixels: twice the widget's size.
    EXPECT_EQ(window->View().ClientWidth(), 2 * canvas->width());
    EXPECT_EQ(window->View().ClientHeight(), 2 * canvas->height());
    EXPECT_EQ(window->View().BackBuffer().width, 2 * canvas->width());
    EXPECT_EQ(window->View().BackBuffer().height, 2 * canvas->height());
    // At zoom 1 a page pixel is a device pixel, half a widget pixel.
    window->Zoom(1.0);
    const QImage before = canvas->grab().toImage();
    ASSERT_EQ(before.width(), 2 * canvas->width());

    DragAcross(100, 300, 150);
    EXPECT_TRUE(Painted(150, 150));
    EXPECT_TRUE(Painted(250, 150));
    EXPECT_FALSE(Painted(200, 165)); // 15 page pixels off the line
    // The pointer's widget point, in device pixels, shows the page point the ink went to.
    const CVector2d under = PagePoint(CanvasPoint(200, 150));
    EXPECT_NEAR(under.x, 200, 1.0);
    EXPECT_NEAR(under.y, 150, 1.0);
    // The canvas shows the ink at the device pixel of the page point, sharp: 3 device pixels off
    // the line of the 10-pixel brush still ink, 12 off the page as it was.
    const QImage after = canvas->grab().toImage();
    double cx = 0, cy = 0;
    window->View().ImageToClient(200, 150, &cx, &cy);
    EXPECT_LT(qGray(after.pixel(int(cx), int(cy))), qGray(before.pixel(int(cx), int(cy))));
    EXPECT_LT(qGray(after.pixel(int(cx), int(cy) + 3)), qGray(before.pixel(int(cx), int(cy) + 3)));
    EXPECT_EQ(after.pixel(int(cx), int(cy) + 12), before.pixel(int(cx), int(cy) + 12));
}

} // namespace
} // namespace kiln
