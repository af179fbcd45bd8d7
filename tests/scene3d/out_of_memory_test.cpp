// Running out of memory in the middle of a copy or a read: no exception leaves the library,
// the answer is false or null, and no half-built mesh is kept.
#include "base/test_files.h"
#include "core/scene3d/model_import.h"
#include "core/scene3d/mqo_file.h"
#include "core/scene3d/obj_file.h"
#include "core/scene3d/objects3d_list.h"
#include "scene3d/failing_allocator.h"

#include <gtest/gtest.h>

#include <string>

using namespace kiln;
using kiln::test::FailLargeAllocations;
using kiln::test::TempFolder;
using kiln::test::WriteText;

namespace {

// More than the failing allocator lets through in one piece.
constexpr int kMany = 1000;
constexpr size_t kLimit = 4096;

void BigModel(CVertices3D& v, CMesh3D& m) {
    for (int i = 0; i < kMany; ++i) {
        v.Add(i, 0, i % 7);
        m.Add(i, (i + 1) % kMany, (i + 2) % kMany);
    }
}

std::string BigObjText() {
    std::string text;
    for (int i = 0; i < kMany; ++i) text += "v " + std::to_string(i) + " 1 2\n";
    return text + "f 1 2 3\n";
}

} // namespace

TEST(OutOfMemoryTest, CopiesAnswerFalseAndKeepTheirTarget) {
    CVertices3D v;
    CMesh3D m;
    BigModel(v, m);
    CObject3D mesh;
    ASSERT_TRUE(mesh.SetObj(v, m, 1, 1, 1));
    mesh.name = L"mesh";
    CObject3D box;
    ASSERT_TRUE(box.SetBox(1, 2, 3));
    CVertices3D vertexCopy;
    vertexCopy.Add(1, 2, 3);
    CMesh3D faceCopy;
    CObjects3DList list;
    list.adopt(new CObject3D())->SetBox(1, 1, 1);
    ASSERT_TRUE(list.adopt(new CObject3D())->SetObj(v, m, 1, 1, 1));
    CObjects3DList listCopy;
    listCopy.Add();
    {
        FailLargeAllocations fail(kLimit);
        EXPECT_FALSE(vertexCopy.Copy(v));
        EXPECT_FALSE(faceCopy.Copy(m));
        EXPECT_FALSE(box.SetObj(v, m, 1, 1, 1));
        EXPECT_FALSE(box.Copy(&mesh));
        EXPECT_EQ(list.Duplicate(), nullptr);
        EXPECT_FALSE(listCopy.Copy(&list));
    }
    EXPECT_EQ(vertexCopy.Count(), 0);
    EXPECT_EQ(faceCopy.Count(), 0);
    EXPECT_EQ(box.kind, PrimitiveBox);
    EXPECT_EQ(box.vertices.Count(), 8);
    EXPECT_EQ(box.mesh.Count(), 6);
    EXPECT_TRUE(box.name.empty());
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.active(), 1);
    EXPECT_EQ(listCopy.count(), 0);
}

TEST(OutOfMemoryTest, ReadsAndImportsAnswerFalseOrNull) {
    TempFolder dir;
    WriteText(dir / "big.obj", BigObjText());
    // One word of many characters with a tab inside, which the MQO reader cleans in a copy.
    WriteText(dir / "big.mqo", "vertex 1 {\n" + std::string(2 * kLimit, '1') + "\t1 2 3\n}\n");
    CVertices3D v;
    CMesh3D m;
    BigModel(v, m);
    CObjects3DList list;
    list.Add();
    {
        FailLargeAllocations fail(kLimit);
        CVertices3D readV;
        CMesh3D readM;
        EXPECT_FALSE(OpenObj(dir / "big.obj", readV, readM));
        EXPECT_EQ(readV.Count(), 0);
        EXPECT_FALSE(OpenMqo(dir / "big.mqo", readV, readM));
        EXPECT_EQ(readV.Count(), 0);
        EXPECT_EQ(AddModelFromFile(list, dir / "big.obj", CObject3D::ColorDefault()), nullptr);
        EXPECT_FALSE(SaveObj(dir / "saved.obj", v, m));
    }
    EXPECT_EQ(list.count(), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "saved.obj"));
    // With memory back, the same files read.
    CVertices3D readV;
    CMesh3D readM;
    EXPECT_TRUE(OpenObj(dir / "big.obj", readV, readM));
    EXPECT_EQ(readV.Count(), kMany);
    EXPECT_NE(AddModelFromFile(list, dir / "big.obj", CObject3D::ColorDefault()), nullptr);
}
