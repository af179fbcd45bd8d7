// The panel-division tool's cut along a dragged line, through frame objects or frame materials.
#include "core/commands/command_frame.h"
#include "core/commands/panel_division_commands.h"
#include "core/commands/panel_division_parts.h"
#include "core/control/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_vector.h"
#include "core/geometry/line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace kiln {

namespace {

using TPoints = std::vector<CVector2d>;

// A rectangle cut across: the first part (upper or left) and the second.
struct TRectParts {
    NRECT first;
    NRECT second;
};

// The box cut along row `at` (horizontal) or column `at`: the first part ends `before` short of
// it, the second starts `after` past it. None when a part would be smaller than a pixel.
std::optional<TRectParts> SplitBox(const NRECT& box, bool horizontal, int at, int before, int after) {
    TRectParts parts;
    if (horizontal) {
        const int top = at + after;
        parts.first = NRECT(box.x, box.y, box.width, at - before - box.y);
        parts.second = NRECT(box.x, top, box.width, int(box.Bottom() - top));
    } else {
        const int left = at + after;
        parts.first = NRECT(box.x, box.y, at - before - box.x, box.height);
        parts.second = NRECT(left, box.y, int(box.Right() - left), box.height);
    }
    const auto whole = [](const NRECT& r) { return r.width >= 1 && r.height >= 1; };
    if (!whole(parts.first) || !whole(parts.second)) return std::nullopt;
    return parts;
}

TPoints Corners(const NRECT& box) {
    const double x0 = box.x, y0 = box.y, x1 = double(box.Right()), y1 = double(box.Bottom());
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A closed outline cut at two crossings (c0 on the lower edge): part A keeps the outline's first
// vertex and runs a0, a1 along the cut; part B runs b0, the vertices between, b1.
struct TPolygonParts {
    TPoints a;
    TPoints b;
};
TPolygonParts SplitOutline(const TPoints& outline, int e0, int e1, CVector2d a0, CVector2d a1, CVector2d b0,
                           CVector2d b1) {
    TPolygonParts parts;
    parts.a.assign(outline.begin(), outline.begin() + e0 + 1);
    parts.a.push_back(a0);
    parts.a.push_back(a1);
    parts.a.insert(parts.a.end(), outline.begin() + e1 + 1, outline.end());
    parts.b.push_back(b0);
    parts.b.insert(parts.b.end(), outline.begin() + e0 + 1, outline.begin() + e1 + 1);
    parts.b.push_back(b1);
    return parts;
}

CVector2d EdgeVector(const TPoints& outline, int edge) {
    return outline[size_t((edge + 1) % int(outline.size()))] - outline[size_t(edge)];
}

// What a cut makes of one panel: two rectangles, or two polygons.
struct TPanelCut {
    std::optional<TRectParts> rects;
    TPolygonParts polygons;
};

// The cut of a frame object by the line a-b with the half margins hx (across columns) and hy
// (across rows) and the odd pixels px, py; none when the line does not cross it in exactly two
// points or a part would be smaller than a pixel.
std::optional<TPanelCut> CutFrameObject(const CMangaVector& object, const CVector2d& a, const CVector2d& b,
                                        int hx, int hy, int px, int py) {
    const bool rect = object.m_prop.m_type == VectorFrameRect;
    const TPoints outline = rect ? Corners(object.m_box) : object.m_vertex;
    const std::vector<TFrameCrossing> crossings = OutlineCrossings(a, b, outline);
    if (crossings.size() != 2) return std::nullopt;
    const CVector2d c0 = crossings[0].point, c1 = crossings[1].point;
    if (c0 == c1) return std::nullopt;
    TPanelCut cut;
    if (rect && (c0.x == c1.x || c0.y == c1.y)) {
        const bool horizontal = std::abs(c0.x - c1.x) > std::abs(c0.y - c1.y);
        cut.rects = horizontal ? SplitBox(object.m_box, true, int(std::trunc(c0.y)), hy, hy - py)
                               : SplitBox(object.m_box, false, int(std::trunc(c0.x)), hx, hx - px);
        if (!cut.rects) return std::nullopt;
        return cut;
    }
    // Each crossing moves along its own edge, across the line by the half margin: the part
    // holding the first crossing's edge start moves away from the other part.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const bool steep = std::abs(dx) < std::abs(dy);
    const double h = steep ? hx : hy;
    const int e0 = crossings[0].edge, e1 = crossings[1].edge;
    const CVector2d start = outline[size_t(e0)];
    const double sa = (steep ? c0.x > start.x : c0.y > start.y) ? -h : h;
    const auto moved = [&](const TFrameCrossing& c, double s) {
        const CVector2d e = EdgeVector(outline, c.edge);
        if (steep) return CVector2d(c.point.x + s, c.point.y + s * (e.x != 0 ? e.y / e.x : 0.0));
        return CVector2d(c.point.x + s * (e.y != 0 ? e.x / e.y : 0.0), c.point.y + s);
    };
    cut.polygons = SplitOutline(outline, e0, e1, moved(crossings[0], sa), moved(crossings[1], sa),
                                moved(crossings[0], -sa), moved(crossings[1], -sa));
    return cut;
}

// A crossing of a material's edge with the points h away from the cut on either side along the
// edge: g1 toward the edge's start, g2 toward its end.
struct TGapCrossing {
    TFrameCrossing crossing;
    CVector2d g1;
    CVector2d g2;
};

// The crossings whose gap points both lie on their edge.
std::vector<TGapCrossing> GapCrossings(const TPoints& outline, const CVector2d& a, const CVector2d& b,
                                       int h) {
    std::vector<TGapCrossing> kept;
    const CVector2d d = b - a;
    for (const TFrameCrossing& c : OutlineCrossings(a, b, outline)) {
        const CVector2d e = EdgeVector(outline, c.edge);
        const double cosine = d.Dot(e) / (d.Length() * e.Length());
        const double sine = std::sqrt(std::max(0.0, 1.0 - cosine * cosine));
        const double s = sine == 0 ? h : h / sine;
        const CVector2d u = e.Normalized();
        const TGapCrossing g{c, c.point - u * s, c.point + u * s};
        const CLine edge(outline[size_t(c.edge)], outline[size_t(c.edge)] + e);
        if (edge.InRange(g.g1) && edge.InRange(g.g2)) kept.push_back(g);
    }
    return kept;
}

NRECT MaterialBox(const CMangaLayerOverlayData& material) {
    return NRECT(int(std::trunc(material.x0)), int(std::trunc(material.y0)),
                 int(std::trunc(material.x1 - material.x0)), int(std::trunc(material.y1 - material.y0)));
}

// The cut of a frame material by the line a-b with the gap m (half h, odd pixel p).
std::optional<TPanelCut> CutFrameMaterial(const CMangaLayerOverlayData& material, const CVector2d& a,
                                          const CVector2d& b, int h, int p) {
    const bool rect = material.kind == MaterialFrameRect;
    const NRECT box = MaterialBox(material);
    const TPoints outline = rect ? Corners(box) : material.polygon;
    const std::vector<TGapCrossing> crossings = GapCrossings(outline, a, b, h);
    if (crossings.size() != 2) return std::nullopt;
    const TGapCrossing &c0 = crossings[0], &c1 = crossings[1];
    const CVector2d p0 = c0.crossing.point, p1 = c1.crossing.point;
    if (p0 == p1) return std::nullopt;
    TPanelCut cut;
    if (rect && (p0.x == p1.x || p0.y == p1.y)) {
        const bool steep = std::abs(b.x - a.x) < std::abs(b.y - a.y);
        cut.rects = steep ? SplitBox(box, false, int(std::trunc(p0.x)), h, h - p)
                          : SplitBox(box, true, int(std::trunc(p0.y)), h, h - p);
        if (!cut.rects) return std::nullopt;
        return cut;
    }
    cut.polygons = SplitOutline(outline, c0.crossing.edge, c1.crossing.edge, c0.g1, c1.g2, c0.g2, c1.g1);
    return cut;
}

void SetFrameRect(CMangaVector& object, const NRECT& r, int line) {
    object.SetFrameRect(r.x, r.y, r.width, r.height, line);
}

// The corners of a frame material's rectangle, on the material or on the placement of a new one.
template <class Placement> void SetCorners(Placement& material, const NRECT& r) {
    material.x0 = r.x;
    material.y0 = r.y;
    material.x1 = double(r.Right());
    material.y1 = double(r.Bottom());
}

} // namespace

void EventDivFrame(CMangaEvent* event, int x1, int y1, int x2, int y2, bool noMargin) {
    if (EventLocked() || (x1 == x2 && y1 == y2)) return;
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer) return;
    if (t.layer->TypeVector())
        EventDivFrameVector(event, x1, y1, x2, y2, noMargin);
    else
        EventDivFrameLayer(event, x1, y1, x2, y2);
}

