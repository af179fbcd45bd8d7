#pragma once
// One-pixel lines on 32-bit images and window bitmaps (DrawLine), and anti-aliased lines with
// an opacity that runs from one end to the other (DrawLineAA) on 32- and 8-bit images, plain
// or tiled. Both clip through ClipLine and write single pixels through the image's
// destination-alpha composite, which ignores pixels outside the image.
#include "core/base/nrect.h"
#include "core/base/numeric.h"
#include "core/image/clip_line.h"
#include "core/image/fixed_point.h"
#include "core/image/pixel_write.h"

#include <cstdint>
#include <utility>

namespace kiln {

// One composited pixel per step along the major axis, the minor coordinate rounded. The count
// comes from the truncated ends and the first pixel is the rounded start, so a line may reach
// one pixel past its rounded end. False when the clip rejects the segment.
template <class Image>
bool DrawLine(Image* img, double x1, double y1, double x2, double y2, typename Image::PixelType color,
              uint8_t opacity) {
    const NRECT rect(0, 0, ImageWidth(img), ImageHeight(img));
    bool swapped, xMajor;
    if (!ClipLine(x1, y1, x2, y2, &rect, &swapped, &xMajor)) return false;
    if (!xMajor) { // walk y: exchange the roles of the axes
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    const double slope = x2 == x1 ? 0.0 : (y2 - y1) / (x2 - x1);
    const int n = TruncToInt(x2) - TruncToInt(x1) + 1;
    int major = TruncToInt(x1 + 0.5);
    double minor = y1;
    for (int i = 0; i < n; ++i, ++major, minor += slope) {
        const int m = TruncToInt(minor + 0.5);
        if (xMajor)
            img->PixelSetDA(major, m, color, opacity);
        else
            img->PixelSetDA(m, major, color, opacity);
    }
    return true;
}

// Walks the major axis one pixel per step from the start pixel to the end pixel, with the
// minor coordinate in 16.16 fixed point; each step composites the two pixels that straddle it
// with weights 255 - f and f (f the top 8 bits of its fraction), at an opacity running linearly
// over the clipped segment from opacity1 at its first end to opacity2 at its second. Integer
// coordinates are pixel positions: a horizontal line at y = 5 covers row 5 alone. False when
// the clip leaves nothing.
template <class Image>
bool DrawLineAA(Image* img, double x1, double y1, uint8_t opacity1, double x2, double y2, uint8_t opacity2,
                typename Image::PixelType color) {
    const NRECT rect(0, 0, ImageWidth(img), ImageHeight(img));
    bool swapped, xMajor;
    if (!ClipLine(x1, y1, x2, y2, &rect, &swapped, &xMajor)) return false;
    if (swapped) std::swap(opacity1, opacity2);
    if (!xMajor) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    const int start = TruncToInt(x1), end = TruncToInt(x2);
    const int n = end - start + 1;
    if (n <= 0) return true;
    const double slope = x2 == x1 ? 0.0 : (y2 - y1) / (x2 - x1);
    // 64-bit: a steep minor step times a long run does not fit 32 bits.
    int64_t minor = ToFixed16(y1), opacity = int64_t{opacity1} << 16;
    const int64_t minorStep = ToFixed16(slope); // |slope| <= 1 on the major axis
    const int64_t opacityStep = n > 1 ? ((int64_t{opacity2} - opacity1) << 16) / (n - 1) : 0;
    for (int major = start; major <= end; ++major, minor += minorStep, opacity += opacityStep) {
        const int o = int(opacity >> 16), f = int(minor >> 8) & 255;
        const int64_t m = minor >> 16;
        if (m < -1 || m >= (xMajor ? ImageHeight(img) : ImageWidth(img))) continue;
        const int a = o * (255 - f) / 255, b = o * f / 255;
        // A zero weight is passed over: a transparent 32-bit pixel would still take the colour.
        for (const auto& [offset, weight] : {std::pair{0, a}, std::pair{1, b}}) {
            if (weight == 0) continue;
            if (xMajor)
                CompositePixel(img, major, int(m) + offset, color, uint8_t(weight));
            else
                CompositePixel(img, int(m) + offset, major, color, uint8_t(weight));
        }
    }
    return true;
}

} // namespace kiln
