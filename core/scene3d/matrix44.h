#pragma once
// The 4 x 4 transform of the scene model, sixteen doubles in row-major order. Points are row
// vectors multiplied from the left (p' = p·M), so the translation sits in m[12..14] and a
// product A·B applies A first. Scene objects are placed with SetRotorMatrix.
#include "core/scene3d/vector3.h"

namespace kiln {

struct C44Matrix {
    // Starts as the identity.
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    void Initialize();
    void Set(const C44Matrix& a) { *this = a; }
    void SetMove(double x, double y, double z);
    // Replaces the translation, keeping every other element.
    void AddMove(double x, double y, double z);
    void SetMul(double sx, double sy, double sz);
    void SetXRotation(double a);
    void SetYRotation(double a);
    void SetZRotation(double a);
    // A turn by a about the axis (x, y, z), which is taken as given, not normalised. About
    // (0, 0, 1) it turns the other way than SetZRotation.
    void SetRotation(double x, double y, double z, double a);
    // this = a·b; this may be a or b.
    void GetMul(const C44Matrix& a, const C44Matrix& b);
    // out = p·M with the translation; p and out may be one vector.
    void Transform(const CVector3& p, CVector3& out) const;
    // out = p·M without the translation.
    void RotTransform(const CVector3& p, CVector3& out) const;
    // Placement of a scene object: rolled by rz about its own Z axis, tilted by rx about X,
    // turned by ry about Y, then moved to pivot.
    void SetRotorMatrix(const CVector3& pivot, double rx, double ry, double rz);
    // The same placement with the object first scaled along its own axes.
    void SetRotorMatrixMul(const CVector3& pivot, double rx, double ry, double rz, double sx, double sy,
                           double sz);
    // Flattens a point onto the ground: (x, y, z) -> (x, 0, z).
    void SetShadowMatrix();
    // Mirrors a point in the ground: (x, y, z) -> (x, -y, z).
    void SetSpecularMatrix();

private:
    // The turn about X then Y shared by both placements, and the roll about the turned Z axis.
    static void TiltAndTurn(double rx, double ry, C44Matrix& tilt);
    static void RollAboutTurnedZ(const C44Matrix& tilt, double rz, C44Matrix& roll);
};

} // namespace kiln
