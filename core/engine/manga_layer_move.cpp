#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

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

} // namespace

template <class Tile, class Mipmap> void CMangaLayer::MoveStore(Tile& store, Mipmap& mipmap, int dx, int dy) {
    const NRECT content = store.AllocatedRectDetail();
    if (content.IsNull()) {
        store.Resize(PageWidth(), PageHeight());
        mipmap.Resize();
        SetOffset(0, 0);
        return;
    }
    const TAxisPlacement px = PlaceAxis(int64_t{content.x} + dx + prop.ofsx, content.width, PageWidth());
    const TAxisPlacement py = PlaceAxis(int64_t{content.y} + dy + prop.ofsy, content.height, PageHeight());
    // A store that could not be addressed, or a copy that cannot be made, would lose the
    // content: the layer stays as it is.
    Tile moved;
    if (!FitsInt(px) || !FitsInt(py) || !moved.Resize(content.width, content.height)) return;
    CBltInfo<typename Tile::PixelType> info;
    info.op = BltOr; // onto empty images, a copy
    moved.Blt(&info, 0, 0, store, content.x, content.y, content.width, content.height);
    InitializeOnMove(int(px.size), int(py.size));
    store.Blt(&info, int(px.start), int(py.start), moved, 0, 0, content.width, content.height);
    for (int row = 0; row < store.Rows(); ++row)
        for (int col = 0; col < store.Cols(); ++col) store.Optimize(col, row);
    SetOffset(int(px.offset), int(py.offset));
    OnUpdate();
}

void CMangaLayer::Move(int dx, int dy) {
    switch (type) {
    case Layer32bpp:
        MoveStore(img32, mip32, dx, dy);
        break;
    case Layer8bpp:
        MoveStore(img8, mip8, dx, dy);
        break;
    case Layer1bpp:
        MoveStore(img1, mip1, dx, dy);
        break;
    case LayerText:
        tofsx += dx;
        tofsy += dy;
        break;
    default:
        break;
    }
}

} // namespace kiln
