/*
 * Builds vertex lists with the CVertices3D generators and face lists with the CMesh3D ones, and
 * checks that the two fit together. Faces hold only vertex indices, so both generators must be
 * given the same counts, and SetFaceNormal needs the matching vertices. Vertex and corner order
 * are pinned exactly, because the corner order decides which way a face normal points. The later
 * tests cover list edits, unusable faces, empty lists and copying a list onto itself.
 */
#include "core/scene3d/mesh3d.h"
#include "core/scene3d/vertices3d.h"
#include "scene3d/scene3d_test_util.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace kiln;
using kiln::test::Corners;
using kiln::test::ExpectNear;
using kiln::test::Positions;

namespace {

const TBpp32 kGrey = Bpp32(0xff808080);

// Axis numbers as the vertex list reports them: x is 0, y is 1, and -1 means that no axis
// qualifies.
struct Axes {
    int longAxis, shortAxis, flatAxis;
};

Axes AxesOf(const CVertices3D& v) {
    return {v.longAxis, v.shortAxis, v.flatAxis};
}

void ExpectAxes(const CVertices3D& v, Axes want) {
    EXPECT_EQ(v.longAxis, want.longAxis);
    EXPECT_EQ(v.shortAxis, want.shortAxis);
    EXPECT_EQ(v.flatAxis, want.flatAxis);
}

} // namespace

