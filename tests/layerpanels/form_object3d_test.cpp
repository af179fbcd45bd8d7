// The 3D editor window offscreen: its layout, the wheel over its controls zooming the view, Space
// and Escape, the close question, the menus and the page controls bound to the plain half; and
// the object panel's edits around it, each one undo step.
#include "app/layerpanels/form_object3d.h"
#include "app/layerpanels/object3d_commands.h"
#include "core/base/key_state.h"
#include "core/base/system_services.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_undo_apply.h"
#include "core/engine/manga_vector.h"
#include "core/scene3d/scene_primitives.h"
#include "layerpanels/plain_page.h"
#include "platform/qt_test_app.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace kiln::form_object3d_test {
namespace {

// Stands in for the desktop's dialogs: each message text is kept in asked, and the preset answer
// goes back at once, so no modal box can block a test. The other services report a cancelled or
// empty result.
class Answers : public CSystemServices {
public:
    TDialogAnswer MessageBox(const std::wstring&, const std::wstring& text, TDialogType,
                             TDialogButton) override {
        asked.push_back(text);
        return answer;
    }
    bool ChooseColor(uint32_t*) override { return false; }
    std::filesystem::path ChooseFolder(const std::wstring&) override { return {}; }
    std::vector<NRECT> Monitors() override { return {}; }
    std::vector<std::wstring> asked;
    // No is the default, so a close question refuses to close until a test sets DA_Yes.
    TDialogAnswer answer = DA_No;
};

// Members are built in declaration order and destroyed in reverse. The application has to exist
// before the form, which is a widget, and plain and answers outlive the form that uses them.
class FormObject3DTest : public ::testing::Test {
protected:
    // Runs once the form is built. The key state is shared by the whole program, so a key left
    // down by an earlier test is cleared first, and the page rectangle is set before InitScene
    // starts the scene.
    FormObject3DTest() {
        KeyEventClear();
        NSetSystemServices(&answers);
        form.Editor().pageRect = NRECT(0, 0, 640, 480);
        form.show();
        form.Editor().InitScene();
    }
    // The body runs before the members are destroyed, so the global services pointer is dropped
    // while answers still exists.
    ~FormObject3DTest() override {
        KeyEventClear();
        NSetSystemServices(nullptr);
    }
    // A point of the 3D area in window pixels.
    QPoint InView(int x, int y) const { return QPoint(x, form.MainMenu->height() + y); }
    // Sends the event straight to the target with its centre as the position, so neither focus nor
    // what lies under the real cursor matters. A delta of 120 is one notch, and a negative one
    // turns towards the user.
    void Wheel(QWidget* target, int delta) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
    // Emits only the signal that a menu gives before it shows, so the enabling code runs without a
    // popup. A failed assertion leaves this helper, not the calling test.
    void OpenMenu(const char* name) {
        auto* action = form.findChild<QAction*>(QLatin1String(name));
        ASSERT_TRUE(action && action->menu());
        emit action->menu()->aboutToShow();
    }
    // Reads the state as the last OpenMenu or command left it, so open the menu again after a
    // change. The name has to belong to an existing action.
    bool Enabled(const char* name) { return form.findChild<QAction*>(QLatin1String(name))->isEnabled(); }

