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

bool VectorTextOrFolder(const CMangaLayer& layer) {
    return layer.TypeVector() || layer.type == LayerText || layer.type == LayerFolder;
}

bool SelectionDrawing(const CMangaEvent& e) {
    return e.SelectPenActive();
}

bool BrushOrSelectionDrawing(const CMangaEvent& e) {
    return e.tool->IsBrush() || SelectionDrawing(e);
}

// The new, add and subtract cursors of a selection tool, the first of three in a row.
TToolCursor SelectCursor(const CMangaEvent& e, TToolCursor first) {
    if (e.keyState->OnSelectSub()) return TToolCursor(first + 2);
    return e.keyState->OnSelectAdd() ? TToolCursor(first + 1) : first;
}

TToolCursor BrushBase(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    const CMangaTool& tool = *e.tool;
    if (tool.IsBrushBrush() || tool.IsBrushDot())
        r = e.tablet && e.tablet->IsOpen() && e.tablet->Altitude() < 0 ? CursorEraser : CursorBrush;
    if (tool.IsBrushErase()) r = CursorEraser;
    if (tool.IsBrushStamp()) {
        if (e.control->stampMode == 1)
            r = CursorStampTex;
        else
            r = e.keyState->OnStampGet() ? CursorStampGet : CursorStamp;
    }
    if (SelectionDrawing(e)) r = e.system->selectPenErase ? CursorEraser : CursorBrush;
    if (!BrushOrSelectionDrawing(e)) return r;
    if (e.keyState->OnEraser()) r = CursorBrushStr;
    if (!SelectionDrawing(e) && VectorTextOrFolder(layer)) r = CursorNo;
    return r;
}

TToolCursor BrushChecks(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    if (!BrushOrSelectionDrawing(e) || e.Align()->setting) return r;
    if (e.mouse->pressed && e.mouse->button == ButtonRight && r != CursorNo) r = CursorEraser;
    if (e.Align()->Brush() != AlignBrushNone && r != CursorNo) r = CursorBrushRuler;
    if (!SelectionDrawing(e)) {
        if (e.keyMode == KeyModeStraightBrush || e.control->brushShape != CMangaControl::ShapeFreehand)
            r = layer.TypeVector() ? CursorNo : CursorBrushStr;
        if (e.SelectPixelGet() == 0) r = CursorBrushDis;
        if (layer.type == Layer32bpp && layer.prop.protectAlpha && e.CursorIsInsideCanvas()) {
            const int x = int(e.mouse->imageX) - layer.OfsX();
            const int y = int(e.mouse->imageY) - layer.OfsY();
            if (layer.img32.PixelGet(x, y).a == 0) r = CursorBrushDis;
        }
    }
    if (!e.brush->BrushIsOK()) r = CursorNo;
    return r;
}

TToolCursor ViewTools(CMangaEvent& e, CMangaLayer&, TToolCursor r) {
    const CMangaTool& tool = *e.tool;
    if (tool.IsViewMove() || e.keyMode == KeyModeHandMove) r = CursorHandMove;
    if (tool.IsViewRot() || e.keyMode == KeyModeHandRot) r = CursorHandRot;
    if (tool.IsViewSpoit()) r = e.CursorIsInsideCanvas() ? CursorSpoit : CursorNo;
    if (tool.IsViewRuler()) r = CursorRuler;
    if (tool.IsViewZoomOut()) r = CursorZoomOut;
    if (tool.IsViewZoomIn()) r = CursorZoomIn;
    return r;
}

TToolCursor MoveTool(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    if (e.tool->IsMoveMove()) {
        if (!layer.Movable())
            r = CursorNo;
        else
            r = layer.group >= 0 || layer.type == LayerFolder ? CursorMoveLink : CursorMove;
        if (!layer.TypeVector() && e.SelectPixelExists())
            r = IsKeydown(KeyCtrl) ? CursorMoveSelectCopy : CursorMoveSelect;
    }
    if (e.tool->IsMoveRot())
        r = layer.Movable() && (layer.TypeBitmap() || layer.TypeVector()) ? CursorRot : CursorNo;
    return r;
}

