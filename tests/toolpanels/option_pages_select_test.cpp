// The selection, magic wand and selection pen pages of the tool options window: their enable
// rules on the widgets, the values they hand the tools, and what a restart brings back.
#include "core/control/manga_system.h"
#include "option_window_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <string>
#include <vector>

namespace kiln {
namespace {

// Widgets are looked up by object name and operated as a user would, then compared with State(),
// which holds the values handed to the tools. A widget can be grey while its value still counts,
// so the tests check the two separately.
class SelectPages : public OptionWindowFixture {
protected:
    // Qt also reports a widget as disabled when a parent is, so this gives the state the user
    // sees.
    bool Enabled(const char* name) const { return Find(name)->isEnabled(); }
};

TEST_F(SelectPages, TheLassoAndTheSquareRectangleGreyWhatTheyCannotUse) {
    // The lasso can use odd/even and anti-aliasing, but nothing that belongs to a box: aspect,
    // centre and rounding.
    SetTool(&CMangaTool::SetSelectRope);
    EXPECT_TRUE(form->Page(TOptionPage::Select)->isVisible());
    EXPECT_TRUE(Enabled("CheckBoxSelectOddEven"));
    for (const char* name : {"CheckBoxSelectAspect", "CheckBoxSelectCenter", "CheckBoxSelectRound",
                             "ComboBoxSelectRound", "UpDownSelectRound"})
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_TRUE(Enabled("CheckBoxSelectAA"));
    // The ratio's labels are never greyed.
    EXPECT_TRUE(Enabled("LabelSelectRoundRatio"));

    SetTool(&CMangaTool::SetSelectRect);
    // For the rectangle it is the other way round: odd/even goes grey and rounding becomes
    // available. Anti-aliasing stays grey until the corners are round.
    EXPECT_FALSE(Enabled("CheckBoxSelectOddEven"));
    EXPECT_TRUE(Enabled("CheckBoxSelectRound"));
    EXPECT_FALSE(Enabled("CheckBoxSelectAA"));
    // Its tick stays and still reaches the tools.
    EXPECT_TRUE(Find<QAbstractButton>("CheckBoxSelectAA")->isChecked());
    EXPECT_TRUE(State().selectAA);
    Click("CheckBoxSelectRound");
    EXPECT_TRUE(Enabled("CheckBoxSelectAA"));
    EXPECT_TRUE(State().selectRound);
}

TEST_F(SelectPages, ChoosingARatioTicksRoundAndTypingDoesNot) {
    SetTool(&CMangaTool::SetSelectPolygon);
    QComboBox* ratio = Find<QComboBox>("ComboBoxSelectRound");
    ratio->lineEdit()->clear();
    QTest::keyClicks(ratio->lineEdit(), "35");
    // Typed text is picked up by the timer, so the test runs it by hand before reading the state.
    // The field holds a percentage: "35" becomes 0.35, and the round tick stays off.
    form->UpdateTimer();
    EXPECT_FALSE(State().selectRound);
    EXPECT_DOUBLE_EQ(State().selectRoundRatio, 0.35);
    Choose("ComboBoxSelectRound", 2); // "60"
    EXPECT_TRUE(Find<QAbstractButton>("CheckBoxSelectRound")->isChecked());
    EXPECT_TRUE(State().selectRound);
    EXPECT_DOUBLE_EQ(State().selectRoundRatio, 0.6);
}

TEST_F(SelectPages, TheWandsActiveLayerReferenceGreysTheSelectionReference) {
    SetTool(&CMangaTool::SetSelectWand);
    EXPECT_TRUE(form->Page(TOptionPage::Wand)->isVisible());
    EXPECT_EQ(Find<QComboBox>("ComboBoxWandType")->itemText(1), "Active Layer");
    // Index 1 makes the active layer the reference, which greys the selection reference box. Its
    // tick is not removed, so wandRef stays true and is there again when index 0 is chosen.
    Choose("ComboBoxWandType", 1);
    EXPECT_FALSE(Enabled("CheckBoxWandRef"));
    EXPECT_EQ(State().wandType, 1);
    EXPECT_TRUE(State().wandRef);
    Choose("ComboBoxWandType", 0);
    EXPECT_TRUE(Enabled("CheckBoxWandRef"));
}

TEST_F(SelectPages, TheWandGapAndToleranceReachTheTools) {
    SetTool(&CMangaTool::SetSelectWand);
    // The label shows where the slider starts, whatever it was laid out with.
    EXPECT_EQ(Find<QLabel>("LabelWandToleValue")->text(), "1");
    EXPECT_EQ(State().wandTolerance, 1);
    EXPECT_FALSE(Enabled("ComboBoxWandLeak"));
    EXPECT_EQ(Find<QComboBox>("ComboBoxWandLeak")->itemText(2), "8 px") << "each level names its gap";
    // The list is grey but its index can still be set from code. While the gap box is unticked the
    // tools get 0, whatever the list shows; ticking it hands over the 8 pixels of the chosen
    // level.
    Choose("ComboBoxWandLeak", 2);
    form->UpdateTimer();
    EXPECT_EQ(State().wandGap, 0);
    Click("CheckBoxWandLeak");
    EXPECT_TRUE(Enabled("ComboBoxWandLeak"));
    EXPECT_EQ(State().wandGap, 8);
    // A drag writes on every move.
    QWidget* box = Find("PaintBoxWandTole");
    // The values are read between press and release, so they show that the drag writes as it goes.
    // They are only compared with each other, which leaves the exact scale of the slider open.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(10, 9));
    const int pressed = State().wandTolerance;
    EXPECT_GT(pressed, 1);
    QTest::mouseMove(box, QPoint(60, 9));
    EXPECT_GT(State().wandTolerance, pressed);
    EXPECT_EQ(Find<QLabel>("LabelWandToleValue")->text(), QString::number(State().wandTolerance));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(60, 9));
}

TEST_F(SelectPages, TheSelectionPenModeIsSetAtOnceAndStartsAsPenAfterARestart) {
    SetTool(&CMangaTool::SetSelectPen);
    EXPECT_TRUE(form->Page(TOptionPage::SelectPen)->isVisible());
    Click("RadioButtonSelectErase");
    EXPECT_EQ(AM()->System()->selectPenErase, 1);
    // The erase mode does not outlast the window: after a restart the pen button is ticked and the
    // system's flag is back at 0, so the two agree.
    Restart();
    EXPECT_TRUE(Find<QRadioButton>("RadioButtonSelectPen")->isChecked());
    EXPECT_EQ(AM()->System()->selectPenErase, 0);
}

TEST_F(SelectPages, StoredKeysComeBackAndAListIndexOutsideItsListShowsTheDefault) {
    SetTool(&CMangaTool::SetSelectWand);
    Choose("ComboBoxWandType", 1);
    // Set on the widget directly, although the wand is the current tool and this box belongs to
    // the selection page; every page is stored, not just the visible one.
    Find<QAbstractButton>("CheckBoxSelectOddEven")->setChecked(true);
    Restart();
    EXPECT_EQ(Value("ComboBoxWandType"), 1);
    EXPECT_EQ(Value("CheckBoxSelectOddEven"), 1);
    CConfigFile& file = host.config.config;
    // Written straight into the config, past the widgets, so that it can hold numbers they would
    // not offer. On loading, list index 9 gives way to 1, and an extend of 99 comes back as 32.
    ConfigSetNum(file, "ControlWindow", "SelectWandLeakIndex", 9);
    ConfigSetNum(file, "ControlWindow", "SelectWandExtend", 99);
    // The window has to load the two numbers written above, so this restart is told not to go the
    // usual way.
    Restart(false);
    EXPECT_EQ(Value("ComboBoxWandLeak"), 1);
    EXPECT_EQ(Value("UpDownWandExtend"), 32);
}

} // namespace
} // namespace kiln