    // The comma expression is there for its side effect: TestApp() runs during member
    // initialization, ahead of every widget below.
    bool appReady = (TestApp(), true);
    test::PlainPage plain;
    Answers answers;
    TFormObject3D form{nullptr, [this] { return &plain.page; }, *AM()->System()};
};

TEST_F(FormObject3DTest, TheLayoutSplitsViewSidePanelAndList) {
    // The side panel takes 196 of the 681 pixels of width, which leaves 485 for the picture. The
    // page control checked below starts at that same x, 485, and ends at 681.
    EXPECT_EQ(form.Editor().view.picture.width, 681 - 196);
    EXPECT_EQ(form.Editor().view.picture.height, 486 - 19);
    EXPECT_EQ(form.Editor().listView.Surface().width, 179);
    EXPECT_EQ(form.Editor().listView.Surface().height, 280);
    EXPECT_EQ(form.PageControl->geometry(), QRect(485, form.MainMenu->height() + 20, 196, 133));
    // Only the stage's page shows.
    EXPECT_TRUE(form.PageControl->isTabVisible(1));
    EXPECT_FALSE(form.PageControl->isTabVisible(0));
    EXPECT_EQ(form.edits[EditPlaneX]->text(), QStringLiteral("364"));
}

// The distance is carried from one control to the next, so each control has to zoom by itself. One
// that swallowed the wheel would leave the distance equal and fail under its own name.
TEST_F(FormObject3DTest, TheWheelOverAnyHookedControlZoomsAndLeavesTheControl) {
    form.Editor().AddBox();
    std::vector<QWidget*> hooked(form.edits.begin(), form.edits.end());
    for (const char* name :
         {"UpDownBoxDivLong", "UpDownBoxDivShort", "UpDownPlaneDivLong", "UpDownPlaneDivShort"})
        hooked.push_back(form.findChild<QWidget*>(QLatin1String(name)));
    hooked.insert(hooked.end(),
                  {form.TrackBarCameraAngle, form.TrackBarRoofCenter, form.ComboBoxPlaneTemplate,
                   form.CheckBoxObjAspect, form.CheckBoxDefaultCamera});
    // The nine controls added by hand leave 23 number fields. A field added to the form changes
    // this count and has to be considered here.
    ASSERT_EQ(hooked.size(), 32u);
    double distance = form.Editor().scene.distance;
    for (QWidget* control : hooked) {
        ASSERT_NE(control, nullptr);
        const QString text =
            qobject_cast<QLineEdit*>(control) ? qobject_cast<QLineEdit*>(control)->text() : QString();
        Wheel(control, -120);
        EXPECT_LT(form.Editor().scene.distance, distance) << control->objectName().toStdString();
        distance = form.Editor().scene.distance;
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            EXPECT_EQ(edit->text(), text);
        }
    }
    // The controls keep the values they had before the wheel: a slider or combo box that also
    // handled the event would have moved off them.
    EXPECT_EQ(form.TrackBarRoofCenter->value(), 50);
    EXPECT_EQ(form.TrackBarCameraAngle->value(), 90);
    EXPECT_EQ(form.ComboBoxPlaneTemplate->currentIndex(), -1);
    EXPECT_TRUE(form.CheckBoxObjAspect->isChecked());
}

TEST_F(FormObject3DTest, SpaceIsTakenFromButtonsButNotFromTextFieldsAndEscapeDoesNotClose) {
    // A focused button treats Space as a click, but here Space is held for dragging the view. True
    // from IgnoreKeyMessage means the key is kept from the control.
    form.BitBtnOk->setFocus();
    EXPECT_TRUE(form.IgnoreKeyMessage(Qt::Key_Space));
    EXPECT_FALSE(form.IgnoreKeyMessage(Qt::Key_A));
    form.Editor().AddBox();
    form.activateWindow();
    form.edits[EditBoxX]->setFocus();
    // An offscreen window may not be given the focus, so the text field is checked only when the
    // focus really arrived there.
    if (QApplication::focusWidget() == form.edits[EditBoxX]) {
        EXPECT_FALSE(form.IgnoreKeyMessage(Qt::Key_Space));
    }
    // A plain QDialog is rejected by Escape, which would close the window here.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    form.hide();
    EXPECT_FALSE(form.IgnoreKeyMessage(Qt::Key_Space));
}

TEST_F(FormObject3DTest, ClosingAsksOnlyAfterTheViewWasDraggedAndNoKeepsTheEdits) {
    form.Editor().AddBox(); // menus and pages are no view edits
    form.reject();
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_FALSE(form.isVisible());

    form.show();
    form.Editor().InitScene();
    // The drag code looks at the program's own key state, which Qt's simulated mouse events do not
    // touch, so Space (0x20) is put down there by hand and cleared after the release.
    KeyEventDown(0x20);
    QTest::mousePress(&form, Qt::LeftButton, Qt::NoModifier, InView(100, 100));
    QTest::mouseMove(&form, InView(150, 100));
    QTest::mouseRelease(&form, Qt::LeftButton, Qt::NoModifier, InView(150, 100));
    KeyEventClear();
    // The drag of 50 pixels to the right turns the yaw by -0.5 radians, 0.01 per pixel. That is
    // -28.6 degrees, and the status bar drops the fraction: -28.
    EXPECT_EQ(form.StatusBar->text(), QStringLiteral("Distance: 600 cm / Rotate Angle: -28 deg "));
    form.reject();
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0], L"Do you want to exit without applying the editing?");
    EXPECT_TRUE(form.isVisible());
    EXPECT_DOUBLE_EQ(form.Editor().scene.yaw, -0.5);
    answers.answer = DA_Yes;
    form.reject();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FormObject3DTest, TheToolStripAndDigitsSetTheToolAndTitle) {
    QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, QPoint(485 + 30, form.MainMenu->height() + 10));
    EXPECT_EQ(form.Editor().view.mode, ViewModeMove);
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("Object Op: Drag to move horizontal, RightDrag to move vertical"));
    QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, QPoint(485 + 80, form.MainMenu->height() + 10));
    EXPECT_EQ(form.Editor().view.mode, ViewModeMove);
    form.BitBtnOk->setFocus();
    // The digit is marked down in the key state and also sent as a Qt event to the focused OK
    // button, so it has to reach the tools even when a child control holds the focus.
    KeyEventDown('3');
    QTest::keyClick(form.BitBtnOk, Qt::Key_3);
    KeyEventClear();
    EXPECT_EQ(form.Editor().view.mode, ViewModeRotate);
}

