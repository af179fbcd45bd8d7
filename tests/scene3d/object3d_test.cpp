/*
 * Checks CObject3D, which holds a shape's parameters next to the vertex and face lists built from
 * them. The tests set boxes, planes, stairways, roofs, cameras and ready-made meshes, then look at
 * the counts, bounds, scales and positions that result. Shapes with parameters can be built again
 * from them, while a mesh exists only in its lists; this difference decides how Copy and Refresh
 * behave. Further tests cover resting an object on a height and which objects may be moved or
 * deleted.
 */
#include "core/scene3d/object3d.h"
#include "core/scene3d/objects3d_list.h"
#include "core/scene3d/scene_primitives.h"
#include "scene3d/scene3d_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kiln;
using kiln::test::Corners;
using kiln::test::ExpectNear;
using kiln::test::Positions;

namespace {

// A 2 x 4 x 1 model spanning x 0..2, y -2..2, z 5..6, as two quadrilaterals.
void Model(CVertices3D& v, CMesh3D& m) {
    // The extents 2, 4 and 1 all differ, so a mix-up of axes shows in the bounds and scales. The
    // second face has the first one's corners in reverse.
    v.Add(0, -2, 5);
    v.Add(2, -2, 5);
    v.Add(2, 2, 6);
    v.Add(0, 2, 6);
    m.Add(0, 1, 2, 3);
    m.Add(3, 2, 1, 0);
}

} // namespace

TEST(Object3DTest, NewObject) {
    CObject3D o;
    EXPECT_EQ(o.kind, PrimitiveNone);
    EXPECT_EQ(o.vertices.Count(), 0);
    EXPECT_EQ(o.mesh.Count(), 0);
    // A new object's colour is not ColorDefault, which callers pass in themselves, as the scene
    // functions below show.
    EXPECT_EQ(o.color, Bpp32(0xffff0000));
    EXPECT_TRUE(o.visible);
    EXPECT_EQ(o.rx + o.ry + o.rz, 0.0);
    EXPECT_EQ(o.divLong, 1);
    EXPECT_EQ(o.divShort, 1);
    EXPECT_FALSE(o.stage);
    EXPECT_FALSE(o.billboard);
    EXPECT_TRUE(o.name.empty());
    EXPECT_EQ(CObject3D::ColorDefault(), Bpp32(0xff40ff40));
    EXPECT_EQ(CObject3D::ColorStage(), Bpp32(0xffd0d0d0));
}

TEST(Object3DTest, DefaultPrimitivesStandOnTheGround) {
    CObjects3DList list;
    CObject3D* box = SceneAddBox(list, Bpp32(0x0012345a));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->kind, PrimitiveBox);
    // The colour was passed with alpha 0 and comes back fully opaque, with red, green and blue
    // unchanged.
    EXPECT_EQ(box->color, Bpp32(0xff12345a));
    ExpectNear(box->pos, 0, 0, 0, 0);
    double b[6];
    ASSERT_TRUE(box->vertices.GetBound(b[0], b[1], b[2], b[3], b[4], b[5]));
    // The box's own vertices start at y 0, so it stands on the ground with its position left at 0.
    // The order is minimum and maximum of x, then y, then z.
    EXPECT_EQ(std::vector<double>(b, b + 6), (std::vector<double>{-50, 50, 0, 100, -50, 50}));
    ExpectNear(box->mesh.Face(0)->normal, 0, 1, 0, 0);

    CObject3D* stairs = SceneAddStairway(list, CObject3D::ColorDefault());
    ASSERT_NE(stairs, nullptr);
    // Five steps of 8 vertices and 2 faces each.
    EXPECT_EQ(stairs->vertices.Count(), 40);
    EXPECT_EQ(stairs->mesh.Count(), 10);
    EXPECT_EQ(stairs->pos.y, 0.0);
    CObject3D* plane = SceneAddPlane(list, CObject3D::ColorDefault());
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->planeX, 200.0);
    EXPECT_EQ(plane->mesh.Count(), 1);
    CObject3D* roof = SceneAddRoof(list, CObject3D::ColorDefault());
    ASSERT_NE(roof, nullptr);
    EXPECT_EQ(roof->roofCenter, 0.5);
    EXPECT_EQ(list.count(), 4);
    // Each added object becomes the active and only selected one, so after four additions that is
    // index 3.
    EXPECT_EQ(list.active(), 3);
    EXPECT_EQ(list.selected_count(), 1);
    EXPECT_TRUE(box->name.empty());
}

