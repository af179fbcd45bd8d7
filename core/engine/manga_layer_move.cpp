// Moving a raster layer's content by whole pixels: the content is re-tiled into a store that
// keeps to the page's 128-pixel grid, built aside and put in place only once it is whole.
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_resample.h"
#include "core/image/image_malloc.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <type_traits>

namespace kiln {

namespace {

// Where moved content lands on one axis of the re-tiled store.
struct TAxisPlacement {
    int64_t offset; // the store's page position: 0 or a negative multiple of 128
    int64_t start;  // the content's position in the store
    int64_t size;   // the store's size: at least what reaches from offset to the page's end
};

// Content of length len at page position pos on a page of pageSize. The store starts at the
// 128-pixel grid line at or before min(pos, 0), so its tiles stay on the page's grid.
TAxisPlacement PlaceAxis(int64_t pos, int64_t len, int64_t pageSize) {
    const int64_t left = std::min<int64_t>(pos, 0);
    const int64_t rem = -left % 128;
    const int64_t pad = rem == 0 ? 0 : 128 - rem;
    const int64_t offset = left - pad;
    int64_t size;
    if (pos + len + pad < pageSize)
        size = pos < 0 ? pageSize - pos + pad : pageSize;
    else
        size = len + pad + (pos < 0 ? -pos : pos);
    return {offset, pad + std::max<int64_t>(pos, 0), std::max(size, pageSize - offset)};
}

bool FitsInt(const TAxisPlacement& p) {
    return p.offset >= INT_MIN && p.size <= INT_MAX;
}

template <class Tile>
bool BuildMoved(Tile& tile, int x, int y, int dx, int dy, int pageW, int pageH, Tile& out,
                CLayerNewStore& placed) {
    const NRECT content = tile.AllocatedRectDetail();
    placed.placed = true;
    if (content.IsNull()) {
        // An empty store returns to the page's size at its origin.
        placed.ofsx = placed.ofsy = 0;
        return out.Resize(pageW, pageH);
    }
    const TAxisPlacement px = PlaceAxis(int64_t{content.x} + dx + x, content.width, pageW);
    const TAxisPlacement py = PlaceAxis(int64_t{content.y} + dy + y, content.height, pageH);
    // A store that could not be addressed would lose the content.
    if (!FitsInt(px) || !FitsInt(py) || !out.Resize(int(px.size), int(py.size))) return false;
    const CAllocationWatch watch;
    CBltInfo<typename Tile::PixelType> info;
    info.op = BltOr; // onto an empty image, a copy
    out.Blt(&info, int(px.start), int(py.start), tile, content.x, content.y, content.width, content.height);
    OptimizeAll(out);
    placed.ofsx = int(px.offset);
    placed.ofsy = int(py.offset);
    return !watch.Failed();
}

} // namespace

bool BuildMovedTile(CImageTile32& tile, int x, int y, int dx, int dy, int pageW, int pageH, CImageTile32& out,
                    CLayerNewStore& placed) {
    return BuildMoved(tile, x, y, dx, dy, pageW, pageH, out, placed);
}

bool BuildMovedTile(CImageTile8& tile, int x, int y, int dx, int dy, int pageW, int pageH, CImageTile8& out,
                    CLayerNewStore& placed) {
    return BuildMoved(tile, x, y, dx, dy, pageW, pageH, out, placed);
}

bool BuildMovedTile(CImageTile1& tile, int x, int y, int dx, int dy, int pageW, int pageH, CImageTile1& out,
                    CLayerNewStore& placed) {
    return BuildMoved(tile, x, y, dx, dy, pageW, pageH, out, placed);
}

bool BuildMovedStore(CMangaLayer& layer, int dx, int dy, int pageW, int pageH, CLayerNewStore& out) {
    const int x = layer.OfsX(), y = layer.OfsY();
    switch (layer.type) {
    case Layer32bpp:
        return BuildMoved(layer.img32, x, y, dx, dy, pageW, pageH, out.img32, out);
    case Layer8bpp:
        return BuildMoved(layer.img8, x, y, dx, dy, pageW, pageH, out.img8, out);
    case Layer1bpp:
        return BuildMoved(layer.img1, x, y, dx, dy, pageW, pageH, out.img1, out);
    default:
        return true;
    }
}

bool BuildShiftedStore(CMangaLayer& layer, int dx, int dy, const NRECT& store, CLayerNewStore& out) {
    const auto shift = [&](auto& tile, auto& to) {
        if (!to.Resize(store.width, store.height)) return false;
        const CAllocationWatch watch;
        const int64_t x = int64_t{layer.OfsX()} + dx - store.x, y = int64_t{layer.OfsY()} + dy - store.y;
        // Content that would land past the store is content the store never held.
        if (x < store.width && y < store.height && x + tile.Width() > 0 && y + tile.Height() > 0) {
            CBltInfo<typename std::remove_reference_t<decltype(tile)>::PixelType> info;
            info.op = BltOr; // onto an empty image, a copy
            to.Blt(&info, int(x), int(y), tile, 0, 0, tile.Width(), tile.Height());
            OptimizeAll(to);
        }
        return !watch.Failed();
    };
    out.placed = true;
    out.ofsx = store.x;
    out.ofsy = store.y;
    switch (layer.type) {
    case Layer32bpp:
        return shift(layer.img32, out.img32);
    case Layer8bpp:
        return shift(layer.img8, out.img8);
    case Layer1bpp:
        return shift(layer.img1, out.img1);
    default:
        return true;
    }
}

bool CMangaLayer::Move(int dx, int dy) {
    if (type == LayerText) {
        tofsx += dx;
        tofsy += dy;
        return true;
    }
    if (!TypeBitmap()) return true;
    const bool empty = Type32()            ? img32.AllocatedRect().IsNull()
                       : type == Layer8bpp ? img8.AllocatedRect().IsNull()
                                           : img1.AllocatedRect().IsNull();
    CLayerNewStore built;
    if (!BuildMovedStore(*this, dx, dy, PageWidth(), PageHeight(), built)) return false;
    TakeStore(*this, built);
    if (!empty) OnUpdate();
    return true;
}

} // namespace kiln
