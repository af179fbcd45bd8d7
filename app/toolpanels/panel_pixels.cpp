/*
 * Blends pixels, lines and pictures into an image and recolours whole images in place. Lines,
 * pictures and the veil go through BlendPixel, which does the clipping, so they may reach past the
 * edges.
 */
#include "app/toolpanels/panel_pixels.h"

#include "core/image/image32.h"

#include <algorithm>
#include <cstdlib>

namespace kiln {

namespace {

uint8_t Mix(uint8_t under, uint8_t over, int alpha) {
    // Adding 127 rounds to the nearest value: 100 over 0 at alpha 130 is 13127 / 255 = 51, where
    // plain division would give 50.
    return uint8_t((under * (255 - alpha) + over * alpha + 127) / 255);
}

} // namespace

void BlendPixel(CImage32& image, int x, int y, TBpp32 colour, int opacity) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    const int alpha = colour.a * opacity / 255;
    TBpp32& p = *image.PixelAddressNC(x, y);
    p = {Mix(p.b, colour.b, alpha), Mix(p.g, colour.g, alpha), Mix(p.r, colour.r, alpha), p.a};
}

void BlendLine(CImage32& image, int x1, int y1, int x2, int y2, TBpp32 colour, int opacity) {
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= steps; ++i) {
        // A line of one point has steps 0, which must not be divided by. From (0, 0) to (4, 2) the
        // y values are 0, 0, 1, 1, 2.
        const int x = steps ? x1 + (x2 - x1) * i / steps : x1;
        const int y = steps ? y1 + (y2 - y1) * i / steps : y1;
        BlendPixel(image, x, y, colour, opacity);
    }
}

void BlendImage(CImage32& image, const CImage32& picture, int x, int y, int opacity) {
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px)
            BlendPixel(image, x + px, y + py, picture.PixelGetNC(px, py), opacity);
}

void MakeAlphaImage(CImage32& image) {
    for (int y = 0; y < image.height; ++y) {
        TBpp32* row = image.PixelAddressNC(0, y);
        // Run this once per picture: a second run would take the grey, by then in red, as the
        // coverage.
        for (int x = 0; x < image.width; ++x) row[x] = {row[x].g, row[x].g, row[x].g, row[x].r};
    }
}

void SetRGB(CImage32& image, int r, int g, int b) {
    for (int y = 0; y < image.height; ++y) {
        TBpp32* row = image.PixelAddressNC(0, y);
        for (int x = 0; x < image.width; ++x) row[x] = {uint8_t(b), uint8_t(g), uint8_t(r), row[x].a};
    }
}

void Off(CImage32& image, int x, int y, int side) {
    constexpr int kVeil = 64;
    for (int py = y; py < y + side; ++py)
        for (int px = x; px < x + side; ++px) {
            // The pair pulls every channel towards the middle: 0 becomes 64 and then 48, while 255
            // stays 255 and then becomes 191.
            BlendPixel(image, px, py, Bpp32(0xFFFFFFFF), kVeil);
            BlendPixel(image, px, py, Bpp32(0xFF000000), kVeil);
        }
}

} // namespace kiln
