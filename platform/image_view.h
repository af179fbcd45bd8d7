#pragma once
// The window bitmap: a 32-bit image whose pixels a QImage (Format_ARGB32, bytes B, G, R, A)
// shows without copying. The raster functions of the core draw into it like into any CImage32;
// a widget shows it from its paintEvent, the only place anything is drawn on a window.
#include "core/base/nrect.h"
#include "core/image/image32.h"

#include <QImage>

class QPainter;

namespace kiln {

class CImageViewWin32 : public CImage32 {
public:
    CImageViewWin32() : CImageViewWin32(8, 8) {}
    CImageViewWin32(int width, int height);
    ~CImageViewWin32() override;

    // Keeps width and height; a later Resize to the same size allocates anew.
    void Free() override;
    // Resize to the current size keeps the pixels; a failed one leaves a 1 x 1 image with
    // nothing to show.
    bool Resize(int width, int height) override;

    // The pixels as Qt sees them; null while there are none, valid until the next Resize or Free.
    const QImage& Image() const { return m_image; }

    // Copy the bitmap, or a part of it, onto the painter's device at (x, y), as the screen shows
    // a bitmap: opaque, whatever the alpha bytes hold.
    void DisplayDC(QPainter* painter, int x, int y) const;
    void DisplayDC(QPainter* painter, int x, int y, int srcX, int srcY, int width, int height) const;
    // The rectangle r of the bitmap to the same place.
    void DisplayDC(QPainter* painter, const NRECT* r) const;

private:
    QImage m_image;
};

// Any 32-bit image as the screen shows it, opaque whatever the alpha bytes hold, without a copy:
// valid while the image keeps its pixels. For tool windows that draw a surface of their own.
QImage OpaqueImage(const CImage32& image);

} // namespace kiln