TEST(Object3DTest, SetBottomUsesTheTurnedCorners) {
    CObject3D box;
    ASSERT_TRUE(box.SetBox(100, 60, 40));
    // After a quarter turn about x, the depth of 40 stands upright. The lowest corner is then 20
    // below the centre, so bottom 0 needs y 20 and bottom 5 needs y 25. The second call replaces
    // the height and does not add to it.
    box.rx = std::numbers::pi / 2;
    box.SetBottom(0);
    EXPECT_NEAR(box.pos.y, 20, 1e-12);
    box.SetBottom(5);
    EXPECT_NEAR(box.pos.y, 25, 1e-12);

    // A mesh counts with its scale, and only the corners of its faces.
    CObject3D mesh;
    CVertices3D v;
    CMesh3D m;
    Model(v, m);
    v.Add(0, -100, 0); // used by no face
    ASSERT_TRUE(mesh.SetObj(v, m, 15, 30, 7.5));
    mesh.SetBottom(0);
    // The unused vertex at y -100 still counts for the bounds, which run from -100 to 2, so the
    // scale is 30 / 102. The lowest corner of a face is at y -2, and the object rises by 2 * 30 /
    // 102, about 0.59.
    EXPECT_DOUBLE_EQ(mesh.pos.y, 2 * 30.0 / 102);

    // Without faces there is no lowest point: the object stays where it is.
    CObject3D camera;
    camera.SetCamera(CCamera3D());
    camera.pos.Set(1, 2, 3);
    camera.SetBottom(5);
    ExpectNear(camera.pos, 1, 2, 3, 0);
}

TEST(Object3DTest, MoveAndDeleteRules) {
    CObject3D camera, stage, plane, box;
    camera.SetCamera(CCamera3D());
    ASSERT_TRUE(stage.SetPlaneXZ(200, 200, 1, 1));
    // Only this flag tells the stage from the plane below, which has the same size and kind.
    stage.stage = true;
    ASSERT_TRUE(plane.SetPlaneXZ(200, 200, 1, 1));
    ASSERT_TRUE(box.SetBox(1, 1, 1));
    struct Case {
        const CObject3D& o;
        bool isStage, canDelete, canMove;
    };
    // A camera can be deleted but not moved, and the stage allows neither.
    const Case cases[] = {{camera, false, true, false},
                          {stage, true, false, false},
                          {plane, false, true, true},
                          {box, false, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.o.IsStage(), c.isStage);
        EXPECT_EQ(c.o.CanDelete(), c.canDelete);
        EXPECT_EQ(c.o.CanMove(), c.canMove);
    }
    // MovePos takes x and z, MoveY the height, so 2, 3 and 4 end up as x 2, y 4, z 3.
    box.MovePos(2, 3);
    box.MoveY(4);
    ExpectNear(box.pos, 2, 4, 3, 0);
}

