/*
 * Writes short Metasequoia texts to a temporary folder, reads them back with OpenMqo and compares
 * the vertex count and the corner indexes of the faces. One table holds texts that must open,
 * where lines of the wrong shape are skipped; the other holds texts that must be refused with both
 * lists left empty. A stored model with two cubes then checks positions, index offsets and face
 * normals, and the two text helpers are tested directly.
 */
#include "base/test_files.h"
#include "core/scene3d/mqo_file.h"
#include "scene3d/scene3d_test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kiln;
using kiln::test::Corners;
using kiln::test::Positions;
using kiln::test::TempFolder;
using kiln::test::WriteText;

namespace {

using Faces = std::vector<std::vector<int>>;

// Holds the lists' contents whether or not the read succeeded, so that the refused cases can check
// that nothing was left behind.
struct Read {
    bool ok;
    int vertices;
    Faces faces;
};

// Each call uses a new folder and new lists, so the counts come from this text alone.
Read ReadMqo(const std::string& text) {
    TempFolder dir;
    WriteText(dir / "model.mqo", text);
    CVertices3D v;
    CMesh3D m;
    const bool ok = OpenMqo(dir / "model.mqo", v, m);
    return {ok, v.Count(), Corners(m)};
}

// One object chunk with the given vertex lines and face lines.
std::string Object(const std::string& vertexLines, const std::string& faceLines) {
    // The announced counts stay 4 and 1 however many lines are passed. The triangle case gives
    // three vertex lines under "vertex 4" and still expects 3, so the reader has to count the
    // lines, not trust the header.
    std::string text = "Object \"obj\" {\n\tvertex 4 {\n" + vertexLines + "\t}\n";
    if (!faceLines.empty()) text += "\tface 1 {\n" + faceLines + "\t}\n";
    return text + "}\n";
}

// The corners of a 100 x 100 square at z 0. Valid face corners are 0 to 3, which makes 4 the first
// one out of range.
const std::string kFour = "\t\t0 0 0\n\t\t100 0 0\n\t\t0 100 0\n\t\t100 100 0\n";

} // namespace

TEST(MqoFileTest, ChunksVerticesAndFaces) {
    struct Case {
        const char* name;
        std::string text;
        int vertices;
        Faces faces;
    };
    // Corners come back in reverse order: a triangle 0 1 2 as 2 1 0, a quadrilateral 0 1 2 3 as 0
    // 3 2 1, which keeps its first corner. In a second object the four earlier vertices are added
    // first, so 0 1 3 becomes 4 5 7 and then 7 5 4. A tab is dropped, not taken as a separator:
    // "1.5 tab 2.5 3" leaves two words, and the line gives no vertex.
    const Case cases[] = {
        {"triangle reversed", Object("0 0 0\n100 0 0\n0 100 0\n", "3 V(0 1 2)\n"), 3, {{2, 1, 0}}},
        {"quadrilateral reversed",
         Object(kFour, "\t\t4 V(0 1 2 3) M(0) UV(0 0 1 0 1 1 0 1)\n"),
         4,
         {{0, 3, 2, 1}}},
        {"second object offset",
         Object(kFour, "3 V(0 1 2)\n") + Object(kFour, "3 V(0 1 3)\n"),
         8,
         {{2, 1, 0}, {7, 5, 4}}},
        // An object without faces no longer shifts the next object's faces onto its vertices.
        {"object without faces", Object(kFour, "") + Object(kFour, "3 V(0 1 3)\n"), 8, {{7, 5, 4}}},
        {"tab between two numbers", Object("1.5\t2.5 3\n0 0 0\n", ""), 1, {}},
        {"line segment", Object(kFour, "2 V(0 1)\n3 V(0 1 2)\n"), 4, {{2, 1, 0}}},
        {"four corners announced, three given", Object(kFour, "4 V(0 1 2)\n"), 4, {}},
        {"five corners", Object(kFour, "5 V(0 1 2 3 0)\n"), 4, {}},
        {"lines of other lengths in a vertex chunk", Object("1 2\n1 2 3 4\n5 6 7\n", ""), 1, {}},
        {"carriage returns and tabs",
         "\tvertex 3 {\r\n\t\t1\t 2 3\r\n\t\t4 5 6\r\n\t\t7 8 9\r\n\t}\r\n\tface 1 {\r\n"
         "\t\t3 V(0\t 1 2)\r\n\t}\r\n",
         3,
         {{2, 1, 0}}},
        {"no chunks", "Metasequoia Document\nFormat Text Ver 1.0\nEof\n", 0, {}},
        {"nothing after a zero byte",
         Object(kFour, "3 V(0 1 2)\n") + std::string(1, '\0') + Object(kFour, ""),
         4,
         {{2, 1, 0}}},
    };
    for (const Case& c : cases) {
        const Read r = ReadMqo(c.text);
        EXPECT_TRUE(r.ok) << c.name;
        EXPECT_EQ(r.vertices, c.vertices) << c.name;
        EXPECT_EQ(r.faces, c.faces) << c.name;
    }
}

