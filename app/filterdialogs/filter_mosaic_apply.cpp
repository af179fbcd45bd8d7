#include "app/filterdialogs/filter_mosaic_apply.h"

#include "app/document/document.h"
#include "app/document/status_sink.h"
#include "app/filterdialogs/filter_target.h"
#include "core/control/progress_hooks.h"
#include "core/filters/mosaic_layer.h"

namespace kiln {

void MosaicApply(const CFilterTarget& target, int cellWidth, int cellHeight, int mode) {
    CDocument& document = target.Document();
    // The mosaic is built aside and recorded only once whole: Cancel leaves everything as it was.
    BeforeProgress(true);
    document.Run(MosaicActiveLayer, cellWidth, cellHeight, mode, MangaCallback(), "Filter (Mosaic)");
    AfterProgress();
}

} // namespace kiln
