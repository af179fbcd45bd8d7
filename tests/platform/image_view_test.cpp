/*
 * Checks that a window bitmap shares its pixels with the QImage it offers, paints them opaque at
 * the place asked for, and keeps or renews its buffer on a resize. The painting is tested by
 * grabbing a small widget, whose blue background shows where the bitmap does not reach.
 */
#include "platform/image_view.h"
#include "qt_test_app.h"

#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// A widget that shows a window bitmap at (1, 1) from its paint event.
class CBitmapWidget : public QWidget {
public:
    explicit CBitmapWidget(const CImageViewWin32* view) : m_view(view) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::blue);
        m_view->DisplayDC(&painter, 1, 1);
    }

private:
    // Borrowed, so the view must outlive the widget.
    const CImageViewWin32* m_view;
};

TEST(ImageViewTest, QtShowsThePixelsInPlaceAndOpaque) {
    TestApp();
    CImageViewWin32 view(3, 2);
    // Three pixels of four bytes each.
    EXPECT_EQ(view.bytesPerLine, 12);
    EXPECT_EQ(view.Image().constBits(), view.pixels); // no copy
    view.Fill(Bpp32(0xFFFFFFFF));
    view.PixelSet(0, 0, Bpp32(0xFFFF0000)); // red, top-left
    view.PixelSet(2, 1, Bpp32(0x0000FF00)); // green with alpha 0: shown all the same

    CBitmapWidget widget(&view);
    // At (1, 1) the 3 x 2 bitmap leaves a blue border one pixel wide, and its pixel (2, 1) lands
    // on (3, 2) of the widget.
    widget.resize(5, 4);
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(2, 1), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(3, 2), qRgb(0, 255, 0));
    EXPECT_EQ(shown.pixel(4, 3), qRgb(0, 0, 255));
}

TEST(ImageViewTest, ResizeKeepsOrRenewsThePixels) {
    TestApp();
    CImageViewWin32 view;
    EXPECT_EQ(view.width, 8);
    const uint8_t* before = view.pixels;
    // Asking for the current size succeeds and keeps the buffer, so addresses taken before remain
    // valid.
    EXPECT_TRUE(view.Resize(8, 8));
    EXPECT_EQ(view.pixels, before);

    // Sizes below one are raised to one: 0 by -5 becomes 1 by 1.
    EXPECT_TRUE(view.Resize(0, -5));
    EXPECT_EQ(view.width, 1);
    EXPECT_EQ(view.height, 1);
    EXPECT_EQ(view.Image().size(), QSize(1, 1));

    view.Free();
    EXPECT_EQ(view.pixels, nullptr);
    EXPECT_TRUE(view.Image().isNull());
    // Free leaves no buffer, so an equal size alone must not make Resize skip the allocation.
    EXPECT_TRUE(view.Resize(1, 1)); // the same size after Free still gets pixels
    ASSERT_NE(view.pixels, nullptr);
    EXPECT_EQ(view.Image().constBits(), view.pixels);
}

} // namespace
} // namespace kiln
