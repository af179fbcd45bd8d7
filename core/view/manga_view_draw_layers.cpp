// The layer loop of the display compositor. Each layer is drawn, by its role in the page's
// structure, onto the destination or its folder's buffer (a plain layer), or into the buffer of
// its clipping group (a group base, a clipped or a masked layer), which is merged onto the
// target where the group ends; a folder's buffer reaches its own target where the folder stands
// in the stack. The active layer also receives the moved part, the transform preview and the
// filter preview.
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_layer.h"
#include "core/engine/raster_plan.h"
#include "core/image/blt_rect.h"
#include "core/image/blt_tile_whole.h"
#include "core/image/mipmap_size.h"
#include "core/view/floor_to_int.h"
#include "core/view/folder_buffer_start.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_draw.h"
#include "core/view/mip_level.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace kiln {

namespace {

// The fixed inputs of one composite.
struct TLayerPass {
    CMangaEngine* page;
    const CMangaViewFloating* floating;
    const CMangaViewFilter* filter;
    CImage32* dst;
    CImage32* work;
    NRECT rect;
    int level;
    double s;
    bool skipVector;
    int yOffset;
    int active;
    bool moving;
    bool transforming;
    bool filterShown;
    int vectorX;
    int vectorY;

    int ToX(double x) const { return FloorToInt((x - rect.x) * s); }
    int ToY(double y) const { return FloorToInt((y - rect.y) * s) + yOffset; }
};

// Where one layer's blits go: the target, or its clipping group's buffer whose changed area is
// kept so that only that part is merged at the group's end.
struct TRoute {
    CImage32* into = nullptr;
    NRECT* dirty = nullptr;
    // The records of the layer's role for 8- and 1-bit coverage and for 32-bit pixels.
    CBltInfo<TBpp32> info;
    CBltInfo<TBpp32> info32;

