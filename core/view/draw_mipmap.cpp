/*
 * Composites small pictures of a page by walking a raster plan's steps in order and copying the
 * layers' stored reduced pixels. Layers inside a folder go into that folder's buffer and clipped
 * layers into their base's clip buffer, and both are laid onto their own target later in the same
 * walk. The thumbnail and the fitted picture run this walk through a fresh view of their own,
 * after resizing the page's preview images. Those images and the buffers belong to the page, so
 * two drawings of one page must not run at the same time.
 */
#include "core/view/draw_mipmap.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/raster_plan.h"
#include "core/engine/rasterize_option.h"
#include "core/geometry/mirror.h"
#include "core/image/blt_rect.h"
#include "core/image/stretch.h"
#include "core/view/folder_buffer_start.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_info.h"

#include <cmath>

namespace kiln {

namespace {

template <class Src> void BltWholeWithInfo(CBltInfo<TBpp32> info, CImage32& dst, int x, int y, Src& src) {
    // Tile images give their size through Width() and Height(), plain images through fields, and
    // the choice is made at compile time. info is a copy, so BltRect gets a pointer to it while
    // the plan's step stays unchanged.
    if constexpr (requires { src.Width(); })
        BltRect(&info, dst, x, y, src, 0, 0, src.Width(), src.Height());
    else
        BltRect(&info, dst, x, y, src, 0, 0, src.width, src.height);
}

// The layer's own pixels at the level, then its materials at the same level; a vector layer's
// navigator image whatever the level (it is drawn at the preview scale already).
void DrawLayerLevel(CMangaLayer& layer, const TRasterStep& step, CImage32& dst, int x, int y, bool hasLevel,
                    int level) {
    // This comes before the level test, so a vector layer shows even at a scale such as 0.3 that
    // has no level.
    if (layer.TypeVector()) BltWholeWithInfo(step.info32, dst, x, y, layer.navi);
    if (!hasLevel) return;
    switch (layer.type) {
    case Layer32bpp:
    case LayerText:
        if (CImageTile32* img = layer.Img32View(level)) BltWholeWithInfo(step.info32, dst, x, y, *img);
        break;
    case Layer8bpp:
        if (CImageTile8* img = layer.Img8Level(level)) BltWholeWithInfo(step.info, dst, x, y, *img);
        break;
    case Layer1bpp:
        // The layer's own store has a different type from its reduced levels, which are 8-bit
        // tiles, so level 0 needs its own branch.
        if (level == 0)
            BltWholeWithInfo(step.info, dst, x, y, layer.img1);
        else if (CImageTile8* img = layer.Img1Level(level))
            BltWholeWithInfo(step.info, dst, x, y, *img);
        break;
    default:
        break;
    }
    if (layer.materials.Exists()) {
        CLayerMipmap32& mip = layer.materials.compositeMip;
        // Level 0 is the composite itself, not an entry of the level array. The picture goes to
        // (0, 0) rather than (x, y), so the layer's offset does not shift it.
        CImageTile32* img = level == 0 ? &layer.materials.composite : mip.m_level[level];
        if (img) BltWholeWithInfo(step.info32, dst, 0, 0, *img);
    }
}

} // namespace

bool MipmapLevelOfScale(double z, int* level) {
    // Only exact powers of two draw: the levels are copied pixel for pixel, never resampled.
    for (int k = 0; k <= 6; ++k) {
        // An exact comparison works because a double holds these powers of two without rounding:
        // 0.25 gives level 2, while 0.3 matches nothing and leaves *level as it was.
        if (z == std::ldexp(1.0, -k)) {
            *level = k;
            return true;
        }
    }
    return false;
}

void DrawMipmap(CMangaView* view, CImage32* out, double z, TBpp32 bg) {
    CMangaEngine* page = view->Page();
    if (!page || !out) return;
    CMangaViewInfo geometry(view);
    geometry.SetZoom(z);
    int level = 0;
    const bool hasLevel = MipmapLevelOfScale(z, &level);

    out->Fill(page->checkerBG ? TBpp32{} : bg);
    CRasterizeOption option;
    option.background = page->checkerBG ? TBpp32{} : bg;
    // The small pictures show draft layers as the canvas does.
    option.draft = true;
    const CRasterPlan plan(*page, option);
    constexpr int kSlot = -1;
    // The loop below relies on the first-use flags of this slot: a folder whose flag is set has a
    // buffer with nothing from this walk in it.
    page->InitFirstFolder(kSlot);
    for (const TRasterStep& step : plan.steps) {
        if (step.skip) continue;
        CMangaLayer& layer = *step.layer;
        CImage32* target = out;
        if (step.target >= 0) {
            CMangaLayer* folder = plan.steps[size_t(step.target)].layer;
            target = folder->FolderBuffer(kSlot);
            // The first layer drawn into a folder sizes and clears its buffer; later ones must
            // find the flag off, or they would wipe what is already there.
            if (folder->FirstFolder(kSlot)) {
                StartBuffer(*target, *out);
                folder->SetFirstFolder(false, kSlot);
            }
        }
        CImage32* dst = target;
        // A group's base starts the clip buffer, so it has to come before the layers clipped to it
        // in the plan.
        if (step.role == RoleGroupBase) {
            dst = layer.ClipBuffer(kSlot);
            StartBuffer(*dst, *out);
            layer.SetFirstClip(false, kSlot);
        } else if (step.role != RolePlain) {
            CMangaLayer* base = step.groupBase >= 0 ? plan.steps[size_t(step.groupBase)].layer : nullptr;
            // Without a base, or with one whose buffer was not started, dst is null and the
            // clipped layer is left out.
            dst = base && !base->FirstClip(kSlot) ? base->ClipBuffer(kSlot) : nullptr;
        }
        if (step.draws && dst) {
            // Adding 0.5 before the floor rounds a fractional move to the nearest page pixel: 2.5
            // gives 3 and -2.5 gives -2.
            int px = layer.OfsX() + int(std::floor(layer.MovingX() + 0.5));
            int py = layer.OfsY() + int(std::floor(layer.MovingY() + 0.5));
            if (layer.type == LayerText) {
                px += layer.tofsx;
                py += layer.tofsy;
            }
            double cx = 0, cy = 0;
            geometry.ImageToCanvas(px, py, &cx, &cy);
            // Floor keeps the rounding in one direction across zero: -1.5 becomes -2, where a
            // plain cast would give -1.
            DrawLayerLevel(layer, step, *dst, int(std::floor(cx)), int(std::floor(cy)), hasLevel, level);
            if (layer.type == LayerFolder && !layer.FirstFolder(kSlot))
                BltWholeWithInfo(step.info32, *dst, 0, 0, *layer.FolderBuffer(kSlot));
        }
        // The finished group goes onto the target with the base's merge operation. This is outside
        // the draws test, so a closing step that draws nothing itself still merges the group.
        if (step.mergeBase >= 0) {
            CMangaLayer* base = plan.steps[size_t(step.mergeBase)].layer;
            if (!base->FirstClip(kSlot)) {
                CBltInfo<TBpp32> merge;
                merge.op = base->MergeOp();
                BltWholeWithInfo(merge, *target, 0, 0, *base->ClipBuffer(kSlot));
            }
        }
    }
    // Flattening waits until the end so that the layers blend over transparency and not over bg.
    if (page->checkerBG) out->MergeColor(bg);
}

namespace {

// Borrows the page's preview images for a drawing of another size and puts them back after.
class CPreviewLoan {
public:
    explicit CPreviewLoan(CMangaEngine* page)
        : m_page(page), m_width(page->previewImage.width), m_height(page->previewImage.height) {
        page->StorePreviewCache(m_first, m_second, m_scale);
    }
    ~CPreviewLoan() {
        // The size goes back first, so that the resize cannot disturb the pictures and scale
        // restored after it.
        m_page->ResizePreview(m_width, m_height);
        m_page->RestorePreviewCache(m_first, m_second, m_scale);
    }
    // A copy would put the preview back a second time.
    CPreviewLoan(const CPreviewLoan&) = delete;
    CPreviewLoan& operator=(const CPreviewLoan&) = delete;

private:
    CMangaEngine* m_page;
    int m_width, m_height;
    CImage32 m_first, m_second;
    double m_scale = 0;
};

} // namespace

void DrawThumbnail(CMangaEngine* page, CImage32* out) {
    if (!page || !out) return;
    // The loan must be taken before ResizePreview, or it would record the thumbnail's size as the
    // page's own.
    CPreviewLoan loan(page);
    CMangaView view;
    view.Initialize(page);
    const TBpp32 bg = page->checkerBG ? Bpp32(0xFFFFFFFF) : page->bgColor;
    page->ResizePreview(out->width, out->height);
    DrawMipmap(&view, &page->previewPage, page->previewScale, bg);
    Stretch32(out, &page->previewPage, 0, 0, out->width, out->height, StretchAverage, nullptr);
}

void GetViewCache(CMangaView* view, CImage32& out, int w, int h, double* scale) {
    CMangaEngine* page = view ? view->Page() : nullptr;
    if (!page) return;
    // Halves until both sides fit: a 6000 x 8000 page in an 800 x 800 box ends at 0.0625, which is
    // 375 x 500. The lower bound on s ends the loop when w or h is 0.
    double s = 1.0;
    while ((page->width * s > w || page->height * s > h) && s > 1e-9) s *= 0.5;
    *scale = s;
    const int iw = int(page->width * s), ih = int(page->height * s);
    // *scale is already set when this returns early.
    if (iw < 2 || ih < 2) return;
    CPreviewLoan loan(page);
    CMangaView drawing;
    drawing.Initialize(page);
    page->ResizePreview(iw, ih);
    out.Resize(iw, ih);
    const TBpp32 bg = page->checkerBG ? Bpp32(0xFFF0F0F0) : Bpp32(0xFFFFFFFF);
    DrawMipmap(&drawing, &out, s, bg);
    // The drawing view is new and does not have the caller's mirror, so the finished picture is
    // flipped here.
    if (view->Info().UseMirror()) Mirror(&out, nullptr, nullptr);
}

} // namespace kiln
