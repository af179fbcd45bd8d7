/*
 * Covers reading and writing OBJ files through OpenObj and SaveObj. Most tests write a text to a
 * temporary folder, read it into a vertex list and a mesh, and compare positions and zero-based
 * face corners. They separate lines that are skipped while the read goes on from numbers that make
 * the whole read fail and leave both lists empty. The writer is checked byte by byte, by reading
 * its file back, and by running the assimp command, which together with python3 must be installed
 * for these tests to pass.
 */
#include "base/test_files.h"
#include "core/scene3d/obj_file.h"
#include "scene3d/scene3d_test_util.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

using namespace kiln;
using kiln::test::Corners;
using kiln::test::Positions;
using kiln::test::ReadText;
using kiln::test::TempFolder;
using kiln::test::WriteText;

namespace {

using Faces = std::vector<std::vector<int>>;
using Points = std::vector<std::array<double, 3>>;

// Vertices 1 to 3 in the file's numbering, 0 to 2 in the mesh. A "v" line added after it becomes
// number 4.
const std::string kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

struct ObjRead {
    bool ok;
    Points points;
    Faces faces;
};

// The lists are copied out even after a failed read, so callers can check that they are empty.
ObjRead ReadObj(const std::string& text) {
    TempFolder dir;
    WriteText(dir / "model.obj", text);
    CVertices3D v;
    CMesh3D m;
    const bool ok = OpenObj(dir / "model.obj", v, m);
    return {ok, Positions(v), Corners(m)};
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text. Starting again at the same place would find the
    // line feed inside the new "\r\n" once more and loop without end.
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

TEST(ObjFileTest, FacesAndTheLinesThatAreSkipped) {
    struct Case {
        const char* name;
        std::string text;
        Faces faces;
    };
    // A face is kept only if it has three or four corners that name vertices read so far;
    // otherwise the line is dropped and the read still succeeds. Positive corners lose 1, so 1 2 3
    // becomes 0 1 2. Negative ones count back from the vertices read at that line: with four of
    // them, -1 -2 -4 becomes 3 2 0. Only the number before the first slash matters, so a normal 9
    // that does not exist does no harm.
    const Case cases[] = {
        {"plain corners", kTriangle + "f 1 2 3\n", {{0, 1, 2}}},
        {"corners with texture and normal", kTriangle + "f 1/1/1 2/2/2 3/3/3\n", {{0, 1, 2}}},
        {"corners with normal only", kTriangle + "f 3//1 1//1 2//9\n", {{2, 0, 1}}},
        {"quadrilateral", kTriangle + "v 1 1 0\nf 1 2 3 4\n", {{0, 1, 2, 3}}},
        {"corner beyond the vertices read", kTriangle + "f 1 2 3 4\n", {}},
        {"face before its vertices", "v 0 0 0\nf 1 2 3\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", {{0, 1, 2}}},
        {"five corners", kTriangle + "v 1 1 0\nv 2 2 0\nf 1 2 3 4 5\n", {}},
        {"two corners", kTriangle + "f 1 2\nf\n", {}},
        {"corner 0", kTriangle + "f 0 1 2\n", {}},
        {"corner without number", kTriangle + "f /1 2 3\n", {}},
        {"negative corners count back",
         kTriangle + "f -3 -2 -1\nv 5 5 5\nf -1 -2 -4\n",
         {{0, 1, 2}, {3, 2, 0}}},
        {"negative corner before the first vertex", kTriangle + "f -4 1 2\n", {}},
        {"corners beyond int, and the rest read",
         kTriangle + "f 1 2 99999999999\nf -99999999999 1 2\nf 3 2 1\n",
         {{2, 1, 0}}},
        {"other lines",
         "# comment\nmtllib a.mtl\no thing\ng group\nusemtl red\ns 1\nvt 0.5 0.5\nvn 0 0 1\n" + kTriangle +
             "f 1 2 3\n",
         {{0, 1, 2}}},
        {"blank lines and runs of blanks",
         "\n\n  v   0 0 0\nv 1 0 0\n\nv 0 1 0\nf  1  2   3  \n",
         {{0, 1, 2}}},
        {"nothing after a zero byte",
         kTriangle + "f 1 2 3\n" + std::string(1, '\0') + "f 3 2 1\n",
         {{0, 1, 2}}},
        {"empty text", "# just a comment\n", {}},
    };
    for (const Case& c : cases) {
        const ObjRead r = ReadObj(c.text);
        EXPECT_TRUE(r.ok) << c.name;
        EXPECT_EQ(r.faces, c.faces) << c.name;
    }
}

TEST(ObjFileTest, VertexLines) {
    struct Case {
        const char* name;
        std::string text;
        Points points;
    };
    // A short "v" line still yields a vertex, with 0 for what is missing. Dropping it would shift
    // the number of every later vertex and bend the faces that refer to them. Numbers after the
    // third are ignored, and a weight does not divide the position.
    const Case cases[] = {
        {"weight ignored", "v 1 2 3 1\n", {{1, 2, 3}}},
        {"colour ignored", "v 1 2 3 0.5 0.25 1\n", {{1, 2, 3}}},
        {"missing numbers are 0", "v 1 2\nv 7\nv\nv 4 5 6\n", {{1, 2, 0}, {7, 0, 0}, {0, 0, 0}, {4, 5, 6}}},
        {"number forms", "v -1.5 +2e1 .25\nv 1E-3 -0 5.\n", {{-1.5, 20, 0.25}, {0.001, 0, 5}}},
        {"tabs and carriage returns", "v\t1\t2 3\r\nv 4\t\t5\t6\t\r\n", {{1, 2, 3}, {4, 5, 6}}},
    };
    for (const Case& c : cases) {
        const ObjRead r = ReadObj(c.text);
        EXPECT_TRUE(r.ok) << c.name;
        EXPECT_EQ(r.points, c.points) << c.name;
    }
}

TEST(ObjFileTest, NumbersThatDoNotConvertFailTheRead) {
    // Here the text is not a finite number in the accepted form, which is treated more strictly
    // than a well-formed corner that is merely out of range: "99999999999" only drops its face in
    // the test above, while "9999999999x" fails the read. Corners must be whole numbers, so 1.0 is
    // refused there although it is fine in a vertex.
    const char* texts[] = {
        "v 1 2 inf\n",
        "v nan 0 0\n",
        "v -infinity 0 0\n",
        "v 1e999 0 0\n",
        "v 1.0e 0 0\n",
        "v 1,5 0 0\n",
        "v 0x10 0 0\n",
        "v abc 0 0\n",
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 x 3\n",
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1.0 2 3\n",
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9999999999x\n",
    };
    for (const char* text : texts) {
        const ObjRead r = ReadObj(text);
        EXPECT_FALSE(r.ok) << text;
        // The last three texts have three good vertices before the bad face, so this also shows
        // that a failed read gives back no partial model.
        EXPECT_TRUE(r.points.empty()) << text;
        EXPECT_TRUE(r.faces.empty()) << text;
    }
}

TEST(ObjFileTest, MissingAndEmptyFiles) {
    TempFolder dir;
    CVertices3D v;
    CMesh3D m;
    EXPECT_FALSE(OpenObj(dir / "missing.obj", v, m));
    // A file with no bytes fails, unlike one holding only a comment, which opens as an empty
    // model. A folder given as the path fails too.
    WriteText(dir / "empty.obj", "");
    EXPECT_FALSE(OpenObj(dir / "empty.obj", v, m));
    EXPECT_FALSE(OpenObj(dir.path(), v, m));
}

// A cube as Blender writes it: objects, materials, smoothing, texture coordinates and normals
// around the positions and quadrilaterals the reader takes.
TEST(ObjFileTest, BlenderCubeAlsoWithCrlfAndTabs) {
    const std::string cube = ReadText(std::string(TOLVEX_TEST_DATA) + "/scene3d/blender_cube.obj");
    // Without any text, the replacements below would have nothing to vary, so the test stops here.
    ASSERT_FALSE(cube.empty());
    const Points corners = {{1, 1, -1},  {1, -1, -1},  {1, 1, 1},  {1, -1, 1},
                            {-1, 1, -1}, {-1, -1, -1}, {-1, 1, 1}, {-1, -1, 1}};
    // Corners are zero-based, in the order in which the file's faces name them.
    const Faces quads = {{0, 4, 6, 2}, {3, 2, 6, 7}, {7, 6, 4, 5}, {5, 1, 3, 7}, {1, 0, 2, 3}, {5, 4, 0, 1}};
    const std::string crlf = Replace(cube, "\n", "\r\n");
    // The four variants are the file as stored, with CRLF, with CRLF and tabs for blanks, and with
    // runs of mixed blanks plus a trailing blank on each line. Each must give exactly the same
    // model.
    for (const std::string& text :
         {cube, crlf, Replace(crlf, " ", "\t"), Replace(Replace(cube, " ", " \t "), "\n", " \r\n")}) {
        const ObjRead r = ReadObj(text);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.points, corners);
        EXPECT_EQ(r.faces, quads);
    }
}

TEST(ObjFileTest, WriterBytesAndReadBack) {
    CVertices3D v;
    v.Add(0, 0, 0);
    v.Add(1, 0, 0);
    v.Add(0, 1, 0);
    CMesh3D m;
    m.Add(0, 1, 2);
    TempFolder dir;
    const auto path = dir / "tri.obj";
    ASSERT_TRUE(SaveObj(path, v, m));
    // Compares the whole file, so line ends, number format and line order are all fixed. Each
    // corner uses the same number for position and normal, counted from 1: index 0 is written as
    // 1//1.
    EXPECT_EQ(ReadText(path),
              "# Tolvex+\r\no \r\nv 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nvn 0 0 0\r\nvn 1 0 0\r\nvn 0 1 0\r\n"
              "g Mesh-0\r\nf 1//1 2//2 3//3\r\n");
    CVertices3D back;
    CMesh3D faces;
    ASSERT_TRUE(OpenObj(path, back, faces));
    EXPECT_EQ(Positions(back), Positions(v));
    EXPECT_EQ(Corners(faces), (Faces{{0, 1, 2}}));

    // Another reader sees one triangle.
    const std::string info = test::RunCommand("assimp info '" + path.string() + "' 2>/dev/null");
    // The line feeds on both sides make this match a whole line, so a count such as 10 does not
    // pass as 1.
    EXPECT_NE(info.find("\nFaces:              1\n"), std::string::npos) << info;

    // A quadrilateral; a face that names no vertex is left out of the file.
    v.Add(1.5, 2.25, -3.125);
    // The mesh is emptied first, so that the file holds only the two faces added here. With four
    // vertices the indexes run from 0 to 3; index 9 would be written as 10//10, which is the text
    // searched for at the end.
    m.Clear();
    m.Add(0, 1, 2, 3);
    m.Add(0, 1, 9);
    ASSERT_TRUE(SaveObj(path, v, m));
    const std::string text = ReadText(path);
    EXPECT_NE(text.find("v 1.5 2.25 -3.125\r\n"), std::string::npos);
    EXPECT_NE(text.find("g Mesh-0\r\nf 1//1 2//2 3//3 4//4\r\n"), std::string::npos);
    EXPECT_EQ(text.find("f 1//1 2//2 10//10"), std::string::npos);
}

TEST(ObjFileTest, FailedWriteKeepsTheOldFile) {
    TempFolder dir;
    const auto path = dir / "model.obj";
    WriteText(path, "old");
    CVertices3D v;
    // Even the shortest vertex line, "v 0 0 0" with its line end, takes 9 bytes, so 2000 of them
    // need at least 18000. The 4096-byte limit is therefore hit in the middle of the write.
    for (int i = 0; i < 2000; ++i) v.Add(i, i * 0.5, -i);
    {
        // The limit lives only inside this block, so the checks after it run without it.
        test::FileSizeLimit limit(4096);
        EXPECT_FALSE(SaveObj(path, v, CMesh3D()));
    }
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_FALSE(SaveObj(dir / "no-such-folder" / "model.obj", v, CMesh3D()));
    // The old file must be the only entry left: no partly written file beside it, and no folder
    // created by the save into a missing one.
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(dir.path()), {}),
              std::vector<std::filesystem::path>{path});
}