TEST(Object3DTest, CountsThatWouldBuildNothingOrTooMuch) {
    CObject3D o;
    struct Case {
        int divX, divZ, keptX, keptZ;
    };
    // Plane divisions are brought into the range 1 to 1024 and stored that way: -5 becomes 1, 5000
    // becomes 1024. The largest plane has 1025 * 1025 vertices, one more per side than it has
    // faces.
    for (const Case& c :
         {Case{0, 1, 1, 1}, Case{-5, 3, 1, 3}, Case{5000, 2, 1024, 2}, Case{1024, 1024, 1024, 1024}}) {
        ASSERT_TRUE(o.SetPlaneXZ(100, 100, c.divX, c.divZ));
        EXPECT_EQ(o.planeDivX, c.keptX);
        EXPECT_EQ(o.planeDivZ, c.keptZ);
        EXPECT_EQ(o.vertices.Count(), (c.keptX + 1) * (c.keptZ + 1));
        EXPECT_EQ(o.mesh.Count(), c.keptX * c.keptZ);
    }
    ASSERT_TRUE(o.SetStairway(100, 20, 20, 1000000));
    // Unlike the plane, the stairway keeps the step count it was given and limits only what it
    // builds, to 1024 steps. A count of -1 builds nothing, yet the call still succeeds.
    EXPECT_EQ(o.stairwaySteps, 1000000);
    EXPECT_EQ(o.vertices.Count(), 8 * 1024);
    EXPECT_EQ(o.mesh.Count(), 2 * 1024);
    ASSERT_TRUE(o.SetStairway(100, 20, 20, -1));
    EXPECT_EQ(o.vertices.Count(), 0);
}

TEST(Object3DTest, MeshFromModelLists) {
    CVertices3D v;
    CMesh3D m;
    Model(v, m);
    // Faces a document could bring that name no vertex or have no usable corner count.
    m.Add(0, 1, 4);
    // With vertices 0 to 3, the corners 4 and -1 are both out of range. These two faces and the
    // one with two corners must be left out, so that two of five remain.
    m.Add(-1, 0, 1);
    CFace3D two;
    two.num = 2;
    m.Add(two);
    // A value that could not come from the geometry. Finding it again in the object shows that
    // normals are taken over and not calculated anew.
    m.Face(1)->normal.Set(0, 0, 9);

    CObject3D o;
    ASSERT_TRUE(o.SetObj(v, m, 15, 30, 7.5));
    EXPECT_EQ(o.kind, PrimitiveObj);
    EXPECT_EQ(Corners(o.mesh), (std::vector<std::vector<int>>{{0, 1, 2, 3}, {3, 2, 1, 0}}));
    ExpectNear(o.mesh.Face(1)->normal, 0, 0, 9, 0);
    EXPECT_EQ(Positions(o.vertices), Positions(v));
    EXPECT_EQ(std::vector<double>({o.objMinX, o.objMaxX, o.objMinY, o.objMaxY, o.objMinZ, o.objMaxZ}),
              (std::vector<double>{0, 2, -2, 2, 5, 6}));
    // Scale is wanted size divided by extent: 15 / 2, 30 / 4 and 7.5 / 1 all give 7.5.
    EXPECT_EQ(std::vector<double>({o.objScaleX, o.objScaleY, o.objScaleZ}),
              (std::vector<double>{7.5, 7.5, 7.5}));
    // This form changes only the size and uses the bounds already held: 4 / 2, 8 / 4 and 3 / 1.
    o.SetObj(4, 8, 3);
    EXPECT_EQ(std::vector<double>({o.objSizeX, o.objSizeY, o.objSizeZ}), (std::vector<double>{4, 8, 3}));
    EXPECT_EQ(std::vector<double>({o.objScaleX, o.objScaleY, o.objScaleZ}), (std::vector<double>{2, 2, 3}));

    // A model flat along an axis keeps scale 1 there, not an infinite one.
    CVertices3D flat;
    flat.Add(0, 0, 0);
    flat.Add(4, 0, 2);
    ASSERT_TRUE(o.SetObj(flat, CMesh3D(), 8, 5, 1));
    // The extents are 4, 0 and 2, so x gets 8 / 4, z gets 1 / 2, and y avoids dividing 5 by 0.
    EXPECT_EQ(std::vector<double>({o.objScaleX, o.objScaleY, o.objScaleZ}), (std::vector<double>{2, 1, 0.5}));
    // No vertices: bounds 0 and scales 1.
    ASSERT_TRUE(o.SetObj(CVertices3D(), CMesh3D(), 8, 5, 1));
    EXPECT_EQ(std::vector<double>({o.objMinX, o.objMaxX, o.objMinY, o.objMaxY, o.objMinZ, o.objMaxZ}),
              (std::vector<double>(6, 0.0)));
    EXPECT_EQ(std::vector<double>({o.objScaleX, o.objScaleY, o.objScaleZ}), (std::vector<double>{1, 1, 1}));

    // From the object's own lists.
    ASSERT_TRUE(o.SetObj(v, m, 15, 30, 7.5));
    // Source and target are the same lists here. Emptying the target before the source has been
    // read would lose the model.
    ASSERT_TRUE(o.SetObj(o.vertices, o.mesh, 15, 30, 7.5));
    EXPECT_EQ(o.vertices.Count(), 4);
    EXPECT_EQ(o.mesh.Count(), 2);
}

