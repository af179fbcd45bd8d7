/*
 * Builds and combines the transforms that place, flatten and mirror scene objects. The setters
 * start from the identity and write just the elements they need, so nothing of the former matrix
 * survives. The two placements build simple matrices and chain them through GetMul, whose left
 * factor acts on a point first.
 */
#include "core/scene3d/matrix44.h"

#include <cmath>

namespace kiln {

void C44Matrix::Initialize() {
    *this = C44Matrix();
}

void C44Matrix::SetMove(double x, double y, double z) {
    Initialize();
    AddMove(x, y, z);
}

void C44Matrix::AddMove(double x, double y, double z) {
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

void C44Matrix::SetMul(double sx, double sy, double sz) {
    Initialize();
    m[0] = sx;
    m[5] = sy;
    m[10] = sz;
}

void C44Matrix::SetXRotation(double a) {
    Initialize();
    const double c = std::cos(a), s = std::sin(a);
    m[5] = c;
    m[6] = -s;
    m[9] = s;
    m[10] = c;
}

void C44Matrix::SetYRotation(double a) {
    Initialize();
    const double c = std::cos(a), s = std::sin(a);
    m[0] = c;
    m[2] = s;
    m[8] = -s;
    m[10] = c;
}

void C44Matrix::SetZRotation(double a) {
    Initialize();
    const double c = std::cos(a), s = std::sin(a);
    m[0] = c;
    m[1] = s;
    m[4] = -s;
    m[5] = c;
}

// The result is a pure rotation just for an axis of length 1; another length also distorts the
// point.
void C44Matrix::SetRotation(double x, double y, double z, double a) {
    Initialize();
    const double c = std::cos(a), s = std::sin(a), k = 1.0 - c;
    m[0] = k * x * x + c;
    m[1] = k * x * y - s * z;
    m[2] = k * x * z + s * y;
    m[4] = k * x * y + s * z;
    m[5] = k * y * y + c;
    m[6] = k * y * z - s * x;
    m[8] = k * x * z - s * y;
    m[9] = k * y * z + s * x;
    m[10] = k * z * z + c;
}

void C44Matrix::GetMul(const C44Matrix& a, const C44Matrix& b) {
    // The product is gathered in r because this may be a or b, whose elements are still being
    // read; the placements rely on it.
    C44Matrix r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a.m[4 * row + k] * b.m[4 * k + col];
            r.m[4 * row + col] = sum;
        }
    }
    *this = r;
}

void C44Matrix::Transform(const CVector3& p, CVector3& out) const {
    RotTransform(p, out);
    out.Set(out.x + m[12], out.y + m[13], out.z + m[14]);
}

void C44Matrix::RotTransform(const CVector3& p, CVector3& out) const {
    // The three sums are computed before Set runs, so out may be p itself.
    out.Set(p.x * m[0] + p.y * m[4] + p.z * m[8], p.x * m[1] + p.y * m[5] + p.z * m[9],
            p.x * m[2] + p.y * m[6] + p.z * m[10]);
}

void C44Matrix::TiltAndTurn(double rx, double ry, C44Matrix& tilt) {
    C44Matrix x, y;
    x.SetXRotation(rx);
    y.SetYRotation(ry);
    tilt.GetMul(x, y);
}

void C44Matrix::RollAboutTurnedZ(const C44Matrix& tilt, double rz, C44Matrix& roll) {
    CVector3 axis;
    // The tilt holds no translation and keeps lengths, so the turned axis is the unit vector
    // SetRotation needs.
    tilt.Transform(CVector3(0, 0, 1), axis);
    roll.SetRotation(axis.x, axis.y, axis.z, rz);
}

void C44Matrix::SetRotorMatrix(const CVector3& pivot, double rx, double ry, double rz) {
    C44Matrix tilt, roll, move;
    TiltAndTurn(rx, ry, tilt);
    RollAboutTurnedZ(tilt, rz, roll);
    move.SetMove(pivot.x, pivot.y, pivot.z);
    // Rolling about the already turned Z axis after the tilt equals rolling about the object's own
    // Z axis before it. With no tilt, an rz of 90 degrees takes (1, 0, 0) to (0, -1, 0), the sense
    // of SetRotation and not of SetZRotation.
    GetMul(tilt, roll);
    GetMul(*this, move);
}

void C44Matrix::SetRotorMatrixMul(const CVector3& pivot, double rx, double ry, double rz, double sx,
                                  double sy, double sz) {
    C44Matrix tilt, roll, scale, move;
    TiltAndTurn(rx, ry, tilt);
    RollAboutTurnedZ(tilt, rz, roll);
    scale.SetMul(sx, sy, sz);
    move.SetMove(pivot.x, pivot.y, pivot.z);
    // The scale has to be the leftmost factor: applied after the turns, it would stretch along the
    // scene's axes and skew a turned object.
    GetMul(scale, tilt);
    GetMul(*this, roll);
    GetMul(*this, move);
}

void C44Matrix::SetShadowMatrix() {
    Initialize();
    m[5] = 0.0;
}

void C44Matrix::SetSpecularMatrix() {
    Initialize();
    m[5] = -1.0;
}

} // namespace kiln
