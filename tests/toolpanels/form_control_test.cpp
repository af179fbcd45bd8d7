/*
 * Drives the tool options window through its child widgets and checks what arrives in the drawing
 * state, the stored settings and the window itself. The fixture builds a window per start, chooses
 * tools and picks list items; each test then reads the widgets or CMangaControl. Values take two
 * ways to the drawing state: some handlers write at once, the rest wait for UpdateTimer, which the
 * tests mostly call by hand instead of waiting for the timer. A second start is played by
 * resetting the window and making another on the same settings.
 */
#include "app/toolpanels/form_align.h"
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/form_control.h"
#include "app/toolpanels/form_resource.h"
#include "app/toolpanels/option_page_brush.h"
#include "app/toolpanels/option_page_fill.h"
#include "app/toolpanels/stamp_pictures.h"
#include "core/base/config_file.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "panel_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace kiln {
namespace {

// Members are destroyed in reverse order, so the window goes before the snap window and tool image
// it was built with, and the snap window before its pictures.
class OptionsWindowTest : public PanelFixture {
protected:
    OptionsWindowTest() : snap(host, pictures, drawing) {
        snap.FormCreate();
        toolImage.Resize(24, 22);
    }
    // The window made as at start-up, after the settings of a previous run.
    TFormControl& Make() {
        // The new window is built before the assignment deletes an old one, so tests that start
        // twice call window.reset() first.
        window = std::make_unique<TFormControl>(host, toolImage, snap, drawing);
        // The host gets a plain pointer, set before FormCreate runs; ownership stays with the
        // fixture.
        host.panels.FormControl = window.get();
        window->FormCreate();
        return *window;
    }
    // Looks up by object name and type, so a widget of another class counts as missing too. A
    // failure is recorded with EXPECT because ASSERT cannot be used in a function that returns a
    // value; the caller still receives null.
    template <class Widget = QWidget> Widget* Find(const char* name) {
        Widget* widget = window->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    CConfigFile& Config() { return host.config.config; }
    CMangaControl& State() { return *AM()->Control(); }
    // Sets the tool on the drawing side, then runs both refreshes by hand, since setting the tool
    // there does not itself go through the window.
    void Choose(void (CMangaTool::*tool)()) {
        (MangaTool()->*tool)();
        window->EnableDisable();
        window->UpdatePanel();
    }
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user. Emitting
    // it by hand runs the handlers that act at once; tests that only need the value copied use
    // setCurrentIndex and UpdateTimer.
    void Select(const char* list, int index) {
        auto* box = Find<QComboBox>(list);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    TFormResource pictures;
    TFormAlign snap;
    CImage32 toolImage;
    std::unique_ptr<TFormControl> window;
};

TEST_F(OptionsWindowTest, AFirstStartStandsUnderTheSnapWindowAtTheDefaults) {
    // Under a window manager's frame: a title bar of 20 and a foot of 5.
    host.layoutFrame.frame = {1, 20, 1, 5};
    snap.move(700, 90);
    TFormControl& options = Make();
    // The 25 is the frame's title bar and foot, 20 + 5, which height() leaves out. Without it the
    // options window would overlap the snap window's frame.
    EXPECT_EQ(options.pos(), QPoint(700, 90 + snap.height() + 25));
    EXPECT_TRUE(options.Shown);
    EXPECT_TRUE(options.isVisible());
    EXPECT_FALSE(options.TimerUpdate->isActive()) << "nothing reaches the tools before start-up completes";
    EXPECT_EQ(options.TimerUpdate->interval(), 250);
    EXPECT_TRUE(Find<QCheckBox>("CheckBoxBrushBezier")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("CheckBoxErasePressureTrans")->isChecked());
    EXPECT_EQ(Find<QComboBox>("ComboBoxStampType")->currentIndex(), 1);
    EXPECT_EQ(Find<QComboBox>("ComboBoxBucketLeak")->currentIndex(), 1);
    EXPECT_EQ(Find<QLineEdit>("EditFillWidth")->text(), QStringLiteral("15"));
    EXPECT_EQ(Find<QLabel>("LabelBucketToleValue")->text(), QStringLiteral("1"));
    EXPECT_EQ(options.size(), QSize(185, 142)) << "the normal brush";
    options.StartTimer();
    EXPECT_TRUE(options.TimerUpdate->isActive());
}

TEST_F(OptionsWindowTest, StoredPlaceShowsTheWindowAndStoredListsAreMended) {
    ConfigSetNum(Config(), "ControlWindow", "Left", 321);
    ConfigSetNum(Config(), "ControlWindow", "Top", 123);
    // The two lists are mended differently: a buffer of 55 is pulled to the nearest end, 40, and
    // -3 below to 0, while a stamp type of 9 falls back to item 1.
    ConfigSetNum(Config(), "ControlWindow", "BrushBuffer", 55);
    ConfigSetNum(Config(), "ControlWindow", "BrushStamp", 9);
    ConfigSetBool(Config(), "ControlWindow", "FillAA", false);
    TFormControl& options = Make();
    EXPECT_EQ(options.pos(), QPoint(321, 123));
    EXPECT_TRUE(options.isVisible()) << "Visible missing";
    EXPECT_EQ(Find<QComboBox>("ComboBoxBrushBuffer")->currentIndex(), 40);
    EXPECT_EQ(Find<QComboBox>("ComboBoxStampType")->currentIndex(), 1)
        << "outside the list: the default item";
    EXPECT_FALSE(Find<QCheckBox>("CheckBoxFillAA")->isChecked());
    window.reset();
    ConfigSetNum(Config(), "ControlWindow", "BrushBuffer", -3);
    ConfigSetBool(Config(), "ControlWindow", "Visible", false);
    EXPECT_FALSE(Make().isVisible());
    EXPECT_EQ(Find<QComboBox>("ComboBoxBrushBuffer")->currentIndex(), 0);
}

TEST_F(OptionsWindowTest, SavedSettingsComeBackAtTheNextStart) {
    Make();
    Find<QCheckBox>("CheckBoxBrushAA")->setChecked(false);
    Find<QCheckBox>("CheckBoxBucketLeak")->setChecked(true);
    Find<QComboBox>("ComboBoxBucketLeak")->setCurrentIndex(3);
    Find<QComboBox>("ComboBoxBrushType")->setCurrentIndex(1);
    // The eraser size has no widget in this test; it is set in the drawing state, and SaveConfig
    // has to fetch it from there.
    State().eraser.SetR(44);
    window->SaveConfig();
    // The lookup returns false when the key is absent, so this shows that SaveConfig writes no
    // stroke shape at all, not merely that the next start ignores it.
    int shape = -1;
    EXPECT_FALSE(ConfigGetNum(Config(), "ControlWindow", "BrushType", shape));
    window.reset();
    Make();
    EXPECT_FALSE(Find<QCheckBox>("CheckBoxBrushAA")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("CheckBoxBucketLeak")->isChecked());
    EXPECT_EQ(Find<QComboBox>("ComboBoxBucketLeak")->currentIndex(), 3);
    EXPECT_EQ(Find<QComboBox>("ComboBoxBrushType")->currentIndex(), 0) << "every run starts freehand";
    double size = 0;
    EXPECT_TRUE(ConfigGetReal(Config(), "ControlWindow", "EraserR", size));
    EXPECT_EQ(size, 44);
}

TEST_F(OptionsWindowTest, PagesFollowTheTool) {
    TFormControl& options = Make();
    Choose(&CMangaTool::SetBrushEraser);
    // The eraser shows two pages together. isVisible is also false under a hidden parent, so these
    // checks rely on Make having shown the window.
    EXPECT_TRUE(Find("PanelBrushType")->isVisible());
    EXPECT_TRUE(Find("PanelErase")->isVisible());
    Choose(&CMangaTool::SetFillBucket);
    EXPECT_FALSE(Find("PanelBrushType")->isVisible());
    EXPECT_FALSE(Find("PanelErase")->isVisible());
    EXPECT_FALSE(Find("PanelErase")->isEnabled());
    EXPECT_TRUE(Find("PanelBucket")->isVisible());
    // The width stays at the 185 of the normal brush while the height follows the tool: 142 there,
    // 194 here.
    EXPECT_EQ(options.size(), QSize(185, 194));
    for (auto tool : {&CMangaTool::SetViewMove, &CMangaTool::SetViewRot, &CMangaTool::SetViewRuler}) {
        Choose(tool);
        EXPECT_TRUE(Find("PanelNone")->isVisible());
        EXPECT_FALSE(Find("PanelBucket")->isVisible());
    }
    // Counts by page number instead of by name, so a page left showing by the eraser or the bucket
    // would raise the sum above 1.
    int shown = 0;
    for (int i = 0; i < kOptionPageCount; ++i) shown += options.Page(TOptionPage(i))->isVisible();
    EXPECT_EQ(shown, 1);
}

TEST_F(OptionsWindowTest, HiddenPagesReachTheDrawingStateAtTheNextTick) {
    Make();
    // A first copy brings the drawing state in line with the widgets, so that the changes below
    // are the only difference still waiting.
    window->UpdateTimer();
    Find<QCheckBox>("CheckBoxBucketProtect")->setChecked(false);
    Find<QCheckBox>("CheckBoxEraseDither")->setChecked(true);
    EXPECT_TRUE(State().bucketProtect);
    // The timer's own tick, stepped at once.
    window->TimerUpdate->setInterval(0);
    window->StartTimer();
    // With an interval of 0 the timer fires as soon as events are processed. The limit of 100
    // passes turns a copy that never comes into a failed check instead of an endless loop.
    for (int i = 0; i < 100 && State().bucketProtect; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(State().bucketProtect);
    // The loop waited for the bucket's value only; the eraser's must have come with the same tick,
    // whichever tool is chosen.
    EXPECT_TRUE(State().eraseDither);
}

TEST_F(OptionsWindowTest, WithoutAPenThePressureBoxesStartUnticked) {
    Make().UntickPressure();
    for (const char* name :
         {"CheckBoxBrushPress", "CheckBoxErasePressureSize", "CheckBoxErasePressureTrans"}) {
        EXPECT_FALSE(Find<QCheckBox>(name)->isChecked()) << name;
        QCheckBox* box = Find<QCheckBox>(name);
        // isEnabledTo looks at the box's own state below its parent. Plain isEnabled would also be
        // false when the box merely sits on a page disabled for the current tool.
        EXPECT_TRUE(box->isEnabledTo(box->parentWidget())) << name << " can be ticked again";
    }
    window->UpdateTimer();
    EXPECT_FALSE(State().pressure);
    EXPECT_FALSE(State().eraser.pressWidth);
}

TEST_F(OptionsWindowTest, KeysOnHookedControlsGoToTheDocumentAndTheWheelChangesNoItem) {
    OpenDocument();
    Make();
    Choose(&CMangaTool::SetFillBucket);
    auto* protect = Find<QCheckBox>("CheckBoxBucketProtect");
    // Emptied here so that an entry found after the key press can only come from that key.
    host.updates.clear();
    QTest::keyClick(protect, Qt::Key_Space);
    EXPECT_TRUE(protect->isChecked()) << "the box never sees the key";
    EXPECT_FALSE(host.updates.empty()) << "the document's dispatcher took it";
    auto* leak = Find<QComboBox>("ComboBoxBucketLeak");
    // The list is disabled while the leak box is unticked, and Qt drops wheel events for disabled
    // widgets, so without this line the check would pass for the wrong reason.
    leak->setEnabled(true);
    const QPointF at(5, 5);
    // A delta of -120 is one notch down, which would take an ordinary combo box from item 1 to
    // item 2.
    QWheelEvent wheel(at, leak->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(leak, &wheel);
    EXPECT_EQ(leak->currentIndex(), 1);
}

TEST_F(OptionsWindowTest, TheToolBarNamesTheTool) {
    Make().SetToolCaption(L"Bucket");
    EXPECT_EQ(window->LabelTool->text(), QStringLiteral("Bucket"));
}

TEST_F(OptionsWindowTest, StrokeShapeAndBrushRules) {
    Make();
    Select("ComboBoxBrushType", 1);
    EXPECT_EQ(State().brushShape, CMangaControl::ShapeLine) << "at once, without the timer";
    // Kind and correction change together: blur with 3 disables both controls, and the pen with -1
    // enables them again. The test does not tell which property governs which control.
    CBrushInfo blur;
    blur.SetBlur();
    blur.correction = 3;
    State().SetBrushNormal(&blur);
    Find<QCheckBox>("CheckBoxBrushDither")->setChecked(true);
    Choose(&CMangaTool::SetBrushNormal);
    EXPECT_FALSE(Find("CheckBoxBrushDither")->isEnabled());
    EXPECT_FALSE(Find("ComboBoxBrushBuffer")->isEnabled());
    EXPECT_TRUE(State().brushDither) << "the tick is still copied";
    CBrushInfo pen;
    pen.correction = -1;
    State().SetBrushNormal(&pen);
    // Only the brush has changed, not the tool, so the enabled states are recomputed without going
    // through Choose.
    window->EnableDisable();
    EXPECT_TRUE(Find("CheckBoxBrushDither")->isEnabled());
    EXPECT_TRUE(Find("ComboBoxBrushBuffer")->isEnabled());
    // Gives the state its own brush again before blur and pen, the locals passed by address above,
    // go out of scope.
    State().SetBrushNormal(&State().brush);
}

TEST_F(OptionsWindowTest, StampEdgeAndPatternMode) {
    Make();
    TFormBrush brush(host, pictures, drawing);
    brush.FormCreate();
    // Hidden first, so that its appearing below can only come from choosing pattern mode.
    brush.hide();
    window->SetBrushWindow(&brush);
    Choose(&CMangaTool::SetBrushStamp);
    const std::pair<int, bool> edges[] = {{0, false}, {1, true}, {2, true}};
    // Item 0 is the hard edge, 1 and 2 are both soft. The index alone does not write the state;
    // UpdateTimer copies it.
    for (const auto& [index, soft] : edges) {
        Find<QComboBox>("ComboBoxStampType")->setCurrentIndex(index);
        window->UpdateTimer();
        EXPECT_EQ(State().stamp.softEdge, soft) << index;
    }
    Select("ComboBoxStampMode", 0);
    EXPECT_FALSE(brush.isVisible());
    Select("ComboBoxStampMode", 1);
    EXPECT_TRUE(brush.isVisible());
    EXPECT_TRUE(brush.Shown);
    Select("ComboBoxStampMode", 0);
    EXPECT_TRUE(brush.isVisible()) << "copy mode does not hide it";
    EXPECT_EQ(State().stampMode, 0);
}

TEST_F(OptionsWindowTest, CopyModeShowsTheLayerAroundTheSourceThenAroundThePointCopiedFrom) {
    OpenDocument();
    Make();
    CMangaLayer& layer = *document->PageRef().ActiveLayer();
    // The pixels below are written to img32, so a layer of another type must end the test here.
    ASSERT_EQ(layer.type, Layer32bpp);
    // The channels run blue, green, red, alpha.
    const TBpp32 red{0, 0, 255, 255}, blue{255, 0, 0, 255};
    // The picture is 50 wide with the source point at 25, so layer x appears at 25 + x - 2: layer
    // 3 at 26, and picture column 10 would be layer -13, outside the layer.
    layer.img32.PixelSet(2, 150, red);
    layer.img32.PixelSet(3, 150, TBpp32{0, 0, 0, 0});
    layer.img32.PixelSet(12, 150, blue);
    CMangaEventMouse& mouse = document->Document().Dispatcher().Mouse();
    // The state after a source has been picked but before a stroke has fixed the distance between
    // source and target.
    mouse.stampSourceSet = mouse.stampOffsetPending = true;
    mouse.stampSourceX = 2;
    mouse.stampSourceY = 150;
    Choose(&CMangaTool::SetBrushStamp);
    Select("ComboBoxStampMode", 0);
    // The expected background comes from the same two functions that make an empty stamp picture,
    // checker first and frame over it.
    CImage32 checker(50, 50);
    ClearStampPicture(checker);
    FrameStampPicture(checker);
    const CImage32& source = window->BrushPages().StampSource();
    const CImage32& point = window->BrushPages().StampPoint();
    EXPECT_EQ(source.PixelGetNC(25, 25), red) << "the source point at the centre";
    EXPECT_EQ(source.PixelGetNC(26, 25), checker.PixelGetNC(26, 25)) << "a clear pixel shows the checker";
    EXPECT_EQ(source.PixelGetNC(10, 25), (TBpp32{255, 255, 255, 255})) << "beyond the layer's edge: white";
    EXPECT_EQ(source.PixelGetNC(0, 25), (TBpp32{0, 0, 0, 255})) << "the frame";
    EXPECT_TRUE(point.IsSame(checker)) << "before the first stroke";

    // Now the offset is fixed: source 2,150 belongs to target 100,100. The pointer at 110.7,100.2
    // counts as pixel 110,100, ten to the right, so the copied point is 12,150, the blue pixel.
    // Rounding 110.7 up to 111 would miss it.
    mouse.stampOffsetPending = false;
    mouse.stampTargetX = 100;
    mouse.stampTargetY = 100;
    mouse.imageX = 110.7;
    mouse.imageY = 100.2;
    window->UpdateView();
    EXPECT_EQ(point.PixelGetNC(25, 25), blue) << "10 px right of the source";
    EXPECT_EQ(source.PixelGetNC(25, 25), red);
}

TEST_F(OptionsWindowTest, FillOpacityFromSliderUpDownAndBox) {
    Make();
    Choose(&CMangaTool::SetFillRect);
    CFillOptionPages& fill = window->FillPages();
    auto* box = Find<QLineEdit>("EditFillAlpha");
    // The box shows the whole percent the opacity is made from, so the two always agree.
    const std::tuple<double, const char*, int> releases[] = {
        {30, "30", 77}, {30.4, "30", 77}, {30.7, "31", 79}, {70, "70", 179}, {0, "1", 0}};
    // The slider is rounded to a whole percent before the opacity is made: 30.4 becomes 30, and 30
    // * 2.55 = 76.5 gives 77, where 30.4 * 2.55 = 77.52 would have given 78. Likewise 30.7 becomes
    // 31 and then 79.
    for (const auto& [at, shown, opacity] : releases) {
        fill.FillAlpha().SetValue(at);
        fill.FillAlphaReleased();
        EXPECT_EQ(box->text(), QString::fromLatin1(shown)) << at;
        EXPECT_EQ(State().fillOpacity, opacity) << at;
    }
    // False steps down; the box is already at its lowest value, 1, and stays there.
    fill.UpDownFillAlphaClick(false);
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    box->clear();
    // Typing acts without leaving the box: 150 is cut to 100, and the text, the opacity and the
    // slider all follow.
    QTest::keyClicks(box, "150");
    EXPECT_EQ(box->text(), QStringLiteral("100"));
    EXPECT_EQ(State().fillOpacity, 255);
    EXPECT_EQ(fill.FillAlpha().Value(), 100);
    // Changed behind the box's back, so that any write caused by the letters below would show as
    // something other than 12.
    State().fillOpacity = 12;
    QTest::keyClicks(box, "abc");
    EXPECT_EQ(State().fillOpacity, 12);
}

TEST_F(OptionsWindowTest, RoundCornersRuleAntiAliasAndTheRatio) {
    Make();
    Choose(&CMangaTool::SetFillRect);
    auto* round = Find<QCheckBox>("CheckBoxFillRound");
    auto* aa = Find<QCheckBox>("CheckBoxFillAA");
    // Anti-aliasing can be chosen only while round corners are on. Turning them off disables the
    // box but leaves its tick, which is why fillAA is still true below.
    EXPECT_FALSE(aa->isEnabled());
    QTest::mouseClick(round, Qt::LeftButton);
    EXPECT_TRUE(aa->isEnabled());
    QTest::mouseClick(round, Qt::LeftButton);
    EXPECT_FALSE(aa->isEnabled());
    EXPECT_TRUE(aa->isChecked());
    window->UpdateTimer();
    EXPECT_TRUE(State().fillAA) << "the tick is still copied";
    // Picking a ratio also ticks the round box, which the clicks above had left off, and writes
    // the ratio at once. One step down then takes 0.05 off.
    Select("ComboBoxFillRound", 2);
    EXPECT_TRUE(round->isChecked());
    EXPECT_DOUBLE_EQ(State().fillRoundRatio, 0.6);
    window->FillPages().UpDownFillRoundClick(false);
    window->UpdateTimer();
    EXPECT_DOUBLE_EQ(State().fillRoundRatio, 0.55);
}

TEST_F(OptionsWindowTest, FillWidthUnitsAndUpDown) {
    Make();
    Choose(&CMangaTool::SetFillLine);
    auto* edit = Find<QLineEdit>("EditFillWidth");
    auto* upDown = Find("UpDownFillWidth");
    // 15 / 600 inch is 0.0635 cm, shown as 0.06. Turning that shown text back into pixels would
    // give about 14.17, yet the box must return to 15 below.
    Select("ComboBoxFillWidth", 1);
    EXPECT_FALSE(upDown->isEnabled());
    EXPECT_EQ(edit->text(), QStringLiteral("0.06")) << "15 px at 600 dpi";
    Select("ComboBoxFillWidth", 0);
    EXPECT_TRUE(upDown->isEnabled());
    EXPECT_EQ(edit->text(), QStringLiteral("15"));
    edit->setText(QStringLiteral("1"));
    window->FillPages().UpDownFillWidthClick(false);
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    window->UpdateTimer();
    EXPECT_EQ(State().fillWidth, 1);
}

TEST_F(OptionsWindowTest, GapAndToleranceOfTheBucket) {
    Make();
    Choose(&CMangaTool::SetFillBucket);
    Find<QComboBox>("ComboBoxBucketLeak")->setCurrentIndex(2);
    // While the leak box is unticked the gap is 0 whatever the list says. Ticking it by a click
    // writes the gap of item 2, which is 8, without another UpdateTimer.
    window->UpdateTimer();
    EXPECT_EQ(State().bucketGap, 0);
    QTest::mouseClick(Find<QCheckBox>("CheckBoxBucketLeak"), Qt::LeftButton);
    EXPECT_TRUE(Find("ComboBoxBucketLeak")->isEnabled());
    EXPECT_EQ(State().bucketGap, 8);
    QWidget* tolerance = Find("PaintBoxBucketTole");
    QTest::mousePress(tolerance, Qt::LeftButton, Qt::NoModifier, QPoint(45, 9));
    // Kept for comparison with the drag. The checks ask for order rather than exact tolerances:
    // further right must give more.
    const int pressed = State().bucketTolerance;
    EXPECT_GT(pressed, 100);
    // Sent with the left button held, which is what makes the move part of the drag begun by the
    // press.
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 9), tolerance->mapToGlobal(QPointF(80, 9)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tolerance, &move);
    EXPECT_GT(State().bucketTolerance, pressed) << "written while dragging";
    EXPECT_EQ(Find<QLabel>("LabelBucketToleValue")->text(), QString::number(State().bucketTolerance));
    QTest::mouseRelease(tolerance, Qt::LeftButton, Qt::NoModifier, QPoint(80, 9));
}

} // namespace
} // namespace kiln
