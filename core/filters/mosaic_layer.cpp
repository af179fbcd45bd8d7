#include "core/filters/mosaic_layer.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_after.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_resample.h"
#include "core/engine/manga_select.h"
#include "core/filters/mosaic.h"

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
    // Without its undo record the mosaic does not run: the history would not know the change.
    if (!PushPixelRecord(target.undo, layer, written, target.index, label)) return;
    Tile source;
    if (source.Copy(image)) Mosaic(&info, source, &image, cw, ch, mode);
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
