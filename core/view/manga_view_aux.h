#pragma once
// The overlay part of a canvas view. For now it holds the two edge ruler bands, which the view
// sizes with the client area: a horizontal band as wide as the window and a vertical one as
// tall, each 20 pixels across.
#include "core/image/image32.h"

namespace kiln {

class CMangaViewAux {
public:
    static constexpr int kRulerBand = 20;

    // False when a band cannot be had; it is then 1 x 1.
    bool ResizeRuler(int w, int h);
    CImage32& RulerH() { return m_rulerH; }
    CImage32& RulerV() { return m_rulerV; }

private:
    CImage32 m_rulerH;
    CImage32 m_rulerV;
};

} // namespace kiln
