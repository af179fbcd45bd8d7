// The transform panels of a real document window: beginning a transform from the settings, the
// panels' buttons and lists clicked as the artist clicks them, and Apply and Cancel with their
// undo records.
#include "app/document/transform_rules.h"
#include "app/i18n/message_tables.h"
#include "base/fake_tick.h"
#include "core/base/numeric.h"
#include "core/base/system_services.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_data.h"
#include "core/engine/manga_update.h"
#include "core/view/manga_view_draw.h"
#include "core/view/manga_view_floating.h"
#include "core/view/manga_view_info.h"
#include "mainwindow/answering_services.h"
#include "mdi_child_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace kiln {
namespace {

class CCountingUndoPanel : public CUndoPanel {
public:
    void UpdateControl() override { ++updates; }
    int updates = 0;
};

class MDIChildTransformTest : public MDIChildFixture {
protected:
    // A stroke across the middle of a 400 x 300 page.
    void ShowStroke() {
        ShowPage(400, 300, 900, 500);
        DragAcross(100, 200, 150);
        ASSERT_TRUE(Painted(150, 150));
        host.panels.FormUndo = &undoPanel;
    }
    CMangaViewFloating& Floating() { return window->View().Floating(); }
    std::string NextUndoLabel() {
        const TUndoData* next = window->Document().History().NextUndo();
        return next ? next->m_label : std::string();
    }
    // The artist picks an item of a list.
    static void Choose(QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    CCountingUndoPanel undoPanel;
};

TEST_F(MDIChildTransformTest, BeginningShowsThePanelWithTheChoicesKeptInTheSettings) {
    ShowStroke();
    host.config.TransformFilter = 0;
    host.config.TransformCenter = false;
    window->BeginTransforming(0);
    ASSERT_TRUE(window->Document().TransformMode());
    EXPECT_TRUE(window->PanelTransform->isVisible());
    EXPECT_FALSE(window->PanelMesh->isVisible());
    EXPECT_EQ(window->ComboBoxFilter->currentText(), QStringLiteral("Nearest neighbor"));
    EXPECT_EQ(window->ComboBoxAnchor->currentText(), QStringLiteral("Fix Diagonal"));
    EXPECT_FALSE(Floating().TransformCenter());
    EXPECT_EQ(window->View().Draw().transformFilter, 0);
    EXPECT_FALSE(window->BitBtnOk->isEnabled());
    EXPECT_EQ(window->BitBtnOk->text(), QStringLiteral("Apply"));
    // The pixels are lifted out of the layer.
    EXPECT_FALSE(Painted(150, 150));

    // A second beginning lifts nothing again: the floating pixels stay what Cancel puts back.
    window->BeginTransforming(0);
    window->BeginTransforming(1);
    EXPECT_FALSE(window->PanelMesh->isVisible());
    QTest::mouseClick(window->BitBtnCancel, Qt::LeftButton);
    EXPECT_FALSE(window->Document().TransformMode());
    EXPECT_FALSE(window->PanelTransform->isVisible());
    EXPECT_TRUE(Painted(150, 150));
}

TEST_F(MDIChildTransformTest, ControlsStandInOneRowAtTheTopRightWithTheTextAtTheLeft) {
    ShowStroke();
    window->BeginTransforming(0);
    const QWidget* panel = window->PanelTransform;
    ASSERT_EQ(panel->width(), window->Canvas()->width());
    EXPECT_EQ(panel->geometry().bottom(), window->Canvas()->geometry().bottom());
    const std::vector<QWidget*> row = {
        window->ComboBoxAnchor, window->SpeedButtonFlip, window->SpeedButtonLeft, window->SpeedButtonRight,
        window->CheckBoxPersp,  window->ComboBoxFilter,  window->BitBtnOk,        window->BitBtnCancel};
    EXPECT_GT(window->LabelTransform->width(), 0);
    int right = window->LabelTransform->geometry().right();
    for (QWidget* control : row) {
        EXPECT_GT(control->x(), right) << control->objectName().toStdString();
        EXPECT_LT(control->y(), 16);
        right = control->geometry().right();
    }
    EXPECT_LE(right, panel->width() - 1);
    EXPECT_GE(right, panel->width() - 12);
}

// In a narrow window the controls that do not fit wrap to a second row: every one stays whole
// inside the strip.
TEST_F(MDIChildTransformTest, InANarrowWindowEveryControlStaysInsideTheStrip) {
    ShowPage(400, 300, 460, 400);
    DragAcross(100, 200, 150);
    window->BeginTransforming(0);
    const QWidget* panel = window->PanelTransform;
    const QRect strip(QPoint(0, 0), panel->size());
    for (QWidget* control :
         {static_cast<QWidget*>(window->ComboBoxAnchor), static_cast<QWidget*>(window->SpeedButtonFlip),
          static_cast<QWidget*>(window->SpeedButtonLeft), static_cast<QWidget*>(window->SpeedButtonRight),
          static_cast<QWidget*>(window->CheckBoxPersp), static_cast<QWidget*>(window->ComboBoxFilter),
          static_cast<QWidget*>(window->BitBtnOk), static_cast<QWidget*>(window->BitBtnCancel)})
        EXPECT_TRUE(strip.contains(control->geometry())) << control->objectName().toStdString();
    EXPECT_FALSE(window->LabelTransform->isVisibleTo(panel));
}

// Rotate right, then left, by the buttons; Apply is offered only off the identity.
TEST_F(MDIChildTransformTest, TheRotateButtonsTurnByFifteenDegreesAndApplyFollowsTheIdentity) {
    ShowStroke();
    window->BeginTransforming(0);
    QTest::mouseClick(window->SpeedButtonRight, Qt::LeftButton);
    EXPECT_NEAR(Deg(Floating().TransformRot()), 15.0, 1e-9);
    EXPECT_TRUE(window->BitBtnOk->isEnabled());
    QTest::mouseClick(window->SpeedButtonLeft, Qt::LeftButton);
    EXPECT_EQ(Floating().TransformRot(), 0.0);
    EXPECT_FALSE(window->BitBtnOk->isEnabled());
    QTest::mouseClick(window->SpeedButtonFlip, Qt::LeftButton);
    EXPECT_TRUE(Floating().TransformFlip());
    EXPECT_TRUE(window->BitBtnOk->isEnabled());
    QTest::mouseClick(window->SpeedButtonFlip, Qt::LeftButton);
    EXPECT_FALSE(window->BitBtnOk->isEnabled());

    // In a mirrored view the right button turns the page's pixels the other way.
    window->View().Info().SetMirror(-1.0, 1.0);
    QTest::mouseClick(window->SpeedButtonRight, Qt::LeftButton);
    EXPECT_NEAR(Deg(Floating().TransformRot()), 345.0, 1e-9);
}

TEST_F(MDIChildTransformTest, ApplyWritesOneUndoRecordAndLogsItsTime) {
    ShowStroke();
    std::vector<std::wstring> lines;
    host.debugLog.Show([&lines](const std::wstring& line) { lines.push_back(line); });
    window->BeginTransforming(0);
    QTest::mouseClick(window->SpeedButtonRight, Qt::LeftButton);
    QTest::mouseClick(window->SpeedButtonRight, Qt::LeftButton);
    host.updates.clear();
    QTest::mouseClick(window->BitBtnOk, Qt::LeftButton);
    EXPECT_FALSE(window->Document().TransformMode());
    EXPECT_FALSE(window->PanelTransform->isVisible());
    EXPECT_EQ(NextUndoLabel(), "Layer Transform");
    EXPECT_EQ(undoPanel.updates, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(L" [ms]"), std::wstring::npos);
    EXPECT_NE(std::find(host.updates.begin(), host.updates.end(), 0x123 | kiln::muUndoList),
              host.updates.end());
    // Turned by 30 degrees about its centre: the stroke now reaches above and below its row.
    EXPECT_TRUE(Painted(150, 150));
    EXPECT_TRUE(Painted(190, 173));
    EXPECT_FALSE(Painted(110, 150));
    // One step takes the whole transform back.
    window->UndoRedoAct(0);
    EXPECT_TRUE(Painted(110, 150));
    EXPECT_FALSE(Painted(190, 173));
    EXPECT_EQ(NextUndoLabel(), "Brush");
}

// The program's progress window as an apply meets it, with Cancel pressed at the first report.
class CApplyProgress : public CProgressWindow {
public:
    void Initialize() override {}
    void SetCancelEnabled(bool enabled) override { cancelEnabled = enabled; }
    void Show() override {}
    void Hide() override {}
    bool Visible() const override { return true; }
    void ProcessMessages() override {}
    bool Report(const CProgressCallbackInfo&) override {
        ++reports;
        return !cancel;
    }
    bool cancel = false;
    bool cancelEnabled = false;
    int reports = 0;
};

// Cancel in the progress window leaves the page, the open transform with its panel and the
// history as they were before Apply; Apply once more writes the transform.
TEST_F(MDIChildTransformTest, CancellingTheApplysProgressKeepsTheTransformOpen) {
    const CFakeTick tick(0, 1000);
    ShowStroke();
    window->BeginTransforming(0);
    QTest::mouseClick(window->SpeedButtonRight, Qt::LeftButton);
    QTest::mouseClick(window->SpeedButtonRight, Qt::LeftButton);
    CApplyProgress progress;
    progress.cancel = true;
    SetProgressWindow(&progress);
    QTest::mouseClick(window->BitBtnOk, Qt::LeftButton);
    EXPECT_GT(progress.reports, 0);
    EXPECT_TRUE(progress.cancelEnabled);
    EXPECT_TRUE(window->Document().TransformMode());
    EXPECT_TRUE(window->PanelTransform->isVisible());
    EXPECT_EQ(NextUndoLabel(), "Brush");
    EXPECT_FALSE(Painted(110, 150)) << "the lifted stroke stays out of the layer";
    progress.cancel = false;
    QTest::mouseClick(window->BitBtnOk, Qt::LeftButton);
    SetProgressWindow(nullptr);
    EXPECT_FALSE(window->Document().TransformMode());
    EXPECT_EQ(NextUndoLabel(), "Layer Transform");
    EXPECT_TRUE(Painted(190, 173));
}

TEST_F(MDIChildTransformTest, CancelPutsThePixelsBackWithoutARecord) {
    ShowStroke();
    window->BeginTransforming(0);
    QTest::mouseClick(window->SpeedButtonRight, Qt::LeftButton);
    host.updates.clear();
    QTest::mouseClick(window->BitBtnCancel, Qt::LeftButton);
    EXPECT_FALSE(window->Document().TransformMode());
    EXPECT_FALSE(window->PanelTransform->isVisible());
    EXPECT_EQ(NextUndoLabel(), "Brush");
    EXPECT_TRUE(Painted(110, 150));
    EXPECT_TRUE(Painted(190, 150));
    EXPECT_NE(std::find(host.updates.begin(), host.updates.end(), 0x23), host.updates.end());
}

// A save or a close settles the page first: the transform ends, and its panel with it, so that
// no Apply or Cancel stays on the screen with nothing to act on.
TEST_F(MDIChildTransformTest, SettlingForASaveClosesThePanelWithTheTransform) {
    CAnsweringServices services;
    services.answer = DA_No;
    NSetSystemServices(&services);
    ShowStroke();
    window->BeginTransforming(1);
    EXPECT_TRUE(window->SettleFloating());
    NSetSystemServices(nullptr);
    EXPECT_FALSE(window->Document().TransformMode());
    EXPECT_FALSE(window->PanelMesh->isVisible());
    EXPECT_TRUE(Painted(150, 150));
}

// A changed transform is not thrown away by a save or a close: the artist is asked, and Cancel
// keeps it open and stops them.
TEST_F(MDIChildTransformTest, SettlingAChangedTransformAsksAndCancelKeepsIt) {
    CAnsweringServices services;
    NSetSystemServices(&services);
    ShowStroke();
    window->BeginTransforming(0);
    QTest::mouseClick(window->SpeedButtonRight, Qt::LeftButton);
    services.answer = DA_Cancel;
    EXPECT_FALSE(window->SettleFloating());
    EXPECT_TRUE(window->Document().TransformMode());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], MainStr(28));

