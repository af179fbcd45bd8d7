#include "core/commands/texture_fill_command.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_after.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"

#include <type_traits>

namespace kiln {

namespace {

constexpr const char* kTextureFillLabel = "Fill (Texture)";

// Lays every pattern given, by depth, into one store of the layer.
template <class Tile>
void LayPatterns(Tile& store, const NRECT& rect, const CImageTile8* mask, const CImageTile32* pattern32,
                 const CImageTile8* pattern8, const CImageTile1* pattern1, const CFilterTextureInfo& info,
                 const CDitherSource* dither) {
    CImageTile32* d32 = nullptr;
    CImageTile8* d8 = nullptr;
    CImageTile1* d1 = nullptr;
    if constexpr (std::is_same_v<Tile, CImageTile32>) d32 = &store;
    if constexpr (std::is_same_v<Tile, CImageTile8>) d8 = &store;
    if constexpr (std::is_same_v<Tile, CImageTile1>) d1 = &store;
    const TTextureFills& fills = TextureFills();
    if (pattern32 && fills.fill32)
        fills.fill32(d32, d8, d1, rect, mask, *pattern32, pattern32->Width(), pattern32->Height(), info,
                     dither);
    if (pattern8 && fills.fill8)
        fills.fill8(d32, d8, d1, rect, mask, *pattern8, pattern8->Width(), pattern8->Height(), info, dither);
    if (pattern1 && fills.fill1)
        fills.fill1(d32, d8, d1, rect, mask, *pattern1, pattern1->Width(), pattern1->Height(), info, dither);
    store.Optimize(&rect);
}

template <class Tile>
bool FillStore(const TCommandTarget& t, Tile& store, const NRECT& rect, const CImageTile8* mask,
               const CImageTile32* pattern32, const CImageTile8* pattern8, const CImageTile1* pattern1,
               const CFilterTextureInfo& info, const CDitherSource* dither) {
    if (!t.undo->PushUndoRect(store, &rect, t.index, kTextureFillLabel)) return false;
    LayPatterns(store, rect, mask, pattern32, pattern8, pattern1, info, dither);
    return true;
}

} // namespace

void EventFillTexture(CMangaEvent* event, const CImageTile32* pattern32, const CImageTile8* pattern8,
                      const CImageTile1* pattern1, CFilterTextureInfo* info) {
    if (EventLocked() || !info) return;
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.layer) return;
    CMangaLayer& layer = *t.layer;
    // The selection's cells, or the page; in the layer's pixels.
    NRECT rect = SelectionRect(t.select);
    const CImageTile8* mask = rect.IsNull() ? nullptr : &t.select->m_image;
    if (!mask) rect = NRECT(0, 0, t.page->width, t.page->height);
    rect.GetAnd(PageToLayer(rect, layer), NRECT(0, 0, layer.Width(), layer.Height()));
    info->maskX = layer.OfsX();
    info->maskY = layer.OfsY();
    if (!LayerWritable(*t.page, t.index)) return;
    if ((!pattern32 && !pattern8 && !pattern1) || rect.IsNull()) return;
    const CDitherSource* dither = t.system ? t.system->dither.get() : nullptr;
    bool filled = false;
    switch (layer.type) {
    case Layer32bpp:
        filled = FillStore(t, layer.img32, rect, mask, pattern32, pattern8, pattern1, *info, dither);
        break;
    case Layer8bpp:
        filled = FillStore(t, layer.img8, rect, mask, pattern32, pattern8, pattern1, *info, dither);
        break;
    case Layer1bpp:
        filled = FillStore(t, layer.img1, rect, mask, pattern32, pattern8, pattern1, *info, dither);
        break;
    default:
        break;
    }
    if (filled && t.view) CMangaAfter::LayerEdit(t.view, &layer, rect.x, rect.y, rect.width, rect.height);
}

} // namespace kiln
