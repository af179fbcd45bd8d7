/*
 * Brings a raster layer's pixels into page coordinates and blends materials over 32-bit images.
 * One template does the page copy for the three depths, and the type of the output image picks the
 * store. Allocation failures inside the blits are gathered by a CAllocationWatch and reported once
 * at the end.
 */
#include "core/commands/layer_page_copy.h"

#include "core/engine/manga_layer.h"
#include "core/image/blt_rect.h"
#include "core/image/image_malloc.h"

namespace kiln {

namespace {

// The pointer only selects the overload by its type and is not read, which lets the template name
// the store that matches its output.
const CImageTile32& Store(const CMangaLayer& layer, const CImageTile32*) {
    return layer.img32;
}
const CImageTile8& Store(const CMangaLayer& layer, const CImageTile8*) {
    return layer.img8;
}
const CImageTile1& Store(const CMangaLayer& layer, const CImageTile1*) {
    return layer.img1;
}

template <class Tile> bool PageCopy(const CMangaLayer& layer, int pageWidth, int pageHeight, Tile& out) {
    // Must stand before the first allocation: the result of BltRect is not looked at, so a failure
    // there shows up only in the last line.
    const CAllocationWatch watch;
    if (!out.Resize(pageWidth, pageHeight)) return false;
    auto& store = const_cast<Tile&>(Store(layer, &out));
    const int ox = layer.OfsX(), oy = layer.OfsY();
    if (LayerOnPage(layer, pageWidth, pageHeight)) {
        // Cell for cell: flat cells stay flat, tiles are copied as they are.
        if (!out.Copy(store)) return false;
    } else {
        CBltInfo<typename Tile::PixelType> info;
        info.op = BltCopy;
        // Layer pixel (x, y) lands on page pixel (x + ox, y + oy): with offset (-20, 30), pixel
        // (25, 0) goes to (5, 30).
        BltRect(&info, out, ox, oy, store, 0, 0, store.Width(), store.Height());
    }
    return !watch.Failed();
}

} // namespace

bool LayerOnPage(const CMangaLayer& layer, int pageWidth, int pageHeight) {
    return layer.OfsX() == 0 && layer.OfsY() == 0 && layer.Width() == pageWidth &&
           layer.Height() == pageHeight;
}

void LayMaterials(const CMangaLayer& layer, CImageTile32& image, int x, int y) {
    if (!layer.materials.Exists()) return;
    CBltInfo<TBpp32> info;
    info.op = BltNormalDA;
    auto& composite = const_cast<CImageTile32&>(layer.materials.composite);
    // The composite is in page pixels, so it shifts back by the image's own page place: with x =
    // 40, page column 100 falls on image column 60.
    BltRect(&info, image, -x, -y, composite, 0, 0, composite.Width(), composite.Height());
}

bool LayerPageCopy(const CMangaLayer& layer, int pageWidth, int pageHeight, CImageTile32& out) {
    return PageCopy(layer, pageWidth, pageHeight, out);
}

bool LayerPageCopy(const CMangaLayer& layer, int pageWidth, int pageHeight, CImageTile8& out) {
    return PageCopy(layer, pageWidth, pageHeight, out);
}

bool LayerPageCopy(const CMangaLayer& layer, int pageWidth, int pageHeight, CImageTile1& out) {
    return PageCopy(layer, pageWidth, pageHeight, out);
}

bool LayerWithMaterials(const CMangaLayer& layer, CImageTile32& out) {
    const CAllocationWatch watch;
    if (!out.Copy(layer.img32)) return false;
    // Here out is in the layer's pixels, so its page place is the layer's offset; a page copy
    // would pass 0, 0.
    LayMaterials(layer, out, layer.OfsX(), layer.OfsY());
    return !watch.Failed();
}

} // namespace kiln
