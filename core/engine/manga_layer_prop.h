#pragma once
// The part of a layer that property dialogs, undo records and document files exchange, named
// by the document keys that store it.
#include "core/engine/halftone_cells.h"
#include "core/engine/layer_types.h"
#include "core/image/pixel_types.h"

#include <cstdint>
#include <string>

namespace kiln {

struct TMangaLayerProp {
    TLayerMode mode = ModeNormal;
    bool visible = true;
    // Opacity.
    uint8_t alpha = 255;
    // Display colour of 1- and 8-bit layers.
    TBpp32 color = Bpp32(0xFF000000);
    // Left out of the composite unless asked for.
    bool draft = false;
    // Refuses edits, moves and rotations.
    bool locked = false;
    // Clipped to the layer below.
    bool clipping = false;
    // Painting keeps the alpha.
    bool protectAlpha = false;
    // Page position of the pixel store's tile (0, 0); after a move of a raster layer each is
    // 0 or a negative multiple of 128.
    int32_t ofsx = 0;
    int32_t ofsy = 0;
    // Drag distance of a move not yet applied.
    double movingX = 0.0;
    double movingY = 0.0;
    // Erases from the clipping group of the layer below instead of painting; wins over
    // clipping. maskingType 0 erases where the layer has pixels, 1 (stencil) where it has none.
    bool masking = false;
    int32_t maskingType = 0;
    // 0 none, 1 and 2 the two watercolour-edge variants.
    int32_t effect = 0;
    int32_t wcEdgePx = 3;
    int32_t wcEdgeAlpha = 255;
    THalftoneType halftoneType = HalftoneNone;
    // Lines per inch, at least 5.
    int32_t halftoneLine = 60;
    int32_t halftoneDensityType = 0;
    int32_t halftoneDensityValue = 10;
    // Anti-alias setting of a vector layer.
    TLayerAA aa = AAEach;
    std::wstring name;

    // Whether the layer draws through the layer below it (clipping or masking).
    bool ClipsToBelow() const { return clipping || masking; }
};

} // namespace kiln
