// The 3D editor's plain half: a new scene, the status line, title and close rule, the menus'
// enabling, the objects it adds and converts, and the property pages as the user types.
#include "app/layerpanels/object3d_editor.h"
#include "core/base/key_state.h"
#include "core/base/system_services.h"
#include "core/scene3d/scene_primitives.h"
#include "core/text/language_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace kiln::object3d_editor_test {
namespace {

constexpr double kPi = std::numbers::pi;
// The 3D area of the editor at its layout size: 681 x 486 less the side panel and status line.
constexpr int kViewW = 485, kViewH = 467;

// The host has no window. It counts the calls it gets, so a test can tell that something was
// redrawn, or that nothing was.
class RecordingHost : public CObject3DEditorHost {
public:
    CViewWindow* ViewWindow() override { return nullptr; }
    void Redraw() override { ++redraws; }
    void RedrawList() override {}
    // Layout gives the view the size a real window would give it. The pointer is null until SetUp
    // sets it, because the host is constructed before the editor that takes it.
    void Layout() override {
        ++layouts;
        if (editor) editor->view.OnResize(nullptr, kViewW, kViewH);
    }
    void PagesChanged() override { ++pageChanges; }

    CObject3DEditor* editor = nullptr;
    int redraws = 0, layouts = 0, pageChanges = 0;
};

// Message boxes are answered with OK at once and their texts kept, so nothing waits for a user and
// a test can read what was said.
class Messages : public CSystemServices {
public:
    TDialogAnswer MessageBox(const std::wstring&, const std::wstring& text, TDialogType,
                             TDialogButton) override {
        texts.push_back(text);
        return DA_OK;
    }
    bool ChooseColor(uint32_t*) override { return false; }
    std::filesystem::path ChooseFolder(const std::wstring&) override { return {}; }
    std::vector<NRECT> Monitors() override { return {}; }
    std::vector<std::wstring> texts;
};

class Object3DEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The language is shared by the whole process. It is saved here and put back in TearDown,
        // and English is set because the tests compare texts.
        m_language = SLocale();
        SetSLocale(kLanguageEnglish);
        // Held keys are shared state too. A Space left down by an earlier test would turn an
        // object drag into a camera turn.
        KeyEventClear();
        NSetSystemServices(&messages);
        // The host must know the editor before InitScene, so that a layout asked for there can
        // size the view.
        host.editor = &editor;
        editor.pageRect = NRECT(10, 20, 640, 480);
        editor.InitScene();
    }
    void TearDown() override {
        KeyEventClear();
        // The pointer is cleared while the messages object still exists, so nothing shared is left
        // pointing at a destroyed fixture member.
        NSetSystemServices(nullptr);
        SetSLocale(m_language);
    }
    CObject3D& ActiveObject() { return *editor.Active(); }
    // The text is the field's whole content after the key, not the character added. The key code
    // comes separately, because the editor treats some keys differently.
    void Type(int edit, const std::wstring& text, unsigned short key) { editor.EditKeyUp(edit, text, key); }
    const std::wstring& Edit(int edit) const { return editor.Pages().edits[edit]; }
    // A drag inside the 3D area, the keys held as they are.
    void DragView(int dx, int dy, TButtonType button = ButtonLeft) {
        // The move before the press puts the pointer inside the 3D area first, as it would be with
        // a real mouse.
        editor.MouseMove(100, 100);
        editor.MouseDown(100, 100, button);
        editor.MouseMove(100 + dx, 100 + dy);
        editor.MouseUp(100 + dx, 100 + dy, button);
    }

    // The host is declared ahead of the editor, which is constructed with a reference to it.
    RecordingHost host;
    CObject3DEditor editor{host};
    Messages messages;
    int m_language = 0;
};

