/*
 * Tests the table of tool options and the binding that carries their values between controls, the
 * drawing state and the configuration file. SetDefaults fills the controls from the table,
 * UpdateTimer copies them into CMangaControl, and Save and Read move them to and from a
 * CConfigFile section. Some state values depend on two controls, such as a tick box and the list
 * beside it. Plain value holders stand in for the widgets.
 */
#include "core/panelviews/tool_option_binding.h"
#include "core/panelviews/tool_option_table.h"
#include "core/base/config_file.h"
#include "core/control/manga_control.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace kiln {
namespace {

// Starts at -99, which no test expects, so a control that the binding failed to set is noticed.
class CValueControl : public CToolOptionControl {
public:
    double Value() const override { return value; }
    void SetValue(double v) override { value = v; }
    double value = -99;
};

// Every table row bound to a plain value, as the window binds its widgets.
class BindingTest : public ::testing::Test {
protected:
    // The binding keeps pointers into the map. That works because std::map does not move its
    // elements when others are added, and because binding is declared after state and controls and
    // so is destroyed before them.
    BindingTest() {
        binding = std::make_unique<CToolOptionBinding>(
            ToolOptionRows(), state, [this](const TOptionRow& row) { return &controls[row.name]; });
        binding->SetDefaults();
    }
    // An unknown name creates a new entry, so a misspelt one reads as -99 and is bound to nothing.
    double& Value(const char* name) { return controls[name].value; }

