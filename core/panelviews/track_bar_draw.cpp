/*
 * Paints the slider ramp and frame straight into an image and turns real positions into pixels.
 * The short ramp call covers the whole image through the boxed one, which clips to the image
 * itself.
 */
#include "core/panelviews/track_bar_draw.h"

#include "core/image/blend_normal.h"
#include "core/image/color_helpers.h"
#include "core/image/draw_line.h"

#include <algorithm>
#include <cmath>

namespace kiln {

void DrawTrackbarGrad(CImage32& image, int x) {
    DrawTrackbarGrad(image, 0, 0, image.width, image.height, x);
}

void DrawTrackbarGrad(CImage32& image, int left, int top, int width, int height, int x) {
    // Columns count from the box's left edge: with `left` at -5 the first one drawn is 5. The
    // 64-bit sums cannot overflow at extreme positions.
    const int64_t first = std::max<int64_t>(0, -int64_t(left));
    const int64_t last = std::min<int64_t>(x, int64_t(image.width) - 1 - left);
    const int y0 = std::max(top, 0), y1 = int(std::min<int64_t>(int64_t(top) + height, image.height));
    const int64_t divisor = width > 0 ? width : 1;
    for (int64_t c = first; c <= last; ++c) {
        TBpp32 colour = UIColorHighlight3();
        if (c != x) {
            colour = UIColorHighlight2();
            const TBpp32 toward = UIColorHighlight();
            // With a width of 100, column 50 gets weight 50 * 255 / 100 = 127, about half way.
            PixelSet(&colour, &toward, uint8_t(c * 255 / divisor));
        }
        for (int y = y0; y < y1; ++y) *image.PixelAddressNC(int(left + c), y) = colour;
    }
}

void DrawTrackbarFrame(CImage32& image, int w, int h) {
    const TBpp32 grey = Bpp32(0xFF606060);
    const double r = std::max(w - 1, 1), b = std::max(h - 1, 1);
    DrawLine(&image, 0, 0, r, 0, grey, 255);
    DrawLine(&image, 0, b, r, b, grey, 255);
    DrawLine(&image, 0, 1, 0, b - 1, grey, 255);
    DrawLine(&image, r, 1, r, b - 1, grey, 255);
}

int TrackbarPixel(double x) {
    // NaN would pass through clamp unchanged, and converting it to int is undefined.
    if (std::isnan(x)) return 0;
    return int(std::clamp(x, -1e9, 1e9));
}

} // namespace kiln