TEST_F(Object3DEditorTest, ANewSceneHoldsTheStageAloneAndStartsClean) {
    // The view is made dirty and given another tool first, so the second InitScene has something
    // to reset.
    editor.view.edited = true;
    editor.view.mode = ViewModeRotate;
    editor.InitScene();
    ASSERT_EQ(editor.list.count(), 1);
    const CObject3D& stage = ActiveObject();
    EXPECT_TRUE(stage.IsStage());
    EXPECT_EQ(stage.name, L"Stage");
    // 364 by 273 split into 4 by 3 gives square cells of 91 cm, the figure both labels show below.
    EXPECT_EQ(stage.planeX, 364);
    EXPECT_EQ(stage.planeZ, 273);
    EXPECT_EQ(stage.divLong, 4);
    EXPECT_EQ(stage.divShort, 3);
    EXPECT_EQ(stage.color.Word(), 0xff40ff40u);
    EXPECT_EQ(editor.scene.distance, 600);
    // The page's offset of 10, 20 is dropped: the view works from 0, 0 with only the page's width
    // and height.
    EXPECT_EQ(editor.view.showRect, NRECT(0, 0, 640, 480));
    EXPECT_FALSE(editor.CloseNeedsQuestion());
    EXPECT_EQ(editor.view.mode, ViewModeSelect);
    // The Plane page shows it, with each cell's size.
    EXPECT_EQ(editor.Pages().page, Page3DPlane);
    EXPECT_EQ(Edit(EditPlaneX), L"364");
    EXPECT_EQ(Edit(EditPlaneDivLong), L"4");
    EXPECT_EQ(editor.Pages().planeLongValue, L"91 cm");
    EXPECT_EQ(editor.Pages().planeShortValue, L"91 cm");
    // 640 x 480 fitted into the 485 x 467 area.
    EXPECT_EQ(editor.view.sceneImage.width, 485);
    // The width is the tighter side: 480 x 485 / 640 is 363.75, cut to 363.
    EXPECT_EQ(editor.view.sceneImage.height, 363);
}

TEST_F(Object3DEditorTest, TheStatusLineReadsTheCameraTheTurnsOrTheRefusal) {
    editor.MouseMove(100, 100);
    EXPECT_EQ(editor.Status(), L"Distance: 600 cm / Rotate Angle: 0 deg ");
    // 0x20 is Space. While it is held a drag turns the camera and leaves the objects alone.
    KeyEventDown(0x20);
    DragView(100, 0);
    // A drag of 100 pixels turns the view by about one radian, shown as -57 degrees, and it counts
    // as an edit for the close question.
    EXPECT_EQ(editor.Status(), L"Distance: 600 cm / Rotate Angle: -57 deg ");
    EXPECT_TRUE(editor.CloseNeedsQuestion());
    KeyEventClear();

    editor.AddBox();
    // The turns are stored in radians and shown in degrees.
    ActiveObject().rx = 20 * kPi / 180;
    // The tool buttons are 24 pixels wide and start at the 3D area's right edge, so this lands 5
    // pixels into the third one.
    editor.MouseDown(kViewW + 2 * 24 + 5, 5, ButtonLeft); // the rotate tool
    EXPECT_EQ(editor.Status(), L"[Rotate Object] Specify a rotation degree by drag a bar in the screen "
                               L"(Right-click to make 0 degree)");
    editor.MouseUp(kViewW + 53, 5, ButtonLeft);
    // Back in the 3D area, the line changes from the tool's hint to the box's own angles.
    editor.MouseMove(100, 100);
    editor.MouseUp(100, 100, ButtonLeft);
    EXPECT_EQ(editor.Status(),
              L"Rotate: 0 deg / Back/Forth Tilt: 20 deg / Left/Right Tilt: 0 deg (Right-click to reset)");

    // Row 0 is the stage. It can be selected, but dragging it with the move tool is refused in the
    // status line.
    editor.list.SelectOnly(0);
    editor.SetMode(ViewModeMove);
    DragView(10, 0);
    EXPECT_EQ(editor.Status(), L"Cannot move/rotate the stage");
    // Over the side panel the line keeps its text.
    editor.MouseMove(kViewW + 10, 100);
    EXPECT_EQ(editor.Status(), L"Cannot move/rotate the stage");
}

