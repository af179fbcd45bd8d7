/*
 * Paints a borrowed bitmap at its top-left corner and turns left presses into signals.
 */
#include "app/widgets/bitmap_box.h"

#include "platform/image_view.h"

#include <QMouseEvent>
#include <QPainter>

// The bitmap is used without a null test and must outlive the box.
CBitmapBox::CBitmapBox(const char* objectName, kiln::CImageViewWin32* bitmap, int width, int height,
                       QWidget* parent)
    : QWidget(parent), m_bitmap(bitmap) {
    setObjectName(QLatin1String(objectName));
    setFixedSize(width, height);
}

void CBitmapBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_bitmap->DisplayDC(&painter, 0, 0);
}

void CBitmapBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Listeners to pressed run before those to pressedAt.
        emit pressed();
        const QPoint at = event->position().toPoint();
        emit pressedAt(at.x(), at.y());
    }
    QWidget::mousePressEvent(event);
}
