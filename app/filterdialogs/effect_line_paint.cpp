/*
 * Draws the checkerboard and wraps a picture's pixels for the paint boxes, keeping no state of its
 * own.
 */
#include "app/filterdialogs/effect_line_paint.h"

#include <QPainter>

namespace kiln {

void PaintCheckerboard(QPainter& painter, QSize size) {
    constexpr int kCell = 5;
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    const QColor grey(232, 232, 232);
    // Odd rows start one cell in: at y = 5 the first grey cell is at x = 5, at y = 10 it is at x =
    // 0 again.
    for (int y = 0; y < size.height(); y += kCell)
        for (int x = (y / kCell % 2) * kCell; x < size.width(); x += 2 * kCell)
            painter.fillRect(x, y, kCell, kCell, grey);
}

QImage WrapImage(const CImage32& image) {
    return QImage(reinterpret_cast<const uchar*>(image.PixelAddress(0, 0)), image.width, image.height,
                  int(image.bytesPerLine), QImage::Format_ARGB32);
}

} // namespace kiln
