// The dispatcher's edit actions beyond strokes: finishing polygons, picking the layer under the
// pointer, the curve ruler's ellipse and nearest point, the text hit tests and the captions.
#include "core/base/key_state.h"
#include "core/control/event_commands.h"
#include "core/control/manga_align.h"
#include "core/control/manga_caption.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_display.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_base.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_update.h"
#include "core/engine/manga_vector.h"
#include "core/engine/manga_vector_cache.h"

#include <cmath>
#include <numbers>

namespace kiln {

namespace {

constexpr int kPolygonBits = muEdited | muNaviView | muObjectView | muLayerView;
// Answered whenever a layer was hit, even if it was already active, because the material or object
// selected in it may still have changed.
constexpr int kLayerPickBits = muLayerActiveTop | muCanvasResize | muObjectView;
// The curve ruler's ellipse: points around it, and the smallest box it is drawn in.
constexpr int kEllipseSteps = 32;
constexpr double kEllipseMinArea = 9.0;
// A curve point this near the pointer (client pixels) is picked.
constexpr double kCurveVertexReach = 8.0;

// The entry at index becomes the active and only selected one.
template <class List> void SelectOnly(List& list, int index) {
    // Clearing has to come first; done last, it would wipe the mark just set on the new entry.
    list.clear_selection();
    list.set_active(index);
    list.set_selected(index, true);
}

// Asks IsKeydown rather than the document's key history. Either key being down makes both text
// edit tests fail.
bool TextKeysFree() {
    return !IsKeydown(KeySpace) && !IsKeydown(KeyNonConvert);
}

// The first visible text object of a vector layer whose region holds (x, y); -1 none.
int TextObjectAt(const CMangaLayer& layer, int x, int y) {
    // Counts upwards, so where two text regions overlap the lower index wins, while VectorObjectAt
    // searches from the other end.
    for (int i = 0; i < layer.vectors.count(); ++i) {
        const CMangaVector* object = layer.vectors[i];
        if (object->m_prop.m_visible && object->m_prop.m_type == VectorText &&
            object->RegionRect().Inside(x, y))
            return i;
    }
    return -1;
}

// The topmost visible object of a vector layer with a painted pixel at (x, y); -1 none.
int VectorObjectAt(const CMangaEngine& page, const CMangaLayer& layer, int x, int y) {
    CImage32 row;
    // The bound on x matters because column x of the row is read below; the buffer is exactly one
    // page width wide and one pixel high.
    if (x < 0 || x >= page.width || !row.Resize(page.width, 1)) return -1;
    CRenderVectorInfo info;
    info.m_scaleX = info.m_scaleY = 1.0;
    // Shifts page row y onto row 0 of the buffer: for y = 120 the offset is -120. Only one line
    // per object is then drawn, not a whole page.
    info.m_offsetY = -double(y);
    info.m_aaMode = layer.prop.aa;
    for (int i = layer.vectors.count() - 1; i >= 0; --i) {
        CMangaVector* object = layer.vectors[i];
        if (!object->m_prop.m_visible) continue;
        // Each object starts on transparent pixels, so the alpha found at x is its own.
        row.Fill(TBpp32{});
        object->RenderObject(&row, &info);
        if (row.PixelGetNC(x, 0).a > 0) return i;
    }
    return -1;
}

} // namespace

int CMangaEvent::FinishPolygon(CViewWindow* window) {
    if (polygon.empty()) return 0;
    // The operation, colour and opacity are read once, before any command runs, so they are the
    // settings in force when the figure ended.
    const int operation = SelectOp();
    const TBpp32 colour = control->transparentColor ? TBpp32{} : control->Color();
    const int opacity = control->fillOpacity;
    if (tool->IsFillPolygon()) RunEventCommand(&TEventCommands::fillPolygon, this, polygon, colour, opacity);
    if (tool->IsFillLine()) RunEventCommand(&TEventCommands::fillLine, this, polygon, colour, opacity);
    if (tool->IsFillFrame()) RunEventCommand(&TEventCommands::fillFrame, this, polygon, colour, opacity);
    if ((tool->IsSelectRope() || tool->IsSelectPolygon()) && !mouse->selectMove)
        RunEventCommand(&TEventCommands::selectPolygon, this, polygon, operation);
    // A brush shape outside these three runs no command, yet the points are still dropped and the
    // same bits answered.
    if (tool->IsBrush()) {
        switch (control->brushShape) {
        case CMangaControl::ShapePolyline:
            RunEventCommand(&TEventCommands::fillBrush, this, polygon, false, false);
            break;
        case CMangaControl::ShapePolygon:
            // Repeats the first point to close the outline: A, B, C goes out as A, B, C, A. A
            // polyline goes out as it is, so its ends stay open.
            polygon.push_back(polygon.front());
            RunEventCommand(&TEventCommands::fillBrush, this, polygon, false, false);
            break;
        case CMangaControl::ShapeCurve:
            RunEventCommand(&TEventCommands::fillBrush, this, polygon, false, true);
            break;
        default:
            break;
        }
    }
    // Only now may the points go, as the commands above take them from this list. The repaint
    // follows, so the band is no longer drawn.
    DropFigure();
    view->UpdateView(window);
    return kPolygonBits;
}

void CMangaEvent::DropFigure() {
    polygon.clear();
    polygonAux.clear();
    // The band to the pointer ends with the figure; left in the preview list it would be drawn
    // again over the page at every later paint.
    display->Drop();
}

int CMangaEvent::EndPendingFigure(CViewWindow* window, bool throughPointer) {
    if (polygon.empty()) return 0;
    const int drawMode = int(control->brushShape);
    if (throughPointer) {
        // Takes the snapped pointer position and rounds it to a whole pixel, so 12.4 becomes 12
        // and 12.5 becomes 13.
        const CVector2d p(double(int(mouse->snapImageX + 0.5)), double(int(mouse->snapImageY + 0.5)));
        // If the last click was already at this pixel, adding it again would put a doubled point
        // at the end and let a single click count as two points.
        if (polygon.back().x != p.x || polygon.back().y != p.y) polygon.push_back(p);
    }
    // The count includes the point just added, so one click plus Return elsewhere makes a
    // two-point figure. Without throughPointer the same single click is dropped below, as are
    // points held under a tool that draws neither polygons nor curves.
    if (polygon.size() >= 2 && (tool->UIPolygon(drawMode) || tool->UICurve(drawMode)))
        return FinishPolygon(window);
    DropFigure();
    view->UpdateView(window);
    return 0;
}

int CMangaEvent::SetLayerActive(int x, int y) {
    CMangaEngine* page = Page();
    if (!page) return 0;
    std::vector<int> hits;
    // The second search runs only when the first finds nothing, so a hit from the first always
    // takes precedence.
    if (!page->PixelGetExist(x, y, true, hits)) page->PixelGetExist(x, y, false, hits);
    if (hits.empty()) return 0;
    const int target = hits.front();
    if (target != page->ActiveIndex()) {
        // A layer move still open is finished while the old layer is active; after SetActive it
        // would meet the newly picked layer instead.
        mouse->OnLayerMoveDone();
        page->SetActive(target);
    }
    CMangaLayer* layer = page->ActiveLayer();
    if (layer->materials.Exists()) {
        int material = -1;
        layer->materials.GetPixel(x, y, &material);
        // When no material is hit, the earlier material selection stays as it was. The object pick
        // below behaves the same way.
        if (material >= 0) SelectOnly(layer->materials.materials, material);
    }
    if (layer->TypeVector()) {
        const int object = VectorObjectAt(*page, *layer, x, y);
        if (object >= 0) SelectOnly(layer->vectors, object);
    }
    return kLayerPickBits;
}

int CMangaEvent::SetLayerActive() {
    // Uses the press position, so moving the pointer after the press does not change which layer
    // is picked.
    return SetLayerActive(int(mouse->pressImageX), int(mouse->pressImageY));
}

bool CMangaEvent::SetSnapCurveEllipse(bool check) {
    CMangaAlign* align = Align();
    align->curve.clear();
    const CVector2d press(mouse->pressImageX, mouse->pressImageY);
    const CVector2d current(mouse->imageX, mouse->imageY);
    // The press and the pointer are opposite corners, so the centre lies halfway and hx and hy are
    // half the box sides, negative when dragging left or up. Press (10, 10) and pointer (50, 30)
    // give centre (30, 20), hx 20 and hy 10.
    const CVector2d c = (press + current) * 0.5;
    const double hx = current.x - c.x;
    const double hy = current.y - c.y;
    // The product is of half sides: a 6 x 6 drag gives 3 * 3 = 9 and is refused, an 8 x 6 drag
    // gives 12 and is kept. A flat drag gives 0 however long it is.
    if (check && std::abs(hx) * std::abs(hy) <= kEllipseMinArea) return false;
    // The loop includes both ends, so the last point falls back on the first and the curve closes.
    // With the box above, step 0 is (30, 30) and step 8, a quarter turn, is (50, 20).
    for (int i = 0; i <= kEllipseSteps; ++i) {
        const double t = i * 2 * std::numbers::pi / kEllipseSteps;
        align->curve.emplace_back(c.x + std::sin(t) * hx, c.y + std::cos(t) * hy);
    }
    return true;
}

int CMangaEvent::OnSnapCurveVertex() const {
    const CMangaAlign* align = Align();
    if (align->setting || align->Brush() != AlignBrushCurve || align->curveClosed || !IsKeydown(KeyCtrl))
        return -1;
    double px, py;
    // Distances are compared in client pixels, so the reach on screen stays the same at every
    // zoom.
    view->ImageToClient(align->pointerX, align->pointerY, &px, &py);
    int nearest = -1;
    double best = kCurveVertexReach;
    for (int i = 0; i < int(align->curve.size()); ++i) {
        double cx, cy;
        view->ImageToClient(align->curve[size_t(i)].x, align->curve[size_t(i)].y, &cx, &cy);
        // The test is strict and best shrinks with each hit: distances 9, 5, 5 pick index 1, and a
        // point exactly 8 away is not picked.
        const double d = std::hypot(cx - px, cy - py);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

bool CMangaEvent::ChangeActiveObject(CViewWindow* window, int layerIndex, int objectIndex) {
    if (layerIndex == activeObjectLayer && objectIndex == activeObject) return false;
    view->SetHighlightObject(layerIndex, objectIndex);
    // This pair is what the next call compares with. A highlight set directly on the view would
    // not be noticed here.
    activeObjectLayer = layerIndex;
    activeObject = objectIndex;
    view->UpdateView(window);
    return true;
}

// Text hit tests -------------------------------------------------------------------------------

bool CMangaEvent::CanEditTextVector(int* layerIndex, int* objectIndex, bool activate) {
    CMangaEngine* page = Page();
    if (!page || !tool->IsText() || ViewTransforming() || !TextKeysFree()) return false;
    const CVector2d p = Pointer();
    for (int i = page->LayerCount() - 1; i >= 0; --i) {
        const CMangaLayer* layer = page->LayerAt(i);
        // Layers that cannot be written are passed over, so text on a lower writable layer can
        // still be found through a locked one.
        if (!layer->TypeVector() || !LayerWritable(i)) continue;
        const int object = TextObjectAt(*layer, int(p.x), int(p.y));
        if (object < 0) continue;
        *layerIndex = i;
        *objectIndex = object;
        // Only the layer becomes active; the object is reported through objectIndex and is not
        // selected here.
        if (activate) page->SetActive(i);
        return true;
    }
    return false;
}

bool CMangaEvent::CanEditTextLayer(int* layerIndex) const {
    const CMangaEngine* page = Page();
    if (!page || !tool->IsText() || ViewTransforming() || !TextKeysFree()) return false;
    const CVector2d p = Pointer();
    const auto hit = [&](int i) {
        const CMangaLayer* layer = page->LayerAt(i);
        return layer && layer->type == LayerText && LayerWritable(i) &&
               NRECT(layer->tofsx, layer->tofsy, layer->Width(), layer->Height()).Inside(int(p.x), int(p.y));
    };
    // The active layer gets the first chance, so overlapping text layers do not pull the edit away
    // from it. The others are then tried from index 0 upwards.
    int found = hit(page->ActiveIndex()) ? page->ActiveIndex() : -1;
    for (int i = 0; found < 0 && i < page->LayerCount(); ++i)
        if (hit(i)) found = i;
    if (found < 0) return false;
    *layerIndex = found;
    return true;
}

bool CMangaEvent::CanAddText(int x, int y) const {
    const CMangaEngine* page = Page();
    // Stricter than the edit tests: no key at all may be down in the document's history, not just
    // the two that TextKeysFree asks about.
    if (!page || !tool->IsText() || !keys.NoKeydown() || ViewTransforming()) return false;
    if (!page->CanAddText(page->ActiveIndex())) return false;
    const CMangaLayer* active = page->ActiveLayer();
    // A point on existing text means editing that text, so nothing new is offered there.
    if (active && active->TypeVector() && TextObjectAt(*active, x, y) >= 0) return false;
    int layer = -1;
    // This test looks at the pointer, so x and y should be the pointer's position when the call is
    // made.
    return !CanEditTextLayer(&layer);
}

// Captions -------------------------------------------------------------------------------------

void CMangaEvent::SetCaptionDefault() {
    // During a stroke both captions keep their last text.
    if (brush->drawing) return;
    captionCoord = CMangaCaption::Coord(this);
    captionDefault = CMangaCaption::Default(this);
}

// The rectangle, ruler, colour and offset texts share captionCoord with the pointer coordinates,
// so the latest setter wins and SetCaptionDefault puts the coordinates back. captionDefault is not
// touched by them.
void CMangaEvent::SetCaptionRect() {
    captionCoord = CMangaCaption::Rect(this);
}

void CMangaEvent::SetCaptionRuler() {
    captionCoord = CMangaCaption::Ruler(this);
}

void CMangaEvent::SetCaptionColor() {
    captionCoord = CMangaCaption::Color(this);
}

void CMangaEvent::SetCaptionOffset() {
    std::wstring text = CMangaCaption::Offset(this);
    if (!text.empty()) captionCoord = std::move(text);
}

} // namespace kiln
