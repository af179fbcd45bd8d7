#include "app/toolpanels/panel_layout.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

namespace kiln {
namespace {

TLayoutFrame Frame(int virtualHeight) {
    return {{0, 0, 1600, 1000}, 20, 52, virtualHeight};
}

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

TEST(PanelLayout, LowScreenPutsThePaletteAtTheBottomLeftOfTheColourPanel) {
    EXPECT_EQ(DefaultLayout(Frame(999), TLayoutSizes{}).palette, (TPanelRect{944, 876, 212, 100}));
    EXPECT_EQ(DefaultLayout(Frame(1000), TLayoutSizes{}).palette.top, 248);
}

TEST(PanelLayout, NoPanelStartsAboveTheMenuBar) {
    TLayoutFrame frame = Frame(1200);
    frame.main = {100, -300, 1600, 500};
    const TPanelLayout l = DefaultLayout(frame, TLayoutSizes{});
    for (const TPanelRect& r : {l.navigator, l.layer, l.object, l.colour, l.project}) EXPECT_GE(r.top, 52);
    EXPECT_EQ(MaxTop(frame, 60), 60);
    EXPECT_EQ(MaxTop(frame, -8), 52);
}

// At a first start on a common laptop screen and on a taller one, every panel lies whole inside
// the main window and none covers another, the undo bar's place included.
TEST(PanelLayout, NoPanelCoversAnotherOnLowAndTallScreens) {
    for (const auto& [width, height] : {std::pair{1366, 768}, std::pair{1600, 1000}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const TLayoutFrame frame{{0, 0, width, height}, 22, 38, height};
        TLayoutSizes sizes;
        sizes.toolbar = {0, 0, 50, 334};
        sizes.brushControl = {0, 0, 212, 83};
        const TPanelLayout l = DefaultLayout(frame, sizes);
        const std::pair<const char*, TPanelRect> panels[] = {
            {"navigator", l.navigator}, {"snap", l.snap},
            {"options", l.options},     {"undo", l.undo},
            {"layer", l.layer},         {"object", l.object},
            {"brush", l.brush},         {"brush size", l.brushControl},
            {"colour", l.colour},       {"palette", l.palette},
            {"tools", l.toolbar}};
        for (const auto& [name, r] : panels) {
            EXPECT_TRUE(r.left >= 0 && r.top >= 38 && r.left + r.width <= width &&
                        r.top + r.height <= height - 22)
                << name << " at " << r.left << "," << r.top << " " << r.width << "x" << r.height;
        }
        for (size_t i = 0; i < std::size(panels); ++i)
            for (size_t j = i + 1; j < std::size(panels); ++j) {
                const TPanelRect& a = panels[i].second;
                const TPanelRect& b = panels[j].second;
                const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                                   a.top + a.height <= b.top || b.top + b.height <= a.top;
                EXPECT_TRUE(apart) << panels[i].first << " and " << panels[j].first;
            }
        EXPECT_GE(l.layer.height, 150);
        EXPECT_GE(l.brush.height, 150);
    }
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