TEST(MeshGeneratorsTest, BoxCornersFacesAndOutwardNormals) {
    CVertices3D v;
    ASSERT_TRUE(v.SetBox(100, 100, 100, kGrey));
    ASSERT_EQ(v.Count(), 8);
    ExpectNear(v.Vertex(0)->pos, -50, 100, 50, 0);
    double b[6];
    ASSERT_TRUE(v.GetBound(b[0], b[1], b[2], b[3], b[4], b[5]));
    EXPECT_EQ(std::vector<double>(b, b + 6), (std::vector<double>{-50, 50, 0, 100, -50, 50}));
    ExpectAxes(v, {-1, -1, -1});
    for (const CVertex3D& vertex : v) {
        EXPECT_NEAR(vertex.normal.Size(), 1.0, 1e-15);
        // The dot product equals the length of pos only when both point the same way, so the
        // vertex normals radiate from the origin at the middle of the box's base, not from the
        // box's centre.
        EXPECT_NEAR(vertex.normal.DotProduct(vertex.pos), vertex.pos.Size(), 1e-9);
        EXPECT_EQ(vertex.color, kGrey);
    }

    CMesh3D m;
    ASSERT_TRUE(m.SetBox4());
    m.SetFaceNormal(v);
    EXPECT_EQ(Corners(m),
              (std::vector<std::vector<int>>{
                  {0, 1, 2, 3}, {1, 5, 6, 2}, {3, 2, 6, 7}, {3, 7, 4, 0}, {1, 0, 4, 5}, {4, 7, 6, 5}}));
    // In face order: top, +x, -z, -x, +z, bottom.
    const double outward[6][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    for (int i = 0; i < 6; ++i) ExpectNear(m.Face(i)->normal, outward[i][0], outward[i][1], outward[i][2]);

    ASSERT_TRUE(v.SetBox(200, 50, 100, kGrey));
    ExpectAxes(v, {0, 1, -1});
}

TEST(MeshGeneratorsTest, PlaneGrids) {
    CVertices3D v;
    CMesh3D m;
    ASSERT_TRUE(v.SetPlaneXZ(200, 200, 1, 1, kGrey));
    EXPECT_EQ(Positions(v), (std::vector<std::array<double, 3>>{
                                {-100, 0, -100}, {100, 0, -100}, {-100, 0, 100}, {100, 0, 100}}));
    // The sides are equal, so there is no longest axis, while the zero height makes y both the
    // shortest and the flat one.
    ExpectAxes(v, {-1, 1, 1});
    ASSERT_TRUE(m.SetPlane4(1, 1));
    m.SetFaceNormal(v);
    EXPECT_EQ(Corners(m), (std::vector<std::vector<int>>{{0, 1, 3, 2}}));
    // Corners 0, 1, 3 run along +x and then +z, and x cross z is -y, so the plane faces down.
    ExpectNear(m.Face(0)->normal, 0, -1, 0, 0);

    ASSERT_TRUE(v.SetPlaneXZ(200, 100, 2, 1, kGrey));
    EXPECT_EQ(v.Count(), 6);
    ASSERT_TRUE(m.SetPlane4(2, 1));
    // Two cells across need 3 points a row, so the point in the next row is 3 further on: the
    // second cell is 1, 2, 2 + 3, 1 + 3.
    EXPECT_EQ(Corners(m), (std::vector<std::vector<int>>{{0, 1, 4, 3}, {1, 2, 5, 4}}));

    // The grid point on the origin keeps a zero normal.
    ASSERT_TRUE(v.SetPlaneXZ(2, 2, 2, 2, kGrey));
    ExpectNear(v.Vertex(4)->pos, 0, 0, 0, 0);
    ExpectNear(v.Vertex(4)->normal, 0, 0, 0, 0);

    // A count below 1 would divide by zero: no grid at all.
    for (const auto& [nx, nz] : {std::pair{0, 1}, {1, 0}, {-3, 2}, {0, 0}}) {
        // Both calls still answer true. They must also empty the lists, which hold the grids built
        // above.
        ASSERT_TRUE(v.SetPlaneXZ(200, 200, nx, nz, kGrey));
        EXPECT_EQ(v.Count(), 0);
        ExpectAxes(v, {-1, -1, -1});
        ASSERT_TRUE(m.SetPlane4(nx, nz));
        EXPECT_EQ(m.Count(), 0);
    }
}

TEST(MeshGeneratorsTest, RoofAndStairway) {
    CVertices3D v;
    CMesh3D m;
    ASSERT_TRUE(v.SetRoof(100, 20, 30, 0.5, kGrey));
    EXPECT_EQ(Positions(v),
              (std::vector<std::array<double, 3>>{
                  {-50, 20, 0}, {50, 20, 0}, {-50, 0, -15}, {50, 0, -15}, {-50, 0, 15}, {50, 0, 15}}));
    ASSERT_TRUE(m.SetRoof());
    m.SetFaceNormal(v);
    EXPECT_EQ(Corners(m), (std::vector<std::vector<int>>{
                              {0, 1, 3, 2}, {2, 3, 5, 4}, {1, 0, 4, 5}, {0, 2, 4}, {1, 5, 3}}));
    // The slopes lean, so only the sign of z is checked; the underside and the two gable ends have
    // exact normals.
    EXPECT_LT(m.Face(0)->normal.z, 0);
    EXPECT_GT(m.Face(2)->normal.z, 0);
    ExpectNear(m.Face(1)->normal, 0, -1, 0);
    ExpectNear(m.Face(3)->normal, -1, 0, 0);
    ExpectNear(m.Face(4)->normal, 1, 0, 0);

    ASSERT_TRUE(v.SetStairway(100, 20, 20, 5, kGrey));
    ASSERT_TRUE(m.SetStairway(5));
    // Each step has a riser and a tread with four vertices of their own, so 5 steps give 5 * 8
    // vertices and 5 * 2 faces, and the last face starts at 9 * 4 = 36.
    EXPECT_EQ(v.Count(), 40);
    EXPECT_EQ(m.Count(), 10);
    const CFace3D* top = m.Face(9);
    EXPECT_EQ(std::vector<int>(top->idx, top->idx + 4), (std::vector<int>{36, 37, 38, 39}));
    ExpectNear(v.Vertex(36)->pos, -50, 100, 100, 0);
    ExpectNear(v.Vertex(38)->pos, 50, 100, 80, 0);
    m.SetFaceNormal(v);
    ExpectNear(m.Face(8)->normal, 0, 0, -1); // riser faces the approach
    ExpectNear(m.Face(9)->normal, 0, 1, 0);  // tread faces up

    for (const int n : {0, -2}) {
        ASSERT_TRUE(v.SetStairway(100, 20, 20, n, kGrey));
        ASSERT_TRUE(m.SetStairway(n));
        EXPECT_EQ(v.Count(), 0);
        EXPECT_EQ(m.Count(), 0);
    }
}

TEST(MeshGeneratorsTest, ListEditsKeepNormalsAndAxes) {
    CVertices3D v;
    ASSERT_TRUE(v.SetBox(200, 50, 100, kGrey));
    const Axes axes = AxesOf(v);
    const CVector3 normal0 = v.Vertex(0)->normal;

    // Mirror changes positions only: vertex 0 goes from x = -100 to 100 while its normal and the
    // list's axes stay as they were.
    v.Mirror(true, false, false);
    ExpectNear(v.Vertex(0)->pos, 100, 50, 50, 0);
    ExpectNear(v.Vertex(0)->normal, normal0.x, normal0.y, normal0.z, 0);
    ExpectAxes(v, axes);

    CVertices3D turn;
    turn.Add(0, 1, 0);
    turn.Add(0, 0, 1);
    turn.Rotate90(true, false, false);
    EXPECT_EQ(turn.Vertex(0)->pos.x, 0.0);
    // This is cos(pi/2) in double arithmetic. The result is pinned as computed, not rounded to 0.
    EXPECT_EQ(turn.Vertex(0)->pos.y, 6.123233995736766e-17);
    EXPECT_EQ(turn.Vertex(0)->pos.z, 1.0);
    ExpectNear(turn.Vertex(1)->pos, 0, -1, 6.123233995736766e-17, 0);
    // Y and Z turn the way the rotation matrices do, Y before Z.
    CVertices3D yz;
    yz.Add(1, 0, 0);
    yz.Add(0, 1, 0);
    yz.Rotate90(false, true, true);
    // The order shows here: Y takes (1, 0, 0) to (0, 0, 1), which Z leaves alone. With Z first it
    // would end at (0, 1, 0).
    ExpectNear(yz.Vertex(0)->pos, 0, 0, 1, 1e-15);
    ExpectNear(yz.Vertex(1)->pos, -1, 0, 0, 1e-15);

    CVertices3D cloud;
    cloud.Add(1, 2, 3);
    cloud.Add(3, 2, 1);
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(cloud.GetGravity(x, y, z));
    EXPECT_EQ(std::vector<double>({x, y, z}), (std::vector<double>{2, 2, 2}));
    cloud.Center();
    ExpectNear(cloud.Vertex(0)->pos, -1, 0, 1, 0);
    // The centred point (1, 0, -1) is sqrt(2) long, so it is scaled to lie 10 from the origin.
    cloud.Normalize(10);
    ExpectNear(cloud.Vertex(1)->pos, 10 / std::sqrt(2), 0, -10 / std::sqrt(2));
    // The move lifts y from 0 to 1 first, so the 0.0 below can only come from the multiplication.
    cloud.Move(1, 1, 1);
    cloud.Mul(2, 0, 1);
    EXPECT_EQ(cloud.Vertex(0)->pos.y, 0.0);

    // An empty list has no centre, no bounds and nothing to scale.
    CVertices3D empty;
    // The 7 is a marker: a refused call must leave the outputs unwritten.
    x = y = z = 7;
    EXPECT_FALSE(empty.GetGravity(x, y, z));
    EXPECT_EQ(x, 7.0);
    empty.Center();
    empty.Normalize(5);
    EXPECT_FALSE(empty.GetBound(x, x, x, x, x, x));
    EXPECT_EQ(empty.Count(), 0);
}

TEST(MeshGeneratorsTest, FaceListOperations) {
    CMesh3D m;
    m.Add(4, 5, 6);
    m.Add(0, 1, 2, 3);
    m.Inverse();
    // A triangle swaps its ends while a quad keeps its first corner. Both reverse the winding, and
    // a second call restores the original order.
    EXPECT_EQ(Corners(m), (std::vector<std::vector<int>>{{6, 5, 4}, {0, 3, 2, 1}}));
    m.Inverse();
    EXPECT_EQ(Corners(m), (std::vector<std::vector<int>>{{4, 5, 6}, {0, 1, 2, 3}}));
    EXPECT_EQ(m.Face(-1), nullptr);
    EXPECT_EQ(m.Face(2), nullptr);

    // Faces that name no vertex, or have no usable corner count, get no normal and no crash.
    CVertices3D v;
    v.Add(0, 0, 0);
    v.Add(1, 0, 0);
    v.Add(1, 1, 0);
    EXPECT_EQ(v.Vertex(3), nullptr);
    CMesh3D odd;
    odd.Add(0, 1, 2);
    odd.Add(0, 1, 7);
    odd.Add(-1, 0, 1);
    CFace3D five;
    five.num = 5;
    odd.Add(five);
    odd.SetFaceNormal(v);
    // One good face comes first, to show that the bad ones beside it do not cost it its normal.
    ExpectNear(odd.Face(0)->normal, 0, 0, 1, 0);
    for (int i = 1; i < 4; ++i) ExpectNear(odd.Face(i)->normal, 0, 0, 0, 0);
}

TEST(MeshGeneratorsTest, CopyIncludingFromItself) {
    CVertices3D v;
    ASSERT_TRUE(v.SetBox(200, 50, 100, kGrey));
    CVertices3D copy;
    ASSERT_TRUE(copy.Copy(v));
    EXPECT_EQ(Positions(copy), Positions(v));
    ExpectAxes(copy, AxesOf(v));
    // A copy that cleared its target before reading would lose all 8 vertices here.
    ASSERT_TRUE(v.Copy(v));
    EXPECT_EQ(v.Count(), 8);

    CMesh3D m;
    ASSERT_TRUE(m.SetBox4());
    m.SetFaceNormal(v);
    CMesh3D faces;
    ASSERT_TRUE(faces.Copy(m));
    // The copy never had SetFaceNormal called on it, so this normal was carried over with the
    // face.
    ExpectNear(faces.Face(0)->normal, 0, 1, 0, 0);
    ASSERT_TRUE(m.Copy(m));
    EXPECT_EQ(Corners(m), Corners(faces));
}