void EventDivFrameVector(CMangaEvent* event, int x1, int y1, int x2, int y2, bool noMargin) {
    const TCommandTarget t = CommandTarget(event);
    if (EventLocked() || (x1 == x2 && y1 == y2) || !t.layer || !t.layer->TypeVector()) return;
    CMangaLayer& layer = *t.layer;
    const TDivMargins m = noMargin ? TDivMargins{} : VectorMargins(t, t.page->Dpi());
    const int hx = (m.x + 1) / 2, hy = (m.y + 1) / 2, px = m.x % 2, py = m.y % 2;
    const CVector2d a(x1, y1), b(x2, y2);
    // Every cut is found before the first change: the parts go on top of the list and are not
    // cut again, and a layer without room for all of them is not cut at all.
    std::vector<std::pair<CMangaVector*, TPanelCut>> cuts;
    for (int i = 0; i < layer.vectors.count(); ++i) {
        CMangaVector* source = layer.vectors[i];
        if (source->m_prop.m_type != VectorFrame && source->m_prop.m_type != VectorFrameRect) continue;
        if (std::optional<TPanelCut> cut = CutFrameObject(*source, a, b, hx, hy, px, py))
            cuts.emplace_back(source, std::move(*cut));
    }
    if (cuts.empty() || !HasRoomFor(layer.vectors, cuts.size()) ||
        !t.undo->PushUndoLayer(&layer, t.index, "Div Frame"))
        return;
    for (const auto& [source, cut] : cuts) {
        CMangaVector* part = t.page->AddVector(&layer, layer.vectors.count());
        if (!part) break;
        part->Copy(source, t.page);
        const int line = source->m_prop.m_lineWidth;
        if (cut.rects) {
            SetFrameRect(*source, cut.rects->first, line);
            SetFrameRect(*part, cut.rects->second, line);
        } else {
            source->SetFrame(cut.polygons.a, line);
            part->SetFrame(cut.polygons.b, line);
        }
        RefreshThumb(source);
        RefreshThumb(part);
    }
    // The page is edited and the layer shows the parts, so that closing asks to save.
    RefreshCutLayer(t.view, &layer);
}

