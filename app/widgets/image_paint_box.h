#pragma once
// A place on a panel or dialog that shows an engine-drawn control or picture (a slider, a colour
// picker, a preview: any 32-bit image the owner keeps and redraws) and hands the mouse, in its
// own coordinates, to the owner. It paints only from its paint event.
#include <QWidget>

#include <functional>

namespace kiln {
class CImage32;
}

class CImagePaintBox : public QWidget {
public:
    // image is not owned; it must outlive the box.
    CImagePaintBox(QWidget* parent, const char* objectName, const kiln::CImage32& image);

    std::function<void(int x, int y)> OnMouseDown;
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void(int x, int y)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const kiln::CImage32& m_image;
};
