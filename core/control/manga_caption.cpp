/*
 * Builds each status caption afresh from the dispatcher's tool, mouse, view and page state.
 * Default runs a chain of checks in which a later match overwrites the text; the layer and ruler
 * hint helpers take the text so far and hand it back when they have nothing to say, so the order
 * of the calls sets the priority. Coord, Rect, Offset and Ruler print their points and sizes
 * through Pair and Range. A page, and so an active layer, may be absent, and the captions that use
 * them check for that first.
 */
#include "core/control/manga_caption.h"

#include "core/base/number_text.h"
#include "core/base/numeric.h"
#include "core/base/opacity_percent.h"
#include "core/base/units.h"
#include "core/brush/brush_info.h"
#include "core/control/fix_aspect.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_base.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/image/color_helpers.h"
#include "core/text/message_catalogue.h"
#include "core/text/own_messages.h"

#include <cmath>
#include <numbers>

namespace kiln {

namespace {

std::wstring Pair(int a, int b) {
    return L" ( " + IntToStringN(a) + L", " + IntToStringN(b) + L" )";
}

std::wstring Range(int x1, int y1, int x2, int y2) {
    return L"( " + IntToStringN(x1) + L", " + IntToStringN(y1) + L" ) - ( " + IntToStringN(x2) + L", " +
           IntToStringN(y2) + L" )";
}

// The hint of a vector layer, empty when none applies.
std::wstring VectorLayerHint(const CMangaTool& tool, const CMangaLayer& layer, std::wstring text) {
    if (const CMangaVector* object = layer.vectors.active_item()) {
        const TMangaVectorProp& prop = object->m_prop;
        if (prop.TypeVertex()) {
            if (tool.IsPathVertex()) text = S(MsgVertexEditHint);
            if (tool.IsPathAdd()) text = S(MsgVertexAddHint);
            if (tool.IsPathDelete()) text = S(MsgVertexDeleteHint);
        }
        if (tool.IsPathPick() && (prop.m_type == VectorStroke || prop.m_type == VectorLine))
            text = S(MsgLineTransformHint);
    }
    // Outside the object check, so these two also apply when no object is active.
    if (tool.IsDiv()) text = S(MsgDivideFrameHint);
    if (tool.IsMoveMove()) text = S(MsgMoveDirectionHint);
    return text;
}

// The hint of any other layer (or of no layer).
std::wstring RasterLayerHint(const CMangaEvent& e, const CMangaLayer* layer, std::wstring text) {
    const CMangaTool& tool = *e.Tool();
    const CMangaEventMouse& mouse = e.Mouse();
    if (tool.IsText()) text = S(MsgTextNeedsVectorLayer);
    if (tool.IsDiv() && layer && layer->materials.ExistsFrame()) text = S(MsgDivideFrameHint);
    // At most one branch of this chain sets the text, so a pen size drag hides the hint of the
    // tool in use.
    if (mouse.penSizeDrag) {
        text = S(MsgBrushSizeResetHint);
    } else if (tool.IsMoveMove()) {
        const bool waiting = mouse.layerMovePending || mouse.partMovePending;
        text = S(waiting ? MsgEnterEscHint : MsgMoveHint);
    } else if (tool.IsBrushBrush()) {
        text = S(MsgBrushHint);
    } else if (tool.IsBrushStamp() && e.Control()->stampMode == 0) {
        text = S(MsgStampSourceHint);
    }
    return text;
}

// Why the tool cannot act on the layer's kind; empty when the kind takes it. The cursor shows
// the same refusal.
std::wstring LayerKindRefusal(const CMangaTool& tool, const CMangaLayer& layer) {
    const bool raster = layer.type == Layer32bpp || layer.type == Layer8bpp || layer.type == Layer1bpp;
    if ((tool.IsBrush() || tool.IsFillBucket() || tool.IsGrad()) && !raster)
        return OwnStr(OwnToolNeedsRasterLayer);
    if (tool.IsPath() && !layer.TypeVector()) return OwnStr(OwnToolNeedsVectorLayer);
    // Dividing accepts a vector layer or one whose materials include a frame, so it needs a test
    // apart from the two above.
    if (tool.IsDiv() && !layer.TypeVector() && !layer.materials.ExistsFrame())
        return OwnStr(OwnDivideNeedsFrames);
    return {};
}

// The ruler's hint while it is set up, and the curve's outside it.
std::wstring RulerHint(const CMangaAlign& align, std::wstring text) {
    if (align.setting) {
        if (align.Brush() == AlignBrushVanish) text = S(MsgVanishingPointHint);
        // With points already on the curve the text is blanked, which also drops any tool hint set
        // earlier.
        if (align.Brush() == AlignBrushCurve) text = align.curve.empty() ? S(MsgEllipseSnapHint) : L"";
        if (align.Brush() == AlignBrushPara) text = S(MsgRotateStepHint);
    } else if (!align.curveClosed && align.Brush() == AlignBrushCurve) {
        text = S(MsgSnapVertexHint);
    }
    return text;
}

// The angle of the way from 1 to 2 in degrees, counter-clockwise with y down, in [0, 360).
double RulerAngle(int x1, int y1, int x2, int y2) {
    // A vertical way is settled here without the arctangent; two equal points give 0.
    if (x2 == x1) return y2 < y1 ? 90.0 : y2 > y1 ? 270.0 : 0.0;
    const double a = Atan3(double(y2 - y1), double(x2 - x1));
    constexpr double kTurn = 2 * std::numbers::pi;
    // Turning the sign makes the angle run counter-clockwise and keeps it from going negative: a
    // of pi/4 gives 315 and a of -pi/4 gives 45.
    return a > 0 ? (kTurn - a) / kTurn * 360.0 : -a / kTurn * 360.0;
}

} // namespace

std::wstring CMangaCaption::Default(CMangaEvent* e) {
    const CMangaTool& tool = *e->Tool();
    const CMangaControl& control = *e->Control();
    CMangaEngine* page = e->Page();
    const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    std::wstring text;
    if (tool.IsSelect() && !tool.IsSelectPen()) text = S(MsgAddDeleteHint);
    if (layer && layer->TypeVector())
        text = VectorLayerHint(tool, *layer, std::move(text));
    else
        text = RasterLayerHint(*e, layer, std::move(text));
    const bool zoomIn = e->KeyState().OnZoomIn();
    const bool zoomOut = e->KeyState().OnZoomOut();
    if (zoomIn || zoomOut) {
        // With both keys held the zoom-out text wins.
        text = S(zoomOut ? MsgZoomOutClick : MsgZoomInClick);
        text += S(e->System()->dragZoomDir == 1 ? MsgZoomHorizontalDrag : MsgZoomVerticalDrag);
    }
    if (tool.IsPath() && e->View()->UseRM()) text = S(MsgRotatedViewObjectHint);
    text = RulerHint(*e->Align(), std::move(text));
    if (tool.IsGrad() || tool.IsViewRuler()) text = S(MsgMoveStraightHint);
    const CBrushInfo* brush = control.brushNormal;
    if (tool.IsBrushBrush() && brush && brush->TypeEdge())
        text = S(brush->CanKeepEdge() ? MsgEdgePenCtrlHint : MsgEdgePenOpaqueHint);
    if (tool.IsFillBucket() && control.bucketProtect && page) {
        const CMangaEventMouse& mouse = e->Mouse();
        if (IsBlack(page->PixelGetBucketProtect(int(mouse.imageX), int(mouse.imageY))))
            text = S(MsgProtectionHint);
    }
    if (tool.IsBrushBrush() && brush && brush->type == BrushProgram && brush->useBase)
        text = S(MsgBasePointHint);
    if (e->View()->Rot() != 0.0) text = S(MsgRotatedViewHint);
    // Comes after the rotated view hint, so the reason a tool cannot act outranks advice on using
    // it; an empty refusal leaves the text alone.
    if (layer)
        if (std::wstring refusal = LayerKindRefusal(tool, *layer); !refusal.empty())
            text = std::move(refusal);
    // A layer is found only through a page, so page needs no check of its own here.
    if (layer && page->LayerLocked(page->ActiveIndex()) && tool.TypeEdit()) text = S(MsgLayerLocked);
    // Must stay last, or a hint set after it would show during the transform.
    if (e->View()->TransformMode()) text.clear();
    return text;
}

std::wstring CMangaCaption::Coord(CMangaEvent* e) {
    return S(MsgPosition) + Pair(int(e->Mouse().snapImageX), int(e->Mouse().snapImageY));
}

std::wstring CMangaCaption::Rect(CMangaEvent* e) {
    const CMangaTool& tool = *e->Tool();
    const CMangaControl& control = *e->Control();
    const CMangaEventMouse& m = e->Mouse();
    // Each option counts only with the tool it belongs to, so a fill option left on does not
    // change the size shown for a selection.
    const bool fixed = (tool.IsFill() && control.fillAspect) || (tool.IsSelect() && control.selectAspect);
    const bool centre = (tool.IsFill() && control.fillCenter) || (tool.IsSelect() && control.selectCenter);
    if (fixed || centre) {
        double w = m.snapImageX - m.pressSnapImageX;
        double h = m.snapImageY - m.pressSnapImageY;
        if (fixed) FixAspect(w, h);
        // The press is the middle here, so the drag covers half of each side: 30 by 20 shows as 60
        // by 40.
        if (centre) {
            w *= 2;
            h *= 2;
        }
        // Truncates after the doubling, so 10.7 from the centre shows as 21 and not 20; the sign
        // goes because a drag may run left or up.
        return S(MsgSize) + Pair(std::abs(int(w)), std::abs(int(h)));
    }
    // Truncating both ends before subtracting keeps the size in step with the points shown: 10.9
    // to 20.1 reads 10 to 20, size 10, though the drag is 9.2 long.
    const int x1 = int(m.pressSnapImageX), y1 = int(m.pressSnapImageY);
    const int x2 = int(m.snapImageX), y2 = int(m.snapImageY);
    return S(MsgRange) + L" " + Range(x1, y1, x2, y2) + L"  " + S(MsgSize) +
           Pair(std::abs(x2 - x1), std::abs(y2 - y1));
}

std::wstring CMangaCaption::Offset(CMangaEvent* e) {
    const CMangaEventMouse& m = e->Mouse();
    CMangaEngine* page = e->Page();
    const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    // Tells a move of ( 0, 0 ), which is shown, from no move, which gives an empty text.
    bool found = false;
    int dx = 0, dy = 0;
    const auto set = [&](double x, double y) {
        // Rounds down, so callers that add 0.5 get the nearest whole pixel: -1.6 becomes -1.1 and
        // then -2.
        dx = int(std::floor(x));
        dy = int(std::floor(y));
        found = true;
    };
    // The checks run in order, and a later one replaces the distance of an earlier one.
    if (m.selectMove) set(m.imageX + 0.5 - m.pressImageX, m.imageY + 0.5 - m.pressImageY);
    // Truncated first, so floor leaves it as it is: -1.6 shows as -1, not -2.
    if (e->View()->TransformMode())
        set(std::trunc(e->View()->TransformOfsX_Align()), std::trunc(e->View()->TransformOfsY_Align()));
    if (m.ObjectMoving() && layer) set(layer->MovingX() + 0.5, layer->MovingY() + 0.5);
    if (layer && !layer->TypeVector() && m.partMovePending) {
        const bool axisLock = page->MoveShift();
        set(e->View()->MovePartOfsX(axisLock) + 0.5, e->View()->MovePartOfsY(axisLock) + 0.5);
    }
    return found ? S(MsgMoveDistance) + Pair(dx, dy) : std::wstring();
}

std::wstring CMangaCaption::Ruler(CMangaEvent* e) {
    const CMangaEventMouse& m = e->Mouse();
    const CMangaEngine* page = e->Page();
    const int x1 = int(m.pressSnapImageX), y1 = int(m.pressSnapImageY);
    int x2 = int(m.snapImageX), y2 = int(m.snapImageY);
    // Runs before the length and angle are worked out, so all the figures use the same end point;
    // the start is const and stays put.
    e->View()->ShiftSnap(x1, y1, x2, y2);
    const double d = std::hypot(double(x2 - x1), double(y2 - y1));
    // Cuts to two decimals instead of rounding, so 1.239 is shown as 1.23; without a page the
    // default resolution is used.
    const double cm = std::trunc(Pixel2Cm(d, page ? page->Dpi() : CMangaCore::kDefaultDpi) * 100) / 100;
    return S(MsgDistance) + L" ( " + IntToStringN(int(d)) + L" pixel / " + DoubleToStringN(cm, 2) +
           L" cm )  " + S(MsgAngle) + L" ( " + DoubleToStringN(RulerAngle(x1, y1, x2, y2), 2) + L" " +
           S(MsgAngleUnit) + L" ) " + S(MsgRulerRange) + L" " + Range(x1, y1, x2, y2);
}

std::wstring CMangaCaption::Color(CMangaEvent* e) {
    const CMangaEventMouse& m = e->Mouse();
    CMangaEngine* page = e->Page();
    if (!page) return std::wstring();
    const int x = int(m.imageX), y = int(m.imageY);
    const TBpp32 c = page->PixelGetB(x, y);
    std::wstring text = S(MsgMergedColor) + L" ( " + IntToStringN(c.r) + L", " + IntToStringN(c.g) + L", " +
                        IntToStringN(c.b) + L" )   ";
    const CMangaLayer* layer = page->ActiveLayer();
    if (!layer) return text;
    // Layer images have their own origin: with an offset of 100, page x 120 is layer x 20.
    const int lx = x - layer->OfsX(), ly = y - layer->OfsY();
    switch (layer->type) {
    case Layer32bpp: {
        const TBpp32 p = layer->img32.PixelGet(lx, ly);
        text += S(MsgLayer32Color) + L" ( " + IntToStringN(p.r) + L", " + IntToStringN(p.g) + L", " +
                IntToStringN(p.b) + L" / " + IntToStringN(p.a) + L" )";
        break;
    }
    case Layer8bpp: {
        const int v = layer->img8.PixelGet(lx, ly).v;
        text += S(MsgLayer8Density) + L" ( " + IntToStringN(v) + L" / " + IntToStringN(OpacityPercent(v)) +
                L"% )";
        break;
    }
    case Layer1bpp:
        text += S(MsgLayer1Density) + (layer->img1.PixelGet(lx, ly).v ? L" ( 1 )" : L" ( 0 )");
        break;
    default:
        break;
    }
    return text;
}

} // namespace kiln
