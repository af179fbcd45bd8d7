#pragma once
// The brush work buffers of a page: while a stroke is drawn most brush kinds add coverage,
// carried paint or a smudged copy into these page-sized tiled images instead of the layer, and
// the renderer composites them over the layer's pre-stroke copy. Only tiles a dab touched are
// allocated, and clearing frees them, so a stroke costs memory in proportion to its area.
#include "core/image/image_tile.h"

#include <cstdint>

namespace kiln {

class CMangaDensity {
public:
    // Coverage of the pen, eraser, dot, blur, pattern and stamp dabs.
    CImageTile8 density8;
    // Coverage of the airbrush; the finger's work copy on 8-bit layers.
    CImageTile16 density16;
    // The roller's picture.
    CImageTile32 density32;
    // Carried colour of the watercolour kinds; the finger's work copy on 32-bit layers.
    CImageTile64 density64;
    // Outer and inner circles of the edge pens.
    CImageTile8 edgeA;
    CImageTile8 edgeB;
    // Blurred copies of the layer for the blur brush.
    CImageTile32 gauss32;
    CImageTile8 gauss8;

    // Sizes the six stroke buffers (not the blurred copies) to the canvas.
    void ResizeDensity(int width, int height);
    void ResizeGauss(int width, int height);
    void ClearDensity();
    void ClearGauss();
    void ClearEdge();
    // Bytes held by allocated tiles of all eight buffers.
    uint64_t Size() const;
};

} // namespace kiln