TEST(MqoFileTest, RefusedFiles) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Corners have to be checked against their own object before the offset is added. In the case
    // after other objects, -1 plus the 4 earlier vertices would give 3, a valid index into the
    // joined list.
    const Case cases[] = {
        {"corner equal to the vertex count", Object(kFour, "3 V(0 1 4)\n")},
        {"corner of the next object", Object(kFour, "3 V(0 1 2)\n") + Object("0 0 0\n", "3 V(0 1 2)\n")},
        {"negative corner", Object(kFour, "3 V(-1 1 2)\n")},
        {"negative corner after other objects",
         Object(kFour, "3 V(0 1 2)\n") + Object(kFour, "3 V(0 -1 2)\n")},
        {"corner beyond int", Object(kFour, "3 V(0 1 99999999999)\n")},
        {"corner count not a number", Object(kFour, "x V(0 1 2)\n")},
        {"vertex not a number", Object("1 abc 3\n", "")},
        {"half a number", Object("1.0e 0 0\n", "")},
        {"infinite", Object("inf 0 0\n", "")},
        {"not a number", Object("0 nan 0\n", "")},
        {"too large", Object("0 0 1e400\n", "")},
    };
    for (const Case& c : cases) {
        const Read r = ReadMqo(c.text);
        EXPECT_FALSE(r.ok) << c.name;
        // Several texts have good vertex lines before the bad one, so a failed read must also drop
        // what it had already taken.
        EXPECT_EQ(r.vertices, 0) << c.name;
        EXPECT_TRUE(r.faces.empty()) << c.name;
    }
    TempFolder dir;
    CVertices3D v;
    CMesh3D m;
    EXPECT_FALSE(OpenMqo(dir / "missing.mqo", v, m));
    // A file of no bytes is refused, while the text without chunks in the test above opens with 0
    // vertices.
    WriteText(dir / "empty.mqo", "");
    EXPECT_FALSE(OpenMqo(dir / "empty.mqo", v, m));
}

TEST(MqoFileTest, MetasequoiaFileWithTwoObjects) {
    CVertices3D v;
    CMesh3D m;
    ASSERT_TRUE(OpenMqo(std::string(TOLVEX_TEST_DATA) + "/scene3d/two_cubes.mqo", v, m));
    // Two cubes of 8 vertices and 6 faces each. Face 6 is the first of the second cube, so its
    // corners are those of face 0 plus 8.
    ASSERT_EQ(v.Count(), 16);
    ASSERT_EQ(m.Count(), 12);
    EXPECT_EQ(Positions(v)[9], (std::array<double, 3>{200, -100, 100}));
    EXPECT_EQ(Corners(m)[0], (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(Corners(m)[6], (std::vector<int>{8, 9, 11, 10}));
    // Reversed corners turn the cube's faces outwards.
    m.SetFaceNormal(v);
    test::ExpectNear(m.Face(0)->normal, 0, 0, 1);
    test::ExpectNear(m.Face(10)->normal, 0, 1, 0);
}

TEST(MqoFileTest, WordHelpers) {
    struct Case {
        const char* in;
        const char* digits;
    };
    // Digits are collected across the whole word, and a minus counts only ahead of the first
    // digit: "1-2" gives 12. The decimal point is dropped, so "0.5" gives 05 and the helper suits
    // whole numbers only.
    for (const Case& c : {Case{"V(12", "12"}, Case{"-3", "-3"}, Case{"V(-1", "-1"}, Case{"V(", ""},
                          Case{"3)", "3"}, Case{"1-2", "12"}, Case{"UV(0.5", "05"}})
        EXPECT_EQ(getNumberPart(c.in), c.digits) << c.in;
    EXPECT_EQ(removeTab("\t1.5\t2.5\r\n"), "1.52.5");
    EXPECT_EQ(removeTab("\t\r"), "");
}