    template <class Src> const CBltInfo<TBpp32>& InfoFor() const {
        return std::is_same_v<typename Src::PixelType, TBpp32> ? info32 : info;
    }
    template <class Src> void Tiled(int x, int y, const Src* src) {
        if (!src) return;
        const NRECT covered = BltTileWhole(InfoFor<Src>(), *into, x, y, *src);
        if (dirty) dirty->Add(covered);
    }
    void Plain(int x, int y, CImage32& src) {
        CBltInfo<TBpp32> record = info32;
        BltRect(&record, *into, x, y, src, 0, 0, src.width, src.height);
        if (dirty) *dirty = NRECT(0, 0, into->width, into->height);
    }
};

// The transform preview lays each texel over what lies under it as a normal blend at full
// opacity does, so a plain layer of that blend takes it straight onto its target: a cleared
// work image and the blit of it would give the same bytes in two more passes over the area.
bool MapsStraightIn(const TRoute& route) {
    const CBltInfo<TBpp32>& blend = route.info32;
    return !route.dirty && blend.opacity == 255 && (blend.op == BltNormalDA || blend.op == BltNormal);
}

// The type the layer is shown as: a screen-toned 8-bit layer shows its 1-bit tone, except
// while its density is being filtered or transformed.
TLayerType ShownType(const TLayerPass& pass, const CMangaLayer& layer) {
    if (layer.type == Layer8bpp && layer.prop.halftoneType != HalftoneNone && !pass.filterShown &&
        !pass.transforming)
        return Layer1bpp;
    return layer.type;
}

// The layer's own pixels at the level, or the filter preview's work copy for the active layer.
void DrawPixels(const TLayerPass& pass, TRoute& route, CMangaLayer& layer, TLayerType shown, bool preview,
                int x, int y) {
    const CMangaViewFilter& filter = *pass.filter;
    const int level = pass.level;
    switch (shown) {
    case Layer32bpp:
    case LayerText:
        route.Tiled(x, y, preview ? &filter.work32 : layer.Img32View(level));
        break;
    case Layer8bpp:
        route.Tiled(x, y, preview ? &filter.work8 : layer.Img8Level(level));
        break;
    case Layer1bpp:
        if (level >= 1)
            route.Tiled(x, y, preview ? &filter.work8 : layer.Img1Level(level));
        else
            route.Tiled(x, y, preview ? &filter.work1 : &layer.img1);
        break;
    case LayerVector:
        if (!pass.skipVector) route.Plain(pass.ToX(pass.vectorX), pass.ToY(pass.vectorY), layer.vectorCache);
        break;
    default:
        break;
    }
}

// The part of a partial move at its offset. Onto a group buffer it goes through the work image
// by a plain copy, so that the group's record applies the layer's opacity once, as after the
// commit. The part is shown at the layer's depth (a screen-toned layer as its density).
void DrawMovedPart(const TLayerPass& pass, TRoute& route, const CMangaLayer& layer) {
    const CMangaViewFloating& f = *pass.floating;
    const bool lock = pass.page->MoveShift();
    const double s = pass.s;
    const int px = int(
        std::trunc(((f.originX - pass.rect.x) + std::floor(f.MovePartOfsX(lock) + 0.5) + layer.OfsX()) * s));
    const int py =
        int(std::trunc(((f.originY - pass.rect.y) + std::floor(f.MovePartOfsY(lock) + 0.5) + layer.OfsY()) *
                       s)) +
        pass.yOffset;
    const int level = pass.level;
    auto draw = [&](const auto* part) {
        if (!part) return;
        if (!route.dirty) {
            route.Tiled(px, py, part);
            return;
        }
        CImage32& work = *pass.work;
        StartBuffer(work, *pass.dst);
        CBltInfo<TBpp32> copy;
        copy.op = BltNormalDA;
        copy.paintColor = layer.prop.color;
        BltTileWhole(copy, work, px, py, *part);
        route.Plain(0, 0, work);
    };
    switch (layer.type) {
    case Layer32bpp:
        draw(MipLevel(&f.floating32, f.mip32.m_level, level));
        break;
    case Layer8bpp:
        draw(MipLevel(&f.floating8, f.mip8.m_level, level));
        break;
    case Layer1bpp:
        if (level >= 1)
            draw(f.mip1.m_level[level]);
        else
            draw(&f.floating1);
        break;
    default:
        break;
    }
}

// Where the part moves over the layer's own pixels, the commit joins them first and the layer's
// blend and opacity apply once. Under any record but a plain opaque one the preview does the
// same: layer and part are put together in the work image, which is blended as the layer.
bool JoinsPartFirst(const TRasterStep& step, const TRoute& route, TLayerType shown) {
    const TBltType op = route.info.op;
    return step.role != RoleMask && (shown == Layer32bpp || shown == Layer8bpp || shown == Layer1bpp) &&
           (route.info.opacity < 255 || (op != BltNormal && op != BltNormalDA));
}

void DrawLayerWithPart(const TLayerPass& pass, TRoute& route, CMangaLayer& layer, TLayerType shown,
                       bool draws, int x, int y) {
    CImage32& work = *pass.work;
    StartBuffer(work, *pass.dst);
    TRoute joined;
    joined.into = &work;
    joined.info.op = BltNormalDA;
    joined.info.paintColor = route.info.paintColor;
    joined.info32 = joined.info;
    if (draws) DrawPixels(pass, joined, layer, shown, false, x, y);
    DrawMovedPart(pass, joined, layer);
    route.Plain(0, 0, work);
}

// The destination of a layer outside a group: the composite, or its folder's buffer, started
// on its first use in this pass.
CImage32* TargetOf(const CRasterPlan& plan, const TRasterStep& step, CImage32* dst, int slot) {
    if (step.target < 0) return dst;
    CMangaLayer* folder = plan.steps[size_t(step.target)].layer;
    CImage32* buffer = folder->FolderBuffer(slot);
    if (folder->FirstFolder(slot)) {
        StartBuffer(*buffer, *dst);
        folder->SetFirstFolder(false, slot);
    }
    return buffer;
}

// Where the layer draws and with which records; a group base starts its group's buffer. A
// clipped or masked layer whose base did not start one draws nowhere.
TRoute RouteOf(const TLayerPass& pass, const CRasterPlan& plan, const TRasterStep& step, CImage32* target,
               int slot, bool isActive) {
    CMangaLayer& layer = *step.layer;
    TRoute route;
    route.info = step.info;
    route.info32 = step.info32;
    if (step.role == RoleMask) {
        // A mask erases at its own opacity; a stencil that is itself being moved or transformed
        // shows as a plain layer.
        route.info.opacity = route.info32.opacity = layer.prop.alpha;
        if (layer.prop.maskingType == 1 && isActive && (pass.moving || pass.transforming))
            route.info.op = route.info32.op = BltNormalDA;
    }
    if (step.role == RoleGroupBase) {
        route.into = layer.ClipBuffer(slot);
        route.dirty = layer.DirtyRect(slot);
        StartBuffer(*route.into, *pass.dst);
        route.dirty->SetNull();
        layer.SetFirstClip(false, slot);
    } else if (step.role != RolePlain) {
        CMangaLayer* base = step.groupBase >= 0 ? plan.steps[size_t(step.groupBase)].layer : nullptr;
        if (base && !base->FirstClip(slot)) {
            route.into = base->ClipBuffer(slot);
            route.dirty = base->DirtyRect(slot);
        }
    } else {
        route.into = target;
    }
    return route;
}

// Where the layer closes a clipping group, the group's changed area is merged onto the target
// with the base's blend mode.
void MergeGroup(const CRasterPlan& plan, const TRasterStep& step, CImage32& target, int slot) {
    if (step.mergeBase < 0) return;
    CMangaLayer* base = plan.steps[size_t(step.mergeBase)].layer;
    const NRECT* changed = base->DirtyRect(slot);
    if (base->FirstClip(slot) || changed->IsNull()) return;
    CBltInfo<TBpp32> group;
    group.op = step.mergeOp;
    BltRect(&group, target, changed->x, changed->y, *base->ClipBuffer(slot), changed->x, changed->y,
            changed->width, changed->height);
}

} // namespace

