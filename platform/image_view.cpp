/*
 * Keeps one pixel buffer under two views: CImage32 holds the memory and m_image only wraps it.
 * Resize and Free therefore drop the wrapper before the buffer changes, and the DisplayDC
 * overloads all end in the one that draws.
 */
#include "platform/image_view.h"

#include <QPainter>

namespace kiln {

CImageViewWin32::CImageViewWin32(int width, int height) {
    Resize(width, height);
}

CImageViewWin32::~CImageViewWin32() {
    Free();
}

void CImageViewWin32::Free() {
    m_image = QImage();
    CImage32::Free();
}

bool CImageViewWin32::Resize(int width, int height) {
    // Free keeps width and height, so equal sizes alone don't prove that pixels exist; the null
    // test does.
    if (width == this->width && height == this->height && !m_image.isNull()) return true;
    Free();
    if (!CImage32::Resize(width, height)) return false;
    m_image = QImage(pixels, this->width, this->height, bytesPerLine, QImage::Format_ARGB32);
    return true;
}

void CImageViewWin32::DisplayDC(QPainter* painter, int x, int y) const {
    DisplayDC(painter, x, y, 0, 0, width, height);
}

void CImageViewWin32::DisplayDC(QPainter* painter, int x, int y, int srcX, int srcY, int w, int h) const {
    if (m_image.isNull()) return;
    // The same pixels read as RGB32, which Qt takes as opaque.
    const QImage opaque(m_image.constBits(), width, height, bytesPerLine, QImage::Format_RGB32);
    painter->drawImage(QPoint(x, y), opaque, QRect(srcX, srcY, w, h));
}

void CImageViewWin32::DisplayDC(QPainter* painter, const NRECT* r) const {
    DisplayDC(painter, r->x, r->y, r->x, r->y, r->width, r->height);
}

QImage OpaqueImage(const CImage32& image) {
    // The const pointer selects QImage's read-only constructor, so writing to the result detaches
    // a copy.
    return QImage(reinterpret_cast<const uchar*>(image.PixelAddressNC(0, 0)), image.width, image.height,
                  image.bytesPerLine, QImage::Format_RGB32);
}

} // namespace kiln