// Items are enabled when their menu opens, so each menu is opened again after a command changes
// the active object. The pages follow the active object without that.
TEST_F(FormObject3DTest, MenusEnableByTheActiveObjectAndPagesFollowIt) {
    OpenMenu("ObjectItem");
    EXPECT_TRUE(Enabled("ObjectAddBoxItem"));
    EXPECT_FALSE(Enabled("ObjectDeleteItem"));
    EXPECT_FALSE(Enabled("ObjectConvertItem"));
    EXPECT_TRUE(Enabled("ObjectPropItem"));
    OpenMenu("CameraItem");
    EXPECT_FALSE(Enabled("CameraDefaultItem"));
    form.findChild<QAction*>(QStringLiteral("ObjectAddBoxItem"))->trigger();
    OpenMenu("ObjectItem");
    EXPECT_TRUE(Enabled("ObjectDeleteItem"));
    EXPECT_TRUE(Enabled("ObjectConvertPlaneItem"));
    EXPECT_FALSE(Enabled("ObjectConvertBoxItem"));
    EXPECT_FALSE(Enabled("ObjectRotXItem"));
    EXPECT_TRUE(form.PageControl->isTabVisible(0));
    form.findChild<QAction*>(QStringLiteral("CameraAddItem"))->trigger();
    OpenMenu("CameraItem");
    EXPECT_TRUE(Enabled("CameraDefaultItem"));
    EXPECT_TRUE(form.PageControl->isTabVisible(2));
    // The added camera is already ticked as the default, and the disabled box keeps it from being
    // unticked here.
    EXPECT_FALSE(form.CheckBoxDefaultCamera->isEnabled());
    EXPECT_TRUE(form.CheckBoxDefaultCamera->isChecked());
    // A bar moved by the user turns the view camera and offers the update.
    form.TrackBarCameraAngle->setValue(60);
    EXPECT_EQ(form.Editor().scene.angle, 60);
    EXPECT_TRUE(form.ButtonCameraUpdate->isEnabled());
    // Moving the bar changed only the scene's angle. The button copies it into the camera object,
    // and with both at 60 there is nothing left to update.
    QTest::mouseClick(form.ButtonCameraUpdate, Qt::LeftButton);
    EXPECT_EQ(form.Editor().Active()->camera.angle, 60);
    EXPECT_FALSE(form.ButtonCameraUpdate->isEnabled());
}

TEST_F(FormObject3DTest, TypedSizesReachTheBox) {
    form.Editor().AddBox();
    QLineEdit* y = form.edits[EditBoxY];
    y->setFocus();
    y->selectAll();
    // Keys arrive one at a time, so the box passes through 6 before it reaches 60. With unequal
    // sides the separate long division field opens.
    QTest::keyClicks(y, QStringLiteral("60"));
    EXPECT_EQ(form.Editor().Active()->boxY, 60);
    EXPECT_TRUE(form.edits[EditBoxDivLong]->isEnabled());
    y->selectAll();
    QTest::keyClicks(y, QStringLiteral("100"));
    EXPECT_FALSE(form.edits[EditBoxDivLong]->isEnabled()); // a cube again
}

