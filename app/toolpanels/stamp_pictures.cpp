/*
 * Paints the stamp page's preview pictures in place. ClearStampPicture comes first, then one of
 * the two drawing functions, and FrameStampPicture last, because each step paints over the one
 * before.
 */
#include "app/toolpanels/stamp_pictures.h"

#include "core/engine/manga_layer.h"
#include "core/image/opaque_colours.h"
#include "core/panelviews/current_pattern.h"

namespace kiln {

namespace {

// The pattern's pixel at (x, y) of the picture, as colour.
TBpp32 PatternPixel(const CCurrentPattern& pattern, int x, int y) {
    switch (pattern.Depth()) {
    case 1: {
        const CImage1& ink = pattern.Ink();
        // The remainder repeats the pattern: at a width of 16, x = 20 reads column 4. The
        // pattern's sides must be above 0, since they divide.
        return ink.PixelGet(x % ink.width, y % ink.height).v ? kBlack : kWhite;
    }
    case 8: {
        const CImage8& density = pattern.Density();
        // Density counts ink, so it is inverted: 255 becomes black (0) and 0 becomes white (255).
        const uint8_t grey = uint8_t(255 - density.PixelGet(x % density.width, y % density.height).v);
        return TBpp32{grey, grey, grey, 255};
    }
    default: {
        const CImage32& colour = pattern.Colour();
        return colour.PixelGetNC(x % colour.width, y % colour.height);
    }
    }
}

} // namespace

void ClearStampPicture(CImage32& picture) {
    picture.FillChecker(kWhite, Bpp32(0xFFD0D0D0), 8);
}

void DrawStampPattern(CImage32& picture, const CCurrentPattern& pattern) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.PixelSetDA(x, y, PatternPixel(pattern, x, y), 255);
}

void DrawStampLayer(CImage32& picture, const CMangaLayer& layer, int x, int y) {
    // For a picture 50 wide and x = 100, left is 75, so column 25 shows layer pixel 100, with 25
    // columns before it and 24 after.
    const int left = x - picture.width / 2;
    const int top = y - picture.height / 2;
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            const int lx = left + px;
            const int ly = top + py;
            TBpp32 c{};
            switch (layer.type) {
            case Layer32bpp: {
                const CImageTile32& image = layer.img32;
                const bool inside = lx >= 0 && ly >= 0 && lx < image.Width() && ly < image.Height();
                c = inside ? image.PixelGet(lx, ly) : kWhite;
                break;
            }
            case Layer8bpp:
                c = layer.prop.color;
                // The layer's ink replaces the alpha of its colour, so the colour's own alpha has
                // no effect here.
                c.a = layer.img8.PixelGet(lx, ly).v;
                break;
            case Layer1bpp:
                c = layer.prop.color;
                c.a = layer.img1.PixelGet(lx, ly).v ? 255 : 0;
                break;
            default:
                // Leaves the whole function at the first pixel, so the picture keeps what it
                // already held.
                return;
            }
            // Pixels without any coverage are skipped, which lets the checker show through.
            if (c.a) picture.PixelSetDA(px, py, c, 255);
        }
    }
}

void FrameStampPicture(CImage32& picture) {
    const int right = picture.width - 1;
    const int bottom = picture.height - 1;
    picture.DrawXLine(0, right, 0, kBlack, 255);
    picture.DrawXLine(0, right, bottom, kBlack, 255);
    picture.DrawYLine(0, 0, bottom, kBlack, 255);
    picture.DrawYLine(right, 0, bottom, kBlack, 255);
}

} // namespace kiln