void EventDivFrameLayer(CMangaEvent* event, int x1, int y1, int x2, int y2) {
    const TCommandTarget t = CommandTarget(event);
    if (EventLocked() || (x1 == x2 && y1 == y2) || !t.layer) return;
    CMangaLayer& layer = *t.layer;
    const TDivMargins tool = ToolMargins(*t.control, t.page->Dpi());
    const bool steep = std::abs(x2 - x1) < std::abs(y2 - y1);
    const int m = steep ? tool.x : tool.y, h = (m + 1) / 2, p = m % 2;
    const CVector2d a(x1, y1), b(x2, y2);
    CMangaLayerOverlay& materials = layer.materials;
    auto& list = materials.materials;
    std::vector<std::pair<CMangaLayerOverlayData*, TPanelCut>> cuts;
    for (int i = 0; i < list.count(); ++i) {
        CMangaLayerOverlayData* source = list[i];
        if (source->kind != MaterialFrameRect && source->kind != MaterialFramePoly) continue;
        if (std::optional<TPanelCut> cut = CutFrameMaterial(*source, a, b, h, p))
            cuts.emplace_back(source, std::move(*cut));
    }
    if (!cuts.empty() && HasRoomFor(list, cuts.size()) &&
        t.undo->PushUndoLayer(&layer, t.index, "Div Frame (Material)")) {
        t.page->Edit();
        for (const auto& [source, cut] : cuts) {
            CMangaLayerOverlayProp part = source->Prop();
            if (cut.rects) {
                SetCorners(*source, cut.rects->first);
                SetCorners(part, cut.rects->second);
                materials.AddFrame(part, true, false);
            } else {
                source->kind = MaterialFramePoly;
                source->polygon = cut.polygons.a;
                source->Align();
                part.polygon = cut.polygons.b;
                materials.AddFrame(part, false, false);
                list.active_item()->Align();
            }
        }
    }
    // Also when nothing was cut: the drag ends with the layer shown afresh.
    materials.Update();
    RefreshCutLayer(t.view, &layer);
}

} // namespace kiln
