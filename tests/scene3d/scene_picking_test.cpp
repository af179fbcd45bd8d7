// Picking the object under a pixel: nearest filled face, strict insides, the stage as the
// answer for empty ground, and what never answers.
#include "core/scene3d/scene3d.h"

#include "scene3d/scene_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kiln {
namespace {

using namespace test;
// The diagonal of this box is 800, so under the straight camera a camera-space point (x, y, z)
// lands at (320 + 800 * x / z, 240 - 800 * y / z). The pixels picked below follow from that.
const NRECT kRect(0, 0, 640, 480);

// A single face of the given corners in camera space (the straight camera puts camera space
// at world minus (0, 64, -512)), as a mesh object.
CObject3D* AddFace(CObjects3DList& list, std::initializer_list<CVector3> corners) {
    CObject3D* o = list.Add();
    o->kind = PrimitiveObj;
    // Cancels the straight camera's offset, so the corners can be stored just as the caller gives
    // them.
    o->pos.Set(0, 64, -512);
    CFace3D face;
    for (const CVector3& c : corners) {
        o->vertices.Add(c.x, c.y, c.z);
        // The object is new, so corner i is also vertex i. A face has four corner slots, which is
        // the most a caller may pass.
        face.idx[face.num] = face.num;
        ++face.num;
    }
    o->mesh.Add(face);
    return o;
}

// A square of 400 x 200 pixels around the centre at depth z, of any corner count up to 4.
CObject3D* AddSquare(CObjects3DList& list, double z, bool clockwise = true) {
    // The half extents grow with z, so the picture stays the same at every depth: 800 * 0.25 = 200
    // pixels to the left and right, 800 * 0.125 = 100 up and down, which is columns 120 to 520 and
    // rows 140 to 340.
    const double x = 0.25 * z, y = 0.125 * z;
    return clockwise ? AddFace(list, {{-x, y, z}, {x, y, z}, {x, -y, z}, {-x, -y, z}})
                     : AddFace(list, {{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}});
}

TEST(ScenePickingTest, EdgeCases) {
    struct Case {
        std::string name;
        std::function<void(TScene&)> build;
        int x, y;
        int expected;
    };
    const Case cases[] = {
        {"inside a face", [](TScene& s) { AddSquare(s.list, 512); }, 320, 200, 0},
        {"on an edge", [](TScene& s) { AddSquare(s.list, 512); }, 120, 200, -1},
        {"on a corner", [](TScene& s) { AddSquare(s.list, 512); }, 520, 340, -1},
        {"turned away", [](TScene& s) { AddSquare(s.list, 512, false); }, 320, 200, 0},
        {"turned away, culling on",
         [](TScene& s) {
             AddSquare(s.list, 512, false);
             // Culling leaves out a mesh's back faces when drawing, but picking still answers with
             // them.
             s.scene.culling = true;
         },
         320, 200, 0},
        {"nearer face wins",
         [](TScene& s) {
             // The answer is the place in the list, not the rank by depth: the square at 600 was
             // added second, hence 1.
             AddSquare(s.list, 900);
             AddSquare(s.list, 600);
             AddSquare(s.list, 800);
         },
         320, 240, 1},
        {"equal depth, earlier wins",
         [](TScene& s) {
             AddSquare(s.list, 700);
             AddSquare(s.list, 700);
         },
         320, 240, 0},
        {"mean depth nearer than the near depth",
         [](TScene& s) {
             // The mean depth decides, not the farthest corner: (1 + 1 + 3.5 + 1) / 4 = 1.625 is
             // nearer than 2.
             AddFace(s.list, {{-100, 100, 1}, {100, 100, 1}, {100, -100, 3.5}, {-100, -100, 1}});
         },
         320, 240, -1},
        {"mean depth at the near depth",
         [](TScene& s) {
             // Here the mean is 8 / 4 = 2, and the limit itself still counts, although three
             // corners lie nearer.
             AddFace(s.list, {{-100, 100, 1}, {100, 100, 1}, {100, -100, 5}, {-100, -100, 1}});
         },
         320, 240, 0},
        {"triangle",
         [](TScene& s) {
             AddFace(s.list, {{-100, -100, 512}, {100, -100, 512}, {0, 100, 512}});
         },
         320, 240, 0},
        {"two corners",
         [](TScene& s) {
             AddFace(s.list, {{-100, -100, 512}, {100, 100, 512}});
         },
         320, 240, -1},
        {"a corner naming no vertex", [](TScene& s) { AddSquare(s.list, 512)->mesh.Face(0)->idx[2] = 7; },
         320, 240, -1},
        {"hidden", [](TScene& s) { AddSquare(s.list, 512)->visible = false; }, 320, 240, -1},
        {"camera",
         [](TScene& s) {
             CObject3D* o = AddSquare(s.list, 512);
             o->SetCamera(s.scene);
         },
         320, 240, -1},
        {"empty ground with a hidden stage",
         [](TScene& s) {
             AddSquare(s.list, 512);
             CObject3D* stage = s.list.Add();
             // The stage has index 1, between two squares that both end well before (10, 400), so
             // 1 can only come from the stage.
             stage->SetPlaneXZ(4000, 4000, 1, 1);
             stage->stage = true;
             stage->visible = false;
             AddSquare(s.list, 512);
         },
         10, 400, 1},
        {"the stage is never hit itself",
         [](TScene& s) {
             CObject3D* stage = s.list.Add();
             stage->SetPlaneXZ(4000, 4000, 1, 1);
             stage->stage = true;
             // Row 300 is 60 pixels below the centre and the eye is 64 above the ground, so the
             // ground there is at depth 64 * 800 / 60, about 853. It is nearer than the square,
             // yet the square answers.
             AddSquare(s.list, 900); // behind the ground seen at (320, 300)
         },
         320, 300, 1},
        {"empty list", [](TScene&) {}, 320, 240, -1},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so the indices expected count from an empty list.
        TScene s;
        SetStraightCamera(s.scene);
        c.build(s);
        EXPECT_EQ(s.scene.ObjectIndex(kRect, c.x, c.y), c.expected) << c.name;
    }
    // A scene never given a list answers -1, as an empty list does.
    CScene3D unbound;
    EXPECT_EQ(unbound.ObjectIndex(kRect, 320, 240), -1);
}

TEST(ScenePickingTest, BaseSceneAndTheProjectionItLeaves) {
    TScene s;
    MakeBaseScene(s);
    s.scene.culling = true;
    EXPECT_EQ(s.scene.ObjectIndex(NRECT(0, 0, 640, 480), 320, 200), 0);
    // Column 120 is the left edge of the box's near face.
    EXPECT_EQ(s.scene.ObjectIndex(NRECT(0, 0, 640, 480), 120, 200), -1); // on edges only
    EXPECT_EQ(s.scene.ObjectIndex(NRECT(0, 0, 640, 480), 320, 460), -1);
    // The same point of a box drawn at another place and size.
    EXPECT_EQ(s.scene.ObjectIndex(NRECT(100, 50, 320, 240), 100 + 160, 50 + 100), 0);
    // Picking sets the projection to the rectangle it is given and leaves it so: 320 x 240 has the
    // diagonal 400.
    EXPECT_EQ(s.scene.showRect, NRECT(100, 50, 320, 240));
    EXPECT_EQ(s.scene.scale, 400);
    // Half of (120, 200), so on the same edge as before.
    EXPECT_EQ(s.scene.ObjectIndex(NRECT(100, 50, 320, 240), 100 + 60, 50 + 100), -1);
}

} // namespace
} // namespace kiln
