#pragma once
// The noise dialog's own preview, without Qt: a 150 x 150 window onto the active layer over a
// checkerboard, with the noise of the showing's seed or, while it is dragged, without it. Layer
// pixel (0, 0) lands at the offset; the dialog centres it on the layer's first painted tile or
// on the selection. 8- and 1-bit layers show as black ink.
#include "core/image/image32.h"

namespace kiln {

class CMangaLayer;
class CMangaSelect;

class CNoisePreview {
public:
    static constexpr int kSide = 150;

    CNoisePreview();

    // Layer pixel (x, y) to the middle: the centre of the selection's painted pixels when it
    // has any, else of the layer's first painted tile, else (0, 0).
    void Centre(const CMangaLayer* layer, const CMangaSelect* select);
    // A pointer move to (x, y): while the left button is held the picture moves with it and
    // true answers that it is to be drawn again, without noise.
    bool MouseMove(int x, int y, bool leftHeld);
    void Render(const CMangaLayer* layer, bool withNoise, double amount, int mode);

    int offsetX = 10;
    int offsetY = 10;
    const CImage32& Image() const { return m_image; }

private:
    template <class Tile> void DrawLayer(const Tile& image, bool withNoise, double amount, int mode);
    void DrawFrame();

    CImage32 m_image;
    int m_lastX = 0;
    int m_lastY = 0;
};

} // namespace kiln
