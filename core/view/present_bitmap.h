#pragma once
// Putting a view bitmap, or part of it, on the document window.
#include "core/base/nrect.h"
#include "core/base/view_window.h"
#include "core/image/image32.h"

namespace kiln {

// The area, clipped to the bitmap, at the same place of the client area. Nothing without a
// window or when nothing of the area is left.
inline void PresentBitmap(CViewWindow* window, const CImage32& bitmap, NRECT area) {
    area.Clip(bitmap.width, bitmap.height);
    if (!window || area.width <= 0 || area.height <= 0) return;
    const auto* pixels = reinterpret_cast<const uint8_t*>(bitmap.PixelAddressNC(0, 0));
    window->Present(TWindowPixels{pixels, bitmap.width, bitmap.height, bitmap.bytesPerLine}, area);
}

inline void PresentBitmap(CViewWindow* window, const CImage32& bitmap) {
    PresentBitmap(window, bitmap, NRECT(0, 0, bitmap.width, bitmap.height));
}

} // namespace kiln
