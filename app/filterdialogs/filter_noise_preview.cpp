/*
 * Renders a small window onto a layer, with or without noise, into an image that it owns. Centre
 * and MouseMove only change the offsets; nothing is redrawn until Render is called. Render lays
 * the checkerboard, lets DrawLayer composite the layer's pixels over it and finishes with the
 * frame. The layer itself is only read, since noise goes into a temporary copy.
 */
#include "app/filterdialogs/filter_noise_preview.h"

#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/layer_top_left.h"
#include "core/filters/noise.h"
#include "core/image/opaque_colours.h"

#include <algorithm>

namespace kiln {

namespace {

// Squares are 5 pixels wide: (7, 3) gives 1 + 0, odd, so grey, and (7, 8) gives 1 + 1, even, so
// white.
void Checkerboard(CImage32& image) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.PixelSetNC(
                x, y, (x / 5 + y / 5) % 2 ? TBpp32{0xE8, 0xE8, 0xE8, 0xFF} : TBpp32{255, 255, 255, 255});
}

// Colour composited normally; ink as black at its coverage.
void Compose(CImage32& to, int x, int y, TBpp32 p) {
    to.PixelSet(x, y, p, 255);
}
void Compose(CImage32& to, int x, int y, TBpp8 p) {
    to.PixelSet(x, y, kBlack, p.v);
}
void Compose(CImage32& to, int x, int y, TBpp1 p) {
    if (p.v) to.PixelSet(x, y, kBlack);
}

// The three overloads give DrawLayer one call for every tile type; the mode is dropped where Noise
// takes none.
bool NoiseOf(const CFilterInfo& info, CImageTile32& image, double amount, int mode) {
    return Noise(&info, &image, amount, mode);
}
bool NoiseOf(const CFilterInfo& info, CImageTile8& image, double amount, int) {
    return Noise(&info, &image, amount);
}
bool NoiseOf(const CFilterInfo& info, CImageTile1& image, double amount, int) {
    return Noise(&info, &image, amount);
}

} // namespace

CNoisePreview::CNoisePreview() {
    m_image.Resize(kSide, kSide);
}

void CNoisePreview::Centre(const CMangaLayer* layer, const CMangaSelect* select) {
    int x = 0, y = 0;
    GetTopLeftPos(layer, &x, &y);
    // A selection with tiles overrides the layer's own position. Bounds from 200, 100 wide, on a
    // layer offset by 50 give x = 200, so offsetX becomes 75 - 200 = -125.
    if (select && !select->m_image.AllocatedRect().IsNull()) {
        const NRECT r = select->m_image.AllocatedRectDetail();
        x = r.x + r.width / 2 - (layer ? layer->OfsX() : 0);
        y = r.y + r.height / 2 - (layer ? layer->OfsY() : 0);
    }
    offsetX = m_image.width / 2 - x;
    offsetY = m_image.height / 2 - y;
}

bool CNoisePreview::MouseMove(int x, int y, bool leftHeld) {
    if (leftHeld) {
        offsetX += x - m_lastX;
        offsetY += y - m_lastY;
    }
    // Recorded on unheld moves as well, so the next drag starts from where the pointer is.
    m_lastX = x;
    m_lastY = y;
    return leftHeld;
}

template <class Tile>
void CNoisePreview::DrawLayer(const Tile& image, bool withNoise, double amount, int mode) {
    const int w = m_image.width, h = m_image.height;
    if (!withNoise) {
        // With offsetX at 10, picture column 10 shows layer column 0. Columns to its left ask for
        // negative positions, so this relies on PixelGet accepting coordinates outside the layer.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Compose(m_image, x, y, image.PixelGet(x - offsetX, y - offsetY));
        return;
    }
    Tile window;
    // Without memory for the window the picture keeps just the checkerboard and the frame.
    if (!window.Resize(w, h)) return;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) window.PixelSet(x, y, image.PixelGet(x - offsetX, y - offsetY));
    CFilterInfo info;
    info.rect = NRECT(0, 0, w, h);
    NoiseOf(info, window, amount, mode);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Compose(m_image, x, y, window.PixelGet(x, y));
}

void CNoisePreview::DrawFrame() {
    const int w = std::max(m_image.width - 1, 1), h = std::max(m_image.height - 1, 1);
    m_image.DrawXLine(0, w, 0, kBlack, 128);
    m_image.DrawXLine(0, w, h, kBlack, 128);
    // The sides skip the corners, which the half-opaque horizontal lines have already darkened.
    m_image.DrawYLine(0, 1, h - 1, kBlack, 128);
    m_image.DrawYLine(w, 1, h - 1, kBlack, 128);
}

void CNoisePreview::Render(const CMangaLayer* layer, bool withNoise, double amount, int mode) {
    Checkerboard(m_image);
    if (layer && layer->type == Layer32bpp)
        DrawLayer(layer->img32, withNoise, amount, mode);
    else if (layer && layer->type == Layer8bpp)
        DrawLayer(layer->img8, withNoise, amount, mode);
    else if (layer && layer->type == Layer1bpp)
        DrawLayer(layer->img1, withNoise, amount, mode);
    DrawFrame();
}

} // namespace kiln
