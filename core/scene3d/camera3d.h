#pragma once
// The camera of a 3D scene: it looks at an aim point from a distance, turned by yaw about the
// vertical and by pitch about X (negative looks down); the eye point is derived from them.
// A camera object of the scene keeps a view as a TPrimitive3DCamera record.
#include "core/scene3d/vector3.h"

namespace kiln {

// A stored camera view; angle is the angle of view in degrees, the turns are radians.
struct TPrimitive3DCamera {
    CVector3 aim;
    double distance = 0.0;
    double pitch = 0.0;
    double yaw = 0.0;
    double roll = 0.0;
    double angle = 0.0;
};

class CCamera3D {
public:
    CCamera3D() { Initialize(); }

    // Looks down at the origin from 600 units at a pitch of -30 degrees, with a 90-degree view.
    void Initialize();
    // Recomputes pos from aim, distance, pitch and yaw.
    void SetAim();
    void Set(const TPrimitive3DCamera& view);
    // True when the stored view equals this camera exactly (any NaN answers false).
    bool IsSame(const TPrimitive3DCamera& view) const;
    void Copy(const CCamera3D& src);

    CVector3 pos;
    double yaw = 0.0;
    double pitch = 0.0;
    double roll = 0.0;
    double angle = 90.0;
    CVector3 aim;
    double distance = 600.0;
};

} // namespace kiln
