// Merging: a layer drawn into the layer below it, and a folder replaced by one layer holding
// its composite.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/image/blt_rect.h"
#include "core/image/blt_tile_parallel.h"
#include "core/image/image_malloc.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kiln {

namespace {

// How the upper layer lands on a 32-bit lower: its mode, or the clipping or masking role it
// plays in the group of the lower layer.
TBltType MergeDownOp(const CMangaLayer& upper) {
    if (upper.prop.masking) return upper.prop.maskingType == 1 ? BltEraseOutside : BltErase;
    return upper.prop.clipping ? upper.ClipOp() : upper.MergeOp();
}

// The upper layer's colour picture, with its materials laid over it so that they are not lost,
// in the upper layer's own coordinates. A 1- or 8-bit layer is painted in its colour into
// scratch; a 32-bit layer without materials is used as it is. Null when memory ran out.
CImageTile32* UpperPicture(CMangaLayer& upper, bool lowerHasEffect, CImageTile32& scratch) {
    CBltInfo<TBpp32> info;
    info.op = BltNormalDA;
    info.paintColor = upper.prop.color;
    auto paint = [&](auto& store) {
        if (!scratch.Resize(store.Width(), store.Height())) return false;
        BltRect(&info, scratch, 0, 0, store, 0, 0, store.Width(), store.Height());
        return true;
    };
    CImageTile32* picture = &scratch;
    if (upper.type == Layer8bpp) {
        if (!paint(upper.img8)) return nullptr;
    } else if (upper.type == Layer1bpp) {
        if (!paint(upper.img1)) return nullptr;
    } else {
        picture = upper.EffectTypeWc() && !lowerHasEffect ? &upper.wcImage : &upper.img32;
    }
    if (upper.materials.Exists()) {
        if (picture != &scratch && !scratch.Copy(*picture)) return nullptr;
        CImageTile32& composite = upper.materials.composite;
        BltRect(&info, scratch, -upper.prop.ofsx, -upper.prop.ofsy, composite, 0, 0, composite.Width(),
                composite.Height());
        picture = &scratch;
    }
    return picture;
}

// Onto a 1- or 8-bit lower the upper's materials move into the lower's list, page-placed as
// before; only when the list can take them all.
bool MaterialsFit(const CMangaLayer& upper, const CMangaLayer& lower) {
    return lower.materials.materials.count() + upper.materials.materials.count() <=
           lower.materials.materials.capacity();
}

void MoveMaterials(CMangaLayer& upper, CMangaLayer& lower) {
    auto& from = upper.materials.materials;
    auto& to = lower.materials.materials;
    if (from.empty()) return;
    while (!from.empty()) to.adopt(from.release(0));
    upper.materials.Update();
    lower.materials.Update();
}

// A copy of the lower store with the upper drawn into it, built aside.
template <class Tile, class Draw> bool BuildMerged(const Tile& lower, Tile& out, Draw draw) {
    const CAllocationWatch watch;
    if (!out.Copy(lower)) return false;
    draw(out);
    return !watch.Failed();
}

// Draws upper into lower (an upper lying wholly outside it adds nothing); false, both as they
// were, when the pair cannot be merged (*mergeable cleared) or memory ran out. *changed gets
// a flag for each cell of lower whose pixels differ from upper's when the two have one grid and
// upper's levels are built, so that upper's levels hold the rest of lower's; else it is cleared.
bool MergeInto(CMangaLayer& upper, CMangaLayer& lower, bool* mergeable,
               std::optional<std::vector<uint8_t>>* changed) {
    changed->reset();
    *mergeable = true;
    const int dx = upper.prop.ofsx - lower.prop.ofsx, dy = upper.prop.ofsy - lower.prop.ofsy;
    const bool upperRaster = upper.type == Layer32bpp || upper.type == Layer8bpp || upper.type == Layer1bpp;
    if (lower.type == Layer32bpp && upperRaster) {
        CImageTile32 scratch, merged;
        const CAllocationWatch watch;
        CImageTile32* picture = UpperPicture(upper, lower.EffectTypeWc(), scratch);
        if (!picture || watch.Failed()) return false;
        CBltInfo<TBpp32> info;
        info.op = MergeDownOp(upper);
        info.opacity = upper.prop.alpha;
        const bool oneGrid = picture == &upper.img32 && upper.type == Layer32bpp && dx == 0 && dy == 0 &&
                             upper.Width() == lower.Width() && upper.Height() == lower.Height() &&
                             !upper.LevelsDeferred();
        std::vector<uint8_t> same;
        // The upper layer goes once merged, so the merge may build in its own tiles.
        if (!BuildMerged(lower.img32, merged, [&](CImageTile32& out) {
                if (picture == &upper.img32)
                    BltTileRowsConsuming(&info, out, dx, dy, upper.img32, oneGrid ? &same : nullptr);
                else
                    BltTileRowsParallel(&info, out, dx, dy, *picture, 0, 0, picture->Width(),
                                        picture->Height());
            }))
            return false;
        lower.img32.Swap(merged);
        if (oneGrid && !same.empty()) {
            for (uint8_t& cell : same) cell = !cell;
            *changed = std::move(same);
        }
        return true;
    }
    if (lower.type == Layer8bpp && (upper.type == Layer8bpp || upper.type == Layer1bpp)) {
        if (!MaterialsFit(upper, lower)) return *mergeable = false;
        CImageTile8 merged;
        CBltInfo<TBpp8> info;
        info.paintColor = TBpp8{255};
        const bool built = BuildMerged(lower.img8, merged, [&](CImageTile8& out) {
            if (upper.type == Layer8bpp) {
                info.op = BltPaint;
                info.opacity = upper.prop.alpha;
                out.Blt(&info, dx, dy, upper.img8, 0, 0, upper.img8.Width(), upper.img8.Height());
            } else {
                info.op = BltOr; // every set bit is full ink, whatever the opacity
                BltRect(&info, out, dx, dy, upper.img1, 0, 0, upper.img1.Width(), upper.img1.Height());
            }
        });
        if (!built) return false;
        lower.img8.Swap(merged);
        MoveMaterials(upper, lower);
        return true;
    }
    if (lower.type == Layer1bpp && upper.type == Layer1bpp) {
        if (!MaterialsFit(upper, lower)) return *mergeable = false;
        CImageTile1 merged;
        CBltInfo<TBpp1> info;
        info.op = BltOr;
        if (!BuildMerged(lower.img1, merged, [&](CImageTile1& out) {
                out.Blt(&info, dx, dy, upper.img1, 0, 0, upper.img1.Width(), upper.img1.Height());
            }))
            return false;
        lower.img1.Swap(merged);
        MoveMaterials(upper, lower);
        return true;
    }
    return *mergeable = false;
}

// The upper layer leaves with the merge: the tiles of its levels become the lower's, which the
// rebuild of the lower's levels then writes over instead of mapping a page of fresh memory.
// True when every level was handed over.
bool HandOverLevels(CMangaLayer& upper, CMangaLayer& lower) {
    if (upper.type != Layer32bpp || lower.type != Layer32bpp) return false;
    bool all = true;
    for (int i = 1; i <= kMipmapLevels; ++i) {
        CImageTile32 *from = upper.mip32.m_level[i], *to = lower.mip32.m_level[i];
        all = from && to && to->SwapCells(*from) && all;
    }
    return all;
}

} // namespace

