// TMDIChild: the canvas popup menus and the developer's timing lines of strokes and scrolls.
#include "app/document/debug_log.h"
#include "app/document/stroke_log.h"
#include "app/docwindow/canvas_popups.h"
#include "app/docwindow/mdi_child.h"
#include "core/base/manga_bench.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/view/manga_view.h"

// Creates the canvas popups on the first request, returning the existing object on later ones, and
// feeds the debug log. Stroke logging hands its flag to the writer together with the active
// layer's edge state. Scroll logging stops early unless it is enabled and the log is visible, then
// shows figures from either the tile cache or the scroll cache, as the system setting selects.
TCanvasPopups& TMDIChild::Popups() {
    if (!m_popups) m_popups = new TCanvasPopups(*this, m_host.dialogs, m_host.window);
    return *m_popups;
}

void TMDIChild::StrokeDebugLog(bool enabled) {
    const kiln::CMangaLayer* layer = PageRef().ActiveLayer();
    // With no active layer the null test ends the expression, and the log gets false.
    const bool watercolourEdge = layer && layer->prop.effect > 0;
    kiln::WriteStrokeLog(m_host.status.DebugLog(), kiln::MangaBench(), enabled, watercolourEdge);
}

void TMDIChild::ScrollDebugLog(bool enabled) {
    kiln::CDebugLog& log = m_host.status.DebugLog();
    if (!enabled || !log.Visible()) return;
    kiln::CMangaView& view = View();
    if (view.System().useTileCache) {
        const kiln::CMangaViewGPU& cache = view.TileCache();
        log.UpdateLabel(kiln::TileCacheLabel(cache.HitPercent(), cache.MB(), cache.MaxMB()));
        return;
    }
    const kiln::CMangaViewSC& cache = view.ScrollCache();
    int used = 0, count = 0;
    // Needs its own statement: it fills used and count, and evaluation order within the call below
    // would be unspecified.
    const uint64_t mb = cache.ScrollCacheMB(used, count);
    log.UpdateLabel(kiln::ScrollCacheLabel(cache.HitPercent(), mb, used, count));
}
