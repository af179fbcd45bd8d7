// The provisional ink of a stroke in progress: the renderer draws a segment only once the
// points after it have come, so the display draws the rest, straight from the end of the final
// ink through the waiting points to the newest sample and the pointer, at the dab width of their
// pressures.
#include "core/brush/brush_info.h"
#include "core/brush/dab_placement.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_display.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_view_base.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include <algorithm>

namespace kiln {

namespace {

bool SamePlace(const TStrokePoint& a, const TStrokePoint& b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

bool CMangaEventBrush::InkIsPlainLine() const {
    // The other kinds blend, smudge, spray, scatter tips or draw edges; erasing removes paint.
    if (renderer.Type() != BrushPen || renderer.Erase() || m_intoSelect || StrokeMask()) return false;
    const CMangaEngine* page = Page();
    const CMangaLayer* layer = page->ActiveLayer();
    if (!layer || layer->type != Layer32bpp || !page->LayerVisible(page->ActiveIndex())) return false;
    const TMangaLayerProp& prop = layer->prop;
    return prop.mode == ModeNormal && !prop.draft && !prop.clipping && !prop.masking && !prop.protectAlpha &&
           prop.effect == 0;
}

void CMangaEventBrush::SetProvisionalInk(const CMangaBrushUpdateInfo& info) {
    if (m_closing) return;
    CMangaEventDisplay& display = *m_parts.display;
    const CBrushStroke& stroke = m_parts.control->stroke;
    const CBrushInfo* brush = stroke.Info();
    TProvisionalInk ink;
    if (!display.provisionalInk || !brush || stroke.Count() == 0 || !InkIsPlainLine()) {
        display.SetProvisional(std::move(ink));
        return;
    }
    const int n = stroke.Count();
    const int from = std::clamp(renderer.First() ? 0 : renderer.LastTo(), 0, n - 1);
    std::vector<TStrokePoint> waiting(stroke.points.begin() + from, stroke.points.end());
    if (!SamePlace(stroke.lastInput, waiting.back())) waiting.push_back(stroke.lastInput);
    const CVector2d offset = LayerOffset();
    // The pointer itself, where smoothing pulled the newest sample back; a ruler keeps the
    // ink on its line.
    if (!DoSnap()) {
        TStrokePoint pen = stroke.lastInput;
        pen.x = m_parts.mouse->imageX - offset.x;
        pen.y = m_parts.mouse->imageY - offset.y;
        if (!SamePlace(pen, waiting.back())) waiting.push_back(pen);
    }
    const bool moves = std::any_of(waiting.begin(), waiting.end(),
                                   [&](const TStrokePoint& q) { return !SamePlace(q, waiting.front()); });
    if (moves) {
        const double zoom = m_parts.view->Zoom();
        for (const TStrokePoint& q : waiting) {
            CVector2d c;
            m_parts.view->ImageToClient(q.x + offset.x, q.y + offset.y, &c.x, &c.y);
            ink.points.push_back(c);
            const double pressure = DabPressure(*brush, q.pressure);
            ink.widths.push_back(2 * DabRadius(*brush, info.width, pressure, info.antiAlias) * zoom);
        }
        int alpha = 255, pressureAlpha = 255;
        DabOpacity(*brush, DabPressure(*brush, waiting.back().pressure), &alpha, &pressureAlpha);
        ink.color = info.color;
        ink.color.a = uint8_t(alpha * Page()->ActiveLayer()->prop.alpha / 255);
    }
    display.SetProvisional(std::move(ink));
}

} // namespace kiln
