/*
 * Draws a segment by stamping overlapping squares of pixels along it. Both public overloads
 * forward to one template, which clips the segment to the image, walks it in small steps and hands
 * each position to the square routine. That routine cuts the square to the image and composites it
 * pixel by pixel onto whatever earlier stamps left there.
 */
#include "core/brush/draw_line_dot.h"

#include "core/base/numeric.h"
#include "core/image/clip_line.h"
#include "core/image/pixel_write.h"

#include <algorithm>

namespace kiln {

namespace {

// The size x size square whose top-left pixel is (left, top), cut to the image.
template <class Tile>
void DotSquare(Tile* image, int64_t left, int64_t top, int size, typename Tile::PixelType value,
               uint8_t opacity, CImageTile8* mask, int maskX, int maskY) {
    // The sums are 64-bit so that left + size cannot overflow; a square wholly off the image gives
    // an empty range and draws nothing.
    const int x0 = int(std::max<int64_t>(left, 0)), y0 = int(std::max<int64_t>(top, 0));
    const int x1 = int(std::min<int64_t>(left + size, image->Width()));
    const int y1 = int(std::min<int64_t>(top + size, image->Height()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int alpha = mask ? mask->PixelGet(x + maskX, y + maskY).v * opacity / 255 : opacity;
            if (alpha != 0) CompositePixel(image, x, y, value, uint8_t(alpha));
        }
}

template <class Tile>
bool DotLine(Tile* image, double x0, double y0, double x1, double y1, int size,
             typename Tile::PixelType value, uint8_t opacity, CImageTile8* mask, int maskX, int maskY) {
    if (!image) return false;
    const NRECT bounds(0, 0, image->Width(), image->Height());
    bool swapped, xMajor;
    // The loop below goes on only while the position lies strictly between first and last, so it
    // relies on the clipped ends ascending along the major axis.
    if (!ClipLine(x0, y0, x1, y1, &bounds, &swapped, &xMajor)) return false;
    double length = Distance(x1 - x0, y1 - y0);
    // A single point would divide by zero; with 0.1 both steps become 0 and the loop ends after
    // its first stamp.
    if (length == 0) length = 0.1;
    const double stepX = (x1 - x0) / length / 5, stepY = (y1 - y0) / length / 5;
    const double first = xMajor ? x0 : y0, last = xMajor ? x1 : y1;
    double x = x0, y = y0;
    for (;;) {
        // The truncated position is the square's top-left pixel, so the square extends right and
        // down from the line instead of being centred on it.
        DotSquare(image, TruncToInt(x), TruncToInt(y), size, value, opacity, mask, maskX, maskY);
        x += stepX;
        y += stepY;
        // Stops at or beyond either end; a single point draws once, and no number stops at once.
        const double along = xMajor ? x : y;
        if (!(along > first && along < last)) break;
    }
    return true;
}

} // namespace

bool DrawLineDot(CImageTile8* image, double x0, double y0, double x1, double y1, int size, TBpp8 value,
                 uint8_t opacity, CImageTile8* mask, int maskX, int maskY) {
    return DotLine(image, x0, y0, x1, y1, size, value, opacity, mask, maskX, maskY);
}

bool DrawLineDot(CImageTile1* image, double x0, double y0, double x1, double y1, int size, TBpp1 value,
                 uint8_t opacity, CImageTile8* mask, int maskX, int maskY) {
    return DotLine(image, x0, y0, x1, y1, size, value, opacity, mask, maskX, maskY);
}

} // namespace kiln
