#pragma once
// The plain half of the image object dialog: opacity, resolution, magnification and repeats of
// an image object, the opacity's label and the status line describing the picture.
#include "core/engine/manga_vector_prop.h"

#include <string>

namespace kiln {

class CMangaVector;

struct TObjectImageControls {
    std::wstring name;
    int alpha = 255;
    std::wstring dpi = L"150";
    // Per cent, 1..10000.
    int zoom = 100;
    int repeatX = 1;
    int repeatY = 1;
};

class CObjectImageForm {
public:
    void GetStyle(const CMangaVector& object);
    // Opacity, magnification (both ways), repeats, and the resolution when its text is a whole
    // number above 0; the name is the caller's.
    void SetStyle(TMangaVectorProp& prop) const;
    // "50%" for 130: the slider in per cent, truncated.
    std::wstring AlphaLabel() const;
    // "640 * 480 (32bpp)".
    static std::wstring StatusText(int width, int height, int bpp);

    TObjectImageControls controls;
};

} // namespace kiln
