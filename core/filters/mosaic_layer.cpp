#include "core/filters/mosaic_layer.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_after.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_resample.h"
#include "core/engine/manga_select.h"
#include "core/filters/mosaic.h"
#include "core/image/image_malloc.h"

namespace kiln {

namespace {

template <class Tile>
void MosaicLayer(const TCommandTarget& target, Tile& image, int cw, int ch, int mode,
                 TProgressCallback progress, const std::string& label) {
    CMangaLayer& layer = *target.layer;
    CFilterInfo info;
    info.Set(image, layer.OfsX(), layer.OfsY(), target.select ? &target.select->m_image : nullptr, progress);
    const NRECT whole(0, 0, image.Width(), image.Height());
    NRECT written = whole;
    if (info.mask) written.GetAnd(MosaicWrittenRect(info.rect, cw, ch), whole);
    // Built aside from the layer, so that a stop or a shortage leaves layer and history as they
    // were; the record is made once the mosaic is whole, and from then on nothing can stop.
    const CAllocationWatch watch;
    Tile result;
    if (!result.Copy(image) || !Mosaic(&info, image, &result, cw, ch, mode) || watch.Failed()) return;
    DisableCancelProgress();
    if (!PushPixelRecord(target.undo, layer, written, target.index, label)) return;
    image.SwapCells(result);
    // One refresh of what was written, which covers what the filter bracket would refresh.
    OptimizeAll(image);
    CMangaAfter::LayerEdit(target.view, &layer, written.x, written.y, written.width, written.height);
}

} // namespace

void MosaicActiveLayer(CMangaEvent* event, int cellWidth, int cellHeight, int mode,
                       TProgressCallback progress, const std::string& label) {
    const TCommandTarget target = CommandTarget(event);
    if (!target.layer) return;
    if (target.layer->type == Layer32bpp)
        MosaicLayer(target, target.layer->img32, cellWidth, cellHeight, mode, progress, label);
    else if (target.layer->type == Layer8bpp)
        MosaicLayer(target, target.layer->img8, cellWidth, cellHeight, mode, progress, label);
}

} // namespace kiln
