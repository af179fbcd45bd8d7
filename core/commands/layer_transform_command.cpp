#include "core/commands/layer_transform_command.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_after.h"
#include "core/control/select_limits.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_resample.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/engine/owned_mipmap.h"
#include "core/geometry/free_transform.h"
#include "core/geometry/texmap_cells.h"
#include "core/image/blt_rect.h"
#include "core/image/texmap.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_floating.h"
#include "core/view/transform_preview_bounds.h"

#include <cmath>
#include <type_traits>

namespace kiln {

namespace {

constexpr int kTransformBits = 0x123;
constexpr const char* kLayerTransformLabel = "Layer Transform";
// Subdivision of the perspective mapping (2^6 cells a side) and of each mesh cell.
constexpr int kPerspectiveDepth = 6;
constexpr int kMeshCells = 40;

template <class Tile> constexpr bool kIs32 = std::is_same_v<Tile, CImageTile32>;

template <class Tile> void BltAll(TBltType op, Tile& dst, int x, int y, auto& src) {
    CBltInfo<typename Tile::PixelType> info;
    info.op = op;
    BltRect(&info, dst, x, y, src, 0, 0, src.Width(), src.Height());
}

// Where the transform puts the picture, in the pixels of the layer it is mapped into: the
// centre of the rotate-and-zoom form. The corners and the mesh are moved into the same pixels
// by the caller.
struct TTarget {
    double cx, cy;
};

TTarget TargetOf(const CMangaViewFloating& f, const CMangaLayer& layer) {
    const NRECT& a = f.area;
    return {a.x + a.width * 0.5 - layer.OfsX() + f.TransformOfsX_Align(),
            a.y + a.height * 0.5 - layer.OfsY() + f.TransformOfsY_Align()};
}

double ZoomOf(const CMangaViewFloating& f) {
    if (f.TypeFree()) return f.FreeZoom();
    if (f.TypeMesh()) return f.MeshZoom();
    return (f.TransformZoomX() + f.TransformZoomY()) * 0.5;
}

// Maps src, a picture whose scales are the transform's divided by divisor, into dst.
template <class Dst, class Src>
void MapPicture(Dst& dst, const Src& src, double divisor, const CMangaViewFloating& f, const TTarget& at,
                const CTexmapInfo& info) {
    const int w = src.Width(), h = src.Height();
    if (f.TypeRotZoom()) {
        // One cell, drawn a destination square per work item.
        const CTexMapVertex quad =
            TexmapRectQuad(at.cx, at.cy, f.TransformRot(), f.TransformZoomX() / divisor,
                           f.TransformZoomY() / divisor, f.TransformFlip(), 0.0, 0.0, double(w), double(h));
        TexmapCells(
            &dst, &src, 1, [&](int) { return quad; }, &info);
    } else if (f.TypeFree()) {
        CTexMapVertex quad;
        _EventGetFreeVertex(quad, &f, w, h);
        CFreeTextureTransform2 perspective;
        perspective.depth = kPerspectiveDepth;
        if (!f.perspective || !perspective.Blt(&dst, &src, &quad, &info)) {
            CFreeTextureTransform bilinear;
            bilinear.n = CFreeTextureTransform::CellsFor(w, h);
            bilinear.Blt(&dst, &src, &quad, &info);
        }
    } else {
        TTexMapMesh mesh;
        _EventGetMeshVertex(mesh, &f, w, h);
        CFreeTextureTransformMesh warp;
        warp.n = kMeshCells;
        warp.Blt(&dst, &src, mesh, &info);
    }
}

// Maps a lifted picture into dst, from the mipmap level the transform's scale asks for when it
// has one (8 and 32 bits), else from the full picture.
template <class Dst, class Src, class Mipmap>
void MapLifted(Dst& dst, const Src& full, Mipmap* mip, const CMangaViewFloating& f, const TTarget& at,
               const CTexmapInfo& info) {
    const TTransformLevel choice = TransformLevel(ZoomOf(f));
    if (mip && choice.level > 0 && mip->m_level[choice.level])
        MapPicture(dst, *mip->m_level[choice.level], choice.divisor, f, at, info);
    else
        MapPicture(dst, full, 1.0, f, at, info);
}

// How the picture is mapped: the interpolation, and the progress the cell runner reports to,
// heeded as CTexmapInfo says.
struct TMapping {
    int interpolation = 1;
    TProgressCallback progress = nullptr;
    bool* stopped = nullptr;
};

CTexmapInfo MappingInfo(const TMapping& m) {
    CTexmapInfo info;
    info.color = Bpp32(0xff000000);
    info.opacity = 255;
    info.sampling = m.interpolation;
    info.progress = m.progress;
    info.stopped = m.stopped;
    return info;
}

// The selected pixels leave the store, the mask placed at minus the layer's offset.
template <class Tile> void RemoveSelected(Tile& store, const CMangaLayer& layer, CImageTile8& mask) {
    BltAll(kIs32<Tile> ? BltErase : BltSub, store, -layer.OfsX(), -layer.OfsY(), mask);
}

// The lifted part leaves the store, as the lift took it: the selected pixels, else the lifted
// rectangle.
template <class Tile>
void RemoveLifted(Tile& store, const CMangaLayer& layer, CMangaSelect* select, const CMangaViewFloating& f) {
    if (select) return RemoveSelected(store, layer, select->m_image);
    const NRECT& a = f.area;
    CFillInfo<typename Tile::PixelType> fill;
    fill.op = FillCopy;
    store.Fill(&fill, a.x - layer.OfsX(), a.y - layer.OfsY(), a.width, a.height);
}

// One layer that is not a folder: its lifted part is taken away and the lifted copy mapped back;
// 1-bit pictures are never reduced.
template <class Tile, class Mipmap>
void TransformRaster(Tile& store, const Tile& lifted, Mipmap* mip, const CMangaLayer& layer,
                     CMangaSelect* select, const CMangaViewFloating& f, const TMapping& m) {
    RemoveLifted(store, layer, select, f);
    if constexpr (Tile::kOneBit)
        MapPicture(store, lifted, 1.0, f, TargetOf(f, layer), MappingInfo(m));
    else
        MapLifted(store, lifted, mip, f, TargetOf(f, layer), MappingInfo(m));
}

// One member of a folder: its own lifted copy (its whole store as it was) cut to the lifted
// rectangle and to the selection, then mapped as the folder's picture is.
template <class Tile>
void TransformMember(Tile& store, const Tile& before, const CMangaLayer& member, CMangaSelect* select,
                     const CMangaViewFloating& f, const TMapping& m) {
    const NRECT& a = f.area;
    Tile work;
    if (!work.Resize(a.width, a.height)) return;
    BltAll(BltOr, work, member.OfsX() - a.x, member.OfsY() - a.y, before);
    if (select) {
        RemoveSelected(store, member, select->m_image);
        BltAll(kIs32<Tile> ? BltEraseOutside : BltSubInverse, work, -a.x, -a.y, select->m_image);
    } else {
        store.Clear();
    }
    const TTarget at = TargetOf(f, member);
    const CTexmapInfo info = MappingInfo(m);
    if constexpr (Tile::kOneBit) {
        MapPicture(store, work, 1.0, f, at, info);
    } else {
        COwnedMipmap<CMipmapTile<Tile, kMipmapLevels>> mip(&work);
        mip.Update();
        MapLifted(store, work, &mip, f, at, info);
    }
}

// Re-tiles the layer after the mapping. The picture is mapped inside the store, so a store at the
// page's origin and of its size is already where a re-tile would put it: its uniform cells are
// folded in place, without the copy of the whole store a re-tile makes.
bool StoreInPlace(const CMangaEngine& page, const CMangaLayer& layer) {
    return layer.OfsX() == 0 && layer.OfsY() == 0 && layer.Width() == page.width &&
           layer.Height() == page.height;
}

template <class Tile> void Retile(const CMangaEngine& page, CMangaLayer& layer, Tile& store) {
    if (StoreInPlace(page, layer))
        OptimizeAll(store);
    else
        layer.Move(0, 0);
}

void Retile(const CMangaEngine& page, CMangaLayer& layer) {
    switch (layer.type) {
    case Layer32bpp:
        return Retile(page, layer, layer.img32);
    case Layer8bpp:
        return Retile(page, layer, layer.img8);
    case Layer1bpp:
        return Retile(page, layer, layer.img1);
    default:
        return;
    }
}

const CMangaLayer* LiftedCopy(const CMangaViewFloating& f, int id) {
    for (const auto& copy : f.folderBackup)
        if (copy->id == id) return copy.get();
    return nullptr;
}

void TransformFolder(const TCommandTarget& t, CMangaViewFloating& f, CMangaSelect* select,
                     const TMapping& m) {
    CMangaEngine& page = *t.page;
    int first = -1, last = -1;
    if (!page.FolderRange(t.index, &first, &last)) return;
    for (int i = first; i <= last; ++i) {
        CMangaLayer* member = page.LayerAt(i);
        if (!member->TypeBitmap() || !page.LayerVisible(i) || page.LayerLocked(i)) continue;
        const CMangaLayer* before = LiftedCopy(f, member->id);
        if (!before) continue;
        f.MoveOffset(-member->OfsX(), -member->OfsY());
        switch (member->type) {
        case Layer32bpp:
            TransformMember(member->img32, before->img32, *member, select, f, m);
            break;
        case Layer8bpp:
            TransformMember(member->img8, before->img8, *member, select, f, m);
            break;
        default:
            TransformMember(member->img1, before->img1, *member, select, f, m);
            break;
        }
        f.MoveOffset(member->OfsX(), member->OfsY());
        Retile(page, *member);
        member->OnUpdate();
    }
}

void TransformLayer(const CMangaEngine& page, CMangaLayer& layer, CMangaViewFloating& f, CMangaSelect* select,
                    const TMapping& m) {
    f.MoveOffset(-layer.OfsX(), -layer.OfsY());
    switch (layer.type) {
    case Layer32bpp:
        TransformRaster(layer.img32, f.floating32, &f.mip32, layer, select, f, m);
        break;
    case Layer8bpp:
        TransformRaster(layer.img8, f.floating8, &f.mip8, layer, select, f, m);
        break;
    case Layer1bpp:
        // Ink has no shades: whatever the artist chose, a pixel is in or out.
        TransformRaster(layer.img1, f.floating1, &f.mip1, layer, select, f,
                        TMapping{0, m.progress, m.stopped});
        break;
    default:
        return;
    }
    Retile(page, layer);
}

// The store's cells the transform can change, for a store in place (its pixels are the page's):
// the lifted area it empties, the selection it erases and the box the picture lands in. The mesh's curved
// surface is not boxed as tightly as its mapping draws it, so a mesh counts the whole store.
NRECT ChangedRect(const TCommandTarget& t, const CMangaViewFloating& f, const NRECT& store) {
    if (f.TypeMesh()) return store;
    // A pixel of slack around the box against rounding at the mapped edges.
    constexpr int kSlack = 2;
    NRECT r = f.area;
    r.Add(SelectionRect(t.select));
    NRECT mapped = TransformPreviewBounds(f);
    mapped.Extend(kSlack, kSlack);
    r.Add(mapped);
    r.GetAnd(r, store);
    return r.IsNull() ? store : r;
}

bool PushTransformUndo(const TCommandTarget& t, const CMangaViewFloating& f) {
    CMangaLayer& layer = *t.layer;
    if (layer.type == LayerFolder) {
        int first = -1, last = -1;
        return !t.page->FolderRange(t.index, &first, &last) ||
               t.undo->PushUndoLayerRange(*t.page, first, last, kLayerTransformLabel);
    }
    if (!layer.TypeBitmap()) return true;
    // A store the mapping leaves in place keeps its grid, so the cells it changes are all the
    // record needs; one that is re-tiled afterwards takes the whole layer.
    if (!StoreInPlace(*t.page, layer)) return t.undo->PushUndoLayer(&layer, t.index, kLayerTransformLabel);
    const NRECT store(0, 0, layer.Width(), layer.Height());
    const NRECT r = ChangedRect(t, f, store);
    switch (layer.type) {
    case Layer32bpp:
        return t.undo->PushUndoRect(layer.img32, &r, t.index, kLayerTransformLabel);
    case Layer8bpp:
        return t.undo->PushUndoRect(layer.img8, &r, t.index, kLayerTransformLabel);
    default:
        return t.undo->PushUndoRect(layer.img1, &r, t.index, kLayerTransformLabel);
    }
}

// The transform ends without a change to the page.
int EndUnchanged(CMangaView& view, CMangaViewFloating& f) {
    const NRECT a = f.area;
    f.EndTransform();
    view.AddDirty(a.x, a.y, a.width, a.height);
    return 0;
}

// A single raster layer whose store is in place: the cells the mapping can change are kept aside
// before it runs, so that a stop puts them back; the record is made from them once it has run.
bool Stoppable(const CMangaEngine& page, const CMangaLayer& layer) {
    return layer.TypeBitmap() && StoreInPlace(page, layer);
}

template <class Tile>
int TransformStoppable(const TCommandTarget& t, CMangaView& view, Tile& store, CMangaSelect* select,
                       TMapping m) {
    CMangaLayer& layer = *t.layer;
    CMangaViewFloating& f = view.Floating();
    const NRECT r = ChangedRect(t, f, NRECT(0, 0, layer.Width(), layer.Height()));
    Tile before;
    if (!before.Resize(store.Width(), store.Height())) return EndUnchanged(view, f);
    before.Sync(store, &r);
    bool stopped = false;
    m.stopped = &stopped;
    TransformLayer(*t.page, layer, f, select, m);
    if (stopped) {
        // As before the apply: the pixels as they were, the lifted part out of them again.
        store.Sync(before, &r);
        RemoveLifted(store, layer, select, f);
        layer.OnUpdate(r.x, r.y, r.width, r.height);
        return 0;
    }
    if (!t.undo->PushUndoRect(before, &r, t.index, kLayerTransformLabel)) {
        store.Sync(before, &r);
        layer.OnUpdate(r.x, r.y, r.width, r.height);
        return EndUnchanged(view, f);
    }
    CMangaAfter::LayerEdit(&view, &layer);
    f.EndTransform();
    return kTransformBits;
}

int TransformStoppable(const TCommandTarget& t, CMangaView& view, CMangaSelect* select, const TMapping& m) {
    CMangaLayer& layer = *t.layer;
    switch (layer.type) {
    case Layer32bpp:
        return TransformStoppable(t, view, layer.img32, select, m);
    case Layer8bpp:
        return TransformStoppable(t, view, layer.img8, select, m);
    default:
        return TransformStoppable(t, view, layer.img1, select, m);
    }
}

} // namespace

bool TransformApplyStoppable(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    return t.layer && Stoppable(*t.page, *t.layer);
}

TTransformLevel TransformLevel(double zoom) {
    if (!(zoom <= 0.5) || zoom <= std::ldexp(1.0, -kMipmapLevels)) return {};
    int level = 1;
    while (level < kMipmapLevels - 1 && zoom <= std::ldexp(1.0, -(level + 1))) ++level;
    return {level, std::ldexp(1.0, -level)};
}

void _EventGetFreeVertex(CTexMapVertex& quad, const CMangaViewFloating* floating, int w, int h) {
    const bool flip = floating->TransformFlip();
    const double left = flip ? w : 0.0, right = flip ? 0.0 : w;
    const double source[4][2] = {{left, 0.0}, {right, 0.0}, {right, double(h)}, {left, double(h)}};
    quad.Clear();
    for (int i = 0; i < 4; ++i) {
        const CVector2d& v = floating->FreeV(i);
        quad.Add(v.x, v.y, source[i][0], source[i][1]);
    }
}

void _EventGetMeshVertex(TTexMapMesh& rows, const CMangaViewFloating* floating, int w, int h) {
    const int columns = floating->meshW, count = floating->meshH;
    // A grid of one column or row has no cells; its points keep the source's edge.
    const double du = columns > 1 ? double(w) / (columns - 1) : 0.0;
    const double dv = count > 1 ? double(h) / (count - 1) : 0.0;
    rows.assign(size_t(count), {});
    for (int r = 0; r < count; ++r) {
        rows[r].reserve(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            const CVector2d& p = floating->Mesh(c, r);
            rows[r].push_back({p.x, p.y, c * du, r * dv});
        }
    }
}

int EventLayerTransform(CMangaEvent* event, int interpolation, TProgressCallback progress) {
    const TCommandTarget t = CommandTarget(event);
    auto* view = dynamic_cast<CMangaView*>(t.view);
    if (!t.layer || !view) return 0;
    CMangaViewFloating& f = view->Floating();
    if (!f.TransformMode() || !LayerWritable(*t.page, t.index)) return 0;
    CMangaLayer& layer = *t.layer;
    // The layer as it was before the transform began: what the record keeps and the mapping
    // starts from. Its levels are rebuilt once, after the mapping, unless the apply ends here.
    f.RestoreFloatingPixels(&layer);
    auto endRestored = [&] {
        f.UpdateRestoredLevels(&layer);
        return EndUnchanged(*view, f);
    };
    if (!f.TransformEnabled()) return endRestored();
    CMangaSelect* select = t.select && SelectLimits(t.select->m_image) ? t.select : nullptr;
    const TMapping m{interpolation, progress, nullptr};
    if (progress && Stoppable(*t.page, layer)) return TransformStoppable(t, *view, select, m);
    if (!PushTransformUndo(t, f)) return endRestored();
    if (layer.type == LayerFolder)
        TransformFolder(t, f, select, m);
    else
        TransformLayer(*t.page, layer, f, select, m);
    CMangaAfter::LayerEdit(view, &layer);
    f.EndTransform();
    return kTransformBits;
}

} // namespace kiln
