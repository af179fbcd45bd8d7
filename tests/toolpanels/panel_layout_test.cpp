/*
 * Checks the start-up places of the tool windows as pure arithmetic, with no window opened.
 * DefaultLayout takes the main window's frame and the sizes of the panels that bring their own,
 * and chains the panels from the right edge leftwards. The small helpers then turn outer
 * rectangles into client ones and back, and choose between a stored side and the layout's.
 * Rectangles are left, top, width, height.
 */
#include "app/toolpanels/panel_layout.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

namespace kiln {
namespace {

// The main window is 1600 x 1000 with a status bar of 20; no panel may start above 52, and the
// window manager adds no frame.
TLayoutFrame Frame(int virtualHeight) {
    return {{0, 0, 1600, 1000}, 20, 52, virtualHeight, {}};
}

// The right column ends 2 short of the window: 1368 + 230 = 1598. The lower panels end 4 above the
// status bar: 586 + 390 and 751 + 225 both give 976, which is 1000 - 20 - 4. The next column
// starts at 1368 - 212 = 1156.
TEST(PanelLayout, ChainFromMainWindowOnATallScreen) {
    const TPanelLayout l = DefaultLayout(Frame(1200), TLayoutSizes{});
    EXPECT_EQ(l.navigator, (TPanelRect{1368, 52, 230, 200}));
    EXPECT_EQ(l.layer, (TPanelRect{1368, 586, 230, 390}));
    EXPECT_EQ(l.object, (TPanelRect{1156, 751, 212, 225}));
    EXPECT_EQ(l.brush, (TPanelRect{1156, 531, 212, 220}));
    EXPECT_EQ(l.colour, (TPanelRect{1156, 52, 212, 196}));
    EXPECT_EQ(l.palette, (TPanelRect{1156, 248, 212, 100}));
    EXPECT_EQ(l.project, (TPanelRect{0, 52, 230, 360}));
}

// Each place comes from a neighbour's edge: snap starts under the navigator at 52 + 200 = 252,
// options under snap at 292, and the brush size window ends where the brush panel starts, 431 +
// 100 = 531. The toolbar stands 2 left of the colour column: 1098 + 56 = 1154.
TEST(PanelLayout, PanelsOfTheirOwnSizeFollowTheirNeighbours) {
    TLayoutSizes sizes;
    sizes.snap = {0, 0, 190, 40};
    sizes.options = {0, 0, 200, 300};
    sizes.undo = {0, 0, 101, 30};
    sizes.brushControl = {0, 0, 212, 100};
    sizes.toolbar = {0, 0, 56, 350};
    const TPanelLayout l = DefaultLayout(Frame(1200), sizes);
    EXPECT_EQ(l.snap, (TPanelRect{1368, 252, 190, 40}));
    EXPECT_EQ(l.options, (TPanelRect{1368, 292, 200, 300}));
    // Integer halves: 1368 + 100 - 50.
    EXPECT_EQ(l.undo, (TPanelRect{1418, 612, 101, 30}));
    EXPECT_EQ(l.brushControl, (TPanelRect{1156, 431, 212, 100}));
    EXPECT_EQ(l.toolbar, (TPanelRect{1098, 52, 56, 350}));
}

// The limit is a screen height of 1000, which still counts as tall. Below it the palette moves one
// column left, 1156 - 212 = 944, and ends at 976 like the lower panels.
TEST(PanelLayout, LowScreenPutsThePaletteAtTheBottomLeftOfTheColourPanel) {
    EXPECT_EQ(DefaultLayout(Frame(999), TLayoutSizes{}).palette, (TPanelRect{944, 876, 212, 100}));
    EXPECT_EQ(DefaultLayout(Frame(1000), TLayoutSizes{}).palette.top, 248);
}

TEST(PanelLayout, NoPanelStartsAboveTheMenuBar) {
    TLayoutFrame frame = Frame(1200);
    // The main window's bottom is at -300 + 500 = 200, so panels placed from the bottom would
    // start above the screen unless raised to 52.
    frame.main = {100, -300, 1600, 500};
    const TPanelLayout l = DefaultLayout(frame, TLayoutSizes{});
    for (const TPanelRect& r : {l.navigator, l.layer, l.object, l.colour, l.project}) EXPECT_GE(r.top, 52);
    EXPECT_EQ(MaxTop(frame, 60), 60);
    EXPECT_EQ(MaxTop(frame, -8), 52);
}

// Touching edges count as apart, since the panels are stacked edge to edge.
bool Apart(const TPanelRect& a, const TPanelRect& b) {
    return a.left + a.width <= b.left || b.left + b.width <= a.left || a.top + a.height <= b.top ||
           b.top + b.height <= a.top;
}

// At a first start on a common laptop screen and on taller ones, without a window manager and under
// one (openbox's frame, and a thicker one), with room for the brush size window of no parameter, of
// the built-in brushes' three and (where the screen allows) of ten: every panel lies whole between
// the main window's menu bar and its status bar and none covers another, the undo bar's place and
// the brush size window's tallest included.
TEST(PanelLayout, NoPanelCoversAnotherWithOrWithoutFrames) {
    struct TCase {
        int width, height;
        TFrameExtents frame;
        int brushControlHeight;
    };
    // Extents are left, top, right, bottom.
    const TFrameExtents none, openbox{1, 20, 1, 5}, thick{4, 30, 4, 4};
    const TCase cases[] = {
        {1366, 768, none, 83},     {1366, 768, none, 132},     {1366, 768, openbox, 83},
        {1366, 768, openbox, 132}, {1366, 768, thick, 132},    {1600, 1000, none, 132},
        {1600, 1000, none, 244},   {1600, 1000, openbox, 132}, {1600, 1000, openbox, 244},
        {1600, 1000, thick, 244},  {1920, 1080, openbox, 244},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", title bar " << c.frame.top
                                        << ", brush size window " << c.brushControlHeight);
        // The main window fills the screen with its frame; the menu bar is 30 high, the status bar 22.
        const TPanelRect client = MainWindowPlace({0, 0, c.width, c.height}, c.frame);
        const TPanelRect main = OuterRect(client.left, client.top, client.width, client.height, c.frame);
        ASSERT_EQ(main, (TPanelRect{0, 0, c.width, c.height}));
        // With openbox on 768 lines the highest top is 20 + 30 + 8 = 58 and the status bar starts
        // at 768 - 5 - 22 = 741, so panels must end by 737.
        const int lowestTop = c.frame.top + 30 + 8;
        const int statusTop = c.height - c.frame.bottom - 22;
        const TLayoutFrame frame{main, 22, lowestTop, c.height, c.frame};
        TLayoutSizes sizes;
        sizes.toolbar = {0, 0, 50, 334};
        sizes.brushControl = {0, 0, 212, c.brushControlHeight};
        const TPanelLayout l = DefaultLayout(frame, sizes);
        const std::pair<const char*, TPanelRect> panels[] = {
            {"navigator", l.navigator}, {"snap", l.snap},
            {"options", l.options},     {"undo", l.undo},
            {"layer", l.layer},         {"object", l.object},
            {"brush", l.brush},         {"brush size", l.brushControl},
            {"colour", l.colour},       {"palette", l.palette},
            {"tools", l.toolbar}};
        for (const auto& [name, r] : panels) {
            EXPECT_TRUE(r.left >= 0 && r.top >= lowestTop && r.left + r.width <= c.width &&
                        r.top + r.height <= statusTop - 4)
                << name << " at " << r.left << "," << r.top << " " << r.width << "x" << r.height;
        }
        for (size_t i = 0; i < std::size(panels); ++i)
            for (size_t j = i + 1; j < std::size(panels); ++j)
                EXPECT_TRUE(Apart(panels[i].second, panels[j].second))
                    << panels[i].first << " and " << panels[j].first;
        // The panels of their own size keep it, their frames added.
        EXPECT_EQ(l.options.height, TallestOptionWindow() + c.frame.top + c.frame.bottom);
        // Under openbox a height of 132 becomes 132 + 20 + 5 = 157.
        EXPECT_EQ(l.brushControl.height, c.brushControlHeight + c.frame.top + c.frame.bottom);
        EXPECT_EQ(l.brushControl.top + l.brushControl.height, l.brush.top);
        // The panels that give up height on a low screen must still keep a usable 150.
        EXPECT_GE(l.layer.height, 150);
        EXPECT_GE(l.brush.height, 150);
        EXPECT_GE(l.object.height, 150);
    }
}

// Only the size changes, because left and top are those of the outer rectangle: 1366 - 1 - 1 =
// 1364 and 768 - 20 - 5 = 743. OuterRect undoes ClientPlace.
TEST(PanelLayout, AWindowIsGivenItsOuterRectangleLessItsFrame) {
    const TFrameExtents openbox{1, 20, 1, 5};
    EXPECT_EQ(MainWindowPlace({0, 0, 1366, 768}, openbox), (TPanelRect{0, 0, 1364, 743}));
    EXPECT_EQ(MainWindowPlace({0, 24, 1600, 976}, {}), (TPanelRect{0, 24, 1600, 976}));
    EXPECT_EQ(ClientPlace({10, 20, 230, 200}, openbox), (TPanelRect{10, 20, 228, 175}));
    EXPECT_EQ(OuterRect(10, 20, 228, 175, openbox), (TPanelRect{10, 20, 230, 200}));
}

TEST(PanelLayout, StoredSidesBelowOnePixelTakeTheLayoutSize) {
    EXPECT_EQ(StoredSide(std::nullopt, 212), 212);
    EXPECT_EQ(StoredSide(0, 212), 212);
    EXPECT_EQ(StoredSide(-40, 212), 212);
    EXPECT_EQ(StoredSide(1, 212), 1);
    EXPECT_EQ(StoredSide(300, 212), 300);
}

} // namespace
} // namespace kiln
