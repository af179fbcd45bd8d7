/*
 * Checks the arithmetic under the 3D scene: vectors, 4x4 matrices and the plane used for ray hits.
 * Simple inputs are compared with results worked out by hand, while full placements are compared
 * with a product of elementary matrices. The cases also pin down the conventions the scene depends
 * on, namely the sense of each turn, the order in which turns, scale and move apply, and what an
 * output holds after a miss. A tolerance of 0 asks for the exact value; the small ones leave room
 * for the rounding of sines and cosines.
 */
#include "core/scene3d/matrix44.h"
#include "core/scene3d/plane3.h"
#include "core/scene3d/vector3.h"
#include "scene3d/scene3d_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

using namespace kiln;
using kiln::test::ExpectNear;

namespace {

CVector3 Transformed(const C44Matrix& m, const CVector3& p) {
    CVector3 out;
    m.Transform(p, out);
    return out;
}

} // namespace

TEST(Vector3Test, LengthsAndProducts) {
    CVector3 v(3, 4, 0);
    v.SetSize(5);
    ExpectNear(v, 3, 4, 0, 1e-15);
    CVector3 zero;
    zero.SetSize(5);
    // A zero vector has no direction to scale, so it must stay zero; dividing by its length would
    // give NaN.
    ExpectNear(zero, 0, 0, 0, 0);
    EXPECT_EQ(zero.Size(), 0.0);
    EXPECT_EQ(CVector3(1, 2, 2).Sqr(), 9.0);
    EXPECT_EQ(CVector3(1, 2, 2).Size(), 3.0);
    EXPECT_EQ(CVector3(1, 1, 1).Distance(CVector3(4, 5, 1)), 5.0);

    CVector3 n;
    // The three points run counterclockwise in the xy plane, which gives a normal along +z;
    // swapping two of them would flip it.
    n.CrossProduct(CVector3(0, 0, 0), CVector3(1, 0, 0), CVector3(1, 1, 0));
    ExpectNear(n, 0, 0, 1, 0);
    CVector3 r;
    // Reflection is d - 2(d·n)n: here d·n is -1, so (1, -1, 0) becomes (1, 1, 0).
    r.GetRefrect(CVector3(1, -1, 0), CVector3(0, 1, 0));
    ExpectNear(r, 1, 1, 0, 0);
}

TEST(Vector3Test, RayAgainstPlane) {
    const CVector3 p(0, 10, 0), n(0, 1, 0);
    struct Case {
        CVector3 origin, dir;
        bool hit;
    };
    const Case cases[] = {
        {{1, 0, 2}, {0, 2, 0}, true},   // hits at t = 5
        {{0, 0, 0}, {1, 0, 0}, false},  // parallel
        {{0, 20, 0}, {0, 1, 0}, false}, // plane behind the origin
        {{0, 10, 0}, {0, 1, 0}, false}, // plane through the origin (t = 0)
    };
    for (const Case& c : cases) {
        // The 7s are a marker: a miss must leave the output as it was, while the hit writes (1, 0,
        // 2) + 5 * (0, 2, 0) = (1, 10, 2).
        CVector3 out(7, 7, 7);
        EXPECT_EQ(out.GetPlaneIntersect(p, n, c.origin, c.dir), c.hit);
        if (c.hit)
            ExpectNear(out, 1, 10, 2);
        else
            ExpectNear(out, 7, 7, 7, 0);
    }
}

TEST(Vector3Test, QuarterTurnsAboutEachAxis) {
    struct Case {
        // About Z the turn follows the right-hand rule, x to y, but about X and Y it runs the
        // other way: y goes to -z and x to +z.
        void (CVector3::*turn)(double);
        CVector3 in;
        double x, y, z;
    };
    const Case cases[] = {
        {&CVector3::RotateArroundX, {0, 1, 0}, 0, 0, -1},
        {&CVector3::RotateArroundX, {0, 0, 1}, 0, 1, 0},
        {&CVector3::RotateArroundY, {1, 0, 0}, 0, 0, 1},
        {&CVector3::RotateArroundZ, {1, 0, 0}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        CVector3 v = c.in;
        (v.*c.turn)(std::numbers::pi / 2);
        ExpectNear(v, c.x, c.y, c.z, 1e-15);
    }
}

TEST(Vector3Test, CoordinatesInATwoVectorBasis) {
    double s = -1, t = -1;
    // Solved in x and y alone: 3 * (1, 0) + 2 * (0, 2) = (3, 4), and the 9 in z plays no part.
    CVector3GetST(&s, &t, CVector3(1, 0, 0), CVector3(0, 2, 0), CVector3(3, 4, 9));
    EXPECT_EQ(s, 3.0);
    EXPECT_EQ(t, 2.0);
    // In x and y these two vectors are parallel, 1 * 2 - 1 * 2 = 0, so no solution exists and both
    // outputs are set to 0.
    CVector3GetST(&s, &t, CVector3(1, 1, 0), CVector3(2, 2, 5), CVector3(3, 4, 9));
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(t, 0.0);
}

TEST(Matrix44Test, ElementaryMatrices) {
    C44Matrix shadow, mirror;
    shadow.SetShadowMatrix();
    mirror.SetSpecularMatrix();
    ExpectNear(Transformed(shadow, {3, 5, 7}), 3, 0, 7, 0);
    ExpectNear(Transformed(mirror, {3, 5, 7}), 3, -5, 7, 0);

    // AddMove replaces the translation and keeps the turn.
    C44Matrix m;
    m.SetZRotation(std::numbers::pi / 2);
    m.AddMove(1, 2, 3);
    // Were the moves added up, the point below would land on (11, 23, 33) instead of (10, 21, 30).
    m.AddMove(10, 20, 30);
    ExpectNear(Transformed(m, {1, 0, 0}), 10, 21, 30, 1e-12);
    CVector3 turned;
    m.RotTransform(CVector3(1, 0, 0), turned);
    ExpectNear(turned, 0, 1, 0, 1e-12);

    // SetRotation about X is SetXRotation; about Z it turns the other way than SetZRotation.
    for (const double a : {0.3, -1.2, 2.5}) {
        C44Matrix axis, x, axisZ, z;
        axis.SetRotation(1, 0, 0, a);
        x.SetXRotation(a);
        axisZ.SetRotation(0, 0, 1, a);
        z.SetZRotation(-a);
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(axis.m[i], x.m[i], 1e-15);
            EXPECT_NEAR(axisZ.m[i], z.m[i], 1e-15);
        }
    }
}

