#include "core/view/manga_view_floating.h"

#include "core/control/select_limits.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/image/blt_rect.h"
#include "core/view/manga_view.h"

#include <cmath>
#include <type_traits>

namespace kiln {

namespace {

// How the selection's 8-bit mask keeps or removes pixels of a store of each depth: the lifted
// copy keeps what lies under the selection, a cut removes it from the layer.
template <class Tile> constexpr TBltType KeepInsideOp() {
    return std::is_same_v<Tile, CImageTile32> ? BltEraseOutside : BltSubInverse;
}
template <class Tile> constexpr TBltType RemoveInsideOp() {
    return std::is_same_v<Tile, CImageTile32> ? BltErase : BltSub;
}

template <class Tile> using PixelOf = typename Tile::PixelType;

// Blits all of src onto dst at (x, y) under op.
template <class Tile, class Src> void BltWholeWithOp(TBltType op, Tile& dst, int x, int y, Src& src) {
    CBltInfo<PixelOf<Tile>> info;
    info.op = op;
    BltRect(&info, dst, x, y, src, 0, 0, src.Width(), src.Height());
}

// The selection mask applied to a store whose pixel (0, 0) lies at page (x, y).
template <class Tile> void ApplyMask(TBltType op, Tile& dst, int x, int y, CMangaSelect& select) {
    BltWholeWithOp(op, dst, -x, -y, select.m_image);
}

template <class Tile> void ClearRect(Tile& store, const NRECT& r) {
    CFillInfo<PixelOf<Tile>> fill;
    fill.op = FillCopy;
    store.Fill(&fill, r.x, r.y, r.width, r.height);
}

// A rectangle moved by (dx, dy), the null rectangle staying null.
NRECT Shifted(NRECT r, int dx, int dy) {
    if (r.IsNull()) return r;
    r.x += dx;
    r.y += dy;
    return r;
}

// The painted bounds of a raster layer's own store, page pixels.
NRECT PaintedBounds(const CMangaLayer& layer) {
    NRECT r;
    switch (layer.type) {
    case Layer32bpp:
        r = layer.img32.AllocatedRectDetail();
        break;
    case Layer8bpp:
        r = layer.img8.AllocatedRectDetail();
        break;
    case Layer1bpp:
        r = layer.img1.AllocatedRectDetail();
        break;
    default:
        break;
    }
    return Shifted(r, layer.OfsX(), layer.OfsY());
}

// The layer's store of a depth.
template <class Tile> Tile& StoreOf(CMangaLayer& layer) {
    if constexpr (std::is_same_v<Tile, CImageTile8>)
        return layer.img8;
    else if constexpr (std::is_same_v<Tile, CImageTile1>)
        return layer.img1;
    else
        return layer.img32;
}

// Calls f(store) with the layer's own raster store; nothing for other kinds.
template <class F> void WithStore(CMangaLayer& layer, F f) {
    switch (layer.type) {
    case Layer32bpp:
        f(layer.img32);
        break;
    case Layer8bpp:
        f(layer.img8);
        break;
    case Layer1bpp:
        f(layer.img1);
        break;
    default:
        break;
    }
}

} // namespace

CMangaViewFloating::CMangaViewFloating(CMangaView* view) : m_view(view) {
    mesh.resize(size_t(meshW) * size_t(meshH));
}

CMangaViewFloating::~CMangaViewFloating() = default;

CMangaEngine* CMangaViewFloating::Page() const {
    return m_view ? m_view->Page() : nullptr;
}

CMangaLayer* CMangaViewFloating::ActiveLayer() const {
    CMangaEngine* page = Page();
    return page ? page->ActiveLayer() : nullptr;
}

CMangaSelect* CMangaViewFloating::ActiveSelect() const {
    CMangaEngine* page = Page();
    return page ? page->ActiveSelect() : nullptr;
}

template <class Tile, class Mipmap>
void CMangaViewFloating::LiftRaster(CMangaLayer& layer, Tile& store, Tile& floating, Tile& saved, Mipmap& mip,
                                    CMangaSelect* mask, const NRECT& l, bool cut) {
    // Resizing empties the copy, so the OR lays exactly the layer's pixels of l into it and
    // allocates only the tiles that receive some.
    floating.Resize(l.width, l.height);
    BltWholeWithOp(BltOr, floating, -l.x, -l.y, store);
    saved.Copy(floating);
    if (mask) ApplyMask(KeepInsideOp<Tile>(), floating, l.x + layer.OfsX(), l.y + layer.OfsY(), *mask);
    mip.Resize();
    mip.Update();
    if (!cut) return;
    if (mask)
        ApplyMask(RemoveInsideOp<Tile>(), store, layer.OfsX(), layer.OfsY(), *mask);
    else
        ClearRect(store, l);
    layer.OnUpdate(l.x, l.y, l.width, l.height);
}

void CMangaViewFloating::LiftFolder(CMangaLayer& folder, CMangaSelect* mask, const NRECT& l, bool cut) {
    CMangaEngine* page = Page();
    if (!page) return;
    {
        CImageTile32 composite;
        page->rasterPart->RasterizeFolderForTransform(&composite, &folder);
        floating32.Resize(l.width, l.height);
        BltWholeWithOp(BltOr, floating32, -l.x, -l.y, composite);
    }
    if (mask) ApplyMask(BltEraseOutside, floating32, l.x + folder.OfsX(), l.y + folder.OfsY(), *mask);
    mip32.Resize();
    mip32.Update();
    folderBackup.clear();
    int first = -1, last = -1;
    if (!cut || !page->FolderRange(page->layers.index_of(&folder), &first, &last)) return;
    // Only raster members are in the composite, so only they are taken out (and copied first,
    // to be put back by id).
    for (int i = first; i <= last; ++i) {
        CMangaLayer* member = page->LayerAt(i);
        if (!member->TypeBitmap()) continue;
        auto backup = std::make_unique<CMangaLayer>();
        backup->type = member->type;
        backup->id = member->id;
        WithStore(*member, [&](auto& store) {
            using Tile = std::remove_reference_t<decltype(store)>;
            StoreOf<Tile>(*backup).Copy(store);
            if (mask)
                ApplyMask(RemoveInsideOp<Tile>(), store, member->OfsX(), member->OfsY(), *mask);
            else
                store.Clear();
        });
        folderBackup.push_back(std::move(backup));
        // A member may sit at its own offset, and without a selection all of it was cleared:
        // its levels are refreshed where it changed in its own pixels.
        if (mask) {
            const NRECT changed = Shifted(area, -member->OfsX(), -member->OfsY());
            member->OnUpdate(changed.x, changed.y, changed.width, changed.height);
        } else {
            member->OnUpdate();
        }
    }
}

void CMangaViewFloating::CreateFloating(CMangaLayer* layer, CMangaSelect* select, bool cut, bool grow) {
    cutSource = cut;
    ofsX = ofsY = rot = 0.0;
    zoomX = zoomY = 1.0;
    flip = false;
    transformType = 0;
    moveOfsX = moveOfsY = 0.0;
    previewShown.SetNull();
    DropFlatLevel32();
    // A selection of whole cells (a rectangle on the tile grid) limits the lift as a painted one
    // does; only a mask of 255 everywhere is no limit.
    m_bySelection = select && SelectLimits(select->m_image);
    CMangaSelect* mask = m_bySelection ? select : nullptr;
    NRECT r;
    if (layer) {
        if (mask)
            r = mask->m_image.AllocatedRectDetail();
        else if (layer->type == LayerFolder)
            r = Page() ? Page()->FolderRect(true) : NRECT();
        else
            r = PaintedBounds(*layer);
    }
    if (grow) r.Extend(1, 1);
    area = r;
    const NRECT l = layer ? Shifted(r, -layer->OfsX(), -layer->OfsY()) : r;
    originX = l.x;
    originY = l.y;
    if (!layer) return;
    switch (layer->type) {
    case Layer32bpp:
        LiftRaster(*layer, layer->img32, floating32, saved32, mip32, mask, l, cut);
        break;
    case Layer8bpp:
        LiftRaster(*layer, layer->img8, floating8, saved8, mip8, mask, l, cut);
        break;
    case Layer1bpp:
        LiftRaster(*layer, layer->img1, floating1, saved1, mip1, mask, l, cut);
        break;
    case LayerFolder:
        LiftFolder(*layer, mask, l, cut);
        break;
    default:
        break;
    }
}

void CMangaViewFloating::RestoreFloating(CMangaLayer* layer) {
    RestoreFloatingPixels(layer);
    UpdateRestoredLevels(layer);
}

template <class Restore> void CMangaViewFloating::ForEachLiftedMember(Restore restore) const {
    CMangaEngine* page = Page();
    if (!page) return;
    for (const auto& backup : folderBackup)
        for (int i = 0; i < page->LayerCount(); ++i)
            if (CMangaLayer* target = page->LayerAt(i); target->id == backup->id) restore(*target, *backup);
}

void CMangaViewFloating::RestoreFloatingPixels(CMangaLayer* layer) {
    if (!layer) return;
    const NRECT l = Shifted(area, -layer->OfsX(), -layer->OfsY());
    switch (layer->type) {
    case Layer32bpp:
        return BltWholeWithOp(BltCopy, layer->img32, l.x, l.y, saved32);
    case Layer8bpp:
        return BltWholeWithOp(BltCopy, layer->img8, l.x, l.y, saved8);
    case Layer1bpp:
        return BltWholeWithOp(BltCopy, layer->img1, l.x, l.y, saved1);
    case LayerFolder:
        return ForEachLiftedMember([](CMangaLayer& target, CMangaLayer& backup) {
            WithStore(target, [&](auto& store) {
                using Tile = std::remove_reference_t<decltype(store)>;
                store.Copy(StoreOf<Tile>(backup));
            });
        });
    default:
        return;
    }
}

void CMangaViewFloating::UpdateRestoredLevels(CMangaLayer* layer) const {
    if (!layer) return;
    if (layer->type == LayerFolder)
        return ForEachLiftedMember([](CMangaLayer& target, CMangaLayer&) { target.OnUpdate(); });
    if (!layer->TypeBitmap()) return;
    const NRECT l = Shifted(area, -layer->OfsX(), -layer->OfsY());
    layer->OnUpdate(l.x, l.y, l.width, l.height);
}

void CMangaViewFloating::ClearFloatingData() {
    saved32.Clear();
    saved8.Clear();
    saved1.Clear();
    floating32.Clear();
    floating8.Clear();
    floating1.Clear();
    mip1.Clear();
    mip8.Clear();
    mip32.Clear();
    folderBackup.clear();
    movePart = false;
    transformMode = false;
    previewShown.SetNull();
    DropFlatLevel32();
}

void CMangaViewFloating::BeginMovePart(bool cut, bool lock) {
    CreateFloating(ActiveLayer(), ActiveSelect(), cut, false);
    movePart = true;
    axisLock = lock;
}

double CMangaViewFloating::MovePartOfsX(bool lock) const {
    return lock && std::abs(moveOfsY) > std::abs(moveOfsX) ? 0.0 : moveOfsX;
}

double CMangaViewFloating::MovePartOfsY(bool lock) const {
    return lock && std::abs(moveOfsX) > std::abs(moveOfsY) ? 0.0 : moveOfsY;
}

NRECT CMangaViewFloating::RangeMovePart(const CMangaLayer* layer, bool lock) const {
    const int dx = int(std::trunc(MovePartOfsX(lock))), dy = int(std::trunc(MovePartOfsY(lock)));
    NRECT r = layer ? Shifted(area, -layer->OfsX(), -layer->OfsY()) : area;
    if (cutSource) {
        // Both where the part was and where it goes change.
        r.Extend(std::abs(dx), std::abs(dy));
    } else {
        r = Shifted(r, dx, dy);
    }
    r.Extend(2, 2);
    return r;
}

void CMangaViewFloating::EndMovePart() {
    CMangaEngine* page = Page();
    CMangaLayer* layer = ActiveLayer();
    if (page && layer) {
        const bool shift = page->MoveShift();
        const int dx = shift && std::abs(moveOfsY) > std::abs(moveOfsX) ? 0 : int(std::floor(moveOfsX + 0.5));
        const int dy = shift && std::abs(moveOfsX) > std::abs(moveOfsY) ? 0 : int(std::floor(moveOfsY + 0.5));
        CMangaSelect* select = m_bySelection ? ActiveSelect() : nullptr;
        const NRECT source(originX, originY, area.width, area.height);
        // A cut takes the lifted pixels away again, where the lift took them: under the
        // selection, or the whole lifted rectangle when the lift had no selection to follow.
        auto paste = [&](auto& store, auto& floating, TBltType op) {
            using Tile = std::remove_reference_t<decltype(store)>;
            if (cutSource) {
                if (select)
                    ApplyMask(RemoveInsideOp<Tile>(), store, layer->OfsX(), layer->OfsY(), *select);
                else
                    ClearRect(store, source);
            }
            BltWholeWithOp(op, store, originX + dx, originY + dy, floating);
        };
        if (dx != 0 || dy != 0) {
            switch (layer->type) {
            case Layer32bpp:
                paste(layer->img32, floating32, BltNormalDA);
                break;
            case Layer8bpp:
                paste(layer->img8, floating8, BltOr);
                break;
            case Layer1bpp:
                paste(layer->img1, floating1, BltOr);
                break;
            default:
                break;
            }
        }
    }
    ClearFloatingData();
}

void CMangaViewFloating::CancelMovePart() {
    RestoreFloating(ActiveLayer());
    ClearFloatingData();
}

} // namespace kiln
