/*
 * Flips the active layer's content left to right or top to bottom, one flag carrying the direction
 * all the way down. The layer's type picks the pixel store to flip, or the selected objects of a
 * vector layer. A store is flipped whole, within the selection's rectangle, or, for a shaped
 * selection, through its mask, which is then flipped along with the pixels. The undo record goes
 * in before the change and comes out again if the flip fails, and the command then answers 0.
 */
#include "core/commands/layer_mirror_commands.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_after.h"
#include "core/control/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/geometry/mirror.h"
#include "core/image/blt_rect.h"

#include <type_traits>

namespace kiln {

namespace {

constexpr int kFlipBits = 0x121;

// The source type is left open so that an 8-bit mask can be laid on a store of another pixel type.
template <class Tile> void Blt(TBltType op, Tile& dst, const NRECT& at, auto& src, const NRECT& from) {
    CBltInfo<typename Tile::PixelType> info;
    info.op = op;
    BltRect(&info, dst, at.x, at.y, src, from.x, from.y, from.width, from.height);
}

template <class Tile> bool Flip(Tile& image, const NRECT& r, bool mirror) {
    return mirror ? Mirror(&image, &r, nullptr) : UpsideDown(&image, &r, nullptr);
}

template <class Tile>
bool FlipSelected(Tile& image, CImageTile8& mask, const NRECT& s, int dx, int dy, bool mirror) {
    constexpr bool k32 = std::is_same_v<Tile, CImageTile32>;
    // The selection's rectangle in layer coordinates: at a layer offset of 30, dx is -30 and page
    // x 100 becomes layer x 70. The part has the layer's size so that this rectangle fits both
    // images.
    const NRECT l(s.x + dx, s.y + dy, s.width, s.height);
    // The selected part, alone in an image of the layer's size; nothing else lies in it.
    Tile part;
    if (!part.Resize(image.Width(), image.Height())) return false;
    Blt(BltOr, part, l, image, l);
    Blt(k32 ? BltEraseOutside : BltSubInverse, part, l, mask, s);
    if (!Flip(part, l, mirror)) return false;
    // The image is first changed here, after the last step that can fail, so a false answer leaves
    // it as it was. The old pixels must go before the flipped part is laid down, or the erase
    // would cut into the new ones.
    Blt(k32 ? BltErase : BltSub, image, l, mask, s);
    Blt(k32 ? BltNormalDA : BltOr, image, l, part, l);
    image.Optimize(&l);
    return true;
}

// The flip of a rectangle of the store under the record just pushed, which goes again when the
// flip could not be made.
template <class Tile> bool Flipped(const TCommandTarget& t, Tile& store, const NRECT& r, bool mirror) {
    if (Flip(store, r, mirror)) return true;
    t.undo->DropNewest();
    return false;
}

template <class Tile> bool FlipStore(const TCommandTarget& t, Tile& store, bool mirror, const char* label) {
    CMangaLayer& layer = *t.layer;
    CMangaSelect* select = t.select;
    if (SelectionRect(select).IsNull()) {
        const NRECT whole(0, 0, store.Width(), store.Height());
        // A failed push ends here with nothing to drop; only a flip that fails after it takes the
        // record back.
        return t.undo->PushUndoLayer(&layer, t.index, label) && Flipped(t, store, whole, mirror);
    }
    const NRECT s = select->m_image.AllocatedRectDetail();
    // Other selection kinds are flipped as a plain rectangle. Their mask is neither read nor
    // changed, so the record needs only that part of the store.
    if (select->m_type != SelectShape) {
        const NRECT l = PageToLayer(s, layer);
        return t.undo->PushUndoRect(store, &l, t.index, label) && Flipped(t, store, l, mirror);
    }
    if (!t.undo->PushUndoLayerSelect(&layer, t.index, select, label)) return false;
    if (!FlipSelected(store, select->m_image, s, -layer.OfsX(), -layer.OfsY(), mirror)) {
        t.undo->DropNewest();
        return false;
    }
    // Only a line buffer could fail here, and the record holds the selection either way.
    Flip(select->m_image, s, mirror);
    select->m_ants.GetRegion(&select->m_image);
    select->OnUpdate();
    // The page's copy of the selection is what strokes and the view test against.
    t.page->UpdateCopySelect();
    select->Edit();
    return true;
}

bool FlipObjects(const TCommandTarget& t, bool mirror, const char* label) {
    CMangaLayer& layer = *t.layer;
    // With no object selected this counts as success: nothing is recorded, yet the caller still
    // refreshes the layer and answers its bits.
    if (layer.vectors.selected_count() == 0) return true;
    if (!t.undo->PushUndoLayer(&layer, t.index, label)) return false;
    for (int i = 0; i < layer.vectors.count(); ++i) {
        if (!layer.vectors.selected(i)) continue;
        if (mirror)
            layer.vectors[i]->Mirror();
        else
            layer.vectors[i]->UpsideDown();
    }
    return true;
}

int FlipLayer(CMangaEvent* event, bool mirror, const char* label) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer) return kFlipBits;
    if (!LayerWritable(*t.page, t.index)) return 0;
    CMangaLayer& layer = *t.layer;
    bool kept = true;
    switch (layer.type) {
    case Layer32bpp:
        kept = FlipStore(t, layer.img32, mirror, label);
        break;
    case Layer8bpp:
        kept = FlipStore(t, layer.img8, mirror, label);
        break;
    case Layer1bpp:
        kept = FlipStore(t, layer.img1, mirror, label);
        break;
    case LayerVector:
        kept = FlipObjects(t, mirror, label);
        break;
    default:
        break;
    }
    if (!kept) return 0;
    layer.ResizeThumb();
    layer.ClearThumb();
    CMangaAfter::LayerEdit(t.view, &layer);
    return kFlipBits;
}

} // namespace

int EventLayerMirror(CMangaEvent* event, const char* label) {
    return FlipLayer(event, true, label);
}

int EventLayerUpsideDown(CMangaEvent* event, const char* label) {
    return FlipLayer(event, false, label);
}

// For these three the caller supplies the undo record and flips the mask itself afterwards; dx and
// dy are added to the page rectangle to reach layer coordinates.
bool MirrorSelected32(CImageTile32& image, CImageTile8& mask, const NRECT& s, int dx, int dy, bool mirror) {
    return FlipSelected(image, mask, s, dx, dy, mirror);
}

bool MirrorSelected8(CImageTile8& image, CImageTile8& mask, const NRECT& s, int dx, int dy, bool mirror) {
    return FlipSelected(image, mask, s, dx, dy, mirror);
}

bool MirrorSelected1(CImageTile1& image, CImageTile8& mask, const NRECT& s, int dx, int dy, bool mirror) {
    return FlipSelected(image, mask, s, dx, dy, mirror);
}

} // namespace kiln
