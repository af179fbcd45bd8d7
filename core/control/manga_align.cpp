/*
 * Resets ruler state, flips the curve ruler, and moves a ruler between the shared state and a
 * saved record. CSnapData::Get picks the fields to copy from the brush ruler now chosen, and Set
 * picks them from the record's type, so the two switches must cover the same rulers with the same
 * fields. A record is given only the geometry of its own ruler; the shape snap is copied in
 * neither direction.
 */
#include "core/control/manga_align.h"

#include "core/engine/snap_data.h"
#include "core/text/message_catalogue.h"

#include <algorithm>

namespace kiln {

namespace {

// Record kinds of a saved ruler.
enum TSnapKind : int32_t { SnapPara = 0, SnapRadial = 1, SnapCircle = 2, SnapCurve = 3, SnapVanish = 4 };

} // namespace

std::wstring AlignBrushCaption(int brush) {
    switch (brush) {
    case AlignBrushPara:
        return S(MsgSnapParallel);
    case AlignBrushCross:
        return S(MsgSnapCrisscross);
    case AlignBrushVanish:
        return S(MsgSnapVanishingPoint);
    case AlignBrushRadial:
        return S(MsgSnapRadial);
    case AlignBrushCircle:
        return S(MsgSnapCircle);
    case AlignBrushCurve:
        return S(MsgSnapCurve);
    case AlignBrush3D:
        return S(MsgSnapPerspective3D);
    default:
        return {};
    }
}

std::wstring AlignShapeCaption(int shape) {
    switch (shape) {
    case AlignShapeGrid:
        return S(MsgSnapGrid);
    case AlignShapeRulerCm:
        return S(MsgSnapRulerCm);
    case AlignShapeRulerMm:
        return S(MsgSnapRulerMm);
    default:
        return {};
    }
}

CMangaAlign::CMangaAlign() {
    // A picture is filled only when Resize reports success.
    for (TButton& button : curveButtons)
        if (button.picture.Resize(kButtonSide, kButtonSide)) button.picture.Fill(Bpp32(0xFFFFFFFF));
}

void CMangaAlign::InitVanish() {
    // The clicks in vanishPoints stay in memory; the count of 0 marks them as not given.
    vanishCount = 0;
    vanishX = 0;
    vanishY = 0;
}

void CMangaAlign::InitMark() {
    marks.fill(-1.0);
}

void CMangaAlign::InitTarget3D() {
    target3DMark = target3DLayer = target3DObject = target3DLine = target3DVanish = target3DDir = -1;
}

// Reflects about the middle of the coordinate's range, so the curve keeps its place and extent:
// with y from 10 to 30 the sum is 40, and a point at 12 goes to 28.
void CMangaAlign::CurveFlip(double CVector2<double>::*coordinate) {
    if (curve.size() < 2) return;
    const auto [low, high] =
        std::minmax_element(curve.begin(), curve.end(),
                            [&](const auto& a, const auto& b) { return a.*coordinate < b.*coordinate; });
    // Taken before the loop, because low and high point into curve and their values change as the
    // points are rewritten.
    const double sum = (*low).*coordinate + (*high).*coordinate;
    for (CVector2<double>& p : curve) p.*coordinate = sum - p.*coordinate;
    curveSaved = curve;
}

void CMangaAlign::CurveUpdown() {
    CurveFlip(&CVector2<double>::y);
}

void CMangaAlign::CurveMirror() {
    CurveFlip(&CVector2<double>::x);
}

void CSnapData::Get(const CMangaAlign* align) {
    switch (align->Brush()) {
    case AlignBrushPara:
        type = SnapPara;
        angle = align->angle;
        break;
    case AlignBrushVanish:
        type = SnapVanish;
        vanishPoints = align->vanishPoints;
        vanishCount = align->vanishCount;
        break;
    case AlignBrushRadial:
    case AlignBrushCircle:
        // The circle's radius is left out because every press sets it anew.
        type = align->Brush() == AlignBrushRadial ? SnapRadial : SnapCircle;
        x = align->centerX;
        y = align->centerY;
        break;
    case AlignBrushCurve:
        type = SnapCurve;
        points = align->curve;
        closed = align->curveClosed;
        break;
    default: // none, horizontal and vertical, and 3D have nothing to keep
        break;
    }
}

void CSnapData::Set(CMangaAlign* align) const {
    // Placement ends even when the type matches no case; the chosen ruler and its geometry then
    // stay as they were.
    align->setting = false;
    switch (type) {
    case SnapPara:
        align->SetBrush(AlignBrushPara);
        align->angle = angle;
        break;
    case SnapRadial:
    case SnapCircle:
        align->SetBrush(type == SnapRadial ? AlignBrushRadial : AlignBrushCircle);
        align->centerX = x;
        align->centerY = y;
        break;
    case SnapCurve:
        align->SetBrush(AlignBrushCurve);
        align->curve = points;
        align->curveSaved = points;
        // The saved flag goes with the saved points, so a discarded edit keeps the loaded shape.
        align->curveClosed = align->curveSavedClosed = closed;
        break;
    case SnapVanish:
        // The view finds the vanishing point again when it next draws the ruler.
        align->SetBrush(AlignBrushVanish);
        align->vanishPoints = vanishPoints;
        // Keeps a stored count within the array: 9 becomes 4 and -1 becomes 0.
        align->vanishCount = std::clamp(vanishCount, 0, int32_t(vanishPoints.size()));
        break;
    default:
        break;
    }
}

} // namespace kiln
