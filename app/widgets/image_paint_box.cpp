/*
 * Draws the owner's image unscaled at the top left corner and passes mouse events on through
 * callbacks, which may be left unset. The image is read afresh at each paint, so after redrawing
 * it the owner must call update() for the change to show.
 */
#include "app/widgets/image_paint_box.h"

#include "core/image/image32.h"
#include "platform/image_view.h"

#include <QMouseEvent>
#include <QPainter>

CImagePaintBox::CImagePaintBox(QWidget* parent, const char* objectName, const kiln::CImage32& image)
    : QWidget(parent), m_image(image) {
    setObjectName(QString::fromLatin1(objectName));
}

void CImagePaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, kiln::OpaqueImage(m_image));
}

void CImagePaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(at.x(), at.y());
}

// Without mouse tracking, which the constructor does not turn on, Qt sends moves only while a
// button is held.
void CImagePaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseMove) OnMouseMove(at.x(), at.y());
}

void CImagePaintBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseUp) OnMouseUp(at.x(), at.y());
}
