/*
 * Checks the rules behind the brush, colour and tab panels without opening a window. Tools are set
 * by tool bar button number through ToolOf, then handed to the rule under test: the brush panel's
 * mode, the fading of its list, or the brush a stroke takes. The colour texts are checked in both
 * directions, as labels and as clipboard input. The hide and restore of the panels runs on fakes
 * that only remember their visibility.
 */
#include "app/toolpanels/brush_panel_rules.h"
#include "core/panelviews/colour_texts.h"
#include "app/toolpanels/init_brush.h"
#include "app/toolpanels/panel_tab.h"
#include "app/toolpanels/tool_buttons.h"
#include "core/control/manga_control.h"
#include "core/control/manga_tool.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

CMangaTool ToolOf(int button) {
    CMangaTool tool;
    ApplyToolButton(tool, button);
    return tool;
}

TEST(BrushPanelRules, ModeFollowsTheTool) {
    struct Case {
        int button;
        bool selectPen;
        int mode;
    };
    // Mode -1 is the answer for tools that belong to neither brush mode. Button 21 is tried with
    // the selection pen flag on, which gives mode 0.
    for (const Case& c :
         {Case{0, false, 0}, Case{1, false, 0}, Case{2, false, 0}, Case{3, false, 1}, Case{16, false, 1},
          Case{20, false, 1}, Case{21, true, 0}, Case{4, false, -1}, Case{12, false, -1}, Case{15, false, -1},
          Case{24, false, -1}, Case{14, false, -1}}) {
        EXPECT_EQ(BrushPanelMode(ToolOf(c.button), c.selectPen), c.mode) << "button " << c.button;
    }
}

TEST(BrushPanelRules, ListFadedForToolsWithTheirOwnBrush) {
    for (int button = 0; button < kToolCount; ++button)
        EXPECT_EQ(BrushListFaded(ToolOf(button)), button >= 1 && button <= 3) << button;
}

// An index past the end takes the last brush and a negative one the first; an empty list has no
// valid index and gives -1.
TEST(BrushPanelRules, ActiveIndexClamped) {
    EXPECT_EQ(ClampActiveBrush(7, 3), 2);
    EXPECT_EQ(ClampActiveBrush(-4, 3), 0);
    EXPECT_EQ(ClampActiveBrush(1, 3), 1);
    EXPECT_EQ(ClampActiveBrush(0, 0), -1);
}

// Addresses are compared, so the stroke must refer to the control's own brush and not to a copy.
TEST(InitBrush, StrokeTakesTheBrushOfTheTool) {
    CMangaControl control;
    CBrushInfo chosen;
    control.SetBrushNormal(&chosen);
    InitBrush(control, ToolOf(0));
    EXPECT_EQ(control.stroke.Info(), &chosen);
    InitBrush(control, ToolOf(1));
    EXPECT_EQ(control.stroke.Info(), &control.eraser);
    InitBrush(control, ToolOf(3));
    EXPECT_EQ(control.stroke.Info(), &control.stamp);
    // Tools that do not paint keep the normal brush for the shortcuts that paint with it.
    InitBrush(control, ToolOf(24));
    // The stroke held the stamp just before, so this shows that the call really put the normal
    // brush back.
    EXPECT_EQ(control.stroke.Info(), &chosen);
}

TEST(ColourTexts, LabelsOfAColour) {
    EXPECT_EQ(RGBStr(Bpp32(0xFFFFFFFF)), L"FFFFFF");
    EXPECT_EQ(L"#" + RGBStr(Bpp32(0xFF0A0B0C)), L"#0A0B0C");
    EXPECT_EQ(ChannelLabel(L'R', 255), L"R : 255");
    // Density is the share of black: (255 - 128) / 255 is 49.8 %, shown as 50. A colour that is
    // not grey has none and gives an empty text.
    EXPECT_EQ(DensityLabel(Bpp32(0xFF808080)), L"[ 50 % ]");
    EXPECT_EQ(DensityLabel(Bpp32(0xFF000000)), L"[ 100 % ]");
    EXPECT_EQ(DensityLabel(Bpp32(0xFFFFFFFF)), L"[ 0 % ]");
    EXPECT_EQ(DensityLabel(Bpp32(0xFFFF0000)), L"");
}

// One leading # or x may stand before exactly six hex digits. The offer is written with #
// whichever form came in, and 0x fails because the x is not first.
TEST(ColourTexts, ClipboardColour) {
    for (const char* text : {"#00ff80", "x00ff80", "00ff80"}) {
        const auto parsed = ParseClipboardColour(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->colour, Bpp32(0xFF00FF80)) << text;
        EXPECT_EQ(parsed->offer, L"#00ff80") << text;
    }
    for (const char* text : {"#00ff8", "00fg80", "#00ff80a", "", "#", "0x00ff80"})
        EXPECT_FALSE(ParseClipboardColour(text)) << text;
}

class CFakePanel : public CTabPanel {
public:
    bool IsVisible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }
    bool visible = true;
};

// Shown holds what the artist wants and visible what is on screen. Hiding changes only the second,
// so a restore can tell the closed colour panel from the hidden layer panel. The null entry stands
// for a panel that does not exist and must be skipped.
TEST(PanelTab, HidingKeepsShownAndRestoreBringsBackWhatWasUp) {
    CFakePanel colour;
    CFakePanel layer;
    std::vector<TTabEntry> entries{{&colour, true}, {&layer, true}, {nullptr, true}};
    // The colour panel closed with its close box.
    colour.visible = false;
    colour.Shown = false;
    bool shown = ChangeTabState(true, entries);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(layer.visible);
    EXPECT_TRUE(layer.Shown);
    shown = ChangeTabState(shown, entries);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(layer.visible);
    EXPECT_FALSE(colour.visible);
    // Its Window toggle while the panels are hidden shows it, and the next restore keeps it.
    shown = ChangeTabState(shown, entries);
    TogglePanel(colour);
    EXPECT_TRUE(colour.visible);
    EXPECT_TRUE(colour.Shown);
    shown = ChangeTabState(shown, entries);
    EXPECT_TRUE(colour.visible);
}

// An entry whose flag is false is left as it is, while the returned state still turns over for the
// next call.
TEST(PanelTab, NoFlagHidesNothingButTheStateStillFlips) {
    CFakePanel panel;
    const std::vector<TTabEntry> entries{{&panel, false}};
    EXPECT_FALSE(ChangeTabState(true, entries));
    EXPECT_TRUE(panel.visible);
    EXPECT_TRUE(ChangeTabState(false, entries));
}

} // namespace
} // namespace kiln
