#pragma once
// A paint box: a fixed-size place on a dialog that shows a window bitmap the dialog draws into,
// painted only from its paint event, and tells when and where it is pressed.
#include <QWidget>

namespace kiln {
class CImageViewWin32;
}

class CBitmapBox : public QWidget {
    Q_OBJECT
public:
    // bitmap is not owned and may be shared by several boxes.
    CBitmapBox(const char* objectName, kiln::CImageViewWin32* bitmap, int width, int height, QWidget* parent);

signals:
    void pressed();
    // The same press, where it fell in the box.
    void pressedAt(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    kiln::CImageViewWin32* m_bitmap;
};