TToolCursor FillTools(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    if (!e.tool->IsFill()) return r;
    if (e.tool->IsFillBucket()) {
        r = CursorBucket;
        if (e.control->bucketProtect && !IsKeydown(KeyCtrl) &&
            IsBlack(e.Page()->PixelGetBucketProtect(int(e.mouse->imageX), int(e.mouse->imageY))))
            r = CursorNo;
        if (layer.TypeVector()) r = CursorNo;
    } else {
        r = CursorCross;
    }
    if (!e.RectEllipseEnabled() || layer.type == LayerText || layer.type == LayerFolder) r = CursorNo;
    return r;
}

TToolCursor GradationAndText(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    if (e.tool->IsGrad()) r = VectorTextOrFolder(layer) ? CursorNo : CursorGradation;
    if (e.tool->IsText()) {
        int l = -1, o = -1;
        if (e.CanEditTextVector(&l, &o, false) || e.CanEditTextLayer(&l))
            r = CursorMove;
        else
            r = layer.TypeVector() ? CursorIBeam : CursorNo;
    }
    const bool picks = (e.tool->IsBrush() && !e.tool->IsBrushStamp()) || e.tool->IsFill();
    if (picks && e.keyState->OnSpoit()) r = CursorSpoit;
    return r;
}

// The path tool on a vertex of the active object.
TToolCursor PathVertex(const CMangaEvent& e, const TMangaVectorProp& object) {
    const CMangaTool& tool = *e.tool;
    TToolCursor r = CursorPathMove2;
    if (tool.IsPathDelete())
        r = object.TypeVertex() && object.m_type != VectorFrame ? CursorPathMinus2 : CursorNo;
    if (tool.IsPathPick())
        r = object.TypeStroke() || object.m_type == VectorLine ? CursorPathMove2 : CursorNo;
    if (e.KeyHeld(KeyCtrl)) r = object.TypeRect() ? CursorNo : CursorPathMinus2;
    if (e.KeyHeld(KeyCtrl) && e.KeyHeld(KeyAlt) && object.TypeStroke()) r = CursorPathWidth;
    if ((tool.IsPathAdd() || tool.IsPathDelete() || tool.IsPathPick()) && object.TypeRect()) r = CursorNo;
    if (object.m_type == VectorImage || object.m_type == VectorText) r = CursorNo;
    return r;
}

TToolCursor PathTool(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    if (!e.tool->IsPath()) return r;
    if (!layer.TypeVector() || e.view->UseRM()) return CursorNo;
    const CMangaVector* active = layer.vectors.active_item();
    if (active && e.anchor.addPoint) {
        if (active->m_prop.TypeRect()) return CursorNo;
        return e.tool->IsPathAdd() || e.KeyHeld(KeyShift) ? CursorPathPlus2 : CursorPath;
    }
    if (active && e.anchor.vertex) return PathVertex(e, active->m_prop);
    if (active && e.anchor.object) return CursorMove;
    if (e.KeyHeld(KeyCtrl)) return CursorPathMinus;
    return e.KeyHeld(KeyShift) ? CursorPathPlus : CursorPath;
}

TToolCursor Materials(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    if (!e.tool->IsPath() || !layer.TypeBitmap() || !layer.materials.Exists()) return r;
    r = e.InsideMaterial() >= 0 ? CursorMove : CursorArrow;
    const int handle = e.anchor.materialAnchor;
    const CMangaLayerOverlayData* material = layer.materials.materials.active_item();
    if (handle < 0 || !material) return r;
    if (material->kind == MaterialFramePoly || CAnchorInfo::MaterialAnchorXY(handle)) return CursorPathMove;
    if (CAnchorInfo::MaterialAnchorY(handle)) return CursorPathUD;
    if (CAnchorInfo::MaterialAnchorX(handle)) return CursorPathLR;
    return r;
}

TToolCursor PanelDivision(CMangaEvent& e, CMangaLayer& layer, TToolCursor r) {
    if (!e.tool->IsDiv()) return r;
    if (layer.TypeVector()) {
        const CMangaVector* active = layer.vectors.active_item();
        const bool frame =
            active && (active->m_prop.m_type == VectorFrame || active->m_prop.m_type == VectorFrameRect);
        return frame ? CursorDivide : CursorNo;
    }
    return layer.materials.ExistsFrame() ? CursorDivide : CursorNo;
}

