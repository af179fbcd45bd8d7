/*
 * Builds a thick line from two or three parallel DrawLine passes, shifted by whole pixels along
 * one axis.
 */
#include "core/image/draw_line_thick.h"

#include "core/image/draw_line.h"

#include <initializer_list>

namespace kiln {
namespace {

void Strands(CImage32* img, int x1, int y1, int x2, int y2, TBpp32 color, uint8_t opacity, int ox, int oy,
             std::initializer_list<int> offsets) {
    // Each strand is clipped on its own, so one rejected outside the image leaves the others
    // drawn.
    for (int k : offsets)
        DrawLine(img, double(x1 + k * ox), double(y1 + k * oy), double(x2 + k * ox), double(y2 + k * oy),
                 color, opacity);
}

} // namespace

void DrawLineX2(CImage32* img, int x1, int y1, int x2, int y2, TBpp32 color, uint8_t opacity) {
    Strands(img, x1, y1, x2, y2, color, opacity, 0, 1, {0, -1});
}

void DrawLineX3(CImage32* img, int x1, int y1, int x2, int y2, TBpp32 color, uint8_t opacity) {
    // On a vertical segment these shifts run along the line, so the strands overlap and composite
    // shared pixels repeatedly.
    Strands(img, x1, y1, x2, y2, color, opacity, 0, 1, {1, 0, -1});
}

void DrawLineY2(CImage32* img, int x1, int y1, int x2, int y2, TBpp32 color, uint8_t opacity) {
    Strands(img, x1, y1, x2, y2, color, opacity, 1, 0, {0, -1});
}

void DrawLineY3(CImage32* img, int x1, int y1, int x2, int y2, TBpp32 color, uint8_t opacity) {
    Strands(img, x1, y1, x2, y2, color, opacity, 1, 0, {1, 0, -1});
}

} // namespace kiln