    services.answer = DA_No;
    EXPECT_TRUE(window->SettleFloating());
    EXPECT_FALSE(window->Document().TransformMode());
    EXPECT_TRUE(Painted(110, 150));
    EXPECT_EQ(NextUndoLabel(), "Brush");

    window->BeginTransforming(0);
    QTest::mouseClick(window->SpeedButtonRight, Qt::LeftButton);
    services.answer = DA_Yes;
    EXPECT_TRUE(window->SettleFloating());
    EXPECT_FALSE(window->Document().TransformMode());
    EXPECT_NE(NextUndoLabel(), "Brush");
    NSetSystemServices(nullptr);
}

// Each panel's interpolation list keeps its own setting and is what the preview draws with.
TEST_F(MDIChildTransformTest, ChoosingAnInterpolationStoresItForItsPanel) {
    ShowStroke();
    host.config.TransformFilter = 2;
    host.config.MeshFilter = 2;
    window->BeginTransforming(0);
    Choose(window->ComboBoxFilter, 1);
    EXPECT_EQ(host.config.TransformFilter, 1);
    EXPECT_EQ(host.config.MeshFilter, 2);
    EXPECT_EQ(window->View().Draw().transformFilter, 1);
    QTest::mouseClick(window->BitBtnCancel, Qt::LeftButton);

    window->BeginTransforming(1);
    EXPECT_TRUE(window->PanelMesh->isVisible());
    EXPECT_EQ(window->View().Draw().transformFilter, 2);
    Choose(window->ComboBoxFilter2, 0);
    EXPECT_EQ(host.config.MeshFilter, 0);
    EXPECT_EQ(host.config.TransformFilter, 1);
    EXPECT_EQ(window->View().Draw().transformFilter, 0);

    // The anchor list keeps its choice too.
    QTest::mouseClick(window->BitBtnCancel2, Qt::LeftButton);
    window->BeginTransforming(0);
    Choose(window->ComboBoxAnchor, 1);
    EXPECT_FALSE(host.config.TransformCenter);
    EXPECT_FALSE(Floating().TransformCenter());
}