TEST(Matrix44Test, ObjectPlacement) {
    const CVector3 pivot(5, 6, 7);
    C44Matrix m;
    m.SetRotorMatrix(pivot, 0, 0, 0);
    ExpectNear(Transformed(m, {1, 2, 3}), 6, 8, 10, 0);
    m.SetRotorMatrix(CVector3(), 0, 0, std::numbers::pi / 2);
    ExpectNear(Transformed(m, {1, 0, 0}), 0, -1, 0, 1e-15);
    // Scale comes before the move: (2, 1, 1) + (5, 6, 7) = (7, 7, 8).
    m.SetRotorMatrixMul(pivot, 0, 0, 0, 2, 1, 1);
    ExpectNear(Transformed(m, {1, 1, 1}), 7, 7, 8, 0);

    // The placement rolls about Z first, then tilts about X, turns about Y and moves.
    std::mt19937 random(38);
    std::uniform_real_distribution<double> turn(-std::numbers::pi, std::numbers::pi), place(-100, 100);
    for (int i = 0; i < 50; ++i) {
        const double rx = turn(random), ry = turn(random), rz = turn(random);
        const CVector3 at(place(random), place(random), place(random));
        C44Matrix roll, x, y, move, expected;
        roll.SetRotation(0, 0, 1, rz);
        x.SetXRotation(rx);
        y.SetYRotation(ry);
        move.SetMove(at.x, at.y, at.z);
        // GetMul(a, b) applies a first and then b. The next two calls pass the destination as the
        // left operand too, so GetMul has to cope with that overlap.
        expected.GetMul(roll, x);
        expected.GetMul(expected, y);
        expected.GetMul(expected, move);
        m.SetRotorMatrix(at, rx, ry, rz);
        for (int k = 0; k < 16; ++k) EXPECT_NEAR(m.m[k], expected.m[k], 1e-12) << i << " " << k;

        // The scaled placement scales along the object's own axes first.
        C44Matrix scaled, scale;
        scaled.SetRotorMatrixMul(at, rx, ry, rz, 2, 3, 4);
        scale.SetMul(2, 3, 4);
        expected.GetMul(scale, m);
        for (int k = 0; k < 16; ++k) EXPECT_NEAR(scaled.m[k], expected.m[k], 1e-12) << i << " " << k;
    }
}

TEST(Plane3Test, RayHitAndInsideTest) {
    CPlane3 tri;
    tri.Set(CVector3(0, 0, 0), CVector3(4, 0, 0), CVector3(0, 4, 0));
    struct Case {
        CVector3 q;
        bool inside;
    };
    const Case cases[] = {
        {{1, 1, 0}, true},  {{0, 0, 0}, true},   {{2, 0, 0}, true},     {{2, 2, 0}, true},
        {{3, 3, 0}, false}, {{-1, 1, 0}, false}, {{1, -0.5, 0}, false},
    };
    // The triangle has its right angle at the origin and its long side on x + y = 4. Corners and
    // edges count as inside, as (2, 2, 0) shows.
    for (const Case& c : cases) EXPECT_EQ(tri.IsInside(c.q), c.inside) << c.q.x << "," << c.q.y;

    CVector3 hit(9, 9, 9);
    EXPECT_TRUE(tri.HitToLine(hit, CVector3(1, 1, 5), CVector3(0, 0, -3)));
    ExpectNear(hit, 1, 1, 0, 1e-12);
    hit.Set(9, 9, 9);
    EXPECT_FALSE(tri.HitToLine(hit, CVector3(1, 1, 5), CVector3(1, 0, 0)));
    // The plane lies behind this ray, at t = -5, which is a miss just like the parallel ray above.
    EXPECT_FALSE(tri.HitToLine(hit, CVector3(1, 1, 5), CVector3(0, 0, 1)));
    ExpectNear(hit, 9, 9, 9, 0);
}
