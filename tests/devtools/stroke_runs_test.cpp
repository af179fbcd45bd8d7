// The stroke runs: the arc, the drag that replays it, and the stroke benchmark's lines on a small
// page of the private workspace.
#include "app/devtools/stroke_runs.h"

#include "core/base/manga_bench.h"
#include "core/base/parallel.h"
#include "core/base/tick.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_layer.h"
#include "core/panelviews/developer_facade.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Follows a stroke from its points to the printed benchmark: SetStroke fills the arc, StrokeSteps
// lays out press, moves and release as indices, DrawStroke plays points into a facade's page, and
// RunStrokeBench reports timings. The tick source, the MangaBench slots and the thread switch are
// global, so tests that depend on them set them first.
TEST(StrokeRuns, TheArcStartsBelowTheCentreAndTurnsThreeQuarters) {
    // Starts with a stray point to show that SetStroke empties the vector even when asked for no
    // points.
    std::vector<CVector2d> points{{1, 1}};
    SetStroke(points, 0);
    EXPECT_TRUE(points.empty());
    SetStroke(points, -3);
    EXPECT_TRUE(points.empty());
    SetStroke(points, 1);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_DOUBLE_EQ(points[0].x, 1500.0);
    EXPECT_DOUBLE_EQ(points[0].y, 2700.0);
    SetStroke(points, 200);
    ASSERT_EQ(points.size(), 200u);
    // Index 66 of 200 is about a third of the 270 degree arc, so close to a quarter turn: from
    // (1500, 2700) round the centre (1500, 1500) to about (2700, 1500). At 66/200 the angle is
    // 89.1 degrees and y is still near 1519, hence the wider tolerance on y.
    EXPECT_NEAR(points[200 / 3].x, 2700.0, 1.0);
    EXPECT_NEAR(points[200 / 3].y, 1500.0, 20.0);
}

TEST(StrokeRuns, TheDragPressesOnTheFirstPointAndReleasesOnTheLast) {
    using TSteps = std::vector<std::pair<TStrokeStep, int>>;
    EXPECT_EQ(StrokeSteps(0), TSteps{});
    // A single point is both pressed and released, so the drag is still complete.
    EXPECT_EQ(StrokeSteps(1), (TSteps{{TStrokeStep::Down, 0}, {TStrokeStep::Up, 0}}));
    EXPECT_EQ(StrokeSteps(2), (TSteps{{TStrokeStep::Down, 0}, {TStrokeStep::Up, 1}}));
    EXPECT_EQ(
        StrokeSteps(4),
        (TSteps{
            {TStrokeStep::Down, 0}, {TStrokeStep::Move, 1}, {TStrokeStep::Move, 2}, {TStrokeStep::Up, 3}}));
}

uint32_t g_strokeNow = 0;
uint32_t SteppedStrokeTick() {
    // Each read moves the clock on, so a Begin and End pair measures a nonzero span.
    return g_strokeNow += 3;
}

TEST(StrokeRuns, AnEmptyDragStillClearsTheBrushSlots) {
    NSetTickSource(SteppedStrokeTick);
    // Puts a time in slot 1 first; without it the zeros below would prove nothing.
    MangaBench().Begin(1);
    MangaBench().End(1);
    ASSERT_NE(MangaBench().Ms(1), 0u);
    VOroveDuriro facade;
    DrawStroke(nullptr, facade, {});
    NSetTickSource(nullptr);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(MangaBench().Ms(slot), 0u) << slot;
    EXPECT_FALSE(facade.CanUndo()) << "no event reached the page";
}

TEST(StrokeRuns, TheBenchmarkPrintsItsGroupsWithSlotLinesAndLeavesThreadsOn) {
    // Switched off beforehand, so the final check shows that the run itself turned threads on.
    NSetMultiThread(false);
    std::vector<std::string> lines;
    RunStrokeBench([&](const std::string& line) { lines.push_back(line); }, 300);
    const std::vector<std::string> labels = {"Stroke (Pen): ",
                                             "Stroke (Pen/NC): ",
                                             "Stroke (Air): ",
                                             "",
                                             "UI Stroke (R 500): ",
                                             "a,b,c",
                                             "UI Stroke (R 100): ",
                                             "UI Stroke (R 500 / 50%): ",
                                             "a,b,c",
                                             "UI Stroke (R 500 / 33%): ",
                                             "a,b,c",
                                             "",
                                             "UI Stroke (1bpp / 33%): ",
                                             "UI Stroke (1bpp / 33% / S): "};
    ASSERT_EQ(lines.size(), labels.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // "a,b,c" is a marker for a slot line, whose numbers vary, so only its two commas are
        // checked.
        if (labels[i] == "a,b,c")
            EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 2) << lines[i];
        else if (labels[i].empty())
            EXPECT_EQ(lines[i], "");
        else
            EXPECT_TRUE(lines[i].starts_with(labels[i]) && lines[i].ends_with(" ms")) << lines[i];
    }
    EXPECT_TRUE(NMultiThread());
}

} // namespace
} // namespace kiln

namespace kiln {
namespace {

TEST(StrokeRuns, AOnePointDragInksThePageUnderIt) {
    MangaTool()->SetBrushNormal();
    VOroveDuriro facade;
    facade.OnResize(400, 400);
    facade.CanvasNew(400, 400, 600);
    facade.control->BrushNormal()->size = 20;
    DrawStroke(nullptr, facade, {{200.0, 200.0}});
    EXPECT_NE(facade.engine->LayerAt(0)->img32.PixelGet(200, 200).a, 0);
    // 60 pixels from the press, well outside a brush of size 20, the layer must stay transparent.
    EXPECT_EQ(facade.engine->LayerAt(0)->img32.PixelGet(260, 200).a, 0);
}

} // namespace
} // namespace kiln
