// The 3D object property dialog's exchange: what a camera and the stage may change, picking
// shown at once and undone by Cancel, and a position taken back only when it was retyped.
#include "app/layerpanels/object3d_property.h"

#include <gtest/gtest.h>

namespace kiln::object3d_property_test {
namespace {

TEST(Object3DPropertyTest, ACameraShowsNoColourAndKeepsItsPlaceButOkStillPassesItsColourOn) {
    CObject3D camera;
    camera.SetCamera(CCamera3D());
    camera.name = L"Camera1";
    CObject3DProperty dialog;
    dialog.Open(camera);
    EXPECT_FALSE(dialog.colorEnabled);
    EXPECT_FALSE(dialog.posEnabled);
    EXPECT_EQ(dialog.ChannelText(0), L"R : ---");
    EXPECT_EQ(dialog.ChannelText(2), L"B : ---");
    dialog.Pick(Bpp32(0xff00ff00), camera); // a disabled picker chooses nothing
    EXPECT_EQ(camera.color.Word(), 0xffff0000u);
    TBpp32 newColor = Bpp32(0xff40ff40);
    dialog.Accept(camera, newColor);
    EXPECT_EQ(newColor.Word(), 0xffff0000u);
}

TEST(Object3DPropertyTest, APickShowsOnTheObjectAndCancelPutsColourAndPlaceBack) {
    CObject3D box;
    box.SetBox(10, 10, 10);
    box.color = Bpp32(0x80123456);
    box.pos.Set(1, 2, 3);
    CObject3DProperty dialog;
    dialog.Open(box);
    EXPECT_TRUE(dialog.colorEnabled);
    EXPECT_TRUE(dialog.posEnabled);
    EXPECT_EQ(dialog.ChannelText(0), L"R : 18");
    dialog.Pick(Bpp32(0x00abcdef), box);
    EXPECT_EQ(box.color.Word(), 0xffabcdefu);
    EXPECT_EQ(dialog.ChannelText(1), L"G : 205");
    dialog.pos[0] = L"50";
    dialog.name = L"Renamed";
    dialog.Cancel(box);
    EXPECT_EQ(box.color.Word(), 0xff123456u);
    EXPECT_EQ(box.pos.x, 1);
    EXPECT_EQ(box.name, L"");
}

TEST(Object3DPropertyTest, OkTakesTheNameAndOnlyARetypedPosition) {
    CObject3D box;
    box.SetBox(10, 10, 10);
    box.pos.Set(12.34, 0, -5.06);
    CObject3DProperty dialog;
    dialog.Open(box);
    EXPECT_EQ(dialog.pos[0], L"12.3");
    dialog.NameKeyUp(L"");
    EXPECT_FALSE(dialog.okEnabled);
    dialog.NameKeyUp(L"Tower");
    EXPECT_TRUE(dialog.okEnabled);
    TBpp32 newColor{};
    dialog.Accept(box, newColor);
    EXPECT_EQ(box.name, L"Tower");
    EXPECT_EQ(box.pos.x, 12.34); // shown rounded, not moved
    EXPECT_EQ(box.pos.z, -5.06);

    dialog.Open(box);
    dialog.pos[1] = L"7.5";
    dialog.Accept(box, newColor);
    EXPECT_EQ(box.pos.x, 12.3);
    EXPECT_EQ(box.pos.y, 7.5);
    dialog.Open(box);
    dialog.pos[0] = L"x";
    dialog.pos[1] = L"1";
    dialog.Accept(box, newColor);
    EXPECT_EQ(box.pos.y, 7.5); // one text that is no number keeps the whole position

    CObject3D stage;
    stage.SetPlaneXZ(100, 100, 1, 1);
    stage.stage = true;
    dialog.Open(stage);
    EXPECT_TRUE(dialog.colorEnabled);
    EXPECT_FALSE(dialog.posEnabled);
}

} // namespace
} // namespace kiln::object3d_property_test
