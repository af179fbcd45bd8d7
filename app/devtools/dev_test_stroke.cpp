/*
 * Sets up a private page, view and brush, then times a single stroke on it.
 */
#include "app/devtools/dev_test_stroke.h"

#include "app/devtools/stroke_runs.h"
#include "core/base/parallel.h"
#include "core/base/tick.h"
#include "core/brush/brush_info.h"
#include "core/panelviews/developer_facade.h"

#include <vector>

namespace kiln {

int32_t RunDevTestStroke(CViewWindow* window, const TDevTestStrokeSizes& sizes) {
    VOroveDuriro facade;
    NSetMultiThread(true);
    facade.engine->checkerBG = false;
    facade.CanvasNew(sizes.side, sizes.side, 600);
    // By default 3000 x 0.25 = 750, so the zoomed page exactly fills the client area.
    facade.OnResize(sizes.client, sizes.client);
    facade.view->OnZoom(window, sizes.zoom);
    facade.view->SetViewCenter(sizes.side / 2.0, sizes.side / 2.0);
    facade.view->UpdateView(window);
    facade.control->BrushNormal()->size = sizes.brushSize;
    std::vector<CVector2d> points;
    // The points are computed before the start tick, so only the drawing is timed.
    SetStroke(points, sizes.points);
    const uint32_t start = NTick();
    DrawStroke(window, facade, points);
    return int32_t(NTick() - start);
}

std::string StrokeCaption(int32_t ms) {
    return std::to_string(ms) + " ms";
}

} // namespace kiln
