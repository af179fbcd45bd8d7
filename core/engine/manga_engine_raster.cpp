// The window compositor: walks a plan bottom to top, drawing each layer by its role into the
// window, a folder's buffer or its clipping group's buffer, merging folders and groups where
// they end, then the overlays on top.
#include "core/engine/manga_engine_raster.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_overlay.h"
#include "core/image/blt_rect.h"

namespace kiln {

namespace {

constexpr bool ValidSlot(int slot) {
    return slot >= -1 && slot < CMangaLayer::kSlots;
}

// Blits the whole of src at (x, y) through the slot's row buffers.
template <class Src> void BltWhole(CBltInfo<TBpp32> info, CImage32& dst, int x, int y, Src& src, int slot) {
    info.cacheIndex = slot;
    BltRect(&info, dst, x, y, src, 0, 0, ImageWidth(&src), ImageHeight(&src));
}

// Sizes a folder or group buffer to the window and clears it; false when it could not be sized.
bool StartBuffer(CImage32& buffer, const CImage32& window) {
    const bool sized = buffer.Resize(window.width, window.height);
    buffer.Fill(TBpp32{});
    return sized;
}

// The started group buffer of the base at index, or null: a group whose base did not start
// its buffer in this window has nothing to draw into.
CImage32* StartedGroup(const CRasterPlan& plan, int base, int slot) {
    if (base < 0) return nullptr;
    CMangaLayer* layer = plan.steps[size_t(base)].layer;
    return layer->FirstClip(slot) ? nullptr : layer->ClipBuffer(slot);
}

// The layer's own pixels, its materials and its folder buffer, by its role, onto dst.
void DrawLayer(const TRasterStep& step, CImage32& dst, int offsetX, int top, int slot) {
    const int x = step.x + offsetX, y = step.y + top;
    if (step.src32) BltWhole(step.info, dst, x, y, *step.src32, slot);
    if (step.src8) BltWhole(step.info, dst, x, y, *step.src8, slot);
    if (step.src1) BltWhole(step.info, dst, x, y, *step.src1, slot);
    CMangaLayer& layer = *step.layer;
    if (layer.materials.Exists()) BltWhole(step.info, dst, offsetX, top, layer.materials.composite, slot);
    if (layer.type == LayerFolder && !layer.FirstFolder(slot))
        BltWhole(step.info, dst, 0, 0, *layer.FolderBuffer(slot), slot);
}

} // namespace

bool CMangaEngineRaster::RasterizeWindow(const CRasterPlan& plan, CImage32* image, int band, int offsetX,
                                         int slot) {
    if (!ValidSlot(slot)) return true;
    const int top = -band * image->height;
    image->Fill(plan.background);
    m_page->InitFirstFolder(slot);
    bool complete = true;
    for (const TRasterStep& step : plan.steps) {
        if (step.skip) continue;
        CImage32* target = image;
        if (step.target >= 0) {
            CMangaLayer* folder = plan.steps[size_t(step.target)].layer;
            target = folder->FolderBuffer(slot);
            // Started even for a hidden member, so an empty folder still merges as empty.
            if (folder->FirstFolder(slot)) {
                complete &= StartBuffer(*target, *image);
                folder->SetFirstFolder(false, slot);
            }
        }
        CImage32* dst = target;
        if (step.role == RoleGroupBase) {
            dst = step.layer->ClipBuffer(slot);
            complete &= StartBuffer(*dst, *image);
            step.layer->SetFirstClip(false, slot);
        } else if (step.role != RolePlain) {
            dst = StartedGroup(plan, step.groupBase, slot);
        }
        if (step.draws && dst) DrawLayer(step, *dst, offsetX, top, slot);
        if (CImage32* group = StartedGroup(plan, step.mergeBase, slot)) {
            CBltInfo<TBpp32> merge;
            merge.op = step.mergeOp;
            BltWhole(merge, *target, 0, 0, *group, slot);
        }
    }
    const CMangaEngineOverlay& overlays = *m_page->overlayPart;
    for (int i = 0; i < overlays.OverlayNum(); ++i) {
        COverlayImage* overlay = overlays.Overlay(i);
        CBltInfo<TBpp32> info;
        info.op = BltNormalDA;
        BltWhole(info, *image, overlay->ofsX + offsetX, overlay->ofsY + top, *overlay, slot);
    }
    return complete;
}

void CMangaEngineRaster::RasterizeSliceMT(CImage32* image, CRasterizeOption* option, int band, int offsetX,
                                          int slot) {
    if (!ValidSlot(slot)) return;
    const CRasterPlan plan(*m_page, *option);
    RasterizeWindow(plan, image, band, offsetX, slot);
}

void CMangaEngineRaster::RasterizeTile(CImage32* image, CRasterizeOption* option, int col, int row) {
    if (image->width != 128 || image->height != 128) return;
    RasterizeSlice(image, option, row, -128 * col);
}

void CMangaEngineRaster::ReleaseSlotBuffers() {
    for (int i = 0; i < m_page->LayerCount(); ++i) m_page->LayerAt(i)->FreeSlotBuffers();
}

} // namespace kiln