TToolCursor SelectionTools(CMangaEvent& e, CMangaLayer&, TToolCursor r) {
    const CMangaTool& tool = *e.tool;
    if (tool.IsSelectRect()) r = SelectCursor(e, CursorSelect);
    if (tool.IsSelectEllipse()) r = SelectCursor(e, CursorSelectEllipse);
    if (tool.IsSelectPolygon()) r = SelectCursor(e, CursorSelectPolygon);
    if (tool.IsSelectRope()) r = SelectCursor(e, CursorSelectRope);
    if (tool.IsSelectWand()) r = e.CursorIsInsideCanvas() ? SelectCursor(e, CursorSelectWand) : CursorNo;
    const bool selecting = tool.IsSelectRect() || tool.IsSelectEllipse() || tool.IsSelectPolygon() ||
                           tool.IsSelectRope() || tool.IsSelectWand();
    if (selecting && !SelectionDrawing(e) && e.keyState->OnSelectNew() && e.SelectPixelExists())
        r = CursorSelectMove;
    return r;
}

TToolCursor EditingAllowed(CMangaEvent& e, CMangaLayer&, TToolCursor r) {
    if (!e.tool->TypeEdit()) return r;
    bool editable = false;
    if (e.tool->IsText()) {
        int l = -1, o = -1;
        const bool existing = e.CanEditTextVector(&l, &o, false) || e.CanEditTextLayer(&l);
        editable = e.EditableText(!existing, existing ? l : -1);
    } else {
        editable = e.Editable();
    }
    return editable ? r : CursorNo;
}

TToolCursor Transform(CMangaEvent& e, CMangaLayer&, TToolCursor r) {
    if (!e.view->TransformMode()) return r;
    const CTransformInfo& t = e.transform;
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
        if (e.view->TypeRotZoom() && t.AnchorIndexX()) r = CursorPathLR;
        if (e.view->TypeRotZoom() && t.AnchorIndexY()) r = CursorPathUD;
        break;
    default:
        break;
    }
    if (e.view->TypeMesh() && e.view->MeshShown() && (t.hit == 1 || t.hit == 2)) r = CursorNo;
    return r;
}

TToolCursor KeyedPicks(CMangaEvent& e, CMangaLayer&, TToolCursor r) {
    if (!e.tool->IsPath() && e.keyMode == KeyModePenSize) r = CursorCross;
    if (e.keyMode == KeyModeActive) r = CursorLayerActive;
    if (!e.tool->IsBrushStamp() && e.keyState->OnSpoit()) r = CursorSpoit;
    return r;
}

TToolCursor CurveRuler(CMangaEvent& e, CMangaLayer&, TToolCursor r) {
    const CMangaAlign& align = *e.Align();
    if (align.Brush() != AlignBrushCurve || align.setting) return r;
    double distance = 0.0;
    if (e.tool->IsBrush() && e.brush->NearestSnapCurveSubdiv(&distance) < 0) r = CursorBrushDis;
    const int x = int(e.mouse->clientX);
    const int y = int(e.mouse->clientY);
    if (align.curveBar.Inside(x, y)) r = CursorMove;
    for (const CMangaAlign::TButton& button : align.curveButtons)
        if (button.rect.Inside(x, y)) r = CursorArrow;
    if (align.curveButtons[CMangaAlign::CurveButtonRotate].rect.Inside(x, y)) r = CursorRot;
    for (const NRECT& handle : align.curveScaleRects)
        if (handle.Inside(x, y)) r = CursorArrow;
    if (e.OnSnapCurveVertex() >= 0) r = CursorPathMove2;
    return r;
}

TToolCursor HeldKeyModes(CMangaEvent& e, CMangaLayer&, TToolCursor r) {
    switch (e.keyMode) {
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
    if (e.view->OverlayAt(e.mouse->clientX, e.mouse->clientY)) r = CursorArrow;
    const bool rightSpoit = e.mouse->pressed && e.mouse->button == ButtonRight && e.system->rightSpoit;
    if (rightSpoit && e.polygon.empty()) r = CursorSpoit;
    if (EventLocked()) r = CursorWait;
    return r;
}

constexpr TCursorRule kRules[] = {
    BrushBase,  BrushChecks, ViewTools,     MoveTool,       FillTools,      GradationAndText,
    PathTool,   Materials,   PanelDivision, SelectionTools, EditingAllowed, Transform,
    KeyedPicks, CurveRuler,  HeldKeyModes,  Overlays,
};

} // namespace

TToolCursor CMangaEvent::Cursor() {
    CMangaEngine* page = Page();
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!layer) return CursorArrow;
    TToolCursor r = CursorArrow;
    for (TCursorRule rule : kRules) r = rule(*this, *layer, r);
    return r;
}

} // namespace kiln
