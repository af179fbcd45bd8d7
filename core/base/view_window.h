#pragma once
// The document window as the canvas view sees it: a client area on which a finished window
// bitmap, or a part of it, is put on screen. The window side implements it over its widget and
// paints synchronously, so that what is presented shows before the next input event is handled
// (a pen stroke must appear under the pen, not after the stroke).
#include "core/base/nrect.h"

#include <cstdint>

namespace kiln {

// A window bitmap's pixels: rows of 32-bit B, G, R, A words, top to bottom.
struct TWindowPixels {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int64_t bytesPerLine = 0;
    // Where the bitmap's top-left pixel lies in the client area: the origin for a view bitmap
    // that covers the client, lower down for a panel's list below the panel's tool strip.
    int clientX = 0;
    int clientY = 0;
};

class CViewWindow {
public:
    virtual ~CViewWindow() = default;
    // Shows the area of the bitmap at the same place of the client area, moved by the bitmap's
    // client position, opaque whatever the alpha bytes hold. The area lies within the bitmap;
    // the pixels are read during the call only.
    virtual void Present(const TWindowPixels& bitmap, const NRECT& area) = 0;
};

} // namespace kiln
