// The drawing primitives of the scene: camera-space segments, division lines, axis letters and
// shadow polygons, all through the projection of the last SetShowRect.
#include "core/scene3d/scene3d.h"

#include "core/base/numeric.h"
#include "core/geometry/polygon_fill.h"
#include "core/image/blend_normal.h"
#include "core/image/draw_line.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kiln {

namespace {

bool IsFinite(const CVector2d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// One line, or two for style 2; a projection that overflowed or met a NaN draws nothing.
void DrawSegment(CImage32* img, const CVector2d& a, const CVector2d& b, TBpp32 color, uint8_t opacity,
                 bool doubled) {
    if (!img || !IsFinite(a) || !IsFinite(b)) return;
    DrawLine(img, a.x, a.y, b.x, b.y, color, opacity);
    if (!doubled) return;
    // The copy is shifted across the run of the first line, so the pair reads as one line two
    // pixels thick: from (0,0) to (10,3) it goes one pixel down, while a steep line, or one at
    // exactly 45 degrees, gets it one pixel to the right.
    if (std::fabs(b.x - a.x) > std::fabs(b.y - a.y))
        DrawLine(img, a.x, a.y + 1, b.x, b.y + 1, color, opacity);
    else
        DrawLine(img, a.x + 1, a.y, b.x + 1, b.y, color, opacity);
}

} // namespace

// The ends arrive by value, so whatever clipping does to them, the caller's corners stay intact
// for the neighbouring edges.
void CScene3D::DrawLine3D(CImage32* img, CVector3 a, CVector3 b, TBpp32 color, int style) const {
    if (!NearClip(a, b)) return;
    DrawLine2D(img, ToScreen(a), ToScreen(b), color, style);
}

void CScene3D::DrawLine2D(CImage32* img, const CVector2d& a, const CVector2d& b, TBpp32 color,
                          int style) const {
    if (style == 1 || style == 2) DrawSegment(img, a, b, color, 255, style == 2);
}

void CScene3D::DrawHorizon(CImage32* img, const NRECT& rect) const {
    C44Matrix toCamera;
    World2CameraMatrix(toCamera);
    CVector3 far;
    toCamera.Transform(CVector3(kSceneFar, 0.0, kSceneFar), far);
    // The point lies far off on the ground, so its projected height, far.y * focal / far.z, is
    // taken as the horizon's. A zero focal length or depth gives 0 and puts the horizon through
    // the middle of the rectangle.
    const double m = focal != 0.0 && far.z != 0.0 ? far.y / (far.z / focal) : 0.0;
    const double u = rect.y + rect.height * 0.5 - m * scale;
    const double limit = 2.0 * img->height;
    // The range is tested in negated form so that a NaN is rejected as well. With an image 300
    // pixels high, u must lie in [-600, 600).
    if (!(u >= -limit && u < limit)) return;
    const int cx = rect.x + rect.width / 2, cy = rect.y + rect.height / 2;
    // Both ends lie two widths from the centre, so a wide, low rectangle is crossed whole.
    // Turned against the camera roll, as ToScreen turns points in y-up coordinates.
    const double reach = 2.0 * rect.width, c = rollCos_, s = -rollSin_;
    auto turned = [&](double x, double y) { return CVector2d(cx + x * c - y * s, cy + x * s + y * c); };
    DrawSegment(img, turned(-reach, u - cy), turned(reach, u - cy), Bpp32(0xff000000), 96, true);
}

void CScene3D::DrawLineDiv(CImage32* img, const CVector3& a, const CVector3& b, const CVector3& c,
                           const CVector3& d, TBpp32 color, int count) const {
    if (count <= 0) return;
    count = std::min(count, kMaxFaceDivisions);
    TBpp32 darker = color;
    const TBpp32 black = Bpp32(0xff000000);
    PixelSet(&darker, &black, 32);
    const double step = 1.0 / count;
    CVector3 ab = b, cd = d;
    ab.Sub(a);
    cd.Sub(c);
    ab.Mul(step);
    cd.Mul(step);
    // Both ends are left out, as they fall on edges of the face: a count of 4 gives lines at 1/4,
    // 1/2 and 3/4. The points are spaced in camera space, before projection, so perspective
    // applies to the spacing too.
    for (int i = 1; i < count; ++i) {
        CVector3 from = ab, to = cd;
        from.Mul(i);
        to.Mul(i);
        from.Add(a);
        to.Add(c);
        DrawLine3D(img, from, to, i % 10 == 0 ? darker : color, 1);
    }
}

void CScene3D::DrawXYZ(CImage32* img, const CVector3& a, const CVector3& b, int picture) const {
    const CImage32* labels[] = {labelX, labelY, labelZ};
    if (!img || picture < 0 || picture > 2 || !labels[picture]) return;
    CVector3 m = a;
    m.Add(b);
    m.Mul(0.5);
    if (!(m.z > nearClip)) return;
    const CVector2d p = ToScreen(m);
    if (!IsFinite(p)) return;
    CBltInfo<TBpp32> info;
    info.op = BltColorKey;
    info.opacity = 255;
    info.keyColor = Bpp32(0xff0000ff);
    img->Blt(&info, TruncToInt(p.x), TruncToInt(p.y), labels[picture]);
}

void CScene3D::FillShadow(CImage32* img, const CVector3* points, int count, TBpp32 color) {
    if (!img || count < 3) return;
    // Shadow polygons are not clipped: a single corner nearer than the near plane drops the whole
    // polygon.
    if (std::any_of(points, points + count, [this](const CVector3& p) { return p.z < nearClip; })) return;
    try {
        // points_ is a scratch buffer shared with RasterlizeObject. Its size must equal count
        // here, because FillPolygon receives the whole vector.
        points_.resize(size_t(count));
    } catch (const std::bad_alloc&) {
        return;
    }
    for (int k = 0; k < count; ++k) {
        points_[size_t(k)] = ToScreen(points[k]);
        if (!IsFinite(points_[size_t(k)])) return;
    }
    CPolygonInfo info;
    FillPolygon(img, points_, color, 255, &info);
}

} // namespace kiln
