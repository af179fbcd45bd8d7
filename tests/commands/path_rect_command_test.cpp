// The vector path tool's band and click: which objects they select, in each mode.
#include "commands/command_fixture.h"
#include "core/commands/path_rect_command.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiln {
namespace {

using test::CommandFixture;

// A vector layer, bottom to top: 0 a rectangle at (20, 20, 60, 40), 1 the L-shaped polygon at
// (120, 120), 2 a line from the top right into the L's upper arm. Only the line is selected and
// active.
struct PathFixture : CommandFixture {
    PathFixture() {
        layer = Add(LayerVector);
        page.AddVector(layer, 0)->SetRect(20, 20, 60, 40);
        page.AddVector(layer, 1)->SetPolygon(
            {{120, 120}, {220, 120}, {220, 170}, {170, 170}, {170, 220}, {120, 220}}, false, 1.0);
        page.AddVector(layer, 2)->SetLine({{240, 10}, {150, 150}}, false, 1.0, 4);
        SelectOnly(2);
    }
    void SelectOnly(int i) {
        layer->vectors.clear_selection();
        layer->vectors.set_active(i);
        layer->vectors.set_selected(i, true);
    }
    // A band in client pixels around the page points (x0, y0) to (x1, y1).
    void Band(double x0, double y0, double x1, double y1, int mode) {
        double cx0, cy0, cx1, cy1;
        view.ImageToClient(x0, y0, &cx0, &cy0);
        view.ImageToClient(x1, y1, &cx1, &cy1);
        EventPathRect(&event, int(std::floor(cx0)), int(std::floor(cy0)), int(cx1 - cx0), int(cy1 - cy0),
                      mode);
    }
    void Click(double x, double y, int mode = 0) { Band(x, y, x, y, mode); }
    std::vector<int> Selected() const {
        std::vector<int> out;
        for (int i = 0; i < layer->vectors.count(); ++i)
            if (layer->vectors.selected(i)) out.push_back(i);
        return out;
    }
    CMangaLayer* layer;
};

TEST(PathRectTest, ABandRoundOneAnchorSelectsItsObjectAndTogglingTwiceDeselects) {
    PathFixture f;
    // Around the rectangle's top-left corner only, dragged from the lower right.
    f.Band(25, 25, 15, 15, 0);
    EXPECT_EQ(f.Selected(), std::vector<int>{0});
    EXPECT_EQ(f.layer->vectors.active(), 0);
    f.SelectOnly(2);
    f.Band(15, 15, 25, 25, 2);
    EXPECT_EQ(f.Selected(), (std::vector<int>{0, 2}));
    f.Band(15, 15, 25, 25, 2);
    EXPECT_EQ(f.Selected(), std::vector<int>{2});
    EXPECT_EQ(f.layer->vectors.active(), 2);
    EXPECT_FALSE(f.undo.CanUndo());
}

TEST(PathRectTest, AClickPicksTheTopObjectUnderItOrTheNearestAnchor) {
    PathFixture f;
    f.Click(50, 40);
    EXPECT_EQ(f.Selected(), std::vector<int>{0}) << "inside the box";
    // The L polygon: its upper arm holds the point on the same side of every edge; its lower arm
    // does not (the outline is not convex), so the nearest anchor decides there.
    f.Click(145, 145);
    EXPECT_EQ(f.Selected(), std::vector<int>{1});
    f.Click(145, 195);
    EXPECT_EQ(f.Selected(), std::vector<int>{1}) << "the nearest anchor is the L's (145, 220)";
    f.Click(100, 70);
    EXPECT_EQ(f.Selected(), std::vector<int>{0}) << "over empty space: the rectangle's corner (80, 60)";
}

TEST(PathRectTest, TheLPolygonIsHitInItsConvexPartOnly) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(LayerVector);
    f.page.AddVector(layer, 0)->SetRect(200, 200, 40, 40);
    f.page.AddVector(layer, 1)->SetPolygon({{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}},
                                           false, 1.0);
    for (auto [y, hit] : {std::pair{25, true}, {75, false}}) {
        layer->vectors.clear_selection();
        layer->vectors.set_active(0);
        layer->vectors.set_selected(0, true);
        double cx, cy;
        f.view.ImageToClient(25, y, &cx, &cy);
        // Mode 1 runs the point pass whatever the band caught.
        EventPathRect(&f.event, int(std::floor(cx)), int(std::floor(cy)), 0, 0, 1);
        EXPECT_EQ(layer->vectors.selected(1), hit) << y;
    }
}

TEST(PathRectTest, AddingAlsoTakesTheTopObjectUnderTheBandsCorner) {
    PathFixture f;
    f.SelectOnly(0);
    // The band holds the line's end and no anchor of the L, whose upper arm holds its corner.
    f.Band(130, 125, 165, 165, 1);
    EXPECT_EQ(f.Selected(), (std::vector<int>{0, 1, 2}));
}

TEST(PathRectTest, NothingOnHiddenObjectsOrOtherLayers) {
    PathFixture f;
    for (int i = 0; i < 3; ++i) f.layer->vectors[i]->m_prop.m_visible = false;
    f.Band(15, 15, 25, 25, 0);
    EXPECT_EQ(f.Selected(), std::vector<int>{2});
    f.Add(Layer32bpp);
    f.Band(15, 15, 25, 25, 0);
    EXPECT_EQ(f.Selected(), std::vector<int>{2});
}

} // namespace
} // namespace kiln