CRasterizeOption CMangaViewDraw::DisplayOption(const CMangaEngine& page) {
    CRasterizeOption option;
    option.background = page.checkerBG ? TBpp32{} : page.bgColor;
    // The canvas shows draft layers like any other.
    option.draft = true;
    return option;
}

void CMangaViewDraw::DrawLayers(CImage32* dst, const NRECT& rect, int level, double scale, bool skipVector,
                                int slot, int yOffset) {
    DrawSteps(dst, rect, level, scale, skipVector, slot, yOffset, 0, std::numeric_limits<int>::max());
}

void CMangaViewDraw::DrawSteps(CImage32* dst, const NRECT& rect, int level, double scale, bool skipVector,
                               int slot, int yOffset, int from, int to) {
    CMangaEngine* page = m_view->Page();
    if (!dst || !page || slot < -1 || slot >= kBands || level < 0 || level > kMipmapLevels) return;
    const CMangaViewFloating& floating = m_view->Floating();
    const TLayerPass pass{page, &floating, &m_view->Filter(), dst, &Work(slot), rect, level, scale,
                          skipVector, yOffset, page->ActiveIndex(), floating.movePart,
                          floating.TransformMode(), m_view->Filter().Shown(),
                          // Where the layers' vector images were rendered from: the view scrolls
                          // them with the page.
                          m_view->Placement().vectorCacheX, m_view->Placement().vectorCacheY};
    const int ox = pass.ToX(0), oy = pass.ToY(0);

    // Onion skins of the neighbouring frames, under every layer.
    if (const CMangaEngineAnimation* animation = page->animationPart.get();
        from == 0 && animation && animation->enabled && animation->onion) {
        CBltInfo<TBpp32> onion;
        onion.op = BltNormalDA;
        onion.opacity = uint8_t(CMangaEngineAnimation::Alpha());
        onion.paintColor = CMangaEngineAnimation::ColorPrev();
        if (animation->RasterPrev(pass.active))
            if (const CImageTile8* image = MipLevel(&animation->prev, animation->prevMipmap.m_level, level))
                BltTileWhole(onion, *dst, ox, oy, *image);
        onion.paintColor = CMangaEngineAnimation::ColorNext();
        if (animation->RasterNext(pass.active))
            if (const CImageTile8* image = MipLevel(&animation->next, animation->nextMipmap.m_level, level))
                BltTileWhole(onion, *dst, ox, oy, *image);
    }

    const CRasterPlan plan(*page, DisplayOption(*page));
    page->InitFirstFolder(slot);
    const size_t end = std::min(plan.steps.size(), size_t(std::max(to, 0)));
    for (size_t i = size_t(std::max(from, 0)); i < end; ++i) {
        const TRasterStep& step = plan.steps[i];
        if (step.skip) continue;
        CMangaLayer& layer = *step.layer;
        const bool isActive = int(i) == pass.active;

        CImage32* target = TargetOf(plan, step, dst, slot);
        TRoute route = RouteOf(pass, plan, step, target, slot, isActive);
        if (route.into) {
            const TLayerType shown = ShownType(pass, layer);
            int x = layer.OfsX() + FloorToInt(layer.MovingX() + 0.5);
            int y = layer.OfsY() + FloorToInt(layer.MovingY() + 0.5);
            if (shown == LayerText) {
                x += layer.tofsx;
                y += layer.tofsy;
            }
            // The moved part and the transform preview show even on a hidden layer.
            if (isActive && pass.moving && JoinsPartFirst(step, route, shown)) {
                DrawLayerWithPart(pass, route, layer, shown, step.draws, pass.ToX(x), pass.ToY(y));
            } else {
                if (step.draws)
                    DrawPixels(pass, route, layer, shown, isActive && pass.filterShown && layer.TypeBitmap(),
                               pass.ToX(x), pass.ToY(y));
                if (isActive && pass.moving) DrawMovedPart(pass, route, layer);
            }
            if (isActive && pass.transforming &&
                (shown == Layer32bpp || shown == LayerFolder || shown == Layer8bpp || shown == Layer1bpp)) {
                if (MapsStraightIn(route)) {
                    MapTransform(*route.into, shown, layer.prop.color, rect, level, scale, yOffset);
                } else {
                    CImage32& work = *pass.work;
                    StartBuffer(work, *dst);
                    MapTransform(work, shown, layer.prop.color, rect, level, scale, yOffset);
                    route.Plain(0, 0, work);
                }
            }
            if (step.draws && layer.materials.Exists())
                route.Tiled(
                    ox, oy,
                    MipLevel(&layer.materials.composite, layer.materials.compositeMip.m_level, level));
            if (step.draws && layer.type == LayerFolder && !layer.FirstFolder(slot))
                route.Plain(0, 0, *layer.FolderBuffer(slot));
        }

        MergeGroup(plan, step, *target, slot);
    }
}

} // namespace kiln
