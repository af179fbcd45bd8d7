// The cursor over the canvas: a fixed sequence of rules over the tool, the held keys, the
// pointer and what lies under it, each later rule overriding the result of the earlier ones.
#include "core/base/key_state.h"
#include "core/base/tablet.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_base.h"
#include "core/control/tool_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"
#include "core/image/color_helpers.h"

namespace kiln {

namespace {

using TCursorRule = TToolCursor (*)(CMangaEvent& e, CMangaLayer& layer, TToolCursor r);

// BrushBase and GradationAndText refuse these layers with CursorNo.
bool VectorTextOrFolder(const CMangaLayer& layer) {
    return layer.TypeVector() || layer.type == LayerText || layer.type == LayerFolder;
}

bool SelectionDrawing(const CMangaEvent& e) {
    return e.SelectPenActive();
}

// The selection pen counts as drawing whatever tool is chosen, so the brush rules test this and
// not the tool alone.
bool BrushOrSelectionDrawing(const CMangaEvent& e) {
    return e.Tool()->IsBrush() || SelectionDrawing(e);
}

// The new, add and subtract cursors of a selection tool, the first of three in a row.
TToolCursor SelectCursor(const CMangaEvent& e, TToolCursor first) {
    // Relies on the enum order of each selection cursor: new, then add at +1, then subtract at +2.
    // Subtract is tested first and wins when both states hold.
    if (e.KeyState().OnSelectSub()) return TToolCursor(first + 2);
    return e.KeyState().OnSelectAdd() ? TToolCursor(first + 1) : first;
}

// Starts from the tool's own cursor, then lets the selection pen, the eraser key and the layer
// type replace it in that order. Other tools leave with the r they came with.
TToolCursor BrushBase(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    const CMangaTool& tool = *e.Tool();
    // The altitude is read only from a tablet that exists and is open; a negative one shows the
    // eraser while the brush or dot tool stays chosen.
    if (tool.IsBrushBrush() || tool.IsBrushDot())
        r = e.Tablet() && e.Tablet()->IsOpen() && e.Tablet()->Altitude() < 0 ? CursorEraser : CursorBrush;
    if (tool.IsBrushErase()) r = CursorEraser;
    if (tool.IsBrushStamp()) {
        if (e.Control()->stampMode == 1)
            r = CursorStampTex;
        else
            r = e.KeyState().OnStampGet() ? CursorStampGet : CursorStamp;
    }
    if (SelectionDrawing(e)) r = e.System()->selectPenErase ? CursorEraser : CursorBrush;
    // What follows concerns drawing only; without this return the eraser key would change the
    // cursor of every tool.
    if (!BrushOrSelectionDrawing(e)) return r;
    if (e.KeyState().OnEraser()) r = CursorBrushStr;
    // Tested last so that a refusing layer beats the eraser key. The selection pen draws into the
    // selection, so the layer's type does not matter to it.
    if (!SelectionDrawing(e) && VectorTextOrFolder(layer)) r = CursorNo;
    return r;
}

// Narrows BrushBase's result by what the stroke would meet: the button, the ruler, the stroke
// shape, the selection, protected alpha and finally BrushIsOK. Nothing is checked while the ruler
// itself is being set.
TToolCursor BrushChecks(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    if (!BrushOrSelectionDrawing(e) || e.Align()->setting) return r;
    // This line and the next keep an earlier CursorNo, so neither the right button nor a ruler
    // hides a refusal by BrushBase.
    if (e.Mouse().pressed && e.Mouse().button == ButtonRight && r != CursorNo) r = CursorEraser;
    if (e.Align()->Brush() != AlignBrushNone && r != CursorNo) r = CursorBrushRuler;
    if (!SelectionDrawing(e)) {
        if (e.KeyMode() == KeyModeStraightBrush || e.Control()->brushShape != CMangaControl::ShapeFreehand)
            r = layer.TypeVector() ? CursorNo : CursorBrushStr;
        if (e.SelectPixelGet() == 0) r = CursorBrushDis;
        if (layer.type == Layer32bpp && layer.prop.protectAlpha && e.CursorIsInsideCanvas()) {
            // Page position to layer pixel: with the pointer at 120.7 and a layer offset of 20,
            // column 100 is read.
            const int x = int(e.Mouse().imageX) - layer.OfsX();
            const int y = int(e.Mouse().imageY) - layer.OfsY();
            // With alpha protected, paint cannot show on a fully transparent pixel, so the brush
            // is shown as disabled there.
            if (layer.img32.PixelGet(x, y).a == 0) r = CursorBrushDis;
        }
    }
    if (!e.Brush().BrushIsOK()) r = CursorNo;
    return r;
}

// A held hand key counts here like the matching view tool. The tool rules that follow may replace
// that result, which is why HeldKeyModes looks at the key again.
TToolCursor ViewTools(CMangaEvent& e, CMangaLayer&, TToolCursor r) {
    const CMangaTool& tool = *e.Tool();
    if (tool.IsViewMove() || e.KeyMode() == KeyModeHandMove) r = CursorHandMove;
    if (tool.IsViewRot() || e.KeyMode() == KeyModeHandRot) r = CursorHandRot;
    if (tool.IsViewSpoit()) r = e.CursorIsInsideCanvas() ? CursorSpoit : CursorNo;
    if (tool.IsViewRuler()) r = CursorRuler;
    if (tool.IsViewZoomOut()) r = CursorZoomOut;
    if (tool.IsViewZoomIn()) r = CursorZoomIn;
    return r;
}

TToolCursor MoveTool(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    if (e.Tool()->IsMoveMove()) {
        if (!layer.Movable())
            r = CursorNo;
        else
            r = layer.group >= 0 || layer.type == LayerFolder ? CursorMoveLink : CursorMove;
        // A selection takes precedence over the plain and linked move cursors on layers that are
        // not vector; holding Ctrl switches to the copying form.
        if (!layer.TypeVector() && e.SelectPixelExists())
            r = IsKeydown(KeyCtrl) ? CursorMoveSelectCopy : CursorMoveSelect;
    }
    if (e.Tool()->IsMoveRot())
        r = layer.Movable() && (layer.TypeBitmap() || layer.TypeVector()) ? CursorRot : CursorNo;
    return r;
}

TToolCursor FillTools(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    if (!e.Tool()->IsFill()) return r;
    if (e.Tool()->IsFillBucket()) {
        r = CursorBucket;
        // With protection on, a black pixel from PixelGetBucketProtect blocks the bucket. Holding
        // Ctrl lifts the block, and the pixel is then not read at all.
        if (e.Control()->bucketProtect && !IsKeydown(KeyCtrl) &&
            IsBlack(e.Page()->PixelGetBucketProtect(int(e.Mouse().imageX), int(e.Mouse().imageY))))
            r = CursorNo;
        if (layer.TypeVector()) r = CursorNo;
    } else {
        r = CursorCross;
    }
    // Comes after both branches so that it overrides the bucket as well as the cross.
    if (!e.RectEllipseEnabled() || layer.type == LayerText || layer.type == LayerFolder) r = CursorNo;
    return r;
}

TToolCursor GradationAndText(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    if (e.Tool()->IsGrad()) r = VectorTextOrFolder(layer) ? CursorNo : CursorGradation;
    if (e.Tool()->IsText()) {
        // The two calls need somewhere to put the indexes they find; only their success matters
        // for this cursor.
        int l = -1, o = -1;
        if (e.CanEditTextVector(&l, &o, false) || e.CanEditTextLayer(&l))
            r = CursorMove;
        else
            r = layer.TypeVector() ? CursorIBeam : CursorNo;
    }
    // The stamp is left out because BrushBase already gives it a picking cursor of its own, under
    // OnStampGet.
    const bool picks = (e.Tool()->IsBrush() && !e.Tool()->IsBrushStamp()) || e.Tool()->IsFill();
    if (picks && e.KeyState().OnSpoit()) r = CursorSpoit;
    return r;
}

// The path tool on a vertex of the active object.
TToolCursor PathVertex(const CMangaEvent& e, const TMangaVectorProp& object) {
    // Later tests override earlier ones: the tool's variant, then the held keys, then the object
    // types that refuse.
    const CMangaTool& tool = *e.Tool();
    TToolCursor r = CursorPathMove2;
    if (tool.IsPathDelete())
        r = object.TypeVertex() && object.m_type != VectorFrame ? CursorPathMinus2 : CursorNo;
    if (tool.IsPathPick())
        r = object.TypeStroke() || object.m_type == VectorLine ? CursorPathMove2 : CursorNo;
    if (e.KeyHeld(KeyCtrl)) r = object.TypeRect() ? CursorNo : CursorPathMinus2;
    // Must follow the test for Ctrl alone, which also holds here and would otherwise turn the
    // width cursor back into the minus one.
    if (e.KeyHeld(KeyCtrl) && e.KeyHeld(KeyAlt) && object.TypeStroke()) r = CursorPathWidth;
    if ((tool.IsPathAdd() || tool.IsPathDelete() || tool.IsPathPick()) && object.TypeRect()) r = CursorNo;
    if (object.m_type == VectorImage || object.m_type == VectorText) r = CursorNo;
    return r;
}

// Replaces r outright for the path tool. The first hit decides, from a place to add a point,
// through a vertex and the whole object, to empty canvas, where only the held keys matter.
TToolCursor PathTool(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    if (!e.Tool()->IsPath()) return r;
    if (!layer.TypeVector() || e.View()->UseRM()) return CursorNo;
    const CMangaVector* active = layer.vectors.active_item();
    if (active && e.Anchor().addPoint) {
        if (active->m_prop.TypeRect()) return CursorNo;
        return e.Tool()->IsPathAdd() || e.KeyHeld(KeyShift) ? CursorPathPlus2 : CursorPath;
    }
    if (active && e.Anchor().vertex) return PathVertex(e, active->m_prop);
    if (active && e.Anchor().object) return CursorMove;
    if (e.KeyHeld(KeyCtrl)) return CursorPathMinus;
    return e.KeyHeld(KeyShift) ? CursorPathPlus : CursorPath;
}

// Has to run after PathTool, which answers CursorNo for every layer that is not vector; on a
// bitmap layer with materials this rule puts a usable cursor back.
TToolCursor Materials(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    if (!e.Tool()->IsPath() || !layer.TypeBitmap() || !layer.materials.Exists()) return r;
    r = e.InsideMaterial() >= 0 ? CursorMove : CursorArrow;
    const int handle = e.Anchor().materialAnchor;
    const CMangaLayerOverlayData* material = layer.materials.materials.active_item();
    // No handle under the pointer, or no active material: the cursor chosen from InsideMaterial
    // stands.
    if (handle < 0 || !material) return r;
    // Handles that move both ways, and all handles of a polygon frame, are settled before the
    // single-axis tests below.
    if (material->kind == MaterialFramePoly || CAnchorInfo::MaterialAnchorXY(handle)) return CursorPathMove;
    if (CAnchorInfo::MaterialAnchorY(handle)) return CursorPathUD;
    if (CAnchorInfo::MaterialAnchorX(handle)) return CursorPathLR;
    return r;
}

// Division needs a frame: on a vector layer the active object must be one, on other layers it is
// enough that a frame material exists.
TToolCursor PanelDivision(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    if (!e.Tool()->IsDiv()) return r;
    if (layer.TypeVector()) {
        const CMangaVector* active = layer.vectors.active_item();
        const bool frame =
            active && (active->m_prop.m_type == VectorFrame || active->m_prop.m_type == VectorFrameRect);
        return frame ? CursorDivide : CursorNo;
    }
    return layer.materials.ExistsFrame() ? CursorDivide : CursorNo;
}

TToolCursor SelectionTools(CMangaEvent& e, CMangaLayer&, TToolCursor r) {
    const CMangaTool& tool = *e.Tool();
    if (tool.IsSelectRect()) r = SelectCursor(e, CursorSelect);
    if (tool.IsSelectEllipse()) r = SelectCursor(e, CursorSelectEllipse);
    if (tool.IsSelectPolygon()) r = SelectCursor(e, CursorSelectPolygon);
    if (tool.IsSelectRope()) r = SelectCursor(e, CursorSelectRope);
    if (tool.IsSelectWand()) r = e.CursorIsInsideCanvas() ? SelectCursor(e, CursorSelectWand) : CursorNo;
    const bool selecting = tool.IsSelectRect() || tool.IsSelectEllipse() || tool.IsSelectPolygon() ||
                           tool.IsSelectRope() || tool.IsSelectWand();
    // Replaces the new-selection cursor with the move cursor when a selection exists, except while
    // the selection pen is drawing.
    if (selecting && !SelectionDrawing(e) && e.KeyState().OnSelectNew() && e.SelectPixelExists())
        r = CursorSelectMove;
    return r;
}

// Can only turn a cursor into CursorNo, never lift a refusal. It follows the tool rules so that
// none of them hides its answer, while the transform and held-key rules after it still can.
TToolCursor EditingAllowed(CMangaEvent& e, CMangaLayer&, TToolCursor r) {
    if (!e.Tool()->TypeEdit()) return r;
    bool editable = false;
    if (e.Tool()->IsText()) {
        int l = -1, o = -1;
        const bool existing = e.CanEditTextVector(&l, &o, false) || e.CanEditTextLayer(&l);
        // Existing text is checked against the layer it was found on; new text has no layer yet
        // and passes -1.
        editable = e.EditableText(!existing, existing ? l : -1);
    } else {
        editable = e.Editable();
    }
    return editable ? r : CursorNo;
}

// During a transform the hit decides: 1 moves, 2 rotates, -1 refuses and 0 is an anchor. Any other
// value keeps the tool's cursor.
TToolCursor Transform(CMangaEvent& e, CMangaLayer&, TToolCursor r) {
    if (!e.View()->TransformMode()) return r;
    const CTransformInfo& t = e.Transform();
    switch (t.hit) {
    case 1:
        r = CursorMove;
        break;
    case 2:
        r = CursorRot;
        break;
    case -1:
        r = CursorNo;
        break;
    case 0:
        r = CursorPathMove;
        // In the rotate and zoom mode an anchor on one axis gets its arrow; Y is tested second and
        // wins if both hold.
        if (e.View()->TypeRotZoom() && t.AnchorIndexX()) r = CursorPathLR;
        if (e.View()->TypeRotZoom() && t.AnchorIndexY()) r = CursorPathUD;
        break;
    default:
        break;
    }
    // With the mesh shown, moving and rotating are refused and only the anchors keep their
    // cursors.
    if (e.View()->TypeMesh() && e.View()->MeshShown() && (t.hit == 1 || t.hit == 2)) r = CursorNo;
    return r;
}

TToolCursor KeyedPicks(CMangaEvent& e, CMangaLayer&, TToolCursor r) {
    if (!e.Tool()->IsPath() && e.KeyMode() == KeyModePenSize) r = CursorCross;
    if (e.KeyMode() == KeyModeActive) r = CursorLayerActive;
    if (!e.Tool()->IsBrushStamp() && e.KeyState().OnSpoit()) r = CursorSpoit;
    return r;
}

// Goes from the ruler's effect on the brush to its own controls, the last match winning, so a
// curve vertex beats any bar, button or scale handle at the same place.
TToolCursor CurveRuler(CMangaEvent& e, CMangaLayer&, TToolCursor r) {
    const CMangaAlign& align = *e.Align();
    if (align.Brush() != AlignBrushCurve || align.setting) return r;
    double distance = 0.0;
    // A negative index means no piece of the curve was found for the brush to snap to. The
    // distance is required by the call and not used.
    if (e.Tool()->IsBrush() && e.Brush().NearestSnapCurveSubdiv(&distance) < 0) r = CursorBrushDis;
    const int x = int(e.Mouse().clientX);
    const int y = int(e.Mouse().clientY);
    if (align.curveBar.Inside(x, y)) r = CursorMove;
    for (const CMangaAlign::TButton& button : align.curveButtons)
        if (button.rect.Inside(x, y)) r = CursorArrow;
    // The rotate button is also in the loop above, which has just given it the arrow, so this test
    // has to come after it.
    if (align.curveButtons[CMangaAlign::CurveButtonRotate].rect.Inside(x, y)) r = CursorRot;
    for (const NRECT& handle : align.curveScaleRects)
        if (handle.Inside(x, y)) r = CursorArrow;
    if (e.OnSnapCurveVertex() >= 0) r = CursorPathMove2;
    return r;
}

// Gives the held key the last word over the tools. With the bucket chosen and the hand key held,
// ViewTools sets CursorHandMove, FillTools replaces it with CursorBucket, and this rule brings the
// hand back.
TToolCursor HeldKeyModes(CMangaEvent& e, CMangaLayer&, TToolCursor r) {
    switch (e.KeyMode()) {
    case KeyModeZoomOut:
        return CursorZoomOut;
    case KeyModeZoomIn:
        return CursorZoomIn;
    case KeyModeHandRot:
        return CursorHandRot;
    case KeyModeHandMove:
        return CursorHandMove;
    default:
        return r;
    }
}

TToolCursor Overlays(CMangaEvent& e, CMangaLayer&, TToolCursor r) {
    if (e.View()->OverlayAt(e.Mouse().clientX, e.Mouse().clientY)) r = CursorArrow;
    const bool rightSpoit = e.Mouse().pressed && e.Mouse().button == ButtonRight && e.System()->rightSpoit;
    // Once polygon points are placed, the held right button no longer shows the picker.
    if (rightSpoit && e.Polygon().empty()) r = CursorSpoit;
    // Last of all the rules, so a locked program shows the wait cursor over everything else.
    if (EventLocked()) r = CursorWait;
    return r;
}

// The order is the precedence: each rule receives the result of the one before it. Moving an entry
// changes which cursor wins, most visibly for Materials after PathTool and HeldKeyModes after the
// tools.
constexpr TCursorRule kRules[] = {
    BrushBase,  BrushChecks, ViewTools,     MoveTool,       FillTools,      GradationAndText,
    PathTool,   Materials,   PanelDivision, SelectionTools, EditingAllowed, Transform,
    KeyedPicks, CurveRuler,  HeldKeyModes,  Overlays,
};

} // namespace

// Without an active layer the arrow is returned before any rule runs. The rules rely on this: they
// take the layer by reference and use the page unchecked.
TToolCursor CMangaEvent::Cursor() {
    CMangaEngine* page = Page();
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!layer) return CursorArrow;
    TToolCursor r = CursorArrow;
    for (TCursorRule rule : kRules) r = rule(*this, *layer, r);
    return r;
}

} // namespace kiln