TEST_F(MDIChildTransformTest, TheMeshListsSizeTheMeshAndNeverBothStandAtOne) {
    ShowStroke();
    window->BeginTransforming(1);
    EXPECT_EQ(window->ComboBoxMeshX->currentText(), QString::number(Floating().meshW - 1));
    EXPECT_EQ(window->ComboBoxMeshX->count(), 12);
    Choose(window->ComboBoxMeshY, 0);
    EXPECT_EQ(Floating().meshH, 2);
    Choose(window->ComboBoxMeshX, 0);
    EXPECT_EQ(window->ComboBoxMeshY->currentText(), QStringLiteral("2"));
    EXPECT_EQ(Floating().meshW, 2);
    EXPECT_EQ(Floating().meshH, 3);

    // Once the mesh is dragged its divisions stay, and it may be applied.
    EXPECT_FALSE(window->BitBtnOk2->isEnabled());
    QWidget* canvas = window->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(150, 150));
    QTest::mouseMove(canvas, CanvasPoint(160, 160));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(160, 160));
    EXPECT_FALSE(window->ComboBoxMeshX->isEnabled());
    EXPECT_FALSE(window->ComboBoxMeshY->isEnabled());
    EXPECT_TRUE(window->BitBtnOk2->isEnabled());
    QTest::mouseClick(window->BitBtnOk2, Qt::LeftButton);
    EXPECT_FALSE(window->Document().TransformMode());
    EXPECT_EQ(NextUndoLabel(), "Layer Transform");

    // The next mesh transform offers its lists again.
    window->BeginTransforming(1);
    EXPECT_TRUE(window->ComboBoxMeshX->isEnabled());
}

// A drag that moves the floating pixels offers Apply at the release.
TEST_F(MDIChildTransformTest, AReleaseAfterAMoveEnablesApply) {
    ShowStroke();
    window->BeginTransforming(0);
    ASSERT_FALSE(window->BitBtnOk->isEnabled());
    QWidget* canvas = window->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(150, 150));
    for (int y = 150; y <= 180; y += 5) QTest::mouseMove(canvas, CanvasPoint(150, y));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(150, 180));
    ASSERT_TRUE(Floating().TransformEnabled());
    EXPECT_TRUE(window->BitBtnOk->isEnabled());
}

} // namespace
} // namespace kiln
