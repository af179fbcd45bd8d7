#pragma once
// The program-wide ruler state, shared by every page (which points at it without owning it).
// It holds two independent snap settings: the brush ruler, which bends pen strokes onto a guide
// (parallel lines, horizontal and vertical lines, lines through a vanishing point, lines
// radiating from a centre, concentric circles, a free curve, or the perspective of a 3D object),
// and the shape snap, which rounds shapes, selections, objects and handles to the grid or to a
// centimetre or millimetre ruler. Beside them it keeps each ruler's geometry, the handles and
// flags the ruler editor, the view and the tool state machine use while a ruler is set up, the
// base point script brushes read, and the 3D target the current stroke follows.
//
// Positions are page pixels unless called client pixels. The snaps themselves live in
// manga_snap_image.h (shapes) and brush_ruler_snap.h (strokes); a page's saved rulers
// (CSnapData) are filled from and applied to this state.
#include "core/base/nrect.h"
#include "core/geometry/vector2.h"
#include "core/image/image32.h"

#include <array>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace kiln {

enum TMangaAlignBrush : int32_t {
    AlignBrushNone = 0,
    // Parallel lines at the ruler angle.
    AlignBrushPara = 1,
    // Horizontal and vertical lines.
    AlignBrushCross = 2,
    // Lines through the vanishing point.
    AlignBrushVanish = 3,
    // Lines radiating from the centre.
    AlignBrushRadial = 4,
    // Circles around the centre.
    AlignBrushCircle = 5,
    AlignBrushCurve = 6,
    // The perspective of a 3D object.
    AlignBrush3D = 7,
};

enum TMangaAlignShape : int32_t {
    AlignShapeNone = 0,
    AlignShapeGrid = 1,
    AlignShapeRulerCm = 2,
    AlignShapeRulerMm = 3,
};

// The names the snap window and menu show for a ruler; empty for none and unknown values.
std::wstring AlignBrushCaption(int brush);
std::wstring AlignShapeCaption(int shape);

class CMangaAlign {
public:
    // The side of the ruler editor's button pictures.
    static constexpr int kButtonSide = 20;
    // The buttons of the curve ruler's frame.
    enum TCurveButton { CurveButtonRotate, CurveButtonUpdown, CurveButtonMirror, CurveButtonClose };
    // The curve ruler's scale handles: right edge (x only), bottom edge (y only), corner (both).
    enum TCurveScale { CurveScaleRight, CurveScaleBottom, CurveScaleCorner };

    struct TButton {
        CImage32 picture;
        NRECT rect; // client pixels
    };

    // Every value below; each button picture 20 x 20 opaque white.
    CMangaAlign();
    CMangaAlign(const CMangaAlign&) = delete;
    CMangaAlign& operator=(const CMangaAlign&) = delete;

    TMangaAlignBrush Brush() const { return brush; }
    void SetBrush(TMangaAlignBrush mode) { brush = mode; }
    TMangaAlignShape Shape() const { return shape; }
    void SetShape(TMangaAlignShape mode) { shape = mode; }

    // No vanishing-point click given and no vanishing point found.
    void InitVanish();
    // The base point and marker point unset (-1).
    void InitMark();
    // No 3D target.
    void InitTarget3D();
    // Flips the curve vertically within its own height, or mirrors it horizontally within its
    // own width, and accepts the result (curveSaved follows); nothing under 2 control points.
    void CurveUpdown();
    void CurveMirror();

    // Radial and circle rulers: the centre; the circle's radius, which the tool state machine
    // sets at every press to the truncated distance from the centre, so each stroke follows the
    // circle through its starting point.
    int32_t centerX = 10;
    int32_t centerY = 10;
    int32_t radius = 10;
    // Vanishing-point ruler: the four clicks (the point is where the line through clicks 1 and
    // 2 meets the line through clicks 3 and 4), how many are given (0..4), and the point itself,
    // which the view works out and stores whenever it draws the ruler.
    std::array<CVector2<double>, 4> vanishPoints{};
    int32_t vanishCount = 0;
    int32_t vanishX = 0;
    int32_t vanishY = 0;
    // Horizontal and vertical ruler: 0 the stroke keeps its y, 1 its x. Chosen per stroke.
    int32_t axis = 0;
    // Parallel ruler: 1 while the stroke follows the perpendicular of the angle. Chosen per
    // stroke.
    int32_t cross = 0;
    // Parallel ruler: its direction in radians and the centre of its handle.
    double angle = std::numbers::pi / 4;
    int32_t paraX = 0;
    int32_t paraY = 0;

    // Curve ruler: the control points; the last accepted state of them (every change made here
    // and every finished edit copies curve into it, a discarded edit copies it back); and the
    // curve flattened to a client-pixel polyline, which the view rebuilds whenever it draws it.
    std::vector<CVector2<double>> curve;
    std::vector<CVector2<double>> curveSaved;
    std::vector<CVector2<double>> curveClient;
    // The curve editor's frame (bar) in client pixels; whole-curve and control-point drags and
    // the dragged point (-1 none).
    NRECT curveBar;
    bool curveDrag = false;
    bool curveVertexDrag = false;
    int32_t curveVertexIndex = -1;
    // The pointer, written by the tool state machine on every move.
    double pointerX = 0.0;
    double pointerY = 0.0;
    // The press was within 100 client pixels of the curve; a stroke on the curve ruler needs it.
    bool curveNear = false;
    // The curve is closed (an ellipse): its ends join. The saved flag belongs to curveSaved.
    bool curveClosed = false;
    bool curveSavedClosed = false;
    // An ellipse is being dragged out with Ctrl.
    bool curveTemporary = false;
    // Index in curveClient of the point the stroke was last snapped to; -1 at each stroke start.
    int32_t curveSnapIndex = -1;
    // Millisecond tick of the last curve edit: no stroke within 300 ms of it.
    uint64_t curveEditTick = 0;
    // A rotation or whole-curve drag turns about this page point instead of the curve's centre;
    // a rotation keeps the curve's size.
    bool curveFixedCenter = false;
    bool curveKeepSize = false;
    CVector2<double> curveCenter;
    std::array<TButton, 4> curveButtons;
    // The rotate drag and the angle it has turned so far.
    bool curveRotateDrag = false;
    double curveRotateAngle = 0.0;
    std::array<NRECT, 3> curveScaleRects{};
    std::array<bool, 3> curveScaleDrag{};
    // Set when an ellipse is accepted, cleared when a drawn curve is: while the first is set the
    // handles have just been finished and Ctrl picks no control point.
    std::array<bool, 2> curveFinished{};

    // The base point (x, y) a script brush with a base reads, and its marker point; -1 unset.
    std::array<double, 4> marks{-1.0, -1.0, -1.0, -1.0};

    // The 3D target of the current stroke: target3DMark -1 means none; otherwise the layer and
    // object index of the 3D object and either the index of its vanishing point or of its guide
    // direction (the other -1). target3DLine stays -1.
    int32_t target3DMark = -1;
    int32_t target3DLayer = -1;
    int32_t target3DObject = -1;
    int32_t target3DLine = -1;
    int32_t target3DVanish = -1;
    int32_t target3DDir = -1;

    // The ruler's points are being placed on the canvas (by the snap window or a drag): no
    // stroke snaps to the curve meanwhile.
    bool setting = false;

private:
    // Flips one coordinate of every control point within the range of that coordinate.
    void CurveFlip(double CVector2<double>::*coordinate);

    TMangaAlignShape shape = AlignShapeNone;
    TMangaAlignBrush brush = AlignBrushNone;
};

} // namespace kiln
