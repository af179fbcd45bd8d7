// Whole scenes: the guides the 3D ruler reads, label letters, a box cut at the left, division
// counts, culling, drawing order, the active mesh, the horizon, faded colours and faces that do
// not fit their vertices.
#include "core/scene3d/scene3d.h"

#include "scene3d/scene_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <vector>

namespace kiln {
namespace {

using namespace test;

TEST(SceneRenderTest, GuidesOfTheActiveBox) {
    TScene s;
    MakeBaseScene(s);
    s.scene.culling = true;
    Render(s.scene);
    EXPECT_EQ(s.scene.parallelAngles, (std::vector<double>{0, std::numbers::pi / 2}));
    EXPECT_TRUE(s.scene.vanishPoints.empty());

    s.scene.culling = false;
    Render(s.scene);
    EXPECT_EQ(s.scene.parallelAngles,
              (std::vector<double>{0, std::numbers::pi / 2, 0, std::numbers::pi / 2, std::numbers::pi / 2,
                                   std::numbers::pi, std::numbers::pi / 2, 0}));
    ASSERT_EQ(s.scene.vanishPoints.size(), 4u);
    for (const CVector2d& p : s.scene.vanishPoints) {
        EXPECT_NEAR(p.x, 320, 1e-9);
        EXPECT_NEAR(p.y, 240, 1e-9);
    }

    // Inactive objects leave none, and without collecting the last lists stay.
    s.list.set_active(-1);
    Render(s.scene);
    EXPECT_TRUE(s.scene.parallelAngles.empty() && s.scene.vanishPoints.empty());
    s.list.set_active(0);
    Render(s.scene);
    s.scene.collectGuides = false;
    s.list.set_active(-1);
    Render(s.scene);
    EXPECT_EQ(s.scene.parallelAngles.size(), 8u);
}

// A letter picture: blue (left out) around a frame of the given colour.
CImage32 Letter(int w, int h, uint32_t color) {
    CImage32 img(w, h);
    img.Fill(Bpp32(0xff0000ff));
    for (int x = 0; x < w; ++x) img.PixelSet(x, 0, Bpp32(color)), img.PixelSet(x, h - 1, Bpp32(color));
    for (int y = 0; y < h; ++y) img.PixelSet(0, y, Bpp32(color)), img.PixelSet(w - 1, y, Bpp32(color));
    return img;
}

TEST(SceneRenderTest, LabelsSitAtTheProjectedEdgeMiddlesOfTheActiveObject) {
    const CImage32 x = Letter(16, 15, 0xff000001), y = Letter(15, 20, 0xff000002),
                   z = Letter(13, 15, 0xff000003);
    struct Placed {
        const CImage32* picture;
        int left, top;
    };
    const Placed placed[] = {{&x, 320, 190}, {&y, 420, 240}, {&z, 453, 173}};

    TScene s;
    MakeBaseScene(s);
    const TRender plain = Render(s.scene);
    s.scene.labelX = &x, s.scene.labelY = &y, s.scene.labelZ = &z;
    const TRender labelled = Render(s.scene);
    for (const Placed& p : placed) {
        for (int j = 0; j < p.picture->height; ++j)
            for (int i = 0; i < p.picture->width; ++i) {
                const uint32_t letter = At(*p.picture, i, j);
                const uint32_t expected =
                    letter == 0xff0000ff ? At(plain.lines, p.left + i, p.top + j) : letter;
                ASSERT_EQ(At(labelled.lines, p.left + i, p.top + j), expected) << i << ", " << j;
            }
    }
    EXPECT_EQ(Count(labelled.lines, [&](int, int, uint32_t c) { return c == 0xff0000ff; }), 0);

    // Only the active object, and only edge middles beyond the near depth (Z's lies at 768).
    s.list.set_active(-1);
    EXPECT_TRUE(Render(s.scene).lines.IsSame(plain.lines));
    s.list.set_active(0);
    s.scene.nearClip = 800;
    const TRender deep = Render(s.scene);
    EXPECT_GT(Count(deep.lines, 0xff000001), 0);
    EXPECT_GT(Count(deep.lines, 0xff000002), 0);
    EXPECT_EQ(Count(deep.lines, 0xff000003), 0);
}

TEST(SceneRenderTest, ABoxCutAtTheLeftIsTheRightPartOfTheWholePicture) {
    TScene s;
    MakeBaseScene(s);
    const TRender whole = Render(s.scene);
    const TRender cut = Render(s.scene, 540, 480, NRECT(-100, 0, 640, 480));
    CImage32 right(540, 480);
    right.Blt(0, 0, &whole.lines, 100, 0, 540, 480);
    EXPECT_TRUE(cut.lines.IsSame(right));
    right.Blt(0, 0, &whole.shadow, 100, 0, 540, 480);
    EXPECT_TRUE(cut.shadow.IsSame(right));
}

// The division lines inside the rectangle of a face seen straight on: the green runs along a
// row and down a column just off its middle, inside its doubled edges.
std::pair<int, int> DivisionsSeen(const CImage32& img, int x0, int x1, int y0, int y1) {
    auto runs = [&](int fixed, int from, int to, bool alongRow) {
        int n = 0;
        bool inside = false;
        for (int i = from + 3; i <= to - 3; ++i) {
            const bool green = At(img, alongRow ? i : fixed, alongRow ? fixed : i) == kGreen;
            n += green && !inside;
            inside = green;
        }
        return n;
    };
    return {runs((y0 + y1) / 2 + 3, x0, x1, true), runs((x0 + x1) / 2 + 3, y0, y1, false)};
}

TEST(SceneRenderTest, DivisionCountsFollowTheLongAndShortSides) {
    struct Case {
        double w, h, d;
        std::pair<int, int> lines; // across x, across y on the near face
    };
    // With 4 and 2, a 160 x 80 face takes 4 parts along x and 2 along y; a cube's faces are
    // square and its axes undecided, so 2 and 2; a square face normal to the box's short axis
    // takes the long count both ways.
    for (const Case& c : {Case{160, 80, 40, {3, 1}}, Case{80, 160, 40, {1, 3}}, Case{100, 100, 100, {1, 1}},
                          Case{100, 100, 40, {3, 3}}}) {
        TScene s;
        CObject3D* box = MakeBaseScene(s);
        box->SetBox(c.w, c.h, c.d);
        box->pos.Set(0, 0, c.d / 2); // the near face at depth 512: a unit is 1.5625 pixels
        s.scene.culling = true;
        const TRender r = Render(s.scene);
        const int hw = int(c.w * 1.5625 / 2);
        EXPECT_EQ(DivisionsSeen(r.lines, 320 - hw, 320 + hw, 340 - int(c.h * 1.5625), 340), c.lines)
            << c.w << " x " << c.h << " x " << c.d;
    }
}

// One drawing draws a bounded number of division lines in all: once far objects, drawn first,
// have used them up, the near box is drawn undivided; the next drawing has them again.
TEST(SceneRenderTest, DivisionLinesAreBoundedPerDrawing) {
    TScene s;
    CObject3D* box = MakeBaseScene(s);
    box->SetBox(160, 80, 40);
    box->pos.Set(0, 0, 20);
    s.scene.culling = true;
    const auto nearFace = [](const TRender& r) { return DivisionsSeen(r.lines, 195, 445, 215, 340); };
    // Every box shows at least one face of 2 x 512 lines, which divide the bound exactly.
    static_assert(kMaxSceneDivisionLines % 1024 == 0);
    std::vector<CObject3D*> distant;
    for (int i = 0; i < kMaxSceneDivisionLines / 1024; ++i) {
        CObject3D* o = s.list.Add();
        ASSERT_NE(o, nullptr);
        o->SetBox(10, 10, 10);
        o->pos.Set(-1300 + 20 * (i % 128), 20 * (i / 128), 50000);
        o->divLong = o->divShort = 513;
        distant.push_back(o);
    }
    s.list.set_active(-1);
    EXPECT_EQ(nearFace(Render(s.scene)), std::pair(0, 0));
    for (CObject3D* o : distant) o->visible = false;
    EXPECT_EQ(nearFace(Render(s.scene)), std::pair(3, 1));
}

TEST(SceneRenderTest, CullingSkipsBackFacesOfBoxesRoofsAndMeshesOnly) {
    struct Case {
        const char* name;
        std::function<void(CObject3D&)> make;
        bool culled;
    };
    auto meshCube = [](CObject3D& o) {
        CObject3D box;
        box.SetBox(200, 100, 300);
        o.SetObj(box.vertices, box.mesh, 200, 100, 300);
    };
    const Case cases[] = {
        {"box", [](CObject3D& o) { o.SetBox(200, 100, 300); }, true},
        {"roof", [](CObject3D& o) { o.SetRoof(200, 100, 300, 0.5); }, true},
        {"mesh", meshCube, true},
        {"plane", [](CObject3D& o) { o.SetPlaneXZ(200, 300, 2, 2); }, false},
        {"stairway", [](CObject3D& o) { o.SetStairway(200, 20, 30, 4); }, false},
    };
    for (const Case& c : cases) {
        TScene s;
        SetStraightCamera(s.scene);
        CObject3D* o = s.list.Add();
        c.make(*o);
        o->pos.Set(0, 0, 200);
        o->rx = 0.1; // so that every face shows on screen
        o->ry = 0.3;
        s.list.set_active(-1);
        const CImage32 all = Render(s.scene).lines;
        s.scene.culling = true;
        const CImage32 front = Render(s.scene).lines;
        EXPECT_EQ(!front.IsSame(all), c.culled) << c.name;
        EXPECT_GT(Count(front, o->color.Word()), 1000) << c.name;
    }
}

// A square of single lines facing the camera: at depth `depth` it covers (120, 140)-(520, 340).
CObject3D* AddFrame(CObjects3DList& list, double depth, uint32_t color) {
    CObject3D* o = list.Add();
    o->kind = PrimitiveObj;
    const double k = depth / 512;
    for (auto [x, y] : {std::pair{-1, 1}, {1, 1}, {1, -1}, {-1, -1}})
        o->vertices.Add(128 * k * x, 64 * k * y, 0);
    o->mesh.Add(0, 1, 2, 3);
    o->pos.Set(0, 64, depth - 512);
    o->color = Bpp32(color);
    return o;
}

TEST(SceneRenderTest, ObjectsAreDrawnFarToNearAndEqualDepthsInListOrder) {
    struct Case {
        double first, second;
        uint32_t seen;
    };
    const uint32_t red = 0xffff0000, blue = 0xff0000ff;
    for (const Case& c : {Case{512, 1024, red}, Case{1024, 512, blue}, Case{700, 700, blue}}) {
        TScene s;
        SetStraightCamera(s.scene);
        AddFrame(s.list, c.first, red);
        AddFrame(s.list, c.second, blue);
        s.list.set_active(-1);
        const TRender r = Render(s.scene);
        EXPECT_EQ(At(r.lines, 320, 140), c.seen) << c.first << " " << c.second;
        EXPECT_EQ(At(r.lines, 120, 200), c.seen);
    }
}

TEST(SceneRenderTest, TheActiveMeshShowsItsBoundingBoxInDoubleLines) {
    TScene s;
    SetStraightCamera(s.scene);
    CObject3D box;
    box.SetBox(256, 128, 512);
    CObject3D* mesh = s.list.Add();
    CVertices3D v;
    for (const CVector3& p :
         {CVector3(-64, 0, -128), CVector3(64, 0, -128), CVector3(0, 64, -128), CVector3(0, 0, 128)})
        v.Add(p.x, p.y, p.z);
    CMesh3D faces;
    faces.Add(0, 1, 2);
    faces.Add(0, 2, 3);
    mesh->SetObj(v, faces, 256, 128, 512); // twice the model: its box is the base box
    mesh->pos.Set(0, 0, 256);
    mesh->color = Bpp32(0x80ff0000); // the box takes the colour opaque

    const TRender active = Render(s.scene);
    EXPECT_EQ(
        Count(active.lines,
              [](int x, int y, uint32_t c) { return y == 141 && x >= 120 && x <= 520 && c == 0xffff0000; }),
        401);
    // The mesh's own edge from (120, 340) to (320, 140) is one pixel wide.
    EXPECT_EQ(Count(active.lines,
                    [](int x, int y, uint32_t c) { return y == 250 && x > 160 && x < 215 && c != kWhite; }),
              1);

    s.list.set_active(-1);
    EXPECT_EQ(Count(Render(s.scene).lines, 0xffff0000), 0);
    mesh->visible = false; // hidden, it shows no box either
    s.list.set_active(0);
    EXPECT_EQ(Count(Render(s.scene).lines, [](int, int, uint32_t c) { return c != kWhite && c != kHorizon; }),
              0);
}

TEST(SceneRenderTest, HorizonSpansWideRectanglesAndStopsTwoHeightsAway) {
    TScene s;
    SetStraightCamera(s.scene);
    // The horizon lies at the centre row; both ends are two widths out, so it reaches the
    // right edge of a wide, low picture.
    const TRender wide = Render(s.scene, 1000, 200, NRECT(0, 0, 1000, 200));
    EXPECT_EQ(Count(wide.lines, kHorizon), 2000);
    EXPECT_EQ(At(wide.lines, 999, 100), kHorizon);
    EXPECT_EQ(At(wide.lines, 999, 101), kHorizon);

    // Turned upright by the roll, it shows where it would lie beyond the picture, up to twice
    // the picture's height above or below.
    s.scene.roll = std::numbers::pi / 2;
    struct Case {
        int top;
        bool drawn;
    };
    for (const Case& c : {Case{-1100, true}, Case{-1300, false}, Case{650, true}, Case{760, false}}) {
        const TRender r = Render(s.scene, 640, 480, NRECT(0, c.top, 640, 480));
        EXPECT_EQ(Count(r.lines, kHorizon) > 800, c.drawn) << c.top;
        EXPECT_EQ(Count(r.lines, kWhite) == 640 * 480, !c.drawn) << c.top;
    }
}

TEST(SceneRenderTest, InactiveObjectsAndTheirShadowsFade) {
    struct Case {
        uint32_t color, faded;
    };
    for (const Case& c : {Case{0xff40ff40, 0xffd2ffd2}, Case{0xffff0000, 0xffffc4c4}}) {
        TScene s;
        CObject3D* box = MakeBaseScene(s);
        box->color = Bpp32(c.color);
        s.scene.fadeInactive = true;
        const TRender active = Render(s.scene);
        EXPECT_EQ(Count(active.shadow, 0xff000000), 14900);
        s.list.set_active(-1);
        const TRender r = Render(s.scene);
        EXPECT_EQ(Count(r.lines, c.faded), Count(active.lines, c.color)) << std::hex << c.color;
        EXPECT_EQ(Count(r.lines, c.color), 0);
        EXPECT_EQ(Count(r.shadow, 0xff808080), 14900);
    }
}

TEST(SceneRenderTest, FacesThatDoNotFitTheirVerticesAreSkipped) {
    TScene s;
    MakeBaseScene(s);
    CObject3D* box = s.list.get(0);
    const TRender good = Render(s.scene);
    // A document may hold any face: too many or too few corners, or corners naming no vertex.
    for (const CFace3D& bad :
         {CFace3D{5, {0, 1, 2, 3}, {}}, CFace3D{2, {0, 1, 0, 0}, {}}, CFace3D{0, {0, 0, 0, 0}, {}},
          CFace3D{4, {0, 1, 2, 8}, {}}, CFace3D{3, {-1, 1, 2, 0}, {}}}) {
        box->mesh.Add(bad);
        const TRender r = Render(s.scene);
        EXPECT_TRUE(r.lines.IsSame(good.lines)) << bad.num;
        EXPECT_TRUE(r.shadow.IsSame(good.shadow)) << bad.num;
        box->mesh.Clear();
        box->mesh.Add(bad);
        EXPECT_EQ(s.scene.ObjectIndex(NRECT(0, 0, 640, 480), 320, 240), -1) << bad.num;
        box->Refresh();
    }
}

} // namespace
} // namespace kiln
