/*
 * Meets a ray with the plane through three points, and compares a point with the triangle's edges
 * through cross products.
 */
#include "core/scene3d/plane3.h"

namespace kiln {

bool CPlane3::HitToLine(CVector3& out, const CVector3& o, const CVector3& d) const {
    CVector3 n;
    n.CrossProduct(p0, p1, p2);
    n.SetSize(1.0);
    // Scaled on a copy, so the caller's d stays as given and its length does not affect the
    // intersection.
    CVector3 dir = d;
    dir.SetSize(1.0);
    CVector3 hit;
    if (!hit.GetPlaneIntersect(p0, n, o, dir)) return false;
    out = hit;
    return true;
}

bool CPlane3::IsInside(const CVector3& q) const {
    CVector3 c0, c1, c2;
    c0.CrossProduct(p0, p1, q);
    c1.CrossProduct(p1, p2, q);
    c2.CrossProduct(p2, p0, q);
    const double d01 = c0.DotProduct(c1), d12 = c1.DotProduct(c2), d02 = c0.DotProduct(c2);
    return d01 * d12 >= 0.0 && d01 * d02 >= 0.0 && d12 * d02 >= 0.0 && d01 * d12 * d02 >= 0.0;
}

} // namespace kiln
