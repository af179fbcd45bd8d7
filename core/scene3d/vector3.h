#pragma once
// The 3D point or direction of the scene model: meshes, object placements, cameras, the
// renderer and the picking all compute with it. y points up; every angle is in radians.
namespace kiln {

struct CVector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    CVector3() = default;
    CVector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    void Set(double x_, double y_, double z_) {
        x = x_;
        y = y_;
        z = z_;
    }
    void Set(const CVector3& a) { *this = a; }
    void Add(const CVector3& a);
    void Sub(const CVector3& a);
    void Mul(double s);
    double DotProduct(const CVector3& a) const;
    // this = a x b.
    void CrossProduct(const CVector3& a, const CVector3& b);
    // this = (b - a) x (c - b): the unnormalised normal of the triangle a, b, c.
    void CrossProduct(const CVector3& a, const CVector3& b, const CVector3& c);
    // The reflection of direction d on a surface of unit normal n.
    void GetRefrect(const CVector3& d, const CVector3& n);
    // Flips the sign of every component.
    void Inverse();
    // Scales to length len; the zero vector stays as it is.
    void SetSize(double len);
    double Size() const;
    double Sqr() const;
    double Distance(const CVector3& a) const;
    // The point where the ray o + t·d (t > 0) meets the plane through p of normal n; false,
    // leaving this unchanged, when the ray is parallel to it or the plane lies behind o or
    // through it.
    bool GetPlaneIntersect(const CVector3& p, const CVector3& n, const CVector3& o, const CVector3& d);
    void RotateArroundX(double a);
    void RotateArroundY(double a);
    void RotateArroundZ(double a);
};

// Solves s·a + t·b = p in the x and y components; both stay 0 when a and b are parallel there.
void CVector3GetST(double* s, double* t, const CVector3& a, const CVector3& b, const CVector3& p);

} // namespace kiln
