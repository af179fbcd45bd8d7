// The window compositor: walks a plan bottom to top, drawing each layer by its role into the
// window, a folder's buffer or its clipping group's buffer, merging folders and groups where
// they end, then the overlays on top and, when asked, the page's colour management.
#include "core/engine/manga_engine_raster.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_engine_overlay.h"
#include "core/engine/manga_layer.h"
#include "core/image/blt_rect.h"
#include "core/image/blt_tile_whole.h"

namespace kiln {

namespace {

constexpr bool ValidSlot(int slot) {
    return slot >= -1 && slot < CMangaLayer::kSlots;
}

// Blits the whole of a plain buffer at (x, y).
void BltWhole(CBltInfo<TBpp32> info, CImage32& dst, int x, int y, CImage32& src) {
    BltRect(&info, dst, x, y, src, 0, 0, src.width, src.height);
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

// A vector layer's objects, drawn into a clear scratch window of the thread's own (the layer
// offset does not apply to objects), then blitted by the layer's role like any pixels.
void DrawVectors(const CRasterPlan& plan, const TRasterStep& step, CImage32& dst, int offsetX, int top,
                 int slot) {
    thread_local CImage32 scratch;
    if (!scratch.Resize(dst.width, dst.height)) return;
    scratch.Fill(TBpp32{});
    CRenderVectorInfo info;
    info.m_offsetX = offsetX;
    info.m_offsetY = top;
    info.m_scaleX = info.m_scaleY = 1.0;
    info.m_aaMode = step.layer->prop.aa;
    // Output leaves the screen frames of comic guides out; the screen form keeps them.
    info.m_simple = !plan.vectorScreen;
    info.m_skipText = plan.noText;
    step.layer->RenderObjectsMT(&scratch, info, slot);
    BltWhole(step.info32, dst, 0, 0, scratch);
}

// The layer's own pixels, its materials and its folder buffer, by its role, onto dst.
void DrawLayer(const CRasterPlan& plan, const TRasterStep& step, CImage32& dst, int offsetX, int top,
               int slot) {
    const int x = step.x + offsetX, y = step.y + top;
    if (step.src32) BltTileWhole(step.info32, dst, x, y, *step.src32);
    if (step.src8) BltTileWhole(step.info, dst, x, y, *step.src8);
    if (step.src1) BltTileWhole(step.info, dst, x, y, *step.src1);
    CMangaLayer& layer = *step.layer;
    if (layer.TypeVector()) DrawVectors(plan, step, dst, offsetX, top, slot);
    if (layer.materials.Exists()) BltTileWhole(step.info32, dst, offsetX, top, layer.materials.composite);
    if (layer.type == LayerFolder && !layer.FirstFolder(slot))
        BltWhole(step.info32, dst, 0, 0, *layer.FolderBuffer(slot));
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
        if (step.draws && dst) DrawLayer(plan, step, *dst, offsetX, top, slot);
        if (CImage32* group = StartedGroup(plan, step.mergeBase, slot)) {
            CBltInfo<TBpp32> merge;
            merge.op = step.mergeOp;
            BltWhole(merge, *target, 0, 0, *group);
        }
    }
    const CMangaEngineOverlay& overlays = *m_page->overlayPart;
    for (int i = 0; i < overlays.OverlayNum(); ++i) {
        COverlayImage* overlay = overlays.Overlay(i);
        CBltInfo<TBpp32> info;
        info.op = BltNormalDA;
        BltTileWhole(info, *image, overlay->ofsX + offsetX, overlay->ofsY + top, *overlay);
    }
    if (plan.colorManagement) plan.colorManagement->TransformAuto(image);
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
