#pragma once
// The materials of a layer: pictures pasted onto the page that move, scale and turn without
// touching the layer's pixels, and comic panel frames. The compositor draws them all at once
// from a page-sized composite with its mipmap. No material can be added yet, so the list is
// always empty and the composite transparent.
#include "core/engine/owned_mipmap.h"
#include "core/image/image_tile.h"

#include <cstdint>

namespace kiln {

class CMangaLayerOverlay {
public:
    CMangaLayerOverlay() : compositeMip(&composite) {}
    CMangaLayerOverlay(const CMangaLayerOverlay&) = delete;
    CMangaLayerOverlay& operator=(const CMangaLayerOverlay&) = delete;

    // Sizes the composite and its mipmap to the page, emptying them.
    void Resize(int w, int h) {
        composite.Resize(w, h);
        compositeMip.Resize();
    }
    // Takes the materials of other and its composite size.
    void Copy(const CMangaLayerOverlay& other) { Resize(other.composite.Width(), other.composite.Height()); }
    // At least one material.
    bool Exists() const { return false; }
    // Bytes held by the materials' pictures.
    uint64_t Size() const { return 0; }

    // All materials drawn in list order; transparent where there are none.
    CImageTile32 composite;
    CLayerMipmap32 compositeMip;
};

} // namespace kiln