TEST_F(Object3DEditorTest, TheToolStripAndDigitKeysChooseTheToolAndAPressRetitles) {
    editor.UpdateCaption();
    const std::wstring camera =
        L"Camera Op: Space+Drag to Rotate, Space+RightDrag to Move, Space+Ctrl+Up/Down Drag to Zoom";
    EXPECT_EQ(editor.Caption(), camera);
    // The key is entered in the shared key state as well as sent to the editor, as happens with a
    // real press.
    KeyEventDown('2');
    editor.KeyDown('2');
    KeyEventUp('2');
    EXPECT_EQ(editor.view.mode, ViewModeMove);
    EXPECT_EQ(editor.Caption(), camera); // until the next press
    editor.MouseDown(100, 100, ButtonLeft);
    editor.MouseUp(100, 100, ButtonLeft);
    EXPECT_EQ(editor.Caption(), L"Object Op: Drag to move horizontal, RightDrag to move vertical");
    KeyEventDown(0x61); // keypad 1
    editor.KeyDown(0x61);
    EXPECT_EQ(editor.view.mode, ViewModeSelect);
    KeyEventClear();
    // The three buttons cover pixels 0 to 71. 72 is the first pixel past them and 195 the last of
    // the 196-pixel side panel; a press there keeps the tool but still redraws.
    for (int x : {72, 100, 195}) {
        const int redraws = host.redraws;
        editor.MouseDown(kViewW + x, 10, ButtonLeft);
        editor.MouseUp(kViewW + x, 10, ButtonLeft);
        EXPECT_EQ(editor.view.mode, ViewModeSelect) << x;
        EXPECT_GT(host.redraws, redraws);
    }
    // Pixel 71 is the last one of the third button and still chooses the rotate tool.
    editor.MouseDown(kViewW + 71, 10, ButtonLeft);
    EXPECT_EQ(editor.view.mode, ViewModeRotate);
}

TEST_F(Object3DEditorTest, TheCursorFollowsToolObjectAndKeys) {
    editor.MouseMove(100, 100);
    EXPECT_EQ(editor.Cursor(), Cursor3DDefault);
    editor.SetMode(ViewModeMove);
    EXPECT_EQ(editor.Cursor(), Cursor3DNo); // the stage cannot move
    // Only the key state changes here, with no KeyDown sent, so Cursor has to look at the keys
    // each time it is asked.
    KeyEventDown(0x12);
    EXPECT_EQ(editor.Cursor(), Cursor3DHand); // Alt moves the camera instead
    KeyEventDown(0x11);
    // Ctrl on top of Alt turns the camera move into a zoom, and the cursor follows.
    EXPECT_EQ(editor.Cursor(), Cursor3DZoomIn);
    KeyEventClear();
    // The new box becomes the active object, and unlike the stage it can be moved.
    editor.AddBox();
    EXPECT_EQ(editor.Cursor(), Cursor3DSizeAll);
    editor.MouseMove(kViewW + 1, 100);
    EXPECT_EQ(editor.Cursor(), Cursor3DDefault);
}

TEST_F(Object3DEditorTest, SavedCamerasAreNumberedAndTheFirstIsTheDefault) {
    // The view is turned first, so the saved camera holds a yaw that differs from the initial 0.
    editor.scene.yaw = 0.5;
    editor.CameraAdd();
    EXPECT_EQ(ActiveObject().name, L"Camera1");
    EXPECT_TRUE(ActiveObject().defaultCamera);
    EXPECT_EQ(ActiveObject().camera.yaw, 0.5);
    EXPECT_EQ(editor.Pages().page, Page3DCamera);
    EXPECT_FALSE(editor.Pages().defaultCameraEnabled); // the only camera keeps its mark
    editor.CameraAdd();
    EXPECT_EQ(ActiveObject().name, L"Camera2");
    EXPECT_FALSE(ActiveObject().defaultCamera);
    EXPECT_TRUE(editor.Pages().defaultCameraEnabled);
    // CameraInit resets the view and not the saved cameras. Camera2 still holds 0.5 while the view
    // is at 0, and the update command is available.
    editor.CameraInit();
    EXPECT_EQ(editor.scene.yaw, 0.0);
    EXPECT_TRUE(editor.Pages().cameraUpdateEnabled);
    editor.CameraDefault();
    EXPECT_EQ(editor.scene.yaw, 0.5);
    // Checking Camera2 moves the mark to it.
    editor.DefaultCameraClick(true);
    // The stage is row 0, so the cameras are rows 1 and 2. One camera at a time carries the mark.
    EXPECT_FALSE(editor.list.get(1)->defaultCamera);
    EXPECT_TRUE(editor.list.get(2)->defaultCamera);
}

