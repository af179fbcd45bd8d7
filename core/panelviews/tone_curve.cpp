/*
 * Edits four tone curves with the pointer and paints them into a picture. A press is tested
 * against the active curve and may add, remove or take hold of a point; moves then pass through
 * DragTo, which rewrites or drops the held point. Each edit ends in UpdateCurve, because Draw
 * reads the curve's table and the next press reads its path, and both would otherwise lag behind
 * the points. The drag index counts only while the dragging flag is set.
 */
#include "core/panelviews/tone_curve.h"

#include "core/base/numeric.h"
#include "core/image/draw_line.h"
#include "core/image/pixel_types.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr TBpp32 kCurveColours[CToneCurve::kCurves] = {Bpp32(0xFF000000), Bpp32(0xFFFF0000),
                                                       Bpp32(0xFF00FF00), Bpp32(0xFF0000FF)};
constexpr uint8_t kActiveOpacity = 255, kInactiveOpacity = 32, kCrossOpacity = 32;
constexpr int kPointSide = 6, kEndMarkSide = 2;

// The picture row of an output level, kept inside the picture.
int RowOf(double level) {
    // Rows run downward while levels run upward: level 255 gives row 0, and an overshoot to 270
    // gives -15, held at row 0.
    return std::clamp(TruncToInt(255 - level), 0, 255);
}

void DrawCurveColumns(CImage32* image, const CToneCurveData& curve, TBpp32 colour, uint8_t opacity) {
    // Starting from column 0's own row keeps the first column one pixel tall.
    int previous = RowOf(curve.Curve(0));
    for (int x = 0; x < CToneCurve::kSide; ++x) {
        const int row = RowOf(curve.Curve(x));
        // From the previous column's row to this one, so steep parts stay connected.
        for (int y = std::min(row, previous); y <= std::max(row, previous); ++y)
            image->PixelSet(x, y, colour, opacity);
        previous = row;
    }
}

void DrawPoints(CImage32* image, const CPointList& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        const int x = TruncToInt(points[i].x), y = TruncToInt(255 - points[i].y);
        // The square is centred on the point, so for an end at (0, 0) it starts at column -3 and
        // row 252 and reaches past the picture's edge.
        image->Fill(x - kPointSide / 2, y - kPointSide / 2, kPointSide, kPointSide, Bpp32(0xFF000000));
        if (i == 0 || i + 1 == points.size())
            image->Fill(x - kEndMarkSide / 2, y - kEndMarkSide / 2, kEndMarkSide, kEndMarkSide,
                        Bpp32(0xFFFFFFFF));
    }
}

} // namespace

void CToneCurve::Init() {
    m_pressed = m_dragging = false;
    m_dragIndex = 0;
    m_active = 0;
    for (CToneCurveData& curve : m_curves) curve.Init();
}

void CToneCurve::ApplyToRGB() {
    for (int i = 1; i < kCurves; ++i) m_curves[size_t(i)].Copy(m_curves[0]);
}

void CToneCurve::SetActiveCurve(int curve) {
    m_active = std::clamp(curve, 0, kCurves - 1);
}

CToneCurveData& CToneCurve::Data(int curve) {
    return m_curves[size_t(std::clamp(curve, 0, kCurves - 1))];
}

const CToneCurveData& CToneCurve::Data(int curve) const {
    return m_curves[size_t(std::clamp(curve, 0, kCurves - 1))];
}

void CToneCurve::OnMouseDown(double x, double y, TButtonType button) {
    CToneCurveData& curve = Active();
    CPointList& points = curve.Points();
    int segment = 0, vertex = 0;
    double t = 0;
    // The curve is tested before its points because a new point needs the segment number. A press
    // that misses the curve edits nothing but still counts as pressed.
    if (curve.OnLine(x, y, &segment, &t)) {
        if (curve.OnVertex(x, y, &vertex)) {
            if (button == ButtonLeft) {
                m_dragging = true;
                m_dragIndex = vertex;
                DragTo(x, y);
            } else if (vertex > 0 && size_t(vertex) + 1 < points.size()) {
                points.erase(points.begin() + vertex);
                // The removed point may have been the one a left press still holds.
                m_dragging = false;
            }
        } else if (button == ButtonLeft) {
            // A hit on segment 0 of a two-point curve gives index 1, between the ends. The cap
            // keeps the new point ahead of the last one, so the end point stays last.
            const int index = std::min(segment + 1, int(points.size()) - 1);
            points.insert(points.begin() + index, CVector2<double>(x, y));
            m_dragging = true;
            m_dragIndex = index;
            // The pointer can hit the curve from just outside the square, for example at y = 258;
            // DragTo then removes the new point at once and ends the drag.
            DragTo(x, y);
        }
    }
    // The removal branch never reaches DragTo, so the rebuild has to happen here.
    curve.UpdateCurve();
    m_pressed = true;
}

void CToneCurve::OnMouseMove(double x, double y, TButtonType) {
    if (m_dragging) DragTo(x, y);
}

void CToneCurve::OnMouseUp(double, double, TButtonType) {
    m_pressed = m_dragging = false;
}

void CToneCurve::DragTo(double x, double y) {
    CToneCurveData& curve = Active();
    CPointList& points = curve.Points();
    const int n = int(points.size());
    // The active curve or its points can change during a drag while the index stays, so the index
    // is checked before each use.
    if (m_dragIndex < 0 || m_dragIndex >= n) {
        m_dragging = false;
        return;
    }
    const bool inner = m_dragIndex > 0 && m_dragIndex < n - 1;
    // This tests the raw position, since a clamped one could never lie outside. End points skip it
    // and are clamped instead.
    if (inner && (x < 0 || x > 255 || y < 0 || y > 255)) {
        points.erase(points.begin() + m_dragIndex);
        curve.UpdateCurve();
        m_dragging = false;
        return;
    }
    double nx = std::clamp(x, 0.0, 255.0);
    const double ny = std::clamp(y, 0.0, 255.0);
    // Between its neighbours: with whole-level neighbours the point keeps to [left, right - 1].
    if (m_dragIndex > 0 && points[size_t(m_dragIndex - 1)].x >= nx)
        nx = TruncToInt(points[size_t(m_dragIndex - 1)].x + 0.1);
    // With both neighbours at 100 and the pointer at 100, the left rule gives 100 and this one 99;
    // the last step brings it back to 100.
    if (m_dragIndex < n - 1 && points[size_t(m_dragIndex + 1)].x <= nx)
        nx = TruncToInt(points[size_t(m_dragIndex + 1)].x - 0.1);
    // Neighbours at one level leave no room: the point joins them rather than pass the left one.
    if (m_dragIndex > 0) nx = std::max(nx, points[size_t(m_dragIndex - 1)].x);
    points[size_t(m_dragIndex)] = {nx, ny};
    curve.UpdateCurve();
}

void CToneCurve::Draw(CImage32* image) const {
    if (!image->Resize(kSide, kSide)) return;
    image->Fill(Bpp32(0xFFFFFFFF));
    DrawLine(image, 128, 0, 128, 256, Bpp32(0xFF000000), kCrossOpacity);
    DrawLine(image, 0, 128, 256, 128, Bpp32(0xFF000000), kCrossOpacity);
    for (int i = 0; i < kCurves; ++i)
        DrawCurveColumns(image, m_curves[size_t(i)], kCurveColours[i],
                         i == m_active ? kActiveOpacity : kInactiveOpacity);
    DrawPoints(image, m_curves[size_t(m_active)].Points());
}

} // namespace kiln
