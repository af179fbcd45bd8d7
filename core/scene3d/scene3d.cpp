/*
 * Holds the projection that drawing and picking share, from an object's own vertices to image
 * pixels. Object2WorldMatrix and World2CameraMatrix build the matrices, FaceCorners applies the
 * combined one, NearClip cuts edges in camera space and ToScreen divides by depth. SetShowRect
 * must run first, since ToScreen relies on the scale, focal and roll values it leaves in the
 * scene.
 */
#include "core/scene3d/scene3d.h"

#include "core/base/numeric.h"

#include <cmath>
#include <numbers>

namespace kiln {

void CScene3D::Copy(const CScene3D* src) {
    if (!src || src == this) return;
    CCamera3D::Copy(*src);
    culling = src->culling;
    shadowing = src->shadowing;
}

void CScene3D::SetShowRect(const NRECT& rect) {
    showRect = rect;
    const double w = rect.width / 10.0, h = rect.height / 10.0;
    // A 640 by 480 rectangle gives 64 and 48, a root of 80 and so a scale of 800 pixels.
    const double sum = w * w + h * h;
    scale = sum > 0.0 ? 10.0 * std::sqrt(sum) : 0.0;
    focal = 1.0;
    if (angle > 0.0 && angle < 180.0) focal = std::tan(std::numbers::pi / 2 - Rad(angle * 0.5));
    screenRoll = roll;
    rollCos_ = std::cos(screenRoll);
    rollSin_ = std::sin(screenRoll);
}

CVector2d CScene3D::ToScreen(const CVector3& p) const {
    double sx = 0.0, sy = 0.0;
    if (focal != 0.0 && p.z != 0.0) {
        const double k = 1.0 / (p.z / focal);
        sx = p.x * k;
        sy = p.y * k;
    }
    if (screenRoll != 0.0) {
        const double x = sx;
        sx = x * rollCos_ - sy * rollSin_;
        sy = x * rollSin_ + sy * rollCos_;
    }
    return {showRect.x + showRect.width * 0.5 + sx * scale, showRect.y + showRect.height * 0.5 - sy * scale};
}

bool CScene3D::NearClip(CVector3& a, CVector3& b) const {
    const double n = nearClip;
    if (a.z < n && b.z < n) return false;
    if (a.z >= n && b.z >= n) return true;
    CVector3& p = a.z > b.z ? b : a;
    const CVector3& q = a.z > b.z ? a : b;
    if (p.z == q.z) return true;
    // With nearClip 2 and ends at depths 1 and 5, t is 0.25, so the nearer end moves a quarter of
    // the way along.
    const double t = (n - p.z) / (q.z - p.z);
    p.x += (q.x - p.x) * t;
    p.y += (q.y - p.y) * t;
    p.z = n;
    return true;
}

void CScene3D::Object2WorldMatrix(const CObject3D& object, C44Matrix& out) const {
    // A billboard ignores its own ry and takes the camera's yaw, so it keeps facing the eye.
    const double turn = object.billboard ? yaw : object.ry;
    if (object.kind == PrimitiveObj)
        out.SetRotorMatrixMul(object.pos, object.rx, turn, object.rz, object.objScaleX, object.objScaleY,
                              object.objScaleZ);
    else
        out.SetRotorMatrix(object.pos, object.rx, turn, object.rz);
}

void CScene3D::World2CameraMatrix(C44Matrix& out) const {
    C44Matrix turnY, turnX;
    // The inverse of the camera's placement: the move comes first, then yaw and pitch are undone
    // in that order. Roll is left to ToScreen, which turns the projected point.
    out.SetMove(-pos.x, -pos.y, -pos.z);
    turnY.SetYRotation(-yaw);
    turnX.SetXRotation(-pitch);
    out.GetMul(out, turnY);
    out.GetMul(out, turnX);
}

int CScene3D::GetAxis(const CVector3& a, const CVector3& b) {
    const double dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y), dz = std::fabs(a.z - b.z);
    if (dx > dy && dx > dz) return 0;
    if (dy > dx && dy > dz) return 1;
    return 2;
}

int CScene3D::OtherAxis(int a, int b) {
    if ((a == 0 && b == 1) || (a == 1 && b == 0)) return 2;
    if ((a == 1 && b == 2) || (a == 2 && b == 1)) return 0;
    return 1;
}

bool CScene3D::FaceCorners(const CObject3D& object, const CFace3D& face, const C44Matrix& toCamera,
                           CVector3 corners[4]) {
    // Documents and model files may hold faces of other sizes or naming missing vertices.
    if (!face.IsValid(object.vertices.Count())) return false;
    for (int k = 0; k < face.num; ++k)
        toCamera.Transform(object.vertices.Vertex(face.idx[k])->pos, corners[k]);
    return true;
}

} // namespace kiln