// The stage allows none of the listed changes. A camera can be removed but not grounded or
// duplicated, and only the box and the roof have shapes to turn into.
TEST_F(Object3DEditorTest, TheObjectMenuEnablesByTheActiveObject) {
    const struct {
        TPrimitive3D kind;
        bool remove, ground, duplicate, toBox, toPlane, toRoof, mesh;
    } cases[] = {
        {PrimitivePlaneXZ, false, false, false, false, false, false, false}, // the stage
        {PrimitiveBox, true, true, true, false, true, true, false},
        {PrimitiveRoof, true, true, true, true, true, false, false},
        {PrimitiveStairway, true, true, true, false, false, false, false},
        {PrimitiveCamera, true, false, false, false, false, false, false},
    };
    // The adds follow the order of the table, so row i of the list is case i; the stage is already
    // row 0.
    editor.AddBox();
    editor.AddRoof();
    editor.AddStairway();
    editor.CameraAdd();
    for (int i = 0; i < 5; ++i) {
        editor.list.SelectOnly(i);
        const TObject3DMenus m = editor.MenuState();
        // The kind is asserted first, because a shifted list would make the checks below compare
        // the wrong rows.
        ASSERT_EQ(ActiveObject().kind, cases[i].kind);
        EXPECT_TRUE(m.add);
        EXPECT_EQ(m.remove, cases[i].remove) << i;
        // The convert menu itself opens wherever remove does, so a stairway or a camera has the
        // menu with its three targets greyed out.
        EXPECT_EQ(m.convert, cases[i].remove) << i;
        EXPECT_EQ(m.ground, cases[i].ground) << i;
        EXPECT_EQ(m.billboard, cases[i].ground) << i;
        EXPECT_EQ(m.duplicate, cases[i].duplicate) << i;
        EXPECT_EQ(m.convertBox, cases[i].toBox) << i;
        EXPECT_EQ(m.convertPlane, cases[i].toPlane) << i;
        EXPECT_EQ(m.convertRoof, cases[i].toRoof) << i;
        EXPECT_EQ(m.mesh, cases[i].mesh) << i;
        EXPECT_TRUE(m.cameraDefault);
    }
    while (!editor.list.full()) SceneAddBox(editor.list, Bpp32(0xff808080));
    // A full list closes the menus that would add an object: add, camera add and duplicate.
    const TObject3DMenus full = editor.MenuState();
    EXPECT_FALSE(full.add);
    EXPECT_FALSE(full.cameraAdd);
    EXPECT_FALSE(full.duplicate);
    const int count = editor.list.count();
    // The commands are also called directly, past the greyed menu, and have to refuse by
    // themselves.
    editor.AddPlane();
    editor.CameraAdd();
    EXPECT_EQ(editor.list.count(), count);
}

// Each kind has its own counter. Deleting Box3 does not free its number, so the next box is Box4,
// while the first plane is still Plane1.
TEST_F(Object3DEditorTest, AddedSolidsAreNumberedByKindAndTheCounterNeverGoesBack) {
    editor.AddBox();
    editor.AddBox();
    editor.AddBox();
    EXPECT_EQ(ActiveObject().name, L"Box3");
    editor.Delete();
    editor.AddBox();
    EXPECT_EQ(ActiveObject().name, L"Box4");
    editor.AddPlane();
    EXPECT_EQ(ActiveObject().name, L"Plane1");
    editor.AddRoof();
    EXPECT_EQ(ActiveObject().name, L"Roof1");
    EXPECT_EQ(editor.Pages().page, Page3DRoof);
    editor.AddStairway();
    EXPECT_EQ(ActiveObject().name, L"Stairway1");
    EXPECT_EQ(editor.Pages().page, Page3DStairway);
    EXPECT_EQ(Edit(EditStairwayStep), L"5");
    // The stage is never deleted.
    editor.list.SelectOnly(0);
    const int count = editor.list.count();
    editor.Delete();
    EXPECT_EQ(editor.list.count(), count);
}

