/*
 * Writes small model files to a temporary folder and loads them through AddModelFromFile, which
 * picks a reader by extension, scales the model, stands it on the ground and appends it to the
 * list as the active object. A refused file answers null and leaves the list's count and active
 * object unchanged.
 */
#include "base/test_files.h"
#include "core/scene3d/model_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kiln;
using kiln::test::TempFolder;
using kiln::test::WriteText;

namespace {

// A 2 x 4 x 1 model: x 0..2, y -2..2, z 5..6.
const std::string kBlock = "v 0 -2 5\nv 2 -2 5\nv 2 2 6\nv 0 2 6\nf 1 2 3 4\n";

std::vector<double> Sizes(const CObject3D& o) {
    return {o.objSizeX, o.objSizeY, o.objSizeZ};
}

std::vector<double> Scales(const CObject3D& o) {
    return {o.objScaleX, o.objScaleY, o.objScaleZ};
}

} // namespace

TEST(ModelImportTest, ModelStandsThirtyHighOnTheGround) {
    TempFolder dir;
    WriteText(dir / "block.obj", kBlock);
    CObjects3DList list;
    list.Add();
    CObject3D* o = AddModelFromFile(list, dir / "block.obj", Bpp32(0x00336699));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind, PrimitiveObj);
    // The height of 4 becomes 30, a factor of 7.5 for all three axes, so 2 x 4 x 1 turns into 15 x
    // 30 x 7.5.
    EXPECT_EQ(Sizes(*o), (std::vector<double>{15, 30, 7.5}));
    EXPECT_EQ(Scales(*o), (std::vector<double>{7.5, 7.5, 7.5}));
    // The lowest point, y = -2, scales to -15, so the object is raised by 15 to touch the ground.
    EXPECT_EQ(o->pos.y, 15.0);
    // The colour came in with alpha 00 and is stored opaque.
    EXPECT_EQ(o->color, Bpp32(0xff336699));
    EXPECT_EQ(o->name, L"block.obj");
    EXPECT_EQ(o->vertices.Count(), 4);
    EXPECT_EQ(o->mesh.Count(), 1);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.get(1), o);
    EXPECT_EQ(list.active(), 1);
    EXPECT_EQ(list.selected_count(), 1);
}

TEST(ModelImportTest, ExtensionPicksTheReaderInAnyCase) {
    TempFolder dir;
    WriteText(dir / "Cube.OBJ", kBlock);
    WriteText(dir / "Cube.Mqo", "vertex 3 {\n0 0 0\n1 0 0\n0 3 0\n}\nface 1 {\n3 V(0 1 2)\n}\n");
    // The text of each is meaningless to the other reader.
    WriteText(dir / "mqo.obj", "vertex 3 {\n0 0 0\n1 0 0\n0 3 0\n}\nface 1 {\n3 V(0 1 2)\n}\n");
    CObjects3DList list;
    const CObject3D* obj = AddModelFromFile(list, dir / "Cube.OBJ", CObject3D::ColorDefault());
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->name, L"Cube.OBJ");
    const CObject3D* mqo = AddModelFromFile(list, dir / "Cube.Mqo", CObject3D::ColorDefault());
    ASSERT_NE(mqo, nullptr);
    EXPECT_EQ(mqo->name, L"Cube.Mqo");
    EXPECT_EQ(Sizes(*mqo), (std::vector<double>{10, 30, 0}));
    // The extension alone decides: valid text for the other reader is still refused.
    EXPECT_EQ(AddModelFromFile(list, dir / "mqo.obj", CObject3D::ColorDefault()), nullptr);
    EXPECT_EQ(list.count(), 2);
}

TEST(ModelImportTest, FlatModelsAndRefusals) {
    TempFolder dir;
    // Zero height: sized by its largest extent instead of dividing by 0.
    WriteText(dir / "floor.obj", "v 0 1 0\nv 4 1 0\nv 4 1 2\nf 1 2 3\n");
    CObjects3DList list;
    CObject3D* floor = AddModelFromFile(list, dir / "floor.obj", CObject3D::ColorDefault());
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(Sizes(*floor), (std::vector<double>{30, 0, 15}));
    // The largest extent, 4, gives 30 / 4 = 7.5, and the flat axis keeps scale 1. The floor lies
    // at y = 1, hence the -1 below.
    EXPECT_EQ(Scales(*floor), (std::vector<double>{7.5, 1, 7.5}));
    EXPECT_EQ(floor->pos.y, -1.0);

    // Three equal points have no extent on any axis, so there is nothing to scale by.
    WriteText(dir / "point.obj", "v 3 3 3\nv 3 3 3\nv 3 3 3\nf 1 2 3\n");
    WriteText(dir / "no_faces.obj", "v 0 0 0\nv 1 2 3\n");
    WriteText(dir / "bad.obj", "v 0 0 zero\n");
    WriteText(dir / "block.ply", kBlock);
    WriteText(dir / "block", kBlock);
    for (const char* name : {"point.obj", "no_faces.obj", "bad.obj", "missing.obj", "block.ply", "block"})
        EXPECT_EQ(AddModelFromFile(list, dir / name, CObject3D::ColorDefault()), nullptr) << name;
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.active(), 0);

    WriteText(dir / "block.obj", kBlock);
    // Fills the list until Add refuses, so that the file that follows fails for lack of room and
    // not for its content.
    while (list.Add()) {
    }
    EXPECT_EQ(AddModelFromFile(list, dir / "block.obj", CObject3D::ColorDefault()), nullptr);
    EXPECT_EQ(list.count(), 1024);
}
