#include "app/filterdialogs/filter_mosaic_apply.h"

#include "app/document/doc_host.h"
#include "app/document/document.h"
#include "core/control/progress_hooks.h"
#include "core/filters/mosaic_layer.h"

namespace kiln {

void MosaicApply(CDocHost& host, int cellWidth, int cellHeight, int mode) {
    CDocument* document = host.AC();
    if (!document) return;
    BeforeProgress(false);
    document->Run(MosaicActiveLayer, cellWidth, cellHeight, mode, MangaCallback(), "Filter (Mosaic)");
    AfterProgress();
}

} // namespace kiln
