/*
 * Fills the selection, or the page when nothing is selected, with up to three patterns of
 * different pixel formats on the active raster layer. The command works out the rectangle in layer
 * pixels and picks the store by layer type. The patterns are laid on a working copy through the
 * fill functions from TextureFills(), and the copy replaces the layer's cells after the undo
 * records are pushed. A false result means that the fill was given up; having nothing to fill
 * counts as success.
 */
#include "core/commands/texture_fill_command.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_after.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/image/image_malloc.h"

#include <type_traits>

namespace kiln {

namespace {

constexpr const char* kTextureFillLabel = "Fill (Texture)";

// Lays every pattern given, by depth, into one store of the layer; false when one was stopped.
template <class Tile>
bool LayPatterns(Tile& store, const NRECT& rect, const CImageTile8* mask, const CImageTile32* pattern32,
                 const CImageTile8* pattern8, const CImageTile1* pattern1, const CFilterTextureInfo& info,
                 const CDitherSource* dither) {
    // Just one of the three pointers gets set, and the fill functions receive them all, so the
    // non-null one tells them the format to write.
    CImageTile32* d32 = nullptr;
    CImageTile8* d8 = nullptr;
    CImageTile1* d1 = nullptr;
    if constexpr (std::is_same_v<Tile, CImageTile32>) d32 = &store;
    if constexpr (std::is_same_v<Tile, CImageTile8>) d8 = &store;
    if constexpr (std::is_same_v<Tile, CImageTile1>) d1 = &store;
    const TTextureFills& fills = TextureFills();
    // Stays true when a pattern or its fill function is absent, as that step is merely passed
    // over.
    bool laid = true;
    if (pattern32 && fills.fill32)
        laid = fills.fill32(d32, d8, d1, rect, mask, *pattern32, pattern32->Width(), pattern32->Height(),
                            info, dither);
    // The patterns go on in the order 32, 8, 1, each over the result of the one before, and a
    // stopped one ends the sequence.
    if (laid && pattern8 && fills.fill8)
        laid = fills.fill8(d32, d8, d1, rect, mask, *pattern8, pattern8->Width(), pattern8->Height(), info,
                           dither);
    if (laid && pattern1 && fills.fill1)
        laid = fills.fill1(d32, d8, d1, rect, mask, *pattern1, pattern1->Width(), pattern1->Height(), info,
                           dither);
    store.Optimize(&rect);
    return laid;
}

// The patterns are laid on a copy of the rectangle's cells aside, so that a stop or a shortage of
// memory leaves layer and history as they were; once whole, the records (the caller's first) are
// pushed and the cells put in place, which cannot stop.
template <class Tile>
bool FillStore(const TCommandTarget& t, Tile& store, const NRECT& rect, const CImageTile8* mask,
               const CImageTile32* pattern32, const CImageTile8* pattern8, const CImageTile1* pattern1,
               const CFilterTextureInfo& info, const CDitherSource* dither, const TRecordFirst& recordFirst) {
    // Has to exist before the first allocation below, so that a shortage inside Sync or the fills
    // shows in Failed() even when they report success.
    const CAllocationWatch watch;
    Tile laid;
    if (!laid.Resize(store.Width(), store.Height())) return false;
    laid.Sync(store, &rect);
    if (!LayPatterns(laid, rect, mask, pattern32, pattern8, pattern1, info, dither) || watch.Failed())
        return false;
    // Cancelling is switched off before the first record, since a stop between records and cells
    // would leave history that does not match the layer.
    DisableCancelProgress();
    // The record must be taken while the store still holds its old cells, so it comes before the
    // Sync below. A false from recordFirst ends the fill with no texture record pushed.
    if ((recordFirst && !recordFirst()) || !t.undo->PushUndoRect(store, &rect, t.index, kTextureFillLabel))
        return false;
    store.Sync(laid, &rect);
    return true;
}

} // namespace

bool EventFillTexture(CMangaEvent* event, const CImageTile32* pattern32, const CImageTile8* pattern8,
                      const CImageTile1* pattern1, CFilterTextureInfo* info,
                      const TRecordFirst& recordFirst) {
    if (EventLocked() || !info) return true;
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.layer) return true;
    CMangaLayer& layer = *t.layer;
    // The selection's cells, or the page; in the layer's pixels.
    NRECT rect = SelectionRect(t.select);
    // A null rectangle means no selection, and the null mask then leaves the fill bounded by the
    // rectangle alone.
    const CImageTile8* mask = rect.IsNull() ? nullptr : &t.select->m_image;
    if (!mask) rect = NRECT(0, 0, t.page->width, t.page->height);
    // Clipping to the layer can leave nothing, for instance when the selection lies wholly beside
    // it; the null test below catches that.
    rect.GetAnd(PageToLayer(rect, layer), NRECT(0, 0, layer.Width(), layer.Height()));
    // The rectangle is in layer pixels and the mask in page pixels, so the layer's offset goes
    // along to relate the two.
    info->maskX = layer.OfsX();
    info->maskY = layer.OfsY();
    if (!LayerWritable(*t.page, t.index) || (!pattern32 && !pattern8 && !pattern1) || rect.IsNull()) {
        // The caller's own record is still made although no pixel changes here.
        if (recordFirst) recordFirst();
        return true;
    }
    const CDitherSource* dither = t.system ? t.system->dither.get() : nullptr;
    bool filled = false;
    switch (layer.type) {
    case Layer32bpp:
        filled =
            FillStore(t, layer.img32, rect, mask, pattern32, pattern8, pattern1, *info, dither, recordFirst);
        break;
    case Layer8bpp:
        filled =
            FillStore(t, layer.img8, rect, mask, pattern32, pattern8, pattern1, *info, dither, recordFirst);
        break;
    case Layer1bpp:
        filled =
            FillStore(t, layer.img1, rect, mask, pattern32, pattern8, pattern1, *info, dither, recordFirst);
        break;
    default:
        if (recordFirst) recordFirst();
        return true;
    }
    // The refresh covers the whole filled rectangle, and only after the cells are in place.
    if (filled && t.view) CMangaAfter::LayerEdit(t.view, &layer, rect.x, rect.y, rect.width, rect.height);
    return filled;
}

} // namespace kiln