TEST_F(Object3DEditorTest, ConversionsKeepTheObjectsOwnValues) {
    editor.AddBox();
    // A conversion changes the object in place, so this reference stays good through all three.
    // The last check confirms it is still the active object.
    CObject3D& o = ActiveObject();
    o.boxX = 80, o.boxY = 40, o.boxZ = 60;
    // The sides are set directly and not through the page, so the object is refreshed by hand
    // before it is converted.
    o.Refresh();
    o.pos.Set(5, 6, 7);
    o.divShort = 3;
    editor.ConvertRoof();
    EXPECT_EQ(o.kind, PrimitiveRoof);
    EXPECT_EQ(o.roofX, 80);
    EXPECT_EQ(o.roofY, 40);
    EXPECT_EQ(o.roofCenter, 0.5);
    // A plane has no height. The width and depth go through it, but the 40 is lost, and the box
    // made from it is 1 high.
    editor.ConvertPlane();
    EXPECT_EQ(o.kind, PrimitivePlaneXZ);
    EXPECT_EQ(o.planeZ, 60);
    editor.ConvertBox();
    EXPECT_EQ(o.kind, PrimitiveBox);
    EXPECT_EQ(o.boxY, 1);
    // Position, count and name belong to the object and not to its shape, so it is still called
    // Box1 after having been a roof and a plane.
    EXPECT_EQ(o.pos.y, 6);
    EXPECT_EQ(o.divShort, 3);
    EXPECT_EQ(o.name, L"Box1");
    EXPECT_EQ(&ActiveObject(), &o);
}

TEST_F(Object3DEditorTest, ACubeHasNoLongSideUntilASideDiffers) {
    editor.AddBox();
    // The first two entries leave the sides unequal; with the third the box is a cube again, its
    // long count becomes 1 and the long field is switched off.
    Type(EditBoxX, L"50", '0');
    Type(EditBoxY, L"50", '0');
    Type(EditBoxZ, L"50", '0');
    EXPECT_EQ(ActiveObject().divLong, 1);
    EXPECT_FALSE(editor.Pages().boxLong);
    EXPECT_EQ(Edit(EditBoxDivLong), L"1");
    Type(EditBoxY, L"60", '0');
    EXPECT_EQ(ActiveObject().boxY, 60);
    EXPECT_TRUE(editor.Pages().boxLong);
}

TEST_F(Object3DEditorTest, TypingAppliesAtEachKeyButNotAtTheDecimalPointOrOnGarbage) {
    editor.AddBox();
    CObject3D& box = ActiveObject();
    Type(EditBoxX, L"1", '1');
    EXPECT_EQ(box.boxX, 1);
    Type(EditBoxX, L"12", '2');
    EXPECT_EQ(box.boxX, 12);
    int redraws = host.redraws;
    // 190 and 110 are the decimal points of the main keys and the keypad. The number is half typed
    // at that moment, so the page is neither read nor redrawn until the next digit.
    Type(EditBoxX, L"12.", 190);
    Type(EditBoxX, L"12.", 110);
    EXPECT_EQ(box.boxX, 12);
    EXPECT_EQ(host.redraws, redraws);
    Type(EditBoxX, L"12.5", '5');
    EXPECT_EQ(box.boxX, 12.5);
    redraws = host.redraws;
    // Text that is no number leaves the old size in force and causes no redraw.
    Type(EditBoxX, L"1a", 'A');
    EXPECT_EQ(box.boxX, 12.5);
    EXPECT_EQ(host.redraws, redraws);
    // A letter in a later field keeps what was read before it.
    Type(EditBoxX, L"30", '0');
    Type(EditBoxZ, L"z", 'Z');
    EXPECT_EQ(box.boxX, 30);
    // The unreadable depth leaves the box at its starting 100.
    EXPECT_EQ(box.boxZ, 100);
}