TEST_F(FormObject3DTest, ThePropertyDialogShowsAPickAtOnceAndCancelTakesItBack) {
    form.Editor().AddBox();
    CObject3D& box = *form.Editor().Active();
    box.color = Bpp32(0x80102030);
    uint32_t picked = 0;
    // The handler is set before Prop is called, because Prop returns only after the dialog has
    // closed. That also makes it fine for the lambda to write the local picked.
    WhenDialogOpens<QDialog>([&](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("FormObject3DProperty"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("EditName"));
        EXPECT_EQ(name->text(), QStringLiteral("Box1"));
        // The colour field's top-right corner: a bright colour, shown on the box when let go.
        QTest::mousePress(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(64 + 120, 76 + 2));
        QTest::mouseRelease(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(64 + 120, 76 + 2));
        picked = box.color.Word();
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        // An emptied name blocks OK, while the dialog can still be rejected.
        EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("BitBtnOk"))->isEnabled());
        dialog->reject();
    });
    form.Prop(form.Editor().list.active());
    EXPECT_NE(picked, 0x80102030u);
    EXPECT_EQ(picked >> 24, 0xffu);
    // Cancel restores the colour but not the alpha: 0x80102030 comes back as 0xff102030, fully
    // opaque.
    EXPECT_EQ(box.color.Word(), 0xff102030u);
    EXPECT_EQ(box.name, L"Box1");
}

// Tests the page commands without a window: the editor gets a host that draws nothing, and plain
// supplies a page with one vector layer and an undo history.
class Object3DCommandsTest : public ::testing::Test {
protected:
    Object3DCommandsTest() {
        InstallScene3D();
        plain.Add(LayerVector);
        editor.pageRect = NRECT(10, 20, 320, 240);
        editor.InitScene();
        editor.AddBox();
    }
    struct NoHost : CObject3DEditorHost {
        CViewWindow* ViewWindow() override { return nullptr; }
        void Redraw() override {}
        void RedrawList() override {}
        void Layout() override {}
        void PagesChanged() override {}
    };
    // Takes one step back or forward on the plain page. The kind that UndoRedoAct reports is not
    // needed here.
    int Step(int mode) {
        int kind = 0;
        return UndoRedoAct(mode, nullptr, &plain.page, &plain.undo, &kind);
    }
    CMangaLayer& Layer() { return *plain.page.ActiveLayer(); }

    test::PlainPage plain;
    NoHost host;
    // Declared after host, because the editor is constructed on it.
    CObject3DEditor editor{host};
};

TEST_F(Object3DCommandsTest, ANewObjectHoldsTheSceneAsOneStep) {
    ASSERT_TRUE(Add3DObject(plain.page, plain.undo, editor.pageRect, editor));
    EXPECT_EQ(plain.NewestLabel(), "Vector (3D)");
    ASSERT_EQ(Layer().vectors.count(), 1);
    EXPECT_EQ(Layer().vectors.get(0)->m_box, NRECT(10, 20, 320, 240));
    const CVectorScene3D* scene = ObjectScene(plain.page, 0);
    ASSERT_NE(scene, nullptr);
    // The object that InitScene creates plus the box from the fixture.
    EXPECT_EQ(scene->objects.count(), 2);
    EXPECT_EQ(scene->objects.get(1)->name, L"Box1");
    Step(UndoStep);
    EXPECT_EQ(Layer().vectors.count(), 0);
    Step(RedoStep);
    ASSERT_EQ(Layer().vectors.count(), 1);
    EXPECT_EQ(ObjectScene(plain.page, 0)->objects.get(1)->name, L"Box1");
}

TEST_F(Object3DCommandsTest, AnEditedObjectTakesTheSceneAndUndoGivesTheOldOneBack) {
    ASSERT_TRUE(Add3DObject(plain.page, plain.undo, editor.pageRect, editor));
    // Loads the scene held by the page back into the editor, as opening the object would. The roof
    // then makes three objects, and undo has to return to two.
    editor.GetStyle(*ObjectScene(plain.page, 0), Layer().vectors.get(0)->m_box);
    editor.AddRoof();
    editor.scene.yaw = 1.25;
    ASSERT_TRUE(Apply3DObject(plain.page, plain.undo, 0, editor));
    // The label for an edit has no space, unlike "Vector (3D)" for a new object, so the two
    // records can be told apart.
    EXPECT_EQ(plain.NewestLabel(), "Vector(3D)");
    EXPECT_EQ(ObjectScene(plain.page, 0)->objects.count(), 3);
    EXPECT_EQ(ObjectScene(plain.page, 0)->scene.yaw, 1.25);
    Step(UndoStep);
    EXPECT_EQ(ObjectScene(plain.page, 0)->objects.count(), 2);
    EXPECT_EQ(ObjectScene(plain.page, 0)->scene.yaw, 0.0);
    // Only 3D objects take a scene.
    EXPECT_FALSE(Apply3DObject(plain.page, plain.undo, 5, editor));
}

} // namespace
} // namespace kiln::form_object3d_test