TEST(Object3DTest, CopyRebuildsOrTakesTheMesh) {
    CObject3D roof;
    ASSERT_TRUE(roof.SetRoof(100, 20, 30, 0.25));
    roof.name = L"Roof1";
    roof.pos.Set(1, 2, 3);
    roof.rz = 0.5;
    roof.divLong = 4;
    roof.billboard = true;
    CObject3D copy;
    ASSERT_TRUE(copy.Copy(&roof));
    EXPECT_EQ(copy.kind, PrimitiveRoof);
    EXPECT_EQ(copy.name, L"Roof1");
    ExpectNear(copy.pos, 1, 2, 3, 0);
    EXPECT_EQ(copy.rz, 0.5);
    EXPECT_EQ(copy.divLong, 4);
    EXPECT_TRUE(copy.billboard);
    EXPECT_EQ(Positions(copy.vertices), Positions(roof.vertices));
    EXPECT_EQ(Corners(copy.mesh), Corners(roof.mesh));

    CObject3D mesh;
    CVertices3D v;
    CMesh3D m;
    Model(v, m);
    ASSERT_TRUE(mesh.SetObj(v, m, 15, 30, 7.5));
    // Turns the vertices after SetObj, so the object's parameters no longer describe them. The
    // copy can match only if it takes the lists themselves.
    mesh.vertices.Rotate90(true, false, false);
    ASSERT_TRUE(copy.Copy(&mesh));
    EXPECT_EQ(copy.kind, PrimitiveObj);
    EXPECT_EQ(Positions(copy.vertices), Positions(mesh.vertices));
    EXPECT_EQ(Corners(copy.mesh), Corners(mesh.mesh));
    EXPECT_EQ(copy.objScaleY, 7.5);
    // The copy was named Roof1 a moment ago; an empty name must replace that as well.
    EXPECT_TRUE(copy.name.empty());

    // Copying from itself or from nothing changes nothing.
    ASSERT_TRUE(mesh.Copy(&mesh));
    ASSERT_TRUE(mesh.Copy(nullptr));
    EXPECT_EQ(mesh.vertices.Count(), 4);
    EXPECT_EQ(mesh.mesh.Count(), 2);

    // Refresh alone empties a mesh: its lists are not made from parameters.
    ASSERT_TRUE(mesh.Refresh());
    EXPECT_EQ(mesh.vertices.Count(), 0);
}

TEST(Object3DTest, BoundingBoxObject) {
    CObject3D o;
    ASSERT_TRUE(o.SetBox(1, 2, 3));
    ASSERT_TRUE(o.SetBound(-1, 1, 0, 4, 2, 3));
    EXPECT_EQ(o.kind, PrimitiveBox);
    // The size from SetBox stays: SetBound replaces the vertices but not the box parameters.
    EXPECT_EQ(o.boxY, 2.0);
    // The arguments are minimum and maximum per axis, so vertex 0 has least x, greatest y and
    // greatest z, and vertex 6 is the opposite corner.
    ExpectNear(o.vertices.Vertex(0)->pos, -1, 4, 3, 0);
    ExpectNear(o.vertices.Vertex(6)->pos, 1, 0, 2, 0);
    EXPECT_EQ(o.mesh.Count(), 6);
    // The face normals are left at zero, not calculated as they are for a box in the scene.
    ExpectNear(o.mesh.Face(0)->normal, 0, 0, 0, 0);
}
