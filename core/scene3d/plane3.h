#pragma once
// A triangle in space and the plane through it, for casting rays at faces and asking whether a
// point of that plane lies on the face.
#include "core/scene3d/vector3.h"

namespace kiln {

struct CPlane3 {
    CVector3 p0, p1, p2;

    void Set(const CVector3& a, const CVector3& b, const CVector3& c) {
        p0 = a;
        p1 = b;
        p2 = c;
    }
    // Where the ray from o along d meets the plane (t > 0); false, leaving out unchanged, when
    // it runs parallel or the plane lies behind o or through it.
    bool HitToLine(CVector3& out, const CVector3& o, const CVector3& d) const;
    // True when q lies inside the triangle or on its border.
    bool IsInside(const CVector3& q) const;
};

} // namespace kiln
