// Hostile model files: oversized files are refused before they are read, and the vertex and
// face caps stop a file from taking all memory.
#include "base/test_files.h"
#include "core/scene3d/model_text.h"
#include "core/scene3d/mqo_file.h"
#include "core/scene3d/obj_file.h"
#include "scene3d/failing_allocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace kiln;
using kiln::test::TempFolder;
using kiln::test::WriteText;

namespace {

std::string Repeat(const std::string& line, int n) {
    std::string text;
    text.reserve(line.size() * size_t(n));
    for (int i = 0; i < n; ++i) text += line;
    return text;
}

} // namespace

TEST(ModelLimitsTest, FilesOverOneGibibyteAreNotRead) {
    TempFolder dir;
    // Zero bytes read as an empty model, so only the refusal before reading answers false.
    for (const char* name : {"huge.obj", "huge.mqo"}) {
        const auto path = dir / name;
        WriteText(path, "");
        std::filesystem::resize_file(path, kModelFileLimit + 1);
        CVertices3D v;
        CMesh3D m;
        EXPECT_FALSE(OpenObj(path, v, m));
        EXPECT_FALSE(OpenMqo(path, v, m));
        std::filesystem::resize_file(path, 4096);
        EXPECT_TRUE(OpenObj(path, v, m));
        EXPECT_TRUE(OpenMqo(path, v, m));
    }
}

// One file at the vertex cap is read; one face over the face cap refuses the file. Both caps
// are one shared rule of the two readers.
TEST(ModelLimitsTest, VertexCapIsReached) {
    TempFolder dir;
    const auto path = dir / "many.obj";
    // A bare "v" is a vertex at the origin.
    WriteText(path, Repeat("v\n", kModelItemLimit) + "f 1 2 3\n");
    CVertices3D v;
    CMesh3D m;
    ASSERT_TRUE(OpenObj(path, v, m));
    EXPECT_EQ(v.Count(), kModelItemLimit);
    EXPECT_EQ(m.Count(), 1);
}

TEST(ModelLimitsTest, FaceCapIsPassed) {
    TempFolder dir;
    const auto path = dir / "many.obj";
    WriteText(path, "v\n" + Repeat("f 1 1 1\n", kModelItemLimit + 1));
    CVertices3D v;
    CMesh3D m;
    EXPECT_FALSE(OpenObj(path, v, m));
    EXPECT_EQ(v.Count(), 0);
    EXPECT_EQ(m.Count(), 0);
}

// A 40 MB file of lines that add nothing (faces without corners, junk inside chunks) makes the
// readers reserve nothing for them: the lists grow with what has been read.
TEST(ModelLimitsTest, ReadersReserveForWhatTheyRead) {
    TempFolder dir;
    const int lines = 20000000;
    WriteText(dir / "hostile.obj", "v\n" + Repeat("f\n", lines));
    WriteText(dir / "hostile.mqo", "Object \"o\" {\nvertex 1 {\n" + Repeat("x\n", lines / 2) +
                                       "}\nface 1 {\n" + Repeat("x\n", lines / 2) + "}\n}\n");
    for (const char* name : {"hostile.obj", "hostile.mqo"}) {
        CVertices3D v;
        CMesh3D m;
        kiln::test::ResetLargestAllocation();
        const bool ok =
            std::string(name).ends_with(".obj") ? OpenObj(dir / name, v, m) : OpenMqo(dir / name, v, m);
        EXPECT_TRUE(ok) << name;
        EXPECT_EQ(m.Count(), 0) << name;
        EXPECT_LT(kiln::test::LargestAllocation(), size_t(1) << 20) << name;
    }
}
