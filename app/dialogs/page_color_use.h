#pragma once
// What the output option dialogs need to know of a page to enable their choices: its layer
// count, the colour depth its visible content needs, and whether it has screen-toned layers or
// 1- and 8-bit layers drawn in a colour.
namespace kiln {

class CMangaEngine;

struct TPageColorUse {
    int layerCount = 0;
    // 32 when the content needs colour, 8 when grey is enough.
    int usedColor = 32;
    bool halftone = false;
    bool coloredLayer = false;
};

TPageColorUse PageColorUse(const CMangaEngine& page);

// The depth list's index for a page's depth: 0 for 32 bits, 1 for 8; -1 keeps the choice.
int DepthIndexFor(int usedColor);

} // namespace kiln
