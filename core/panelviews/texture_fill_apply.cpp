/*
 * Connects the pattern and its settings to a document in two ways. The preview refreshes the view
 * filter's work images and lays the pattern there at a mipmap level chosen from the view's zoom,
 * leaving the layer alone. The real fill picks its level from the pattern's own zoom and hands the
 * source to the fill command. Both choose the source by pattern depth, 32, 8 or otherwise ink, and
 * take the pivot from the caller.
 */
#include "core/panelviews/texture_fill_apply.h"

#include "core/base/tick.h"
#include "core/commands/command_frame.h"
#include "core/commands/texture_fill_command.h"
#include "core/control/progress_hooks.h"
#include "core/control/select_limits.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/filter_texture.h"
#include "core/panelviews/current_pattern.h"
#include "core/panelviews/texture_fill_settings.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_filter.h"

#include <optional>

namespace kiln {

namespace {

// The view filter's work image a layer's preview is laid on; none for other layer kinds.
struct TPreviewTarget {
    CImageTile32* d32 = nullptr;
    CImageTile8* d8 = nullptr;
    CImageTile1* d1 = nullptr;
    bool Any() const { return d32 || d8 || d1; }
};

// At most one pointer is set, and none for other layer types. The split at 0.5 agrees with
// ViewLevel, which answers level 0 only above 0.5, so a 1-bit target is used just with full-size
// sources.
TPreviewTarget PreviewTarget(CMangaViewFilter& view, TLayerType type, double zoom) {
    TPreviewTarget t;
    if (type == Layer32bpp) t.d32 = &view.work32;
    if (type == Layer8bpp) t.d8 = &view.work8;
    // A 1-bit layer shows as coverage once reduced.
    if (type == Layer1bpp && zoom <= 0.5) t.d8 = &view.work8;
    if (type == Layer1bpp && zoom > 0.5) t.d1 = &view.work1;
    return t;
}

void LayPattern(const TPreviewTarget& t, const NRECT& rect, const CImageTile8* mask,
                const CCurrentPattern& pattern, const TTextureLevel& level, const CFilterTextureInfo& info,
                const CDitherSource* dither) {
    // The size handed to the filters is the full-size tile's times the level's factor, kept
    // fractional: a 101-pixel tile at level 1 counts as 50.5, whatever whole size the reduced
    // image has.
    const double e = level.factor;
    const int n = level.level;
    if (pattern.Depth() == 32) {
        const CImageTile32& source = *pattern.ColourLevel(n);
        // The optional is declared outside the test so that the wait cursor, when created, lasts
        // through the filter call and ends at the return.
        std::optional<CWaitCursor> wait;
        if (IsFillTextureSlow(source, info)) wait.emplace();
        FilterTexture32(t.d32, t.d8, t.d1, rect, mask, source, pattern.ColourTiles().Width() * e,
                        pattern.ColourTiles().Height() * e, info, dither);
        return;
    }
    if (pattern.Depth() == 8) {
        FilterTexture8(t.d32, t.d8, t.d1, rect, mask, *pattern.DensityLevel(n),
                       pattern.DensityTiles().Width() * e, pattern.DensityTiles().Height() * e, info, dither);
        return;
    }
    // Ink reads its bits at full size and its coverage levels below.
    const double w = pattern.InkTiles().Width() * e, h = pattern.InkTiles().Height() * e;
    if (n == 0)
        FilterTexture1(t.d32, t.d8, t.d1, rect, mask, pattern.InkTiles(), w, h, info, dither);
    else
        FilterTexture8(t.d32, t.d8, t.d1, rect, mask, *pattern.InkLevel(n), w, h, info, dither);
}

} // namespace

bool TextureFillAllowed(const CMangaEngine& page, const CMangaLayer* layer) {
    if (!layer || layer->type == LayerVector || layer->type == LayerFolder) return false;
    // Writability is asked for the page's active index, not for the layer passed in, so callers
    // have to pass the active layer for the two checks to concern the same one.
    return LayerWritable(page, page.ActiveIndex());
}

void TextureFillCentre(const CMangaView& view, int* x, int* y) {
    const CMangaSelect* select = view.Page() ? view.Page()->ActiveSelect() : nullptr;
    // A selection that exists but holds nothing counts as none, here and in the area and the
    // preview mask.
    if (select && SelectHasContent(select->m_image)) {
        const NRECT r = select->m_image.AllocatedRectDetail();
        *x = r.x + r.width / 2;
        *y = r.y + r.height / 2;
        return;
    }
    double cx = 0, cy = 0;
    view.GetViewCenter(&cx, &cy);
    *x = int(cx);
    *y = int(cy);
}

NRECT TextureFillArea(const CMangaEngine& page) {
    const CMangaSelect* select = page.ActiveSelect();
    if (select && SelectHasContent(select->m_image)) return select->m_image.AllocatedRect();
    const CMangaLayer* layer = page.ActiveLayer();
    return layer ? NRECT(0, 0, layer->Width(), layer->Height()) : NRECT();
}

TTexturePreviewTimes TexturePreview(CMangaView& view, const CCurrentPattern& pattern,
                                    const CTextureFillSettings& settings, int centreX, int centreY,
                                    bool dragging, const CDitherSource* dither) {
    TTexturePreviewTimes times;
    const uint32_t start = NTick();
    CMangaViewFilter& filter = view.Filter();
    // The refresh has to come before the pattern is laid; otherwise each preview would be drawn
    // over the one before.
    filter.WorkUpdate(32);
    const NRECT rect = filter.ShownClientFilter();
    const uint32_t copied = NTick();
    // Unsigned 32-bit subtraction keeps the duration right even when the tick counter wraps
    // between the two readings.
    times.copy = copied - start;
    const CMangaEngine* page = view.Page();
    const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    const std::optional<TTextureLevel> level = ViewLevel(view.Zoom());
    // Without a layer or a mipmap level the target stays empty. The Any test below therefore also
    // guards the uses of page, layer and *level.
    const TPreviewTarget target =
        layer && level ? PreviewTarget(filter, layer->type, view.Zoom()) : TPreviewTarget{};
    if (target.Any()) {
        const CMangaSelect* select = page->ActiveSelect();
        // The mask is passed only when the settings ask for it and the selection has content; a
        // null mask leaves the pattern limited by rect alone.
        const CImageTile8* mask = settings.useSelection && select && SelectHasContent(select->m_image)
                                      ? filter.PreviewMask()
                                      : nullptr;
        int maskX = 0, maskY = 0;
        filter.MaskOfs(&maskX, &maskY);
        const CFilterTextureInfo info =
            settings.PreviewInfo(*level, maskX, maskY, centreX, centreY, dragging, layer->prop.protectAlpha);
        LayPattern(target, rect, mask, pattern, *level, info, dither);
    }
    times.fill = NTick() - copied;
    return times;
}

const wchar_t* TextureFill(CMangaEvent* event, const CCurrentPattern& pattern,
                           const CTextureFillSettings& settings, int centreX, int centreY) {
    // The layer may be null here; keepAlpha is then false and the event still goes to the command.
    const CMangaLayer* layer = CommandTarget(event).layer;
    int level = 0;
    // FillInfo also chooses the level, and its zoom and offsets are already rescaled for it, so
    // the source passed below must be that same level. For ink the level is 0, which matches the
    // full-size tiles.
    CFilterTextureInfo info =
        settings.FillInfo(pattern.Depth(), centreX, centreY, layer && layer->prop.protectAlpha, &level);
    // Only the real fill gets the progress callback; the preview runs without one.
    info.callback = MangaCallback();
    if (pattern.Depth() == 32) {
        // Exactly one of the three source pointers is set, the one for the pattern's depth.
        EventFillTexture(event, pattern.ColourLevel(level), nullptr, nullptr, &info);
        return L"Texture (Src 32): ";
    }
    if (pattern.Depth() == 8) {
        EventFillTexture(event, nullptr, pattern.DensityLevel(level), nullptr, &info);
        return L"Texture (Src 8): ";
    }
    EventFillTexture(event, nullptr, nullptr, &pattern.InkTiles(), &info);
    return L"Texture (Src 1): ";
}

} // namespace kiln
