#pragma once
// The pixels of a raster layer as the page shows them, for the region searches of the bucket
// fill, the magic wand and the selection from a layer: a copy of the layer's own store of the
// page's size with every pixel at its exact page place (the layer's offset need not be a whole
// number of tiles), reading 0 where the layer does not reach. A 32-bit layer's materials, whose
// composite lies in page pixels, may be laid over such a copy.
#include "core/engine/manga_layer.h"
#include "core/image/image_tile.h"

#include <type_traits>

namespace kiln {

// False when memory ran out (out is then not to be used).
bool LayerPageCopy(const CMangaLayer& layer, int pageWidth, int pageHeight, CImageTile32& out);
bool LayerPageCopy(const CMangaLayer& layer, int pageWidth, int pageHeight, CImageTile8& out);
bool LayerPageCopy(const CMangaLayer& layer, int pageWidth, int pageHeight, CImageTile1& out);

// The layer lies on the page pixel for pixel: offset (0, 0) and the page's size.
bool LayerOnPage(const CMangaLayer& layer, int pageWidth, int pageHeight);

// The materials' composite laid over image (normal blend), whose pixel (0, 0) lies at page
// point (x, y); nothing for a layer without materials.
void LayMaterials(const CMangaLayer& layer, CImageTile32& image, int x, int y);

// A 32-bit layer's store in its own pixels with its materials laid over it; false when memory
// ran out.
bool LayerWithMaterials(const CMangaLayer& layer, CImageTile32& out);

// Runs use on the raster layer's store (of its depth) as the page shows it, in an image of the
// page's size: the store itself when the layer lies on the page pixel for pixel and has no
// materials over it, else its page copy with the materials laid over. False when memory ran out,
// else what use answers.
template <class Tile, class Use>
bool WithPagePixels(const CMangaLayer& layer, const Tile& store, int pageWidth, int pageHeight, Use use) {
    constexpr bool k32 = std::is_same_v<Tile, CImageTile32>;
    if (LayerOnPage(layer, pageWidth, pageHeight) && !(k32 && layer.materials.Exists())) return use(store);
    Tile copy;
    if (!LayerPageCopy(layer, pageWidth, pageHeight, copy)) return false;
    if constexpr (k32) LayMaterials(layer, copy, 0, 0);
    return use(copy);
}

} // namespace kiln
