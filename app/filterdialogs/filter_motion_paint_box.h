#pragma once
// A paint box that tells where the pointer is: pressed, moved (with whether the left button is
// held) and released, in the box's own pixels. The motion and radial blur dialogs pick
// directions, pans and centres on theirs.
#include "app/widgets/bitmap_box.h"

class CPointerBitmapBox : public CBitmapBox {
    Q_OBJECT
public:
    using CBitmapBox::CBitmapBox;

signals:
    void mouseDown(int x, int y);
    void mouseMove(int x, int y, bool leftHeld);
    void mouseUp(int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
