#include "app/filterdialogs/filter_mosaic_apply.h"

#include "app/docwindow/doc_host.h"
#include "app/docwindow/doc_window.h"
#include "core/commands/command_frame.h"
#include "core/commands/filter_bracket.h"
#include "core/control/manga_after.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/mosaic.h"

#include <algorithm>

namespace kiln {

namespace {

NRECT Intersect(const NRECT& a, const NRECT& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return x1 > x0 && y1 > y0 ? NRECT(x0, y0, x1 - x0, y1 - y0) : NRECT();
}

template <class Tile>
void MosaicLayer(CMangaEvent* event, CMangaLayer& layer, Tile& image, CMangaSelect* select, int cw, int ch,
                 int mode) {
    CFilterInfo info;
    info.Set(image, layer.OfsX(), layer.OfsY(), select ? &select->m_image : nullptr, MangaCallback());
    const NRECT whole(0, 0, image.Width(), image.Height());
    const NRECT written = info.mask ? Intersect(MosaicWrittenRect(info.rect, cw, ch), whole) : whole;
    const TCommandTarget target = CommandTarget(event);
    // Without its undo record the mosaic does not run: the history would not know the change.
    if (!PushPixelRecord(target.undo, layer, written, target.index, "Filter (Mosaic)")) return;
    Tile source;
    if (source.Copy(image)) Mosaic(&info, source, &image, cw, ch, mode);
    EventFilterAfter(event);
    CMangaAfter::LayerEdit(target.view, &layer, written.x, written.y, written.width, written.height);
}

} // namespace

void MosaicApply(CDocHost& host, int cellWidth, int cellHeight, int mode) {
    CDocWindow* document = host.AC();
    if (!document) return;
    CMangaEngine& page = document->Page();
    CMangaLayer* layer = page.ActiveLayer();
    CMangaEvent* event = &document->Dispatcher();
    BeforeProgress(false);
    if (layer && layer->type == Layer32bpp)
        MosaicLayer(event, *layer, layer->img32, page.ActiveSelect(), cellWidth, cellHeight, mode);
    else if (layer && layer->type == Layer8bpp)
        MosaicLayer(event, *layer, layer->img8, page.ActiveSelect(), cellWidth, cellHeight, mode);
    AfterProgress();
}

} // namespace kiln