bool CMangaEngine::MergeDownLayer() {
    return MergeDownLayer(ActiveIndex());
}

bool CMangaEngine::MergeDownLayer(int index) {
    if (!layers.valid(index) || !layers.valid(index - 1)) return true;
    CMangaLayer& lower = *layers[index - 1];
    // A pair the merge cannot draw keeps both layers rather than losing the upper one.
    bool mergeable = true;
    std::optional<std::vector<uint8_t>> changed;
    if (!MergeInto(*layers[index], lower, &mergeable, &changed)) return !mergeable;
    // Where the merged pixels are the upper's, so are the upper's levels.
    if (HandOverLevels(*layers[index], lower) && changed)
        lower.OnUpdateCells(*changed);
    else
        lower.OnUpdate();
    EraseLayers({index});
    SetActive(index - 1);
    Edit();
    return true;
}

void CMangaEngine::MergeFolder() {
    const int folderIndex = ActiveIndex();
    CMangaLayer* folder = ActiveLayer();
    if (!folder || folder->type != LayerFolder || !CanAddLayer()) return;
    CImageTile32 composite;
    if (!rasterPart->RasterizeFolder(&composite, folder)) return;
    const std::wstring name = folder->prop.name;
    const int32_t parentId = folder->parentId;
    const TLayerMode mode = folder->prop.mode;

    int position = folderIndex + 1;
    CMangaLayer* merged = layers.add(position);
    if (!merged) return;
    AddLayerInit(32, 0, nullptr, merged, &position);
    merged->img32.Copy(composite);
    merged->OnUpdate();
    merged->ResizeThumb();
    merged->UpdateThumb();
    merged->parentId = parentId;
    merged->prop.mode = mode == ModeThrough ? ModeNormal : mode;
    merged->prop.name = name;
    const int32_t mergedId = merged->id;

    SetActive(folderIndex);
    RemoveLayer(folderIndex);
    SetActiveByID(mergedId);
}

} // namespace kiln
