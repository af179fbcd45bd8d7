/*
 * Implements the arithmetic of CVector3, with lengths and distances all resting on DotProduct.
 * Operations that mix components write through Set, whose arguments are worked out before any
 * component changes, so an operand may be the vector itself.
 */
#include "core/scene3d/vector3.h"

#include <cmath>

namespace kiln {

void CVector3::Add(const CVector3& a) {
    x += a.x;
    y += a.y;
    z += a.z;
}

void CVector3::Sub(const CVector3& a) {
    x -= a.x;
    y -= a.y;
    z -= a.z;
}

void CVector3::Mul(double s) {
    x *= s;
    y *= s;
    z *= s;
}

double CVector3::DotProduct(const CVector3& a) const {
    return x * a.x + y * a.y + z * a.z;
}

void CVector3::CrossProduct(const CVector3& a, const CVector3& b) {
    Set(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

void CVector3::CrossProduct(const CVector3& a, const CVector3& b, const CVector3& c) {
    CVector3 ab = b, bc = c;
    ab.Sub(a);
    bc.Sub(b);
    CrossProduct(ab, bc);
}

// Takes away twice the part of d that lies along n: d = (1, -1, 0) on n = (0, 1, 0) gives k = -2
// and the result (1, 1, 0).
void CVector3::GetRefrect(const CVector3& d, const CVector3& n) {
    const double k = 2.0 * d.DotProduct(n);
    Set(d.x - k * n.x, d.y - k * n.y, d.z - k * n.z);
}

void CVector3::Inverse() {
    Set(-x, -y, -z);
}

void CVector3::SetSize(double len) {
    const double size = Size();
    if (size == 0.0) return;
    const double k = 1.0 / size;
    Set(x * k * len, y * k * len, z * k * len);
}

double CVector3::Size() const {
    return std::sqrt(Sqr());
}

double CVector3::Sqr() const {
    return DotProduct(*this);
}

double CVector3::Distance(const CVector3& a) const {
    CVector3 d = a;
    d.Sub(*this);
    return d.Size();
}

bool CVector3::GetPlaneIntersect(const CVector3& p, const CVector3& n, const CVector3& o, const CVector3& d) {
    const double denom = n.DotProduct(d);
    if (denom == 0.0) return false;
    CVector3 op = o;
    op.Sub(p);
    // d need not have unit length. From o = (0, 10, 0) along d = (0, -2, 0) to the plane y = 0, t
    // is -10 / -2 = 5. The test below also turns away a NaN.
    const double t = -n.DotProduct(op) / denom;
    if (!(t > 0.0)) return false;
    Set(o.x + t * d.x, o.y + t * d.y, o.z + t * d.z);
    return true;
}

// The sense of the turn differs by axis: a positive quarter turn takes +y to -z here, +x to +z
// about y, and +x to +y about z.
void CVector3::RotateArroundX(double a) {
    const double c = std::cos(a), s = std::sin(a);
    Set(x, y * c + z * s, -y * s + z * c);
}

void CVector3::RotateArroundY(double a) {
    const double c = std::cos(a), s = std::sin(a);
    Set(x * c - z * s, y, x * s + z * c);
}

void CVector3::RotateArroundZ(double a) {
    const double c = std::cos(a), s = std::sin(a);
    Set(x * c - y * s, x * s + y * c, z);
}

void CVector3GetST(double* s, double* t, const CVector3& a, const CVector3& b, const CVector3& p) {
    *s = 0.0;
    *t = 0.0;
    const double det = a.x * b.y - a.y * b.x;
    if (det == 0.0) return;
    *s = (b.y * p.x - b.x * p.y) / det;
    *t = (a.x * p.y - a.y * p.x) / det;
}

} // namespace kiln
