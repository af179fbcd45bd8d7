/*
 * Passes the left button's presses and releases, and every move that arrives, on as signals in
 * whole pixels beside the base class's own handling.
 */
#include "app/filterdialogs/filter_motion_paint_box.h"

#include <QMouseEvent>

void CPointerBitmapBox::mousePressEvent(QMouseEvent* event) {
    CBitmapBox::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) emit mouseDown(p.x(), p.y());
}

void CPointerBitmapBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // A move has no button of its own, so the held state comes from buttons(), not button().
    emit mouseMove(p.x(), p.y(), event->buttons() & Qt::LeftButton);
    CBitmapBox::mouseMoveEvent(event);
}

void CPointerBitmapBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) emit mouseUp(p.x(), p.y());
    CBitmapBox::mouseReleaseEvent(event);
}