TEST_F(Object3DEditorTest, CountsStayWithinOneTo1024WhetherTypedOrStepped) {
    editor.AddBox();
    CObject3D& box = ActiveObject();
    // A cube's long count is held at 1, so a side has to differ for the spinner further down to
    // raise it to 2.
    Type(EditBoxX, L"120", '0'); // no longer a cube
    const struct {
        const wchar_t* typed;
        int stored;
    } typed[] = {{L"5000", 1024}, {L"0", 1}, {L"-3", 1}, {L"7", 7}};
    for (const auto& c : typed) {
        Type(EditBoxDivShort, c.typed, '0');
        EXPECT_EQ(box.divShort, c.stored) << c.typed;
    }
    Type(EditBoxDivShort, L"1024", '4');
    // At either end of the range the spinner stays put and does not wrap round.
    editor.UpDownClick(EditBoxDivShort, 1);
    EXPECT_EQ(Edit(EditBoxDivShort), L"1024");
    Type(EditBoxDivShort, L"1", '1');
    editor.UpDownClick(EditBoxDivShort, -1);
    EXPECT_EQ(box.divShort, 1);
    editor.UpDownClick(EditBoxDivLong, 1);
    EXPECT_EQ(box.divLong, 2);
    // A spinner on a text that is no count leaves the text and still applies the page.
    editor.AddStairway();
    Type(EditStairwayStep, L"x", 'X');
    editor.UpDownClick(EditStairwayStep, 1);
    EXPECT_EQ(Edit(EditStairwayStep), L"x");
    // The five steps the stairway started with remain, since "x" could not be read as a count.
    EXPECT_EQ(ActiveObject().stairwaySteps, 5);
}

// Only an oblong plane has a long side. 364 by 273 keeps 4 by 3 cells of 91 cm, while the square
// templates get a long count of 1 and an empty long label.
TEST_F(Object3DEditorTest, PlaneTemplatesSetSizeAndCountsAndLeaveNoSelection) {
    editor.AddPlane();
    const struct {
        int item;
        double x, z;
        int divLong, divShort;
        const wchar_t* longLabel;
    } cases[] = {{0, 273, 273, 1, 3, L""},
                 {1, 364, 273, 4, 3, L"91 cm"},
                 {2, 364, 364, 1, 4, L""},
                 {4, 1600, 1600, 1, 16, L""}};
    for (const auto& c : cases) {
        editor.PlaneTemplateSelect(c.item);
        const CObject3D& plane = ActiveObject();
        EXPECT_EQ(plane.planeX, c.x);
        EXPECT_EQ(plane.planeZ, c.z);
        // A square plane has no long side: its count becomes 1 like a cube's.
        EXPECT_EQ(plane.divLong, c.divLong) << c.item;
        EXPECT_EQ(plane.divShort, c.divShort);
        EXPECT_EQ(editor.Pages().planeLongValue, c.longLabel);
        // -1 means that no template is selected, so the list does not go on naming one after it
        // was applied.
        EXPECT_EQ(editor.Pages().planeTemplate, -1);
    }
    // The loop ends on the 1600 square with 16 cells, which makes 100 cm each.
    EXPECT_EQ(editor.Pages().planeShortValue, L"100 cm");
}