// A model that Python writes as PLY and assimp converts to OBJ: its faces must come back at the
// PLY's corner positions.
TEST(ObjFileTest, ModelConvertedByAssimp) {
    TempFolder dir;
    // The script prints numbers with %r, which keeps values such as 0.625 in full. It writes the
    // same points and faces as the lists further down, and the two must be changed together.
    const std::string script = R"(
import sys
points = [(0, 0, 0), (2.5, 0, 0), (2.5, 1.25, 0), (0, 1.25, 0), (1.25, 0.625, -3.5)]
faces = [(0, 1, 2, 3), (0, 1, 4), (1, 2, 4), (2, 3, 4), (3, 0, 4)]
with open(sys.argv[1], 'w') as f:
    f.write('ply\nformat ascii 1.0\nelement vertex %d\n' % len(points))
    f.write('property float x\nproperty float y\nproperty float z\n')
    f.write('element face %d\nproperty list uchar int vertex_indices\nend_header\n' % len(faces))
    for p in points: f.write('%r %r %r\n' % p)
    for q in faces: f.write('%d %s\n' % (len(q), ' '.join(map(str, q))))
)";
    WriteText(dir / "make_ply.py", script);
    const std::string ply = (dir / "model.ply").string(), obj = (dir / "model.obj").string();
    test::RunCommand("python3 '" + (dir / "make_ply.py").string() + "' '" + ply + "'");
    test::RunCommand("assimp export '" + ply + "' '" + obj + "' >/dev/null 2>&1");

    CVertices3D v;
    CMesh3D m;
    ASSERT_TRUE(OpenObj(obj, v, m));
    const Points points = {{0, 0, 0}, {2.5, 0, 0}, {2.5, 1.25, 0}, {0, 1.25, 0}, {1.25, 0.625, -3.5}};
    const Faces plyFaces = {{0, 1, 2, 3}, {0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
    // Stops before the loop, which uses f as an index into plyFaces as well.
    ASSERT_EQ(m.Count(), int(plyFaces.size()));
    for (int f = 0; f < m.Count(); ++f) {
        const CFace3D& face = *m.Face(f);
        // Guards the inner loop in the same way, since i also indexes the expected face's corners.
        ASSERT_EQ(face.num, int(plyFaces[size_t(f)].size()));
        for (int i = 0; i < face.num; ++i) {
            // Positions are compared, not indexes, because a converter may renumber or repeat
            // vertices. The order of the faces and of their corners still has to match. Exact
            // equality works because values such as 1.25, 0.625 and -3.5 have exact binary forms.
            const CVector3& p = v.Vertex(face.idx[i])->pos;
            EXPECT_EQ((std::array<double, 3>{p.x, p.y, p.z}), points[size_t(plyFaces[size_t(f)][size_t(i)])])
                << "face " << f << " corner " << i;
        }
    }
}