    CMangaControl state;
    std::map<std::string, CValueControl> controls;
    std::unique_ptr<CToolOptionBinding> binding;
    CConfigFile file;
};

TEST(ToolOptionTable, RowsAreUniqueAndTheirKeysListedOnce) {
    const std::span<const char* const> keys = ControlWindowKeys();
    EXPECT_EQ(keys.size() + 3, 45u) << "with Left, Top and Visible";
    for (const TOptionRow& row : ToolOptionRows()) {
        // Compares addresses: if two rows shared a name, the lookup could return just one of them
        // and the other would fail here.
        EXPECT_EQ(FindOptionRow(row.name), &row) << row.name;
        if (!row.key) continue;
        const auto listed = std::count_if(keys.begin(), keys.end(),
                                          [&](const char* key) { return std::strcmp(key, row.key) == 0; });
        EXPECT_EQ(listed, 1) << row.key;
        if (row.kind == TOptionKind::List || row.kind == TOptionKind::Spin) {
            // The default has to lie within the row's own limits, or the control would start with
            // a value it cannot show.
            EXPECT_TRUE(row.value >= row.low && row.value <= row.high) << row.name;
        }
    }
}

TEST(ToolOptionTable, GapLevelsGrowAndUntickedMeansNone) {
    // Each case is ticked, level, size. Levels outside 0 to 4 give 0, the same as an unticked box.
    const int cases[][3] = {{1, 0, 2},  {1, 1, 4}, {1, 2, 8}, {1, 3, 12},
                            {1, 4, 15}, {0, 2, 0}, {1, 5, 0}, {1, -1, 0}};
    for (const auto& c : cases) EXPECT_EQ(GapSize(c[0] != 0, c[1]), c[2]) << c[0] << " " << c[1];
}

TEST(ToolOptionTable, StoredValuesAreMendedToWhatTheControlCanShow) {
    struct TCase {
        const char* name;
        double stored;
        double shown;
    };
    // There are two ways of mending. Some rows take the nearest limit, as 55 gives 40 and -40
    // gives -32; others fall back to one fixed choice, as 7 and -1 both give 1 for the stamp type.
    const TCase cases[] = {
        {"ComboBoxBrushBuffer", 55, 40},  {"ComboBoxBrushBuffer", -3, 0},
        {"ComboBoxBrushBuffer", 12, 12},  {"ComboBoxStampType", 7, 1},
        {"ComboBoxStampType", -1, 1},     {"ComboBoxStampType", 2, 2},
        {"ComboBoxBucketLeak", 9, 1},     {"UpDownDot", 9, 3},
        {"UpDownBucketExtend", -40, -32}, {"CheckBoxBrushAA", 0, 0},
    };
    for (const TCase& c : cases) EXPECT_EQ(MendStored(*FindOptionRow(c.name), c.stored), c.shown) << c.name;
}

TEST_F(BindingTest, DefaultsReachTheDrawingStateAtTheFirstCopy) {
    // These values differ from the defaults beforehand, so that the copy is what makes the checks
    // pass.
    state.fillAA = false;
    state.bezier = 0;
    state.bucketGap = 9;
    binding->UpdateTimer();
    EXPECT_TRUE(state.fillAA);
    EXPECT_EQ(state.bezier, 1);
    EXPECT_EQ(state.stampMode, 1);
    EXPECT_EQ(state.stampType, 1);
    EXPECT_TRUE(state.stamp.softEdge);
    EXPECT_EQ(state.bucketGap, 0);
    EXPECT_EQ(state.fillWidth, 15);
    EXPECT_EQ(state.fillRoundRatio, 1.0);
    EXPECT_EQ(state.dotSize, 1);
    EXPECT_TRUE(state.eraser.pressWidth);
    EXPECT_FALSE(state.eraser.pressTrans);
}

TEST_F(BindingTest, CopiesFollowTheControlsAndTheirPartners) {
    Value("CheckBoxBucketLeak") = 1;
    Value("ComboBoxBucketLeak") = 2;
    Value("ComboBoxStampType") = 0;
    Value("UpDownFillRound") = 60;
    Value("ComboBoxBrushBuffer") = 7;
    binding->UpdateTimer();
    // Level 2 of a ticked box is a gap of 8. Unticking the box below gives 0 although the list
    // still stands at level 2.
    EXPECT_EQ(state.bucketGap, 8);
    EXPECT_FALSE(state.stamp.softEdge);
    EXPECT_EQ(state.stampType, 0);
    // The control holds a percentage and the state a ratio: 60 becomes 0.6.
    EXPECT_DOUBLE_EQ(state.fillRoundRatio, 0.6);
    EXPECT_EQ(state.correction, 7);
    Value("CheckBoxBucketLeak") = 0;
    binding->UpdateTimer();
    EXPECT_EQ(state.bucketGap, 0);
}

TEST_F(BindingTest, SettingsRoundTripAndKeepTheKeyOrder) {
    Value("CheckBoxBrushAA") = 0;
    Value("ComboBoxBrushBuffer") = 12;
    Value("EditFillWidth") = 20.8;
    Value("UpDownBucketExtend") = -5;
    // The eraser size is set on the drawing state and not through a control, yet it has to survive
    // the same round trip.
    state.eraser.SetR(33.5);
    binding->Save(file, "ControlWindow", ControlWindowKeys());
    const auto path = std::filesystem::temp_directory_path() / "tolvex-tool-option-binding.xml";
    ASSERT_TRUE(file.Save(path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Removed before the checks, so that a failed ASSERT leaves no file behind.
    std::filesystem::remove(path);
    // Each key found after the one before it.
    size_t at = 0;
    for (const char* key : ControlWindowKeys()) {
        const TOptionRow* row = nullptr;
        for (const TOptionRow& r : ToolOptionRows())
            if (r.key && std::strcmp(r.key, key) == 0) row = &r;
        if (!row) continue;
        // Searching on from the last find proves the order. The space after the name keeps a key
        // from matching a longer one that begins with it.
        const size_t found = text.str().find("<" + std::string(key) + " ", at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }

    CMangaControl other;
    std::map<std::string, CValueControl> otherControls;
    CToolOptionBinding reader(ToolOptionRows(), other,
                              [&](const TOptionRow& row) { return &otherControls[row.name]; });
    // Defaults go in first, so the values expected below must come from Read. It reads the
    // CConfigFile in memory; the saved text served to check the order.
    reader.SetDefaults();
    reader.Read(file, "ControlWindow");
    EXPECT_EQ(otherControls["CheckBoxBrushAA"].value, 0);
    EXPECT_EQ(otherControls["ComboBoxBrushBuffer"].value, 12);
    EXPECT_EQ(otherControls["EditFillWidth"].value, 20) << "whole pixels";
    EXPECT_EQ(otherControls["UpDownBucketExtend"].value, -5);
    EXPECT_EQ(other.eraser.size, 33.5);
    EXPECT_EQ(other.eraser.registeredSize, 33.5);
}

TEST_F(BindingTest, KeysOfAnotherTypeOrMissingLeaveTheDefaults) {
    // A string under a yes-or-no key and a real number under a whole-number key are both passed
    // over. The third key has the right type and is taken.
    ConfigSetStr(file, "ControlWindow", "BrushAA", "false");
    ConfigSetReal(file, "ControlWindow", "BrushBuffer", 12);
    ConfigSetBool(file, "ControlWindow", "FillBucketProtect", false);
    binding->Read(file, "ControlWindow");
    EXPECT_EQ(Value("CheckBoxBrushAA"), 1);
    EXPECT_EQ(Value("ComboBoxBrushBuffer"), 0);
    EXPECT_EQ(Value("CheckBoxBucketProtect"), 0);
    EXPECT_EQ(Value("ComboBoxStampMode"), 1);
}

TEST_F(BindingTest, RowsWithoutAControlAreSkipped) {
    CMangaControl other;
    // This binding shares the fixture's controls, which already hold their defaults, but gets null
    // for one tick box.
    CToolOptionBinding partial(ToolOptionRows(), other, [&](const TOptionRow& row) -> CToolOptionControl* {
        return std::strcmp(row.name, "CheckBoxBucketLeak") == 0 ? nullptr : &controls[row.name];
    });
    Value("ComboBoxBucketLeak") = 2;
    // A value other than 0, to show that the row is still copied when its partner is absent.
    other.bucketGap = 5;
    partial.UpdateTimer();
    EXPECT_EQ(other.bucketGap, 0) << "a level without its box reads as unticked";
    EXPECT_EQ(partial.Control("CheckBoxBucketLeak"), nullptr);
}

} // namespace
} // namespace kiln
