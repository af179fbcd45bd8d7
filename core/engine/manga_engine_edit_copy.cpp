// The page's edit copies: the active layer's pixels and the current selection's mask as they
// were before the edit in progress, taken, refreshed and restored.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"

namespace kiln {

namespace {

template <class Tile> bool SameSize(const Tile& a, const Tile& b) {
    return a.Width() == b.Width() && a.Height() == b.Height();
}

// Brings copy in step with store for a changed rectangle. Only the touched tiles are copied,
// unless the rectangle is the whole store or the store's size no longer matches the copy (a
// move or resample since the last full copy): a tile sync cannot span two sizes, and a stale
// copy would put old pixels back on cancel.
template <class Tile> void RefreshCopy(Tile& copy, const Tile& store, const NRECT& rect) {
    if (rect == NRECT(0, 0, store.Width(), store.Height()) || !SameSize(copy, store))
        copy.Copy(store);
    else
        copy.Sync(store, &rect);
}

template <class Tile> void BltBack(Tile& dst, Tile& src, const NRECT& rect) {
    CBltInfo<typename Tile::PixelType> info; // BltCopy at full opacity
    dst.Blt(&info, rect.x, rect.y, src, rect.x, rect.y, rect.width, rect.height);
}

// Calls visit(copy, store) for the active layer when it is a 1-, 8- or 32-bit layer; other
// layers have no copy. Returns whether visit ran.
template <class Visit> bool WithActiveCopy(CMangaEngine& page, Visit visit) {
    CMangaLayer* layer = page.ActiveLayer();
    if (!layer) return false;
    switch (layer->type) {
    case Layer32bpp:
        visit(page.copy32, layer->img32);
        return true;
    case Layer8bpp:
        visit(page.copy8, layer->img8);
        return true;
    case Layer1bpp:
        visit(page.copy1, layer->img1);
        return true;
    default:
        return false;
    }
}

} // namespace

void CMangaEngine::UpdateCopy(int x, int y, int w, int h) {
    WithActiveCopy(*this, [&](auto& copy, auto& store) { RefreshCopy(copy, store, NRECT(x, y, w, h)); });
    density.ClearGauss();
}

bool CMangaEngine::UpdateCopy() {
    // Only the active depth's copy means anything; the others are emptied, keeping no memory.
    // The active one is overwritten, keeping its tiles.
    CMangaLayer* layer = ActiveLayer();
    const TLayerType depth = layer ? layer->type : LayerFolder;
    if (depth != Layer32bpp) copy32.Clear();
    if (depth != Layer8bpp) copy8.Clear();
    if (depth != Layer1bpp) copy1.Clear();
    if (!layer) return true;
    bool copied = true;
    WithActiveCopy(*this, [&](auto& copy, auto& store) { copied = copy.Copy(store); });
    density.ResizeGauss(layer->Width(), layer->Height());
    return copied && density.gauss32.Width() == layer->Width() && density.gauss8.Width() == layer->Width();
}

void CMangaEngine::UpdateCopySelect(int x, int y, int w, int h) {
    CMangaSelect* select = ActiveSelect();
    if (!select) return;
    const NRECT rect(x, y, w, h);
    if (rect == NRECT(0, 0, select->m_image.Width(), select->m_image.Height()) ||
        !SameSize(copySelect, select->m_image))
        copySelect.Copy(select->m_image);
    else
        BltBack(copySelect, select->m_image, rect);
}

void CMangaEngine::UpdateCopySelect() {
    copySelect.Clear();
    if (CMangaSelect* select = ActiveSelect()) copySelect.Copy(select->m_image);
}

void CMangaEngine::UnsyncCopy(const NRECT* rect) {
    if (!rect || rect->IsNull()) return;
    if (WithActiveCopy(*this, [&](auto& copy, auto& store) { BltBack(store, copy, *rect); }))
        ActiveLayer()->OnUpdate(rect->x, rect->y, rect->width, rect->height);
}

void CMangaEngine::UnsyncCopy() {
    if (WithActiveCopy(*this, [](auto& copy, auto& store) { store.Copy(copy); })) ActiveLayer()->OnUpdate();
}

bool CMangaEngine::UnsyncCopySelect(const NRECT* rect) {
    CMangaSelect* select = ActiveSelect();
    if (!select || !rect || rect->IsNull()) return false;
    BltBack(select->m_image, copySelect, *rect);
    return select->m_mipmap.Update(rect->x, rect->y, rect->width, rect->height, kMipmapLevels);
}

bool CMangaEngine::ResizeWorkBuffer() {
    density.ResizeDensity(width, height);
    // A buffer that could not be allocated is left unsized.
    return density.density8.Width() == width && density.density16.Width() == width &&
           density.density32.Width() == width && density.density64.Width() == width &&
           density.edgeA.Width() == width && density.edgeB.Width() == width;
}

void CMangaEngine::OnLayerResize(CMangaLayer* layer) {
    density.ResizeDensity(width, height);
    if (!layer) return;
    switch (layer->type) {
    case Layer32bpp:
        layer->mip32.Resize();
        break;
    case Layer8bpp:
        layer->mip8.Resize();
        break;
    case Layer1bpp:
        layer->mip1.Resize();
        break;
    default:
        break;
    }
}

} // namespace kiln