TEST_F(Object3DEditorTest, BarsShowRoofCentreAndCameraRollInWholeSteps) {
    editor.AddRoof();
    editor.AddRoof();
    ActiveObject().roofCenter = 0.3;
    ActiveObject().divShort = 6;
    editor.UpdateControl();
    // The bar moves in whole hundredths, so a centre of 0.3 stands at 30.
    EXPECT_EQ(editor.Pages().roofCenter, 30);
    // The first roof, 0.505: the bar moves back to 50 and re-applies the page, which must read
    // this roof's counts, not the ones the page showed before.
    editor.list.SelectOnly(1);
    ActiveObject().roofCenter = 0.505;
    ActiveObject().divShort = 2;
    // 0.505 falls between two steps. The bar stands at 50, and the label reads 0.5 after the page
    // was applied again.
    editor.UpdateControl();
    EXPECT_EQ(editor.Pages().roofCenter, 50);
    EXPECT_EQ(ActiveObject().divShort, 2);
    EXPECT_EQ(editor.Pages().roofCenterValue, L"0.5");

    const struct {
        double roll;
        // The roll goes to the nearest whole degree: 10.4 gives 10, 10.5 gives 11 and -179.6 gives
        // -180.
        int bar;
    } rolls[] = {{-10.6, -11}, {10.4, 10}, {10.5, 11}, {-179.6, -180}};
    editor.CameraAdd();
    for (const auto& c : rolls) {
        // The camera keeps its roll in radians; the bar and its label are in degrees.
        ActiveObject().camera.roll = c.roll * kPi / 180;
        editor.UpdateControl();
        EXPECT_EQ(editor.Pages().cameraRot, c.bar) << c.roll;
        EXPECT_EQ(editor.Pages().cameraRotValue, std::to_wstring(c.bar) + L" deg");
    }
}

// Each file written is remembered and removed in TearDown, also when a check has failed, so the
// tests leave nothing in the shared temporary folder.
class ModelFiles : public Object3DEditorTest {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("object3d_editor_" + name);
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the path is used.
        std::ofstream(path) << text;
        made.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const auto& p : made) std::filesystem::remove(p);
        // The base's TearDown is called by hand because overriding it would otherwise leave the
        // language, keys and services as they were set.
        Object3DEditorTest::TearDown();
    }
    std::vector<std::filesystem::path> made;
};

// A 2 x 4 x 1 block standing on one face.
constexpr const char* kBlock = "v 0 0 0\nv 2 0 0\nv 2 4 0\nv 0 4 0\nv 0 0 1\nv 2 0 1\nv 2 4 1\nv 0 4 1\n"
                               "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 4 3 7 8\nf 1 4 8 5\nf 2 6 7 3\n";

TEST_F(ModelFiles, AModelIsAddedThirtyHighAndNamedAfterItsFile) {
    // The extension is written in capitals, which must be accepted like the small letters in the
    // other tests.
    editor.AddFromFile(Write("CUBE.OBJ", kBlock));
    const CObject3D& mesh = ActiveObject();
    EXPECT_EQ(mesh.kind, PrimitiveObj);
    EXPECT_EQ(mesh.name, L"object3d_editor_CUBE.OBJ");
    // The block is 2 x 4 x 1. Making it 30 high scales it by 7.5, which gives 15 wide and 7.5
    // deep.
    EXPECT_DOUBLE_EQ(mesh.objSizeY, 30);
    EXPECT_DOUBLE_EQ(mesh.objSizeX, 15);
    EXPECT_EQ(editor.Pages().page, Page3DObj);
    EXPECT_EQ(Edit(EditObjZ), L"7.5");
    EXPECT_TRUE(messages.texts.empty());

    const int count = editor.list.count();
    // The content is the same valid block, so the refusal comes from the .stl extension. The
    // second file has points but no faces. Neither adds an object, and each shows one message.
    EXPECT_FALSE(editor.AddFromFile(Write("block.stl", kBlock)));
    EXPECT_FALSE(editor.AddFromFile(Write("points.obj", "v 0 0 0\nv 1 1 1\n")));
    EXPECT_EQ(editor.list.count(), count);
    // The count is asserted before the first text is read, because indexing an empty vector would
    // be undefined.
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[0], L"Unsupported file format.");
}

