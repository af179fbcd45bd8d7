#pragma once
// The blank page of a new document window: one first layer of the chosen type at the chosen size
// and resolution, an optional plain background, and an optional comic page guide on a vector
// layer kept at the bottom of the stack under the first layer.
#include "core/engine/layer_types.h"
#include "core/image/pixel_types.h"

namespace kiln {

class MarletChild;

// A blank page as File > New and the project window ask for it.
struct TNewDocument {
    int width = 2000;
    int height = 2000;
    int dpi = 600;
    TLayerType layerType = Layer32bpp;
    // With it the page has a plain background of that colour instead of the checkerboard.
    bool background = false;
    TBpp32 backgroundColor = Bpp32(0xFFFFFFFFu);
    // Comic page guide 0..3, any other number none.
    int comicTemplate = -1;
};

// The guide templates: professional, small-press, and the two as two-page spreads.
constexpr int kComicTemplateCount = 4;

// Resets the document's page to the blank page asked for, with an empty history; false when the
// page or its guide cannot be had (memory).
bool InitializeNewPage(MarletChild& document, const TNewDocument& page);

} // namespace kiln
