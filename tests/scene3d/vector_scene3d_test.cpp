// The scene of a 3D vector object through the engine's interface: made by the installed
// factory, copied deep with its object, drawn, faded for the 3D ruler, read and written by the
// ruler, and picked relative to the object's box.
#include "core/scene3d/vector_scene3d.h"

#include "core/engine/manga_vector.h"
#include "scene3d/failing_allocator.h"
#include "scene3d/scene3d_test_util.h"
#include "scene3d/scene_test_util.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kiln {
namespace {

using namespace test;

// A 3D vector object holding the base scene, with culling on.
struct TBaseObject {
    CMangaVector vector;
    CVectorScene3D* scene = nullptr;

    TBaseObject() {
        InstallScene3D();
        vector.Set3D(L"3D");
        scene = AsVectorScene3D(vector.m_scene.get());
        if (!scene) return;
        MakeBaseScene(scene->scene, scene->objects);
        scene->scene.culling = true;
    }
};

TRender Draw(CScene3DBase& scene, int w = 640, int h = 480) {
    TRender r(w, h);
    scene.Rasterize(&r.lines, &r.shadow, NRECT(0, 0, w, h));
    return r;
}

TEST(VectorScene3DTest, TheFactoryGivesNewObjectsAnEmptyBoundScene) {
    SetScene3DFactory(nullptr);
    CMangaVector plain;
    plain.Set3D(L"3D");
    EXPECT_EQ(plain.m_scene, nullptr); // a box of data only

    InstallScene3D();
    CMangaVector vector;
    vector.Set3D(L"3D");
    CVectorScene3D* scene = AsVectorScene3D(vector.m_scene.get());
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->objects.empty());
    EXPECT_EQ(scene->scene.list, &scene->objects);
    ExpectNear(scene->scene.pos, 0, 300, -519.6152422706632, 1e-9);
    EXPECT_EQ(AsVectorScene3D(nullptr), nullptr);
}

TEST(VectorScene3DTest, CopiesAreDeepAndDrawTheirOwnObjects) {
    TBaseObject src;
    ASSERT_NE(src.scene, nullptr);
    src.scene->scene.shadowing = false;
    src.scene->scene.yaw = 0.5;
    src.scene->scene.SetAim();
    CMangaVector copy;
    copy.Copy(&src.vector, nullptr);
    CVectorScene3D* scene = AsVectorScene3D(copy.m_scene.get());
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene, src.scene);
    EXPECT_EQ(scene->scene.list, &scene->objects);
    EXPECT_TRUE(scene->scene.culling);
    EXPECT_FALSE(scene->scene.shadowing);
    EXPECT_EQ(scene->scene.yaw, 0.5);
    ExpectNear(scene->scene.pos, src.scene->scene.pos.x, src.scene->scene.pos.y, src.scene->scene.pos.z, 0);
    EXPECT_TRUE(Draw(*scene).lines.IsSame(Draw(*src.scene).lines));

    scene->objects.get(0)->color = Bpp32(0xffff0000);
    scene->objects.Add();
    EXPECT_EQ(src.scene->objects.count(), 1);
    EXPECT_EQ(src.scene->objects.get(0)->color.Word(), kGreen);

    // A copy that runs out of memory is no scene rather than half of one.
    CObject3D* mesh = src.scene->objects.Add();
    CObject3D box;
    box.SetPlaneXZ(100, 100, 40, 40);
    mesh->SetObj(box.vertices, box.mesh, 100, 1, 100);
    FailLargeAllocations fail(4096);
    EXPECT_EQ(src.vector.m_scene->Clone(), nullptr);
}

TEST(VectorScene3DTest, DrawsAndPicksInTheObjectsBox) {
    TBaseObject object;
    ASSERT_NE(object.scene, nullptr);
    const TRender r = Draw(*object.vector.m_scene);
    EXPECT_EQ(Count(r.lines, kGreen), 3388);
    EXPECT_EQ(Count(r.lines, kHorizon), 871);

    // The canvas asks with the box at the origin and the point relative to the box.
    object.vector.m_box = NRECT(1000, 2000, 640, 480);
    const NRECT& box = object.vector.m_box;
    CScene3DBase& scene = *object.vector.m_scene;
    EXPECT_EQ(scene.ObjectIndex(NRECT(0, 0, box.width, box.height), 1320 - box.x, 2200 - box.y), 0);
    EXPECT_EQ(scene.ObjectIndex(NRECT(0, 0, box.width, box.height), 1120 - box.x, 2200 - box.y), -1);
}

TEST(VectorScene3DTest, TheRulerFlagFadesTheOtherObjectsAndTheAnchorFlagDrawsNothing) {
    TBaseObject object;
    ASSERT_NE(object.scene, nullptr);
    CObject3D* other = object.scene->objects.Add();
    other->SetBox(64, 64, 64);
    other->pos.Set(-192, 0, 128);
    object.scene->objects.set_active(0);
    CScene3DBase& scene = *object.vector.m_scene;
    const TRender plain = Draw(scene);
    EXPECT_GT(Count(plain.lines, 0xffff0000), 0);

    scene.SetShowAnchors(true);
    EXPECT_TRUE(Draw(scene).lines.IsSame(plain.lines));
    scene.SetRulerActive(true);
    const TRender faded = Draw(scene);
    EXPECT_EQ(Count(faded.lines, 0xffff0000), 0);
    EXPECT_EQ(Count(faded.lines, 0xffffc4c4), Count(plain.lines, 0xffff0000));
    EXPECT_EQ(Count(faded.lines, kGreen), Count(plain.lines, kGreen));
    scene.SetRulerActive(false);
    EXPECT_TRUE(Draw(scene).lines.IsSame(plain.lines));
}

TEST(VectorScene3DTest, TheRulerReadsAndRewritesTheGuidesOfTheLastRender) {
    TBaseObject object;
    ASSERT_NE(object.scene, nullptr);
    CScene3DBase& scene = *object.vector.m_scene;
    Draw(scene);
    EXPECT_EQ(scene.GuideDirections(), (std::vector<double>{0, std::numbers::pi / 2}));
    EXPECT_TRUE(scene.VanishingPoints().empty());
    EXPECT_TRUE(scene.Segments().empty());

    object.scene->scene.culling = false;
    Draw(scene, 320, 240); // a box drawn at half size: the points are in that image's pixels
    ASSERT_EQ(scene.VanishingPoints().size(), 4u);
    EXPECT_NEAR(scene.VanishingPoints()[0].x, 160, 1e-9);
    EXPECT_NEAR(scene.VanishingPoints()[0].y, 120, 1e-9);

    // The view moves the points onto the page and the ruler may turn a direction around.
    for (CVector2<double>& p : scene.VanishingPoints()) p += CVector2<double>(1000, 2000);
    scene.GuideDirections()[0] += std::numbers::pi;
    EXPECT_EQ(object.scene->scene.vanishPoints[3], CVector2<double>(1160, 2120));
    EXPECT_EQ(object.scene->scene.parallelAngles[0], std::numbers::pi);
    Draw(scene);
    EXPECT_EQ(scene.GuideDirections()[0], 0);
    EXPECT_EQ(scene.VanishingPoints()[0], CVector2<double>(320, 240));
}

} // namespace
} // namespace kiln
