/*
 * Keeps the eye point consistent with the aim, distance and turns: each setter fills those fields
 * first and ends in SetAim, so code that writes them directly must call SetAim itself.
 */
#include "core/scene3d/camera3d.h"

#include "core/base/numeric.h"

namespace kiln {

void CCamera3D::Initialize() {
    yaw = 0.0;
    pitch = -Rad(30.0);
    roll = 0.0;
    angle = 90.0;
    aim = CVector3();
    distance = 600.0;
    SetAim();
}

void CCamera3D::SetAim() {
    CVector3 view(0.0, 0.0, 1.0);
    view.RotateArroundX(pitch);
    view.RotateArroundY(yaw);
    // Example: the initial pitch of -30 degrees and distance of 600 put the eye 300 above the aim.
    view.Mul(distance);
    pos = aim;
    pos.Sub(view);
}

void CCamera3D::Set(const TPrimitive3DCamera& view) {
    aim = view.aim;
    distance = view.distance;
    pitch = view.pitch;
    yaw = view.yaw;
    roll = view.roll;
    angle = view.angle;
    SetAim();
}

bool CCamera3D::IsSame(const TPrimitive3DCamera& view) const {
    return distance == view.distance && pitch == view.pitch && yaw == view.yaw && roll == view.roll &&
           aim.x == view.aim.x && aim.y == view.aim.y && aim.z == view.aim.z && angle == view.angle;
}

void CCamera3D::Copy(const CCamera3D& src) {
    *this = src;
    SetAim();
}

} // namespace kiln
