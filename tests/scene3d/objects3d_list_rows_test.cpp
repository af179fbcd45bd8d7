#include "core/panelviews/manga_view_list3d.h"
#include "core/scene3d/objects3d_list_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace kiln::objects3d_list_rows_test {
namespace {

// A scene with one object of each kind the list describes, oldest first: a default camera, a
// box, a plane, a stairway and an 8-vertex mesh.
void FillScene(CObjects3DList& list) {
    CCamera3D view;
    view.angle = 45;
    view.yaw = 0.5;
    CObject3D* camera = list.Add();
    camera->SetCamera(view);
    camera->name = L"Cam";
    list.SetDefaultCamera(0);
    list.Add()->SetBox(10, 20, 30);
    list.Add()->SetPlaneXZ(50, 40, 1, 1);
    list.Add()->SetStairway(100, 250, 30, 5);
    CVertices3D vertices;
    CMesh3D mesh;
    ASSERT_TRUE(vertices.SetBox(1, 1, 1, Bpp32(0xFF808080)));
    ASSERT_TRUE(mesh.SetBox4());
    ASSERT_TRUE(list.Add()->SetObj(vertices, mesh, 10, 10, 10));
    list.get(1)->color = Bpp32(0xFF112233);
    list.get(1)->name = L"Crate";
}

TEST(Objects3DListRows, RowsDescribeEachKindOfTheScene) {
    CObjects3DList list;
    FillScene(list);
    const CObjects3DListRows rows(&list, nullptr);
    ASSERT_EQ(rows.Count(), 5);
    const wchar_t* descriptions[] = {L"*Camera [45 deg]", L"Box [10 x 20 x 30 cm]", L"Plane [50 x 40 cm]",
                                     L"Stairway [100 x 250 x 30 cm]", L"Obj [8 vertices]"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Object3DDescription(rows.Row(i)), descriptions[i]) << i;
    EXPECT_EQ(Object3DNameText(rows.Row(0)), L"*Cam");
    EXPECT_EQ(Object3DNameText(rows.Row(1)), L"Crate");
    EXPECT_EQ(rows.Row(1).colour, Bpp32(0xFF112233));
    list.get(1)->SetRoof(1.5, 2, 3.25, 0.5);
    EXPECT_EQ(Object3DDescription(rows.Row(1)), L"Roof [1.5 x 2 x 3.25 cm]");
    EXPECT_EQ(rows.Active(), 4);
}

TEST(Objects3DListRows, TheListViewEditsTheSceneThroughThem) {
    CObjects3DList list;
    FillScene(list);
    CCamera3D sceneCamera;
    CObjects3DListRows rows(&list, &sceneCamera);
    CMangaViewList3D view;
    view.Initialize(0);
    view.SetObjects(&rows);
    view.OnResize(200, 300);
    const auto click = [&view](int x, int y) {
        view.OnMouseMove(x, y);
        view.OnMouseDown(x, y, ButtonLeft);
        view.OnMouseUp(x, y, ButtonLeft);
    };

    // Newest first: the camera is the fifth row. A press on its body makes it the view.
    click(60, 4 * 40 + 20);
    EXPECT_EQ(list.active(), 0);
    EXPECT_TRUE(list.selected(0));
    EXPECT_FALSE(list.selected(4));
    EXPECT_EQ(sceneCamera.angle, 45);
    EXPECT_EQ(sceneCamera.yaw, 0.5);

    // The box's eye, then the camera's, which stays.
    click(5, 3 * 40 + 20);
    EXPECT_FALSE(list.get(1)->visible);
    click(5, 4 * 40 + 20);
    EXPECT_TRUE(list.get(0)->visible);

    // The box dragged one row up lands at index 2, active and selected with its flag.
    click(60, 3 * 40 + 20);
    view.OnMouseMove(60, 3 * 40 + 20);
    view.OnMouseDown(60, 3 * 40 + 20, ButtonLeft);
    view.OnMouseMove(60, 2 * 40 + 15);
    view.OnMouseUp(60, 2 * 40 + 15, ButtonLeft);
    EXPECT_EQ(list.get(2)->name, L"Crate");
    EXPECT_EQ(list.active(), 2);
    EXPECT_TRUE(list.selected(2));
    EXPECT_EQ(list.selected_count(), 1);
    EXPECT_EQ(list.get(1)->kind, PrimitivePlaneXZ);
}

} // namespace
} // namespace kiln::objects3d_list_rows_test