TEST_F(ModelFiles, SizesKeepTheModelsProportionsAlsoAfterAQuarterTurn) {
    editor.AddFromFile(Write("block.obj", kBlock));
    // Doubling the height from 30 to 60 doubles the others too: 15 to 30 and 7.5 to 15.
    Type(EditObjY, L"60", '0');
    EXPECT_EQ(Edit(EditObjX), L"30");
    EXPECT_EQ(Edit(EditObjZ), L"15");
    EXPECT_DOUBLE_EQ(ActiveObject().objSizeZ, 15);
    Type(EditObjY, L"30", '0');
    // The turn swaps height and depth, so 15 x 30 x 7.5 becomes 15 x 7.5 x 30.
    editor.Rotate90(0); // about X: the block now lies 2 x 1 x 4
    EXPECT_DOUBLE_EQ(ActiveObject().objSizeY, 7.5);
    EXPECT_DOUBLE_EQ(ActiveObject().objSizeZ, 30);
    // The ratio must come from the turned shape: 30 over 7.5 is 4, so the width goes from 15 to 60
    // and the depth from 30 to 120.
    Type(EditObjY, L"30", '0');
    const CObject3D& mesh = ActiveObject();
    EXPECT_DOUBLE_EQ(mesh.objSizeX, 60);
    EXPECT_DOUBLE_EQ(mesh.objSizeY, 30);
    EXPECT_DOUBLE_EQ(mesh.objSizeZ, 120);
    // Without the constraint each size is its own.
    editor.ObjAspectClick(false);
    Type(EditObjX, L"10", '0');
    EXPECT_DOUBLE_EQ(mesh.objSizeX, 10);
    EXPECT_DOUBLE_EQ(mesh.objSizeZ, 120);
}

TEST_F(ModelFiles, AFlatModelGetsNoEndlessSize) {
    // All four points have y = 0, so the model has no height. Scaling by its height would divide
    // by zero, and infinite or undefined numbers could spread to every size and scale.
    editor.AddFromFile(Write("flat.obj", "v 0 0 0\nv 2 0 0\nv 2 0 1\nv 0 0 1\nf 1 2 3 4\n"));
    ASSERT_EQ(ActiveObject().kind, PrimitiveObj);
    Type(EditObjY, L"40", '0');
    const CObject3D& mesh = ActiveObject();
    for (double s :
         {mesh.objSizeX, mesh.objSizeY, mesh.objSizeZ, mesh.objScaleX, mesh.objScaleY, mesh.objScaleZ})
        EXPECT_TRUE(std::isfinite(s));
    // The typed height is still stored, even though the shape has no extent in that direction.
    EXPECT_EQ(mesh.objSizeY, 40);
}

TEST_F(Object3DEditorTest, StyleRoundTripCopiesTheSceneAndResetsTheTool) {
    CVectorScene3D source;
    // The box has a name of its own, so it can be recognised after it has passed through the
    // editor.
    SceneAddBox(source.objects, Bpp32(0xff112233))->name = L"Kept";
    source.scene.yaw = 0.25;
    source.scene.shadowing = false;
    // The tool and the edited flag are set beforehand, so GetStyle has something to reset.
    editor.view.mode = ViewModeMove;
    editor.view.edited = true;
    editor.GetStyle(source, NRECT(5, 6, 300, 200));
    // The source's objects replace the editor's list. The stage from SetUp is gone, and the box is
    // the one object left.
    EXPECT_EQ(editor.list.count(), 1);
    EXPECT_EQ(editor.scene.yaw, 0.25);
    EXPECT_FALSE(editor.SceneShadowing());
    EXPECT_EQ(editor.view.mode, ViewModeSelect);
    EXPECT_FALSE(editor.CloseNeedsQuestion());
    EXPECT_EQ(editor.pageRect, NRECT(5, 6, 300, 200));
    // The page rectangle keeps its position, while the view's copy starts at 0, 0.
    EXPECT_EQ(editor.view.showRect, NRECT(0, 0, 300, 200));
    editor.CameraAdd(); // active camera: the object's list must not keep it active
    CVectorScene3D target;
    editor.SetStyle(target);
    // The target gets the box and the added camera, but its active object is the box in row 0,
    // although the camera was active in the editor.
    EXPECT_EQ(target.objects.count(), 2);
    EXPECT_EQ(target.objects.active(), 0);
    EXPECT_EQ(target.objects.get(0)->name, L"Kept");
    EXPECT_EQ(target.scene.yaw, 0.25);
}

} // namespace
} // namespace kiln::object3d_editor_test
